// The German titles and button texts of the framework's message box.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace locale {

// The title chosen by the two lowest bits of the options: "Warnung", "Fehler",
// "Information", "Bestätigung".
std::string_view MessageBoxTitle(std::uint16_t options);

// The button option bits in the order their buttons stand from left to right.
inline constexpr std::array<std::uint16_t, 4> kMessageBoxButtonBits = {0x0100, 0x0200, 0x0400, 0x0800};

// The text of the button for one option bit ("~J~a", "~N~ein", "O~K~", "Abbruch"); empty
// for any other value.
std::string_view MessageBoxButton(std::uint16_t bit);

}  // namespace locale
