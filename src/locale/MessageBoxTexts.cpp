/*
 * Turns the option bits of a message box into its title and button texts.
 */
#include "locale/MessageBoxTexts.h"

namespace locale {

std::string_view MessageBoxTitle(std::uint16_t options) {
  static constexpr std::array<std::string_view, 4> kTitles = {"Warnung", "Fehler", "Information",
                                                              "Bestätigung"};
  // The mask keeps the index within 0 to 3, whatever other bits are set.
  return kTitles[options & 0x3];
}

// Combined bits such as 0x0300 match no case.
std::string_view MessageBoxButton(std::uint16_t bit) {
  switch (bit) {
    case 0x0100: return "~J~a";
    case 0x0200: return "~N~ein";
    case 0x0400: return "O~K~";
    case 0x0800: return "Abbruch";
    default: return {};
  }
}

}  // namespace locale
