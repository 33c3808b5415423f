// How the bytes of one line are kept and shown: under the DOS limits a line of a DOS
// file keeps its first 255 characters (a character being a byte that continues no UTF-8
// sequence with the bytes that do after it: never split, at most 1,020 bytes); a line of
// a Linux-form file, or without the limits, keeps every byte. Write files get their umlauts converted. In UTF-8 text a line with an
// invalid sequence shows its bytes as CP437 glyphs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textview {

inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr std::size_t kMaxLineBytes = 4 * kMaxLineLength;
// Tabs of the Linux form stop every eighth column.
inline constexpr std::size_t kTabStop = 8;

struct TLineForm {
  bool utf8 = false;        // the text is UTF-8 text
  bool convertWri = false;  // a Windows Write file
  bool cut = true;          // the DOS limits: 255 characters a line of a DOS file
  bool linuxForm = false;   // Linux form: tabs and overstrike shown as Linux tools show them

  // Whether lines are cut: a DOS file's under the DOS limits.
  bool Cuts() const { return cut && !linuxForm; }
  // The most cells a line shows.
  std::size_t MaxCells() const { return Cuts() ? kMaxLineLength : static_cast<std::size_t>(-1); }

  // The line as kept, from its bytes up to its line end (when cut, at most the first
  // kMaxLineBytes).
  std::string Kept(std::string_view line) const;
  // Whether a kept line shows as UTF-8 characters, or byte by byte.
  bool ShowsUtf8(std::string_view kept) const;
  // The cells a kept line shows as (tabs expanded, overstrike struck, wide characters
  // two cells).
  std::size_t Width(std::string_view kept) const;
  // The most cells a kept line of `bytes` bytes can show as: a tab of a Linux-form text
  // takes up to 8.
  std::size_t MostCells(std::size_t bytes) const { return linuxForm ? kTabStop * bytes : bytes; }
};

// The first bytes of `line` that hold at most `characters` characters, as above, and at
// most 4 bytes for each.
std::size_t BytesOfCharacters(std::string_view line, std::size_t characters);

}  // namespace textview
