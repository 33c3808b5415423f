// Windows Write files: their ANSI umlauts and sharp s become the CP437 ones on reading.
#pragma once

#include <string>
#include <string_view>

namespace textview {

// True when the name contains ".WRI" (exactly so, in capitals).
bool IsWriFileName(std::string_view fileName);
// Replaces E4h F6h FCh C4h D6h DCh DFh by 84h 94h 81h 8Eh 99h 9Ah E1h; nothing else.
void ConvertWriUmlauts(std::string& line);

}  // namespace textview
