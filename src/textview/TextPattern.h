// The bytes a text window's search looks for in the file: the text as typed, and without
// case also in lower and in upper case, each in UTF-8 (for UTF-8 text) and in CP437 (for
// lines shown byte by byte) where it has such a form.
#pragma once

#include <string>

#include "search/BlockSearch.h"

namespace textview {

// No forms when the text has no byte form in the file's encoding.
search::TBytePattern BytePatternFor(std::u32string_view cells, bool caseSensitive, bool utf8Text);

}  // namespace textview
