/*
 * Draws the menu bar and its pull-down box and turns clicks, keys and cmMenu into commands.
 * handleEvent() finds a shortcut's command directly or enters run(), a loop that fetches the
 * events itself until the menu is done. Each round shows the current state, reads an event and has
 * NextMenuState() compute the next state, so the bar and the box only display what that function
 * decides. The chosen command is posted as a new event once the menu is closed.
 */
#include "tv/Menu.h"

#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"
#include "tv/MenuState.h"

namespace tv {

TMenuItem MenuItem(std::string name, ushort command, ushort keyCode, ushort helpCtx, std::string param) {
  TMenuItem item;
  item.name = std::move(name);
  item.command = command;
  item.keyCode = keyCode;
  item.helpCtx = helpCtx;
  item.param = std::move(param);
  return item;
}

TMenuItem SubMenu(std::string name, ushort helpCtx, std::vector<TMenuItem> items) {
  TMenuItem item;
  item.name = std::move(name);
  item.helpCtx = helpCtx;
  item.subMenu = std::make_shared<TMenu>(TMenu{std::move(items)});
  return item;
}

// The open pull-down menu; drawn by itself, driven by the menu bar's loop.
class TMenuBox : public TView {
 public:
  // The box keeps only a reference, so the menu must outlive it.
  TMenuBox(const TRect& bounds, const TMenu& menu) : TView(bounds), menu_(menu) { state |= sfShadow; }

  static TRect boundsFor(const TMenu& menu, int x, int screenWidth) {
    int nameWidth = 0, paramWidth = 0;
    for (const TMenuItem& item : menu.items) {
      nameWidth = std::max(nameWidth, CStrLen(item.name));
      paramWidth = std::max(paramWidth, CStrLen(item.param));
    }
    // Names of 10 cells and parameters of 6 give 1 + 10 + 3 + 6 + 1 = 21, and 23 with the frame;
    // without parameters it would be 13 and 15.
    const int inner = 1 + nameWidth + (paramWidth ? 3 + paramWidth : 1) + 1;
    const int width = inner + 2;
    // Two columns stay free at the right for the shadow: a box 23 wide asked for at 70 on an
    // 80-column screen moves to 55.
    x = std::max(0, std::min(x, screenWidth - width - 2));
    return TRect(x, 1, x + width, 1 + static_cast<int>(menu.items.size()) + 2);
  }

  void draw() override {
    const int w = size.x;
    TDrawBuffer b(w);
    b.moveChar(0, U'─', colors::kMenuNormal, w);
    b.putChar(0, U'┌');
    b.putChar(w - 1, U'┐');
    writeLine(0, 0, w, 1, b);
    for (int i = 0; i < static_cast<int>(menu_.items.size()); ++i) {
      const TMenuItem& item = menu_.items[i];
      const bool sel = i == selected;
      const uchar normal = item.disabled ? (sel ? colors::kMenuSelectedDisabled : colors::kMenuDisabled)
                                         : (sel ? colors::kMenuSelected : colors::kMenuNormal);
      // A disabled item shows its hot key in the colour of its text.
      const uchar hot = item.disabled ? normal : (sel ? colors::kMenuSelectedHotKey : colors::kMenuHotKey);
      b.moveChar(0, U' ', colors::kMenuNormal, w);
      b.putChar(0, U'│');
      b.putChar(w - 1, U'│');
      b.moveChar(1, U' ', normal, w - 2);
      b.moveCStr(2, item.name, static_cast<ushort>(normal | (hot << 8)));
      if (!item.param.empty()) {
        const int len = CStrLen(item.param);
        // Leaves one blank before the frame: with w 23 and len 6 the parameter fills cells 15 to
        // 20.
        b.moveStr(w - 2 - len, item.param, normal);
      }
      writeLine(0, i + 1, w, 1, b);
    }
    b.moveChar(0, U'─', colors::kMenuNormal, w);
    b.putChar(0, U'└');
    b.putChar(w - 1, U'┘');
    writeLine(0, size.y - 1, w, 1, b);
  }

  int itemAt(TPoint global) const {
    const TPoint local = makeLocal(global);
    // The frame belongs to no item.
    if (local.x < 1 || local.x >= size.x - 1) return -1;
    const int i = local.y - 1;
    return i >= 0 && i < static_cast<int>(menu_.items.size()) ? i : -1;
  }

  int selected = 0;

 private:
  const TMenu& menu_;
};

TMenuBar::TMenuBar(const TRect& bounds, std::shared_ptr<TMenu> aMenu) : TView(bounds), menu(std::move(aMenu)) {
  growMode = gfGrowHiX;
  options |= ofPreProcess;
  eventMask |= evBroadcast;
}

TMenuBar::~TMenuBar() {
  // The box was inserted into the owner, not into the bar, so the bar has to remove it itself.
  if (box_) TGroup::destroy(box_);
}

int TMenuBar::itemX(int index) const {
  // Each title has a blank on both sides; names 4 and 6 cells wide put the first three titles at
  // 1, 7 and 15.
  int x = 1;
  for (int i = 0; i < index; ++i) x += CStrLen(menu->items[i].name) + 2;
  return x;
}

int TMenuBar::itemAt(int x) const {
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const int start = itemX(i);
    if (x >= start && x < start + CStrLen(menu->items[i].name) + 2) return i;
  }
  return -1;
}

