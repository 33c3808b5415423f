/*
 * Carries out scroll-up requests directly on the screen cells, with the window first clipped to
 * the screen; other requests return untouched.
 */
#include "archive/ScreenVideoBios.h"

#include <algorithm>

#include "tv/Screen.h"

namespace archive {
namespace {

using tv::TScreen;

constexpr std::uint8_t kScrollUp = 0x06;

void ScrollWindowUp(const VideoRegs& regs) {
  const int left = regs.cl, top = regs.ch;
  const int right = std::min<int>(regs.dl, TScreen::width() - 1);
  const int bottom = std::min<int>(regs.dh, TScreen::height() - 1);
  if (left > right || top > bottom) return;
  const int height = bottom - top + 1;
  const int lines = regs.al == 0 || static_cast<int>(regs.al) >= height ? height : static_cast<int>(regs.al);
  // Going from the top down reads each source row before it is overwritten. With rows 5 to 10 and
  // AL = 2, row 5 takes row 7, and rows 9 and 10 become blank.
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      const int from = r + lines;
      TScreen::at(c, r) = from <= bottom ? TScreen::at(c, from) : host::Cell{U' ', regs.bh};
    }
  }
}

}  // namespace

void ScreenVideoBios(VideoRegs& regs) {
  if (regs.ah == kScrollUp) ScrollWindowUp(regs);
}

}  // namespace archive
