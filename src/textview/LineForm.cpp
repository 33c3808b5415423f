/*
 * Cuts and converts a line into its kept form, from which its display mode and width are then
 * worked out. UTF-8 is judged for each line separately, so one invalid line does not change how
 * its neighbours show.
 */
#include "textview/LineForm.h"

#include <algorithm>

#include "textview/LineShaping.h"
#include "textview/TextCells.h"
#include "textview/WriUmlauts.h"
#include "utf8/Sequence.h"
#include "utf8/TextCheck.h"

namespace textview {

std::size_t BytesOfCharacters(std::string_view line, std::size_t characters) {
  // Never more characters than bytes: short lines need no counting.
  if (line.size() <= characters) return line.size();
  const std::size_t room = std::min(line.size(), 4 * characters);
  std::size_t counted = 0;
  for (std::size_t pos = 0; pos < room; ++pos) {
    // Stops at the first byte of the character after the last allowed: for two characters of 61 C3
    // A9 62 it returns 3, keeping C3 A9 together.
    if (!utf8::IsContinuationByte(static_cast<unsigned char>(line[pos])) && counted++ == characters) return pos;
  }
  return room;
}

std::string TLineForm::Kept(std::string_view line) const {
  std::string kept(Cuts() ? line.substr(0, BytesOfCharacters(line, kMaxLineLength)) : line);
  if (convertWri) ConvertWriUmlauts(kept);
  return kept;
}

bool TLineForm::ShowsUtf8(std::string_view kept) const {
  if (!utf8 || utf8::IsAscii(kept)) return utf8;
  utf8::TextCheck check;
  check.Feed(kept);
  return check.MayBeUtf8Text();
}

std::size_t TLineForm::Width(std::string_view kept) const { return ShownWidth(kept, ShowsUtf8(kept), linuxForm, MaxCells()); }

}  // namespace textview
