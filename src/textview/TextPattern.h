// The bytes a text window's search looks for in a long text: a run of the text's
// characters, in UTF-8 (for UTF-8 text) and in CP437 (for lines shown byte by byte);
// without case each position takes the bytes of every character that folds alike. The
// run is the longest whose characters have spellings of one length in UTF-8 (or, where
// none has, one character in each length), so every match holds it at the same cell.
#pragma once

#include <cstddef>
#include <string>

#include "search/BlockSearch.h"

namespace textview {

struct TTextBytePattern {
  search::TBytePattern bytes;  // no forms when the text has none in the file's encoding
  std::size_t cellsBefore = 0;  // of the run in every match
};

TTextBytePattern BytePatternFor(std::u32string_view cells, bool caseSensitive, bool utf8Text);

}  // namespace textview
