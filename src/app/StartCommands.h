// less's start commands on the command line, before the files they apply to: +N starts
// at line N, +/TEXT at the first match of TEXT, +G at the end, +F following the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace textview {
class TTextWindow;
}

namespace app {

struct TStartCommand {
  enum class Kind { Line, Search, End, Follow };
  Kind kind = Kind::Line;
  std::uint64_t line = 0;  // Line: from 1
  std::string text{};      // Search
  bool operator==(const TStartCommand&) const = default;
};

// A word of the command line that is meant as a start command: "+" and more.
[[nodiscard]] bool LooksLikeStartCommand(std::string_view word);
// The start command the word gives; nothing for one that is not valid.
[[nodiscard]] std::optional<TStartCommand> ParseStartCommand(std::string_view word);

// Carries the command out in a window just opened.
void ApplyStartCommand(const TStartCommand& command, textview::TTextWindow& window);

}  // namespace app
