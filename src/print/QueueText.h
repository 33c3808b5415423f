// The text a print queue that takes UTF-8 receives of a file, as its window shows it:
// a UTF-8 text file as it is, any other file's bytes as their CP437 glyphs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/dos/File.h"

namespace print {

// Reads the file from its current position up to its end or first Ctrl-Z, handing the
// text of each piece read to take(text), which answers false to stop. False when a read
// failed for good.
bool ReadText(host::dos::File& file, const std::function<bool(std::string_view)>& take);

// Whether the file's text, from its current position up to its end or first Ctrl-Z,
// is UTF-8 text (valid, with a multi-byte sequence). The position stays where it was.
[[nodiscard]] bool IsUtf8Text(host::dos::File& file);

// Appends bytes as UTF-8, each as its CP437 glyph; the controls a printer acts on
// (backspace, tab, line feed, form feed, carriage return) stay as they are.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);

}  // namespace print
