/*
 * Draws the border, title, number and icons of the window that owns it, and turns presses on them
 * into commands or drags. draw builds each row in one buffer, border first, then title and icons
 * over it, and picks colours from the window's state. handleEvent finds the icons by the same
 * column functions that place them. Closing and zooming are posted to the window as commands,
 * while moving and resizing run directly through its drag. Without a TWindow as owner nothing is
 * drawn and presses are ignored.
 */
#include "tv/Frame.h"

#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/Window.h"
#include "utf8/Codec.h"

namespace tv {
namespace {

struct Lines {
  char32_t topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr Lines kSingle{U'┌', U'─', U'┐', U'│', U'└', U'┘'};
constexpr Lines kDouble{U'╔', U'═', U'╗', U'║', U'╚', U'╝'};

// Null when there is no owner or it is not a TWindow; both callers test for that.
TWindow* WindowOf(TView* frame) { return dynamic_cast<TWindow*>(frame->owner); }

// The icons on the top line, each three cells ("[■]", "[↑]"): where they are drawn is
// where a click finds them.
constexpr int kIconWidth = 3;
constexpr int CloseIconX() { return 2; }
// In a frame 80 wide the icon covers columns 75 to 77, which leaves one border cell before the
// corner.
constexpr int ZoomIconX(int frameWidth) { return frameWidth - 5; }
constexpr bool OnIcon(int x, int iconX) { return x >= iconX && x < iconX + kIconWidth; }

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void TFrame::frameLine(TDrawBuffer& b, int y, uchar color, bool dbl) {
  const Lines& l = dbl ? kDouble : kSingle;
  const bool top = y == 0, bottom = y == size.y - 1;
  if (top || bottom) {
    b.moveChar(0, top ? l.topLeft : l.bottomLeft, color, 1);
    b.moveChar(1, l.horizontal, color, size.x - 2);
    b.moveChar(size.x - 1, top ? l.topRight : l.bottomRight, color, 1);
  } else {
    b.moveChar(0, l.vertical, color, 1);
    b.moveChar(1, U' ', color, size.x - 2);
    b.moveChar(size.x - 1, l.vertical, color, 1);
  }
}

void TFrame::draw() {
  TWindow* window = WindowOf(this);
  if (!window) return;
  const TColorScheme& c = window->colors();
  const bool dragging = window->getState(sfDragging);
  const bool active = window->getState(sfActive) && window->getState(sfSelected);
  // Dragging wins over active, and a dragged window also falls back to the single border.
  const uchar color = dragging ? c.frameIcons : active ? c.frameActive : c.framePassive;
  // The low byte colours plain text, the high byte the text between '~' marks in moveCStr.
  const ushort iconColors = static_cast<ushort>(color | (c.frameIcons << 8));
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, U' ', color, size.x);
    frameLine(b, y, color, active && !dragging);
    if (y == 0) {
      drawTitle(b, *window, color);
      if (active) drawIcons(b, *window, iconColors);
    } else if (y == size.y - 1 && active && (window->flags & wfGrow) && size.x >= 2) {
      // Covers the last two cells of the bottom row, the same two that handleEvent accepts for
      // resizing.
      b.moveCStr(size.x - 2, U"~─┘~", iconColors);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

// The title centred, cut to the room the icons and the number leave, and the number.
void TFrame::drawTitle(TDrawBuffer& b, TWindow& window, uchar color) {
  const int w = size.x;
  const bool numbered = window.number >= 1 && window.number <= 9;
  // The title may use columns left up to right - 1, including a blank on each side. A numbered
  // frame 40 wide has right = 32, so 24 cells remain for the text.
  const int left = 6, right = numbered ? w - 8 : w - 6;
  const std::u32string whole = utf8::Decode(window.getTitle(std::max(right - left - 2, 0)));
  const std::u32string_view title = host::LeadingCells(whole, right - left - 2);
  if (!title.empty()) {
    const int len = host::TextWidth(title) + 2;
    // Centred first, then pushed left to end before right, with left as the final limit. At width
    // 40 with a number, a 10-cell title starts its blank at 14; a 24-cell one would centre at 7
    // but is moved to 6.
    const int x = std::max(left, std::min((w - len) / 2, right - len));
    b.moveChar(x, U' ', color, 1);
    b.moveStr(x + 1, title, color);
    b.moveChar(x + len - 1, U' ', color, 1);
  }
  if (numbered) {
    // With a zoom icon the number stands to its left, otherwise it takes a place nearer the
    // corner: column 33 or 37 at width 40.
    const int x = (window.flags & wfZoom) ? w - 7 : w - 3;
    if (x > 0) b.moveChar(x, static_cast<char32_t>(U'0' + window.number), color, 1);
  }
}

void TFrame::drawIcons(TDrawBuffer& b, TWindow& window, ushort colors) {
  if (window.flags & wfClose) b.moveCStr(CloseIconX(), U"[~■~]", colors);
  if ((window.flags & wfZoom) && size.x >= 8) {
    TPoint min, max;
    window.sizeLimits(min, max);
    const char32_t icon = window.size == max ? U'↕' : U'↑';
    // The closing 0 is needed because the string_view is built from a pointer and finds its length
    // by it.
    const char32_t text[] = {U'[', U'~', icon, U'~', U']', 0};
    b.moveCStr(ZoomIconX(size.x), std::u32string_view(text), colors);
  }
}

void TFrame::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // TGroup::setState passes these two states on to its children, and both change the frame's
  // colour and border.
  if (aState & (sfActive | sfDragging)) drawView();
}

void TFrame::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  TWindow* window = WindowOf(this);
  // Tested after the base class has run, so a press that it cleared is not acted on again.
  if (!window || event.what != evMouseDown) return;
  const TPoint mouse = makeLocal(event.mouse.where);
  const int w = size.x;
  if (mouse.y == 0) {
    if ((window->flags & wfClose) && window->getState(sfActive) && OnIcon(mouse.x, CloseIconX())) {
      // Close when the button is released over the icon.
      while (mouseEvent(event, evMouseMove)) {
      }
      if (mouseInView(event.mouse.where) && makeLocal(event.mouse.where).y == 0)
        putMessage(evCommand, cmClose, window);
      clearEvent(event);
      return;
    }
    const bool onZoom = (window->flags & wfZoom) && window->getState(sfActive) && OnIcon(mouse.x, ZoomIconX(w));
    // The icon works only in an active window, but a double click anywhere else on the top row
    // zooms an inactive one too.
    if (onZoom || ((window->flags & wfZoom) && event.mouse.doubleClick)) {
      putMessage(evCommand, cmZoom, window);
      clearEvent(event);
      return;
    }
    if (window->flags & wfMove) {
      window->select();
      window->drag(event, dmDragMove);
    }
  } else if (mouse.y == size.y - 1 && mouse.x >= w - 2 && (window->flags & wfGrow)) {
    window->select();
    window->drag(event, dmDragGrow);
  }
}

}  // namespace tv
