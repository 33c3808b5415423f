/*
 * Holds the one table of text functions that callers reach through Texts.
 */
#include "tv/Texts.h"

namespace tv {
namespace {

// Being a local static, the table is built on first use and so is ready even during static
// initialization.
TTexts& Table() {
  static TTexts table{
      [](std::uint16_t) { return std::string_view(); },
      [](std::uint16_t) { return std::string_view(); },
      [](FileDialogItem) { return std::string_view(); },
      [](const FileEntryInfo&) { return std::string(); },
      [](int, char) { return std::string(); },
      [](std::string_view, bool) {
        CriticalErrorLineCells blank;
        blank.fill(host::Cell{});
        return blank;
      },
  };
  return table;
}

}  // namespace

// Replaces all entries at once, so each pointer in texts must be set.
void SetTexts(const TTexts& texts) { Table() = texts; }

const TTexts& Texts() { return Table(); }

}  // namespace tv
