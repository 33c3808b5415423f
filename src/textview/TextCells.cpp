#include "textview/TextCells.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "host/terminal/Utf8.h"
#include "textview/Utf8Check.h"

namespace textview {

namespace {

struct FreeDeleter {
  void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

std::u32string Cp437Cells(std::string_view line, std::size_t maxCells) {
  line = line.substr(0, maxCells);
  std::u32string cells(line.size(), U' ');
  std::transform(line.begin(), line.end(), cells.begin(),
                 [](char c) { return host::Cp437Glyph(static_cast<unsigned char>(c)); });
  return cells;
}

// The line composed to NFC (it is valid UTF-8).
std::string Composed(std::string_view line) {
  if (IsAsciiText(line)) return std::string(line);
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(line.data()), static_cast<utf8proc_ssize_t>(line.size()),
                   &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owner(mapped);
  if (length < 0) return std::string(line);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

}  // namespace

bool IsAsciiText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u32string TextCells(std::string_view line, bool utf8, std::size_t maxCells) {
  if (!utf8) return Cp437Cells(line, maxCells);
  std::u32string cells = host::DecodeUtf8(Composed(line));
  std::transform(cells.begin(), cells.end(), cells.begin(), host::PrintableGlyph);
  return cells;
}

}  // namespace textview
