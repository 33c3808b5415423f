// Base characters with the combining marks after them, as the file holds them: a base and
// the mark directly after it become one character only where Unicode has one precomposed
// form for the pair (u and U+0308 is ü). Nothing else is replaced: a character that stands
// alone stays itself even where normalization would map it to another (U+1F77 stays, not
// U+03AF), and marks keep their order.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The one character that base and mark compose to, or 0 where they do not.
char32_t ComposedPair(char32_t base, char32_t mark);

// The text with each base composed with the marks directly after it, as far as they compose.
std::u32string ComposeMarks(std::u32string_view text);

}  // namespace host
