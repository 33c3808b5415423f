#include "textview/TextCells.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "host/cells/PrintableGlyph.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

struct FreeDeleter {
  void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

std::u32string Cp437Cells(std::string_view line, std::size_t maxCells) {
  line = line.substr(0, maxCells);
  std::u32string cells(line.size(), U' ');
  std::transform(line.begin(), line.end(), cells.begin(),
                 [](char c) { return utf8::Cp437Glyph(static_cast<unsigned char>(c)); });
  return cells;
}

// The line composed to NFC (it is valid UTF-8).
std::string Composed(std::string_view line) {
  if (utf8::IsAscii(line)) return std::string(line);
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(line.data()), static_cast<utf8proc_ssize_t>(line.size()),
                   &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owner(mapped);
  if (length < 0) return std::string(line);
  return std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
}

}  // namespace

std::u32string TextCells(std::string_view line, bool utf8, std::size_t maxCells) {
  std::u32string cells = TextCharacters(line, utf8, maxCells);
  if (utf8) std::transform(cells.begin(), cells.end(), cells.begin(), host::PrintableGlyph);
  return cells;
}

std::u32string TextCharacters(std::string_view line, bool utf8, std::size_t maxCells) {
  return utf8 ? utf8::Decode(Composed(line)) : Cp437Cells(line, maxCells);
}

}  // namespace textview
