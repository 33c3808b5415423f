/*
 * Gives views their common behaviour: a tree linked by owner pointers, in which positions are
 * relative to the owner. Changes of state, bounds or cursor call drawView, which only marks the
 * screen; the later painting runs through draw and writeLine, which clips to the owners and copies
 * cells into the TScreen grid. Events are fetched by passing getEvent up the owner chain, and
 * mouseEvent, keyEvent and dragView loop on it until the user is done. The set of disabled
 * commands is shared by all views.
 */
#include "tv/View.h"

#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"
#include "tv/Program.h"
#include "tv/Screen.h"
#include "utf8/Codec.h"

namespace tv {
namespace {

// Storing the disabled commands means that a command never mentioned counts as enabled. The local
// static is built on first use, so calls during static initialisation work too.
std::set<ushort>& DisabledCommands() {
  static std::set<ushort> disabled;
  return disabled;
}

}  // namespace

TView::TView(const TRect& bounds) { setBounds(bounds); }

TView::~TView() {
  // The descendant's part is already destroyed here, so virtual calls that detach makes on this
  // view reach TView's versions.
  if (owner) owner->detach(this);
}

void TView::draw() {
  TDrawBuffer b(size.x);
  b.moveChar(0, U' ', getColor(1), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

void TView::handleEvent(TEvent& event) {
  if (event.what == evMouseDown && !getState(sfSelected) && !getState(sfDisabled) && (options & ofSelectable)) {
    select();
    // Without ofFirstClick the selecting click is used up. With it the event stays a mouse press,
    // and a descendant that called this method first can act on it.
    if (!(options & ofFirstClick)) clearEvent(event);
  }
}

bool TView::valid(ushort) { return true; }

void TView::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  drawView();
}

namespace {

// If lo exceeds hi, lo wins.
int Range(int value, int lo, int hi) { return std::max(lo, std::min(hi, value)); }

void Grow(int& i, int d, int s, uchar growMode) {
  if (growMode & gfGrowRel) {
    // s is the owner's new size and s - d its old one, so i is scaled by new over old, with half
    // the old size added for rounding. Edge 40 in an owner growing from 80 to 100 gives (4000 +
    // 40) / 80 = 50. The test avoids dividing by an old size of zero.
    if (s != d) i = (i * s + ((s - d) >> 1)) / (s - d);
  } else {
    i += d;
  }
}

}  // namespace

// Needs an owner, whose size must already be the new one, with delta the change that led to it.
void TView::calcBounds(TRect& bounds, TPoint delta) {
  bounds = getBounds();
  const int sx = owner->size.x, sy = owner->size.y;
  if (growMode & gfGrowLoX) Grow(bounds.a.x, delta.x, sx, growMode);
  if (growMode & gfGrowHiX) Grow(bounds.b.x, delta.x, sx, growMode);
  if (growMode & gfGrowLoY) Grow(bounds.a.y, delta.y, sy, growMode);
  if (growMode & gfGrowHiY) Grow(bounds.b.y, delta.y, sy, growMode);
  TPoint minLim, maxLim;
  sizeLimits(minLim, maxLim);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, minLim.x, maxLim.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, minLim.y, maxLim.y);
}

void TView::sizeLimits(TPoint& min, TPoint& max) {
  min = {0, 0};
  if (owner)
    max = owner->size;
  else
    max = {32767, 32767};
}

void TView::setState(ushort aState, bool enable) {
  if (enable)
    state |= aState;
  else
    state &= ~aState;
  if (!owner) return;
  // Compares the whole argument, so a call with several flags combined sets the bits but triggers
  // none of these effects.
  switch (aState) {
    case sfVisible:
      // A view can be exposed only under an exposed owner. The nested call is virtual, so
      // overrides see this change as well.
      if (owner->getState(sfExposed)) setState(sfExposed, enable);
      drawView();
      break;
    case sfCursorVis:
    case sfCursorIns:
    case sfShadow:
    case sfUnfinished:
      drawView();
      break;
    case sfFocused:
      message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
      break;
    default:
      break;
  }
}

ushort TView::execute() { return cmCancel; }

// The search begins at this view, so a class that runs modally has to override endModal; otherwise
// the call would find the view itself and recurse without end.
void TView::endModal(ushort command) {
  if (TView* top = TopView()) top->endModal(command);
}

ushort TView::getHelpCtx() { return getState(sfDragging) ? 1 : helpCtx; }

const TColorScheme& TView::colors() {
  return owner ? owner->colors() : ColorScheme(wpBlueWindow);
}

uchar TView::getColor(ushort) { return colors().scrollerNormal; }

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
  TRect clip = getBounds();
  // Both rectangles are in the owner's coordinates here; the move below makes the result local.
  // Columns 70 to 90 in an unclipped owner 80 wide are cut to 70 to 80, which becomes 0 to 10.
  if (owner) clip.intersect(owner->getClipRect());
  clip.move(-origin.x, -origin.y);
  return clip;
}

