/*
 * Parses the "+" words of the command line and carries them out on a window. ParseStartCommand
 * turns a word into a TStartCommand or refuses it, and ApplyStartCommand later hands that to the
 * window's scroller or, for following, sends the window a command.
 */
#include "app/StartCommands.h"

#include <charconv>

#include "search/SearchRequest.h"
#include "search/SearchState.h"
#include "services/ViewCommands.h"
#include "textview/TextWindow.h"

namespace app {

// "+" alone is not a start command and so remains a file name.
bool LooksLikeStartCommand(std::string_view word) { return word.size() > 1 && word[0] == '+'; }

std::optional<TStartCommand> ParseStartCommand(std::string_view word) {
  if (!LooksLikeStartCommand(word)) return std::nullopt;
  const std::string_view command = word.substr(1);
  if (command == "G") return TStartCommand{.kind = TStartCommand::Kind::End};
  if (command == "F") return TStartCommand{.kind = TStartCommand::Kind::Follow};
  if (command.starts_with('/')) {
    // "+/" without a text is refused.
    if (command.size() == 1) return std::nullopt;
    return TStartCommand{.kind = TStartCommand::Kind::Search, .text = std::string(command.substr(1))};
  }
  std::uint64_t line = 0;
  const auto [end, error] = std::from_chars(command.data(), command.data() + command.size(), line);
  // The whole word must be a number from 1: "+12x" stops before the end, "+0" names no line, and a
  // number too large for 64 bits gives an error.
  if (error != std::errc() || end != command.data() + command.size() || line == 0) return std::nullopt;
  return TStartCommand{.kind = TStartCommand::Kind::Line, .line = line};
}

void ApplyStartCommand(const TStartCommand& command, textview::TTextWindow& window) {
  textview::TTextScroller& scroller = *window.Scroller;
  switch (command.kind) {
    case TStartCommand::Kind::Line:
      scroller.GoTo(std::to_string(command.line));
      break;
    case TStartCommand::Kind::Search: {
      // As if typed into the search dialog: the next dialog offers it, n goes on.
      search::TSearchRequest& request = search::State().LastTextSearch;
      // Replaces the whole request, so options left from an earlier search return to their
      // defaults.
      request = search::TSearchRequest{.text = command.text};
      scroller.Find(request);
      break;
    }
    case TStartCommand::Kind::End:
      scroller.ShowEnd();
      break;
    case TStartCommand::Kind::Follow:
      tv::message(&window, tv::evCommand, services::cmFollowEnd, nullptr);
      break;
  }
}

}  // namespace app
