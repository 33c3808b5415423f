/*
 * Runs the program's root group and feeds every modal loop with events. getEvent answers a
 * put-back event, or else announces command changes, paints if needed and takes input, background
 * work or a mouse repeat. The status line then sees keys and its own clicks before the caller gets
 * the event. Static pointers give the rest of the program access to the application and its main
 * views, and static flags let it ask for a repaint or a command broadcast at the next turn.
 */
#include "tv/Program.h"

#include <algorithm>

#include "tv/BackgroundWork.h"
#include "tv/HeapBudget.h"
#include "tv/Keys.h"
#include "tv/Managers.h"
#include "tv/Menu.h"
#include "tv/Screen.h"
#include "tv/StatusLine.h"

namespace tv {

using namespace std::chrono_literals;

TProgram::TProgram(StatusLineFactory statusLineFactory, MenuBarFactory menuBarFactory, DeskTopFactory deskTopFactory)
    : TGroup(TRect(0, 0, TScreen::width(), TScreen::height())) {
  // Set before the factories run, so views can reach the application while they are built.
  application = this;
  // The root has no owner to give it these states, so it sets them itself.
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  for (ushort command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) disableCommand(command);
  const TRect r = getExtent();
  // The lower edges are exclusive: on 25 rows the menu bar has row 0, the desktop rows 1 to 23 and
  // the status line row 24.
  if (deskTopFactory) deskTop = insert(deskTopFactory(TRect(r.a.x, r.a.y + 1, r.b.x, r.b.y - 1)));
  if (statusLineFactory) statusLine = insert(statusLineFactory(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y)));
  if (menuBarFactory) menuBar = insert(menuBarFactory(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1)));
  InitSysError();
  invalidateScreen();
}

TProgram::~TProgram() {
  DoneSysError();
  // Children go first, while the statics still name them.
  while (TView* v = first()) destroy(v);
  deskTop = nullptr;
  statusLine = nullptr;
  menuBar = nullptr;
  application = nullptr;
}

void TProgram::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    const char32_t c = GetAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9' && deskTop) {
      TEvent select;
      select.what = evBroadcast;
      select.message.command = cmSelectWindowNum;
      select.message.infoLong = c - '0';
      // A window that takes the number clears the broadcast, and only then is the key used up;
      // otherwise it goes on to the views. Alt+3 sends infoLong 3.
      deskTop->handleEvent(select);
      if (select.what == evNothing) {
        clearEvent(event);
        return;
      }
    }
  }
  // The views come first, so one of them can clear cmQuit and keep the program running.
  TGroup::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    endModal(cmQuit);
    clearEvent(event);
  }
}

void TProgram::translateInput(const host::InputEvent& input, TEvent& event) {
  using Kind = host::InputEvent::Kind;
  // A resize or an empty input leaves the event as evNothing.
  event = TEvent{};
  switch (input.kind) {
    case Kind::Key:
      event.what = evKeyDown;
      event.keyDown.keyCode = input.keyCode;
      event.keyDown.text = input.text;
      event.keyDown.shiftState = input.shiftState;
      break;
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
      event.what = input.kind == Kind::MouseDown ? evMouseDown : input.kind == Kind::MouseUp ? evMouseUp : evMouseMove;
      event.mouse.where = {input.x, input.y};
      // A release counts as no buttons held, which also stops the repeat made from mouseButtons_.
      event.mouse.buttons = input.kind == Kind::MouseUp ? 0 : input.buttons;
      event.mouse.doubleClick = input.doubleClick;
      lastMouse_ = event.mouse.where;
      mouseButtons_ = event.mouse.buttons;
      break;
    case Kind::MouseWheel:
      event.what = evMouseWheel;
      event.mouse.where = {input.x, input.y};
      event.mouse.wheel = input.wheel;
      break;
    case Kind::Resize:
      takeScreenSize();
      break;
    case Kind::None:
      break;
  }
}

// The grid must take the new size first, because the bounds are read from it. Invalidating the
// display keeps it from comparing against what the terminal showed before.
void TProgram::takeScreenSize() {
  TScreen::resize();
  if (TScreen::display()) TScreen::display()->invalidate();
  changeBounds(TRect(0, 0, TScreen::width(), TScreen::height()));
  invalidateScreen();
}

