// What a text window tells about a text it reads decompressed or spooled.
#pragma once

#include <cstdint>
#include <string>

namespace textview {

// `subject` names the data in the genitive: "der Datei X.GZ", "der Standardeingabe".
std::string DamagedText(const std::string& subject);
std::string CappedText(const std::string& subject, std::uint64_t cap);

}  // namespace textview