void TMenuBar::updateDisabled(TMenu& m) {
  for (TMenuItem& item : m.items) {
    // An item with a submenu keeps its own flag; only the leaves follow the command set.
    if (item.subMenu)
      updateDisabled(*item.subMenu);
    else
      item.disabled = !commandEnabled(item.command);
  }
}

void TMenuBar::draw() {
  updateDisabled(*menu);
  TDrawBuffer b(size.x);
  b.moveChar(0, U' ', colors::kMenuNormal, size.x);
  for (int i = 0; i < static_cast<int>(menu->items.size()); ++i) {
    const TMenuItem& item = menu->items[i];
    const int x = itemX(i);
    const int len = CStrLen(item.name);
    if (x + len >= size.x) break;
    const bool sel = i == selected_;
    const uchar normal = sel ? colors::kMenuSelected : colors::kMenuNormal;
    const uchar hot = sel ? colors::kMenuSelectedHotKey : colors::kMenuHotKey;
    b.moveChar(x, U' ', normal, 1);
    b.moveCStr(x + 1, item.name, static_cast<ushort>(normal | (hot << 8)));
    b.moveChar(x + len + 1, U' ', normal, 1);
  }
  writeLine(0, 0, size.x, 1, b);
}

void TMenuBar::showState(const TMenuState& state) {
  selected_ = state.selected;
  const TMenu* sub = menu->items[state.selected].subMenu.get();
  const bool wanted = state.boxOpen && sub && owner;
  // A box for another title goes first; one for the same title is kept and only gets the new
  // selection.
  if (box_ && (!wanted || boxFor_ != state.selected)) {
    TGroup::destroy(box_);
    box_ = nullptr;
  }
  if (wanted && !box_) {
    box_ = owner->insert(std::make_unique<TMenuBox>(
        TMenuBox::boundsFor(*sub, itemX(state.selected), owner->size.x), *sub));
    boxFor_ = state.selected;
  }
  if (box_) box_->selected = state.boxSelected;
  drawView();
}

TMenuPointer TMenuBar::pointerAt(const TEvent& event) const {
  TMenuPointer pointer;
  // For other events the result keeps its defaults.
  if (!(event.what & (evMouseDown | evMouseMove | evMouseUp))) return pointer;
  const TPoint local = makeLocal(event.mouse.where);
  pointer.onBar = local.y == 0 && local.x >= 0 && local.x < size.x;
  if (pointer.onBar) pointer.barItem = itemAt(local.x);
  if (box_) {
    pointer.boxItem = box_->itemAt(event.mouse.where);
    pointer.inBox = box_->mouseInView(event.mouse.where);
  }
  return pointer;
}

ushort TMenuBar::run(int sel, bool openBox, TEvent* start) {
  updateDisabled(*menu);
  // An empty menu has no item to select, and showState() needs a valid index.
  if (menu->items.empty()) return 0;
  TMenuStep step{StartMenuState(*menu, sel, openBox)};
  while (!step.done) {
    // Must come before pointerAt(), which tests the mouse position against the box now open.
    showState(step.next);
    TEvent e;
    if (start) {
      e = *start;
      start = nullptr;
    } else {
      getEvent(e);
    }
    step = NextMenuState(*menu, step.next, e, pointerAt(e));
  }
  // The menu is closed before the caller acts on the command.
  if (box_) TGroup::destroy(box_);
  box_ = nullptr;
  selected_ = -1;
  drawView();
  return step.command;
}

ushort TMenuBar::execute() { return run(0, false, nullptr); }

void TMenuBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  ushort command = 0;
  switch (event.what) {
    case evMouseDown:
      if (mouseInView(event.mouse.where)) {
        const int index = itemAt(makeLocal(event.mouse.where).x);
        // A click beside the titles is left uncleared.
        if (index < 0) return;
        command = run(index, true, nullptr);
      } else {
        return;
      }
      break;
    case evKeyDown: {
      // Commands may have been switched on or off since the last drawing, so the flags are renewed
      // before the lookup.
      updateDisabled(*menu);
      const int top = TopLevelHot(*menu, event.keyDown.keyCode, 0, false);
      if (top >= 0) {
        command = run(top, true, nullptr);
      } else if (const TMenuItem* item = FindMenuKey(*menu, event.keyDown.keyCode)) {
        command = item->command;
      } else {
        return;
      }
      break;
    }
    case evCommand:
      if (event.message.command != cmMenu) return;
      command = run(0, false, nullptr);
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      return;
    default:
      return;
  }
  clearEvent(event);
  // Zero means that nothing was chosen. A disabled command is not posted, though its event has
  // been cleared.
  if (command != 0 && commandEnabled(command)) putMessage(evCommand, command);
}

}  // namespace tv