void TProgram::getEvent(TEvent& event) {
  // A put-back event is answered without painting or polling.
  if (pending_.what != evNothing) {
    event = pending_;
    pending_.what = evNothing;
  } else {
    if (commandsChanged_) {
      // Cleared before the broadcast, so a change made by a receiver is announced in the next
      // turn. Several changes before one turn share one broadcast.
      commandsChanged_ = false;
      message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
    if (screenDirty_) paint();
    RecoverMemory();
    takeInputOrWork(event);
  }
  // A click counts only if the status line is the first view found under the mouse, so a view
  // lying over it keeps its clicks.
  if (statusLine && (event.what == evKeyDown ||
                     (event.what == evMouseDown && firstThat([&](TView* v) { return v->containsMouse(event); }) == statusLine)))
    statusLine->handleEvent(event);
}

// Input comes first. While a background task has work, input is only looked at and one
// slice of each task runs when none waits; otherwise the loop sleeps until input, a held
// button's repeat or a watched descriptor's data, and runs that descriptor's handler.
void TProgram::takeInputOrWork(TEvent& event) {
  event = TEvent{};
  const bool working = BackgroundTasksDue();
  std::vector<pollfd> watched = BackgroundDescriptors();
  // The largest duration stands for waiting without a time limit; with a button held, each 60 ms
  // without input yields one evMouseAuto.
  const std::chrono::milliseconds wait = working ? 0ms : mouseButtons_ ? 60ms : std::chrono::milliseconds::max();
  const auto input = TScreen::pollWatching(wait, watched);
  const bool watchedReady = std::any_of(watched.begin(), watched.end(), [](const pollfd& fd) { return fd.revents != 0; });
  if (input) {
    translateInput(*input, event);
  } else if (working || watchedReady) {
    RunBackgroundWork();
  } else if (mouseButtons_) {
    event.what = evMouseAuto;
    event.mouse.where = lastMouse_;
    event.mouse.buttons = mouseButtons_;
  } else {
    idle();
  }
}

// There is a single slot: a second event put back before the next getEvent replaces the first.
void TProgram::putEvent(TEvent& event) { pending_ = event; }

ushort TProgram::getHelpCtx() { return TGroup::getHelpCtx(); }

void TProgram::idle() {}

void TProgram::outOfMemory() {}

void TProgram::run() { execute(); }

std::unique_ptr<TView> TProgram::validViewRaw(std::unique_ptr<TView> view) {
  if (!view) return nullptr;
  if (LowMemory()) {
    // The view is freed before outOfMemory runs, so that call has its memory to work with.
    view.reset();
    outOfMemory();
    return nullptr;
  }
  if (!view->valid(cmValid)) return nullptr;
  return view;
}

ushort TProgram::execView(TView* view) {
  const ushort result = deskTop ? deskTop->execView(view) : TGroup::execView(view);
  // Counted when the run ends, so a caller compares the count from before with the one after.
  ++modalRuns_;
  return result;
}

// Follows the current views down to the innermost one. The cursor is hidden unless that view is
// focused, wants a cursor and has it inside its visible part.
void TProgram::placeCursor() {
  TView* v = this;
  while (auto* group = dynamic_cast<TGroup*>(v)) {
    if (!group->current) break;
    v = group->current;
  }
  if (v && v != this && v->getState(sfCursorVis) && v->getState(sfFocused) && v->getClipRect().contains(v->cursor)) {
    const TPoint g = v->makeGlobal(v->cursor);
    TScreen::setCursor(g.x, g.y, true);
  } else {
    TScreen::setCursor(0, 0, false);
  }
}

// The screen areas of the views shown whose cells are not final yet.
std::vector<TRect> TProgram::unfinishedAreas() {
  std::vector<TRect> areas;
  const std::function<void(TView*)> collect = [&](TView* view) {
    // A hidden group ends the descent, since its children can be marked visible while not being
    // shown.
    if (!view->getState(sfVisible)) return;
    if (view->getState(sfUnfinished)) areas.push_back(shadowedScreenBounds(view));
    if (auto* group = dynamic_cast<TGroup*>(view)) group->forEach(collect);
  };
  forEach(collect);
  return areas;
}

void TProgram::paint() {
  draw();
  placeCursor();
  // Cleared after drawing, so an invalidation raised by draw itself doesn't cause another paint.
  screenDirty_ = false;
  TScreen::flush(unfinishedAreas());
}

// deskTop is null if the constructor got no desktop factory.
void TApplication::tile() {
  if (deskTop) deskTop->tile(deskTop->getExtent());
}

void TApplication::cascade() {
  if (deskTop) deskTop->cascade(deskTop->getExtent());
}

}  // namespace tv