void TView::setBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

// Keeps the upper left corner and fits the size to sizeLimits. The fitted size is written back to
// the caller's rectangle, even if the view then stays where it is.
void TView::locate(TRect& bounds) {
  TPoint min, max;
  sizeLimits(min, max);
  bounds.b.x = bounds.a.x + Range(bounds.b.x - bounds.a.x, min.x, max.x);
  bounds.b.y = bounds.a.y + Range(bounds.b.y - bounds.a.y, min.y, max.y);
  if (bounds != getBounds()) {
    changeBounds(bounds);
    if (owner) owner->drawView();
  }
}

void TView::moveTo(int x, int y) {
  TRect r(x, y, x + size.x, y + size.y);
  locate(r);
}

void TView::growTo(int x, int y) {
  TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
  locate(r);
}

TPoint TView::makeGlobal(TPoint source) const {
  for (const TView* v = this; v; v = v->owner) source = source + v->origin;
  return source;
}

TPoint TView::makeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->owner) source = source - v->origin;
  return source;
}

bool TView::mouseInView(TPoint where) const { return getExtent().contains(makeLocal(where)); }

bool TView::containsMouse(const TEvent& event) const {
  return getState(sfVisible) && mouseInView(event.mouse.where);
}

void TView::show() {
  if (!getState(sfVisible)) setState(sfVisible, true);
}

void TView::hide() {
  if (getState(sfVisible)) setState(sfVisible, false);
}

void TView::select() {
  if (!(options & ofSelectable)) return;
  if (options & ofTopSelect)
    makeFirst();
  else if (owner)
    owner->setCurrent(this, SelectMode::normal);
}

void TView::focus() {
  if (owner && owner->current != this) select();
}

void TView::makeFirst() {
  if (!owner) return;
  owner->bringToFront(this);
  owner->setCurrent(this, SelectMode::normal);
}

void TView::putInFrontOf(TView* target) {
  if (owner) owner->putBefore(this, target);
}

TView* TView::TopView() {
  for (TView* v = this; v; v = v->owner)
    if (v->getState(sfModal)) return v;
  return nullptr;
}

void TView::setCursor(int x, int y) {
  cursor = {x, y};
  drawView();
}

void TView::showCursor() { setState(sfCursorVis, true); }
void TView::hideCursor() { setState(sfCursorVis, false); }
void TView::blockCursor() { setState(sfCursorIns, true); }
void TView::normalCursor() { setState(sfCursorIns, false); }

void TView::drawView() { TProgram::invalidateScreen(); }

// Looks at the visible flags up the chain, not at sfExposed, and takes no account of views lying
// on top.
bool TView::exposed() const {
  if (!getState(sfVisible)) return false;
  for (const TView* v = this; v->owner; v = v->owner)
    if (!v->owner->getState(sfVisible)) return false;
  return true;
}

