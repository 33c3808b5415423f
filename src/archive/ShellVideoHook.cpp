/*
 * Carries out a child's video requests on the region's screen cells, keeping the cursor between
 * calls in the active page's cursor word. Mode set and teletype output end here; cursor and scroll
 * requests are fitted to the region and then go on to the saved vector. A print-screen suspends
 * the cursor limits until teletype output, a scroll or an accepted mode set ends it.
 */
#include "archive/ShellVideoHook.h"

#include "archive/ArchiveState.h"

#include "host/cells/PrintableGlyph.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using tv::TScreen;

enum : std::uint8_t { kSetMode = 0x00, kSetCursor = 0x02, kScrollUp = 0x06, kTeletype = 0x0E };
constexpr char32_t kBell = 0x07, kBackspace = 0x08, kLineFeed = 0x0A, kCarriageReturn = 0x0D;
constexpr char32_t kBlank = U' ';

std::uint8_t ColumnOf(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t RowOf(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }

TShellRegion& Region() { return State().ShellRegion; }
std::uint16_t& ActiveCursorWord() { return State().BiosCursorArea.ActiveCursorWord(); }

void PassOn(VideoRegs& regs) {
  if (Region().OldVideoVector) Region().OldVideoVector(regs);
}

void SetVideoMode(const VideoRegs& regs) {
  // With bit 7 of AL set the request is dropped: cells, cursor and print-screen state stay as they
  // are.
  if (regs.al & 0x80) return;
  Region().PrintScreenActive = false;
  ClearRegion();
  ActiveCursorWord() = CursorWordOf(Region().Left, Region().Top);
}

void SetCursorPosition(VideoRegs& regs) {
  // During a print-screen the position is neither confined nor recorded, yet ShellVideoHook still
  // passes it on.
  if (Region().PrintScreenActive) return;
  ConfineCursor(regs.dl, regs.dh);
  ActiveCursorWord() = CursorWordOf(regs.dl, regs.dh);
}

void ScrollUp(VideoRegs& regs) {
  Region().PrintScreenActive = false;
  regs.cl = Region().Left;
  regs.ch = Region().Top;
  regs.dl = Region().Right;
  regs.dh = Region().Bottom;
}

void TeletypeOutput(char32_t character) {
  std::uint16_t& cursor = ActiveCursorWord();
  // Output resumes where the cursor stood before the print-screen. As cursor is a reference, a
  // bell, which returns early, restores it too.
  if (Region().PrintScreenActive) cursor = CursorWordOf(Region().SavedCol, Region().SavedRow);
  Region().PrintScreenActive = false;
  std::uint8_t col = ColumnOf(cursor);
  std::uint8_t row = RowOf(cursor);
  switch (character) {
    case kBell:
      TScreen::bell();
      return;
    case kBackspace:
      // With Left 5, a step back from column 5 gives 4, which ConfineCursor turns into 5 again on
      // the same row.
      --col;
      break;
    case kLineFeed:
      ++row;
      break;
    case kCarriageReturn:
      col = Region().Left;
      break;
    default:
      PutCell(col, row, Region().Attr, character);
      ++col;
  }
  ConfineCursor(col, row);
  cursor = CursorWordOf(col, row);
}

}  // namespace

void ShellVideoHook(VideoRegs& regs) {
  switch (regs.ah) {
    case kSetMode:
      SetVideoMode(regs);
      return;
    case kTeletype:
      TeletypeOutput(regs.al);
      return;
    case kSetCursor:
      SetCursorPosition(regs);
      break;
    case kScrollUp:
      ScrollUp(regs);
      break;
  }
  PassOn(regs);
}

void ShellPrintScreenHook() {
  const std::uint16_t cursor = ActiveCursorWord();
  Region().SavedCol = ColumnOf(cursor);
  Region().SavedRow = RowOf(cursor);
  // Set before the old routine runs, so that its cursor requests already pass unconfined.
  Region().PrintScreenActive = true;
  if (Region().OldPrintScreenVector) Region().OldPrintScreenVector();
}

void ConfineCursor(std::uint8_t& col, std::uint8_t& row) {
  const TShellRegion& region = Region();
  if (col < region.Left) col = region.Left;
  // The column comes first because its wrap can push the row past Bottom: with Right 70 and Bottom
  // 20, (71, 20) becomes (Left, 21), which scrolls the region and ends at (Left, 20).
  if (col > region.Right) {
    col = region.Left;
    ++row;
  }
  if (row < region.Top) row = region.Top;
  if (row > region.Bottom) {
    col = region.Left;
    ScrollRegionUp();
    row = region.Bottom;
  }
}

void ScrollRegionUp() {
  const TShellRegion& region = Region();
  // From the top down, so that a row has been copied up before the next one overwrites it.
  for (int r = region.Top; r < region.Bottom; ++r) {
    for (int c = region.Left; c <= region.Right; ++c) {
      if (!TScreen::inside(c, r) || !TScreen::inside(c, r + 1)) continue;
      TScreen::at(c, r) = TScreen::at(c, r + 1);
      TScreen::at(c, r + 1) = host::Cell{kBlank, region.Attr};
    }
  }
}

void ClearRegion() {
  const TShellRegion& region = Region();
  for (int r = region.Top; r <= region.Bottom; ++r) {
    for (int c = region.Left; c <= region.Right; ++c) PutCell(c, r, region.Attr, kBlank);
  }
}

void PutCell(std::uint8_t c, std::uint8_t r, std::uint8_t a, char32_t ch) {
  if (TScreen::inside(c, r)) TScreen::at(c, r) = host::Cell{host::PrintableGlyph(ch), a};
}

}  // namespace archive
