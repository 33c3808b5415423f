// The bytes of a long text's counted lines, read in large blocks for a pass over many
// lines one after the other: a line of printable ASCII shows as its bytes, so a matcher
// can take it as it stands, without the line being kept.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "textview/TextLines.h"

namespace textview {

class TLineBytes {
 public:
  explicit TLineBytes(TTextLines& lines);

  // Counted line n as it shows, when that is its bytes: printable ASCII, kept whole,
  // and followed by a counted line; valid until the next call.
  [[nodiscard]] std::optional<std::string_view> PlainLine(std::uint64_t n);

 private:
  std::string_view Bytes(std::uint64_t start, std::uint64_t end);

  TTextLines& lines_;
  std::unique_ptr<char[]> block_;
  std::uint64_t offset_ = 0;
  std::size_t size_ = 0;
};

}  // namespace textview