// Clips a run of cells and changes the arguments from local to screen coordinates; false means
// nothing is to be drawn. skip tells how many source cells fell off the left: x = -3 with count 10
// and a clip starting at 0 gives skip 3, count 7 and x 0 before the move to global.
bool TView::writeTarget(int& x, int& y, int& count, int& skip) const {
  const TRect clip = getClipRect();
  skip = 0;
  if (y < clip.a.y || y >= clip.b.y) return false;
  if (x < clip.a.x) {
    skip = clip.a.x - x;
    count -= skip;
    x = clip.a.x;
  }
  count = std::min(count, clip.b.x - x);
  if (count <= 0) return false;
  const TPoint global = makeGlobal({x, y});
  x = global.x;
  y = global.y;
  return TScreen::inside(x, y);
}

// Every row gets the same buffer line, which is how draw fills the whole view from one row. The
// coordinates are set anew for each row because writeTarget overwrites them.
void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& buffer) {
  for (int row = y; row < y + h; ++row) {
    int gx = x, gy = row, count = std::min(w, buffer.width()), skip = 0;
    if (!writeTarget(gx, gy, count, skip)) continue;
    host::CopyCells(TScreen::row(gy), gx, std::span(buffer.cells()).subspan(static_cast<std::size_t>(skip), static_cast<std::size_t>(count)));
  }
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& buffer) { writeLine(x, y, w, h, buffer); }

void TView::writeChar(int x, int y, char32_t ch, uchar attr, int count) {
  if (count <= 0) return;
  TDrawBuffer b(count);
  b.moveChar(0, ch, attr, count);
  writeLine(x, y, count, 1, b);
}

void TView::writeStr(int x, int y, std::string_view utf8, uchar attr) {
  // The byte count serves as room for the cells, and the extra one keeps the width above zero for
  // an empty string.
  TDrawBuffer b(static_cast<int>(utf8.size()) + 1);
  const int n = b.moveStr(0, utf8, attr);
  writeLine(x, y, n, 1, b);
}

void TView::clearEvent(TEvent& event) {
  event.what = evNothing;
  // Leaves the handling view in infoPtr, which message() returns to its sender.
  event.message.infoPtr = this;
}

// Looks by taking an event and putting it back; a view without an owner finds none.
bool TView::eventAvail() {
  TEvent event;
  getEvent(event);
  if (event.what != evNothing) putEvent(event);
  return event.what != evNothing;
}

void TView::getEvent(TEvent& event) {
  if (owner)
    owner->getEvent(event);
  else
    event.what = evNothing;
}

void TView::putEvent(TEvent& event) {
  if (owner) owner->putEvent(event);
}

void TView::putMessage(ushort what, ushort command, void* infoPtr) {
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  putEvent(event);
}

// Waits for an event in mask or the button's release, discarding everything else, and answers
// false on release. It needs an owner: without one getEvent gives evNothing each time and the loop
// never ends. The same holds for keyEvent.
bool TView::mouseEvent(TEvent& event, ushort mask) {
  do {
    getEvent(event);
  } while (!(event.what & (mask | evMouseUp)));
  return event.what != evMouseUp;
}

void TView::keyEvent(TEvent& event) {
  do {
    getEvent(event);
  } while (event.what != evKeyDown);
}

bool TView::commandEnabled(ushort command) { return !DisabledCommands().contains(command); }

void TView::enableCommand(ushort command) {
  // erase answers 0 for a command that was already enabled, so only a real change is announced.
  if (DisabledCommands().erase(command)) changeCommandSet();
}

void TView::disableCommand(ushort command) {
  if (DisabledCommands().insert(command).second) changeCommandSet();
}

void TView::enableCommands(const std::set<ushort>& commands) {
  for (const ushort command : commands) enableCommand(command);
}

void TView::disableCommands(const std::set<ushort>& commands) {
  for (const ushort command : commands) disableCommand(command);
}

std::set<ushort> TView::getCommands() { return DisabledCommands(); }

void TView::setCommands(const std::set<ushort>& disabled) {
  if (DisabledCommands() == disabled) return;
  DisabledCommands() = disabled;
  changeCommandSet();
}

void TView::changeCommandSet() {
  TProgram::commandSetChanged();
}

