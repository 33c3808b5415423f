/*
 * Works out what one event does to the menu bar's loop, without touching a view. NextMenuState
 * passes key events to KeyStep and mouse events to MouseStep, which change their own copy of the
 * state and hand it back in a TMenuStep. Opening a pull-down goes through OpenOn, and taking one
 * of its items through Choose, which refuses disabled ones. Nothing is kept between calls, so the
 * caller must pass `next` in with the following event.
 */
#include "tv/MenuState.h"

#include "tv/Keys.h"
#include "utf8/Codec.h"

namespace tv {
namespace {

int ItemCount(const TMenu& menu) { return static_cast<int>(menu.items.size()); }

const TMenu* SubMenuOf(const TMenu& menu, int index) { return menu.items[index].subMenu.get(); }

// The bar's item `index` selected, its pull-down open on its first enabled item.
TMenuState OpenOn(const TMenu& menu, TMenuState state, int index) {
  state.selected = index;
  state.boxOpen = true;
  // Starting from -1 makes item 0 the first one tried, and the answer stays -1 when all are
  // disabled. An item without a submenu still gets boxOpen set, which is why the key steps test
  // for the submenu as well as the flag.
  if (const TMenu* sub = SubMenuOf(menu, index)) state.boxSelected = NextEnabled(*sub, -1, 1);
  return state;
}

// The bar's item `index` selected; a pull-down that was open moves along.
TMenuState MoveTo(const TMenu& menu, TMenuState state, int index) {
  if (state.boxOpen) return OpenOn(menu, state, index);
  state.selected = index;
  return state;
}

// The pull-down's item `index` chosen: the end with its command, unless it is disabled.
TMenuStep Choose(const TMenu& sub, const TMenuState& state, int index) {
  // An index of -1 means that nothing is selected, so the loop goes on just as for a disabled
  // item.
  if (index >= 0 && !sub.items[index].disabled) return {state, true, sub.items[index].command};
  return {state};
}

// Keys that are neither movement nor Enter: a hot key of the open pull-down, of the bar,
// or a command's own key.
TMenuStep HotKeyStep(const TMenu& menu, TMenuState state, const TEvent& event) {
  const ushort key = event.keyDown.keyCode;
  // Reads items[state.selected], so the bar must have items and `selected` must be a valid index.
  if (const TMenu* sub = SubMenuOf(menu, state.selected); state.boxOpen && sub) {
    for (int i = 0; i < ItemCount(*sub); ++i) {
      if (!MatchesHotKey(HotKey(utf8::Decode(sub->items[i].name)), key, event.keyDown.text, true)) continue;
      state.boxSelected = i;
      if (const TMenuStep chosen = Choose(*sub, state, i); chosen.done) return chosen;
      // Only the first match counts. When it is disabled it stays selected, and the key is still
      // tried on the bar and as a command's own key.
      break;
    }
  }
  if (const int top = TopLevelHot(menu, key, event.keyDown.text, !state.boxOpen); top >= 0)
    return {OpenOn(menu, state, top)};
  if (const TMenuItem* item = FindMenuKey(menu, key)) return {state, true, item->command};
  return {state};
}

TMenuStep KeyStep(const TMenu& menu, TMenuState state, const TEvent& event) {
  const int n = ItemCount(menu);
  const TMenu* sub = SubMenuOf(menu, state.selected);
  const bool inBox = state.boxOpen && sub;
  switch (event.keyDown.keyCode) {
    case kbEsc:
      // Esc closes a pull-down first and ends the loop on the next press, unless stayOpen is set
      // or nothing is open. The end carries command 0.
      if (!state.boxOpen || state.stayOpen) return {state, true};
      state.boxOpen = false;
      return {state};
    case kbF10: return {state, true};
    // Adding n keeps the left operand of % from going negative: from item 0 of 4, (0 + 4 - 1) % 4
    // gives 3. Disabled items of the bar are not skipped.
    case kbLeft: return {MoveTo(menu, state, (state.selected + n - 1) % n)};
    case kbRight: return {MoveTo(menu, state, (state.selected + 1) % n)};
    case kbDown:
      if (!state.boxOpen) return {OpenOn(menu, state, state.selected)};
      if (sub) state.boxSelected = NextEnabled(*sub, state.boxSelected, 1);
      return {state};
    case kbUp:
      if (inBox) state.boxSelected = NextEnabled(*sub, state.boxSelected, -1);
      return {state};
    case kbHome:
      if (inBox) state.boxSelected = NextEnabled(*sub, -1, 1);
      return {state};
    case kbEnd:
      // Stepping back from 0 wraps round to the last item, so the search runs upwards from the
      // end.
      if (inBox) state.boxSelected = NextEnabled(*sub, 0, -1);
      return {state};
    case kbEnter:
      if (!state.boxOpen) return {OpenOn(menu, state, state.selected)};
      return sub ? Choose(*sub, state, state.boxSelected) : TMenuStep{state};
    default: return HotKeyStep(menu, state, event);
  }
}

TMenuStep MouseStep(const TMenu& menu, TMenuState state, const TEvent& event, const TMenuPointer& pointer) {
  // A release carries no buttons, so it is told by its kind. A plain move without a button changes
  // nothing.
  const bool pressed = event.what != evMouseMove || event.mouse.buttons;
  if (pointer.onBar) {
    const int index = pointer.barItem;
    // The item already open is left alone, since opening it again would reset the selection in its
    // pull-down.
    if (index >= 0 && (index != state.selected || !state.boxOpen) && pressed) return {OpenOn(menu, state, index)};
    return {state};
  }
  if (pointer.boxItem >= 0) {
    if (pressed) state.boxSelected = pointer.boxItem;
    // The submenu is dereferenced untested: a boxItem of 0 or more must come from the pull-down of
    // the selected bar item.
    if (event.what == evMouseUp) return Choose(*SubMenuOf(menu, state.selected), state, pointer.boxItem);
    return {state};
  }
  // A press outside the bar and the pull-down ends the loop without a command; one on the frame
  // has inBox set and does not.
  return {state, event.what == evMouseDown && !pointer.inBox};
}

}  // namespace

int NextEnabled(const TMenu& menu, int from, int step) {
  const int n = ItemCount(menu);
  for (int k = 1; k <= n; ++k) {
    // The second % is needed because C++ keeps the sign of the left operand: from 0 with step -1
    // and n = 3, -1 % 3 is -1, and (-1 + 3) % 3 gives 2. With k running up to n, `from` itself is
    // tried last.
    const int i = ((from + step * k) % n + n) % n;
    if (!menu.items[i].disabled) return i;
  }
  return from;
}

// Searches depth first and returns a pointer into the menu, good only while its items stay in
// place. A disabled match ends the search of its own menu, but a caller one level up goes on with
// its next items.
const TMenuItem* FindMenuKey(const TMenu& menu, ushort keyCode) {
  for (const TMenuItem& item : menu.items) {
    if (item.subMenu) {
      if (const TMenuItem* found = FindMenuKey(*item.subMenu, keyCode)) return found;
    } else if (item.keyCode == keyCode && keyCode != 0) {
      return item.disabled ? nullptr : &item;
    }
  }
  return nullptr;
}

int TopLevelHot(const TMenu& menu, ushort keyCode, char32_t typed, bool plainAllowed) {
  for (int i = 0; i < ItemCount(menu); ++i)
    if (MatchesHotKey(HotKey(utf8::Decode(menu.items[i].name)), keyCode, typed, plainAllowed)) return i;
  return -1;
}

TMenuState StartMenuState(const TMenu& menu, int selected, bool openBox) {
  // stayOpen is set here alone, so a pull-down opened later with Down in a loop started closed can
  // be closed by Esc without ending the loop.
  const TMenuState closed{selected, false, -1, openBox};
  return openBox ? OpenOn(menu, closed, selected) : closed;
}

TMenuStep NextMenuState(const TMenu& menu, const TMenuState& state, const TEvent& event, const TMenuPointer& pointer) {
  if (event.what == evKeyDown) return KeyStep(menu, state, event);
  if (event.what & (evMouseDown | evMouseMove | evMouseUp)) return MouseStep(menu, state, event, pointer);
  return {state};
}

}  // namespace tv
