#include "tv/Menu.h"

#include "utf8/Codec.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"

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
  TMenuBox(const TRect& bounds, const TMenu& menu) : TView(bounds), menu_(menu) { state |= sfShadow; }

  static TRect boundsFor(const TMenu& menu, int x, int screenWidth) {
    int nameWidth = 0, paramWidth = 0;
    for (const TMenuItem& item : menu.items) {
      nameWidth = std::max(nameWidth, CStrLen(item.name));
      paramWidth = std::max(paramWidth, CStrLen(item.param));
    }
    const int inner = 1 + nameWidth + (paramWidth ? 3 + paramWidth : 1) + 1;
    const int width = inner + 2;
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
      const uchar hot = item.disabled ? normal : (sel ? colors::kMenuSelectedHotKey : colors::kMenuHotKey);
      b.moveChar(0, U' ', colors::kMenuNormal, w);
      b.putChar(0, U'│');
      b.putChar(w - 1, U'│');
      b.moveChar(1, U' ', normal, w - 2);
      b.moveCStr(2, item.name, static_cast<ushort>(normal | (hot << 8)));
      if (!item.param.empty()) {
        const int len = CStrLen(item.param);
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
  if (box_) TGroup::destroy(box_);
}

int TMenuBar::itemX(int index) const {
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

const TMenuItem* TMenuBar::findKey(const TMenu& m, ushort keyCode) const {
  for (const TMenuItem& item : m.items) {
    if (item.subMenu) {
      if (const TMenuItem* found = findKey(*item.subMenu, keyCode)) return found;
    } else if (item.keyCode == keyCode && keyCode != 0) {
      return &item;
    }
  }
  return nullptr;
}

namespace {

int NextEnabled(const TMenu& m, int from, int step) {
  const int n = static_cast<int>(m.items.size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((from + step * k) % n + n) % n;
    if (!m.items[i].disabled) return i;
  }
  return from;
}

int TopLevelHot(const TMenu& m, ushort keyCode, char32_t typed, bool plainAllowed) {
  for (int i = 0; i < static_cast<int>(m.items.size()); ++i)
    if (MatchesHotKey(HotKey(utf8::Decode(m.items[i].name)), keyCode, typed, plainAllowed)) return i;
  return -1;
}

}  // namespace

ushort TMenuBar::run(int sel, bool openBox, TEvent* start) {
  updateDisabled(*menu);
  const int n = static_cast<int>(menu->items.size());
  if (n == 0) return 0;
  selected_ = sel;
  bool boxOpen = openBox;
  int boxSel = -1;
  ushort result = 0;
  bool done = false;
  auto closeBox = [&] {
    if (box_) TGroup::destroy(box_);
    box_ = nullptr;
  };
  auto openFor = [&](int index) {
    closeBox();
    selected_ = index;
    const TMenuItem& item = menu->items[index];
    if (!item.subMenu || !owner) return;
    auto box = std::make_unique<TMenuBox>(TMenuBox::boundsFor(*item.subMenu, itemX(index), owner->size.x), *item.subMenu);
    box->selected = boxSel = NextEnabled(*item.subMenu, -1, 1);
    box_ = owner->insert(std::move(box));
  };
  auto choose = [&](int index) {
    const TMenu& sub = *menu->items[selected_].subMenu;
    if (index >= 0 && !sub.items[index].disabled) {
      result = sub.items[index].command;
      done = true;
    }
  };
  while (!done) {
    if (boxOpen && !box_) openFor(selected_);
    if (!boxOpen && box_) closeBox();
    if (box_) box_->selected = boxSel;
    drawView();
    TEvent e;
    if (start) {
      e = *start;
      start = nullptr;
    } else {
      getEvent(e);
    }
    const TMenu* sub = menu->items[selected_].subMenu.get();
    if (e.what == evKeyDown) {
      const ushort key = e.keyDown.keyCode;
      switch (key) {
        case kbEsc:
          if (boxOpen && !openBox) {
            boxOpen = false;
          } else {
            done = true;
          }
          break;
        case kbF10: done = true; break;
        case kbLeft:
          selected_ = (selected_ + n - 1) % n;
          if (boxOpen) openFor(selected_);
          break;
        case kbRight:
          selected_ = (selected_ + 1) % n;
          if (boxOpen) openFor(selected_);
          break;
        case kbDown:
          if (!boxOpen)
            boxOpen = true;
          else if (sub)
            boxSel = NextEnabled(*sub, boxSel, 1);
          break;
        case kbUp:
          if (boxOpen && sub) boxSel = NextEnabled(*sub, boxSel, -1);
          break;
        case kbHome:
          if (boxOpen && sub) boxSel = NextEnabled(*sub, -1, 1);
          break;
        case kbEnd:
          if (boxOpen && sub) boxSel = NextEnabled(*sub, 0, -1);
          break;
        case kbEnter:
          if (!boxOpen)
            boxOpen = true;
          else if (sub)
            choose(boxSel);
          break;
        default: {
          if (boxOpen && sub) {
            for (int i = 0; i < static_cast<int>(sub->items.size()); ++i)
              if (MatchesHotKey(HotKey(utf8::Decode(sub->items[i].name)), key, e.keyDown.text, true)) {
                boxSel = i;
                choose(i);
                break;
              }
            if (done) break;
          }
          const int top = TopLevelHot(*menu, key, e.keyDown.text, !boxOpen);
          if (top >= 0) {
            boxOpen = true;
            openFor(top);
          } else if (const TMenuItem* item = findKey(*menu, key); item && !item->disabled) {
            result = item->command;
            done = true;
          }
          break;
        }
      }
    } else if (e.what & (evMouseDown | evMouseMove | evMouseUp)) {
      const TPoint local = makeLocal(e.mouse.where);
      const bool onBar = local.y == 0 && local.x >= 0 && local.x < size.x;
      const int inBox = box_ ? box_->itemAt(e.mouse.where) : -1;
      if (onBar) {
        const int index = itemAt(local.x);
        if (index >= 0 && (index != selected_ || !boxOpen) && (e.what != evMouseMove || e.mouse.buttons)) {
          selected_ = index;
          boxOpen = true;
          openFor(index);
        }
      } else if (inBox >= 0) {
        if (e.what != evMouseMove || e.mouse.buttons) boxSel = inBox;
        if (e.what == evMouseUp) choose(inBox);
      } else if (e.what == evMouseDown && !(box_ && box_->mouseInView(e.mouse.where))) {
        done = true;
      }
    }
  }
  closeBox();
  selected_ = -1;
  drawView();
  return result;
}

ushort TMenuBar::execute() { return run(0, false, nullptr); }

void TMenuBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  ushort command = 0;
  switch (event.what) {
    case evMouseDown:
      if (mouseInView(event.mouse.where)) {
        const int index = itemAt(makeLocal(event.mouse.where).x);
        if (index < 0) return;
        command = run(index, true, nullptr);
      } else {
        return;
      }
      break;
    case evKeyDown: {
      updateDisabled(*menu);
      const int top = TopLevelHot(*menu, event.keyDown.keyCode, 0, false);
      if (top >= 0) {
        command = run(top, true, nullptr);
      } else if (const TMenuItem* item = findKey(*menu, event.keyDown.keyCode); item && !item->disabled) {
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
  if (command != 0 && commandEnabled(command)) putMessage(evCommand, command);
}

}  // namespace tv