void TView::moveGrow(TPoint p, TPoint s, TRect& limits, TPoint minSize, TPoint maxSize, uchar mode) {
  // The size is fitted first because the position limits below depend on it.
  s.x = Range(s.x, minSize.x, maxSize.x);
  s.y = Range(s.y, minSize.y, maxSize.y);
  // Keeps at least one column inside the limits: for limits 0 to 80 and width 20, x may run from
  // -19 to 79. The dmLimit flags then narrow this, here to 0 to 60 with both set. If the view is
  // wider than the limits, the later Hi test wins and the right edges meet.
  p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
  p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
  if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
  if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
  if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
  if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
  TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
  locate(r);
}

// Shift chooses between moving and growing. If mode does not allow the chosen one, p and s stay as
// they are.
void TView::change(uchar mode, TPoint delta, TPoint& p, TPoint& s, ushort shiftState) {
  if ((mode & dmDragMove) && !(shiftState & kbShift))
    p = p + delta;
  else if ((mode & dmDragGrow) && (shiftState & kbShift))
    s = s + delta;
}

void TView::dragView(TEvent& event, uchar mode, TRect& limits, TPoint minSize, TPoint maxSize) {
  // While this is set, getHelpCtx answers 1 in place of helpCtx.
  setState(sfDragging, true);
  if (event.what == evMouseDown) {
    if (mode & dmDragMove) {
      // The fixed distance from mouse to origin also absorbs the difference between screen and
      // owner coordinates. With origin (10,5) and a press at (14,5), p is (-4,0), and a move to
      // (20,8) puts the origin at (16,8).
      const TPoint p = origin - event.mouse.where;
      do {
        event.mouse.where = event.mouse.where + p;
        moveGrow(event.mouse.where, size, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    } else {
      // The same method applied to the size, so the lower right corner follows the mouse.
      const TPoint p = size - event.mouse.where;
      do {
        event.mouse.where = event.mouse.where + p;
        moveGrow(origin, event.mouse.where, limits, minSize, maxSize, mode);
      } while (mouseEvent(event, evMouseMove));
    }
  } else {
    TRect saveBounds = getBounds();
    for (;;) {
      // Read again for each key, since moveGrow may have limited the last step.
      TPoint p = origin, s = size;
      keyEvent(event);
      const ushort shift = event.keyDown.shiftState;
      const ushort key = event.keyDown.keyCode;
      bool done = false;
      switch (key) {
        case kbLeft: change(mode, {-1, 0}, p, s, shift); break;
        case kbRight: change(mode, {1, 0}, p, s, shift); break;
        case kbUp: change(mode, {0, -1}, p, s, shift); break;
        case kbDown: change(mode, {0, 1}, p, s, shift); break;
        // These key codes already imply Shift, so kbShift is passed whatever the event's shift
        // state says.
        case kbShiftLeft: change(mode, {-1, 0}, p, s, kbShift); break;
        case kbShiftRight: change(mode, {1, 0}, p, s, kbShift); break;
        case kbShiftUp: change(mode, {0, -1}, p, s, kbShift); break;
        case kbShiftDown: change(mode, {0, 1}, p, s, kbShift); break;
        case kbCtrlLeft: change(mode, {-8, 0}, p, s, shift); break;
        case kbCtrlRight: change(mode, {8, 0}, p, s, shift); break;
        // The four jump keys set the position directly, without asking whether mode allows moving.
        case kbHome: p.x = limits.a.x; break;
        case kbEnd: p.x = limits.b.x - s.x; break;
        case kbPgUp: p.y = limits.a.y; break;
        case kbPgDn: p.y = limits.b.y - s.y; break;
        case kbEnter: done = true; break;
        case kbEsc:
          // Goes back to the bounds from before the drag; leaving the loop skips moveGrow, so they
          // stand.
          locate(saveBounds);
          done = true;
          break;
        default: break;
      }
      if (done) break;
      moveGrow(p, s, limits, minSize, maxSize, mode);
    }
  }
  setState(sfDragging, false);
}

// Delivers the event directly, without queueing, and returns once the receiver is done. A result
// other than null means that the event was cleared, and with clearEvent it points to the view that
// did so.
void* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event;
  event.what = what;
  event.message.command = command;
  event.message.infoPtr = infoPtr;
  receiver->handleEvent(event);
  return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace tv
