/*
 * Rewrites a line in place through a table of seven byte pairs, so its length stays the same; the
 * file name test is a plain search.
 */
#include "textview/WriUmlauts.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kAnsiToCp437 = {{
    {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1}}};

}  // namespace

namespace textview {

bool IsWriFileName(std::string_view fileName) { return fileName.find(".WRI") != std::string_view::npos; }

void ConvertWriUmlauts(std::string& line) {
  for (char& ch : line) {
    for (const auto& [ansi, cp437] : kAnsiToCp437) {
      // Where char is signed, E4h would compare as -28 without the cast.
      if (static_cast<unsigned char>(ch) == ansi) {
        ch = static_cast<char>(cp437);
        break;
      }
    }
  }
}

}  // namespace textview
