// The German titles and button texts of the framework's message box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/Texts.h"

namespace locale {

// The title chosen by the two lowest bits of the options: "Warnung", "Fehler",
// "Information", "Bestätigung".
std::string_view MessageBoxTitle(std::uint16_t options);

using tv::kMessageBoxButtonBits;

// The text of the button for one option bit ("~J~a", "~N~ein", "O~K~", "Abbruch"); empty
// for any other value.
std::string_view MessageBoxButton(std::uint16_t bit);

}  // namespace locale
