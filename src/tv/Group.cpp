/*
 * Keeps child views in a list from back to front and passes drawing, events, state changes and
 * modal execution on to them. Drawing goes from back to front, while events and searches go from
 * front to back. At most one child is current: it gets the focus and the main share of keys and
 * commands, and insertion, removal and modal runs change it through setCurrent. Calls into
 * children walk a copy of the list, because a child may insert or remove views while it runs.
 */
#include "tv/Group.h"

#include <algorithm>

#include "host/cells/CellRow.h"

#include "tv/Screen.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable | ofBuffered;
  // The group takes every kind of event so that it can pass it on; each child's own mask filters
  // in doHandle.
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  current = nullptr;
  while (!children_.empty()) {
    // The child leaves the list and loses its owner before it is deleted, so its destructor cannot
    // reach back into this group through them. Unowned children are only detached.
    Child child = children_.back();
    children_.pop_back();
    child.view->owner = nullptr;
    if (child.owned) delete child.view;
  }
}

int TGroup::indexOf(const TView* view) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].view == view) return static_cast<int>(i);
  return -1;
}

bool TGroup::contains(const TView* view) const { return indexOf(view) >= 0; }

const std::vector<TView*> TGroup::children() const {
  std::vector<TView*> views;
  for (const Child& child : children_) views.push_back(child.view);
  return views;
}

void TGroup::draw() { drawSubViews(); }

void TGroup::drawSubViews() {
  // A copy: a draw may not change the list, but a child's draw can rearrange its own.
  for (TView* view : children()) {
    if (!view->getState(sfVisible)) continue;
    view->draw();
    // Drawn right after its view, so the shadow falls on what lies behind while views further in
    // front are drawn over it.
    if (view->getState(sfShadow)) drawShadow(view);
  }
}

namespace {
constexpr int kShadowWidth = 2, kShadowHeight = 1;
}  // namespace

TRect TGroup::shadowedBounds(const TView* view) {
  TRect bounds = view->getBounds();
  bounds.b.x += kShadowWidth;
  bounds.b.y += kShadowHeight;
  return bounds;
}

TRect TGroup::shadowedScreenBounds(const TView* view) {
  const TRect bounds = shadowedBounds(view);
  return TRect(view->owner->makeGlobal(bounds.a), view->owner->makeGlobal(bounds.b));
}

void TGroup::drawShadow(TView* view) {
  // Two columns to the right and one row below, offset by one row and two columns.
  const TRect clip = view->owner->getClipRect();
  const TRect bounds = view->getBounds();
  // A wide character the shadow covers in half becomes a blank.
  auto darken = [&](int left, int right, int y) {
    if (y < clip.a.y || y >= clip.b.y) return;
    left = std::max(left, clip.a.x), right = std::min(right, clip.b.x);
    for (int x = left; x < right; ++x) {
      const TPoint g = view->owner->makeGlobal({x, y});
      if (!TScreen::inside(g.x, g.y)) continue;
      // After clipping, a wide character can straddle the left edge of the first shadow cell or
      // the right edge of the last one, so both boundaries are split.
      if (x == left) host::SplitWide(TScreen::row(g.y), g.x);
      if (x == right - 1) host::SplitWide(TScreen::row(g.y), g.x + 1);
      // Only the attribute changes; the text under the shadow stays legible.
      TScreen::at(g.x, g.y).attr = colors::kShadow;
    }
  };
  // For a view from (10,5) to (30,15), with the end excluded, this darkens columns 30 and 31 in
  // rows 6 to 15; the call below adds row 15 from column 12 to 29.
  for (int y = bounds.a.y + kShadowHeight; y < bounds.b.y + kShadowHeight; ++y) darken(bounds.b.x, bounds.b.x + kShadowWidth, y);
  darken(bounds.a.x + kShadowWidth, bounds.b.x, bounds.b.y);
}

// Gives the event to one child if it may have it. A null view is accepted, as current can be null.
// Disabled views get no mouse, key or command events but still hear broadcasts, and in the pre-
// and post-process phases only views with the matching option are served.
void TGroup::doHandle(TView* view, TEvent& event) {
  if (!view || event.what == evNothing) return;
  if (view->getState(sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
  if (phase == phPreProcess && !(view->options & ofPreProcess)) return;
  if (phase == phPostProcess && !(view->options & ofPostProcess)) return;
  if (event.what & view->eventMask) view->handleEvent(event);
}

void TGroup::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what & (evKeyboard | evCommand)) {
    // Keys and commands run in three passes: views with ofPreProcess, the current view, then views
    // with ofPostProcess. The passes stop having an effect once a handler clears the event.
    phase = phPreProcess;
    // An earlier handler may remove or destroy a view in this copy. contains only compares
    // pointers, so asking it about a destroyed view does not touch that view.
    const std::vector<TView*> views = children();
    for (auto it = views.rbegin(); it != views.rend() && event.what != evNothing; ++it)
      if (contains(*it)) doHandle(*it, event);
    phase = phFocused;
    doHandle(current, event);
    phase = phPostProcess;
    for (auto it = views.rbegin(); it != views.rend() && event.what != evNothing; ++it)
      if (contains(*it)) doHandle(*it, event);
    phase = phFocused;
  } else if (event.what & (evMouse | evMouseWheel)) {
    phase = phFocused;
    // Only the front-most view under the mouse gets the event; if it ignores it, the views behind
    // are not asked.
    doHandle(firstThat([&](TView* v) { return v->containsMouse(event); }), event);
  } else if (event.what != evNothing) {
    phase = phFocused;
    const std::vector<TView*> views = children();
    for (auto it = views.rbegin(); it != views.rend() && event.what != evNothing; ++it)
      if (contains(*it)) doHandle(*it, event);
  }
}

bool TGroup::valid(ushort command) {
  // Giving up the focus concerns only the current view, and only if it has ofValidate. Any other
  // command needs the consent of all children, and the first refusal ends the search.
  if (command == cmReleasedFocus) return !current || !(current->options & ofValidate) || current->valid(command);
  return !firstThat([&](TView* v) { return !v->valid(command); });
}

void TGroup::changeBounds(const TRect& bounds) {
  // Taken before setBounds, which changes size.
  const TPoint delta = (bounds.b - bounds.a) - size;
  setBounds(bounds);
  // Children have coordinates relative to the group, so a pure move leaves their bounds alone.
  if (delta.x != 0 || delta.y != 0) {
    for (TView* view : children()) {
      TRect r;
      view->calcBounds(r, delta);
      view->changeBounds(r);
    }
  }
  drawView();
}

void TGroup::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    for (TView* view : children()) view->setState(aState & (sfActive | sfDragging), enable);
  }
  // The focus belongs to one chain of views, so only the current child follows, unlike the active
  // and dragging states, which go to all.
  if (aState & sfFocused) {
    if (current) current->setState(sfFocused, enable);
  }
  if (aState & sfExposed) {
    for (TView* view : children())
      if (view->getState(sfVisible)) view->setState(sfExposed, enable);
  }
}

ushort TGroup::execute() {
  do {
    // 0 means still running: the inner loop ends when endModal stores a command, and the outer
    // loop resumes if valid refuses it.
    endState = 0;
    do {
      TEvent event;
      getEvent(event);
      handleEvent(event);
    } while (endState == 0);
  } while (!valid(endState));
  return endState;
}

void TGroup::endModal(ushort command) {
  if (getState(sfModal))
    endState = command;
  else
    TView::endModal(command);
}

ushort TGroup::getHelpCtx() {
  ushort h = current ? current->getHelpCtx() : static_cast<ushort>(hcNoContext);
  if (h == hcNoContext) h = TView::getHelpCtx();
  return h;
}

void TGroup::centerView(TView* view) const {
  // Centred, but never above or left of the group: a view larger than it keeps its top.
  if (view->options & ofCenterX) view->origin.x = std::max(0, (size.x - view->size.x) / 2);
  if (view->options & ofCenterY) view->origin.y = std::max(0, (size.y - view->size.y) / 2);
}

void TGroup::insertChild(TView* view, bool owned) {
  if (!view) return;
  // A view has one owner at a time. release() keeps it alive, since the returned unique_ptr would
  // otherwise delete a view that the old group owned.
  if (view->owner) view->owner->remove(view).release();
  centerView(view);
  children_.push_back({view, owned});
  view->owner = this;
  // The new child catches up with states that the group gained before the insertion.
  if (getState(sfActive)) view->setState(sfActive, true);
  if (getState(sfExposed) && view->getState(sfVisible)) view->setState(sfExposed, true);
  if (view->getState(sfVisible) && (view->options & ofSelectable) && (!current || (view->options & ofTopSelect)))
    setCurrent(view, SelectMode::normal);
  drawView();
}

TView* TGroup::insert(std::unique_ptr<TView> view) {
  TView* raw = view.release();
  insertChild(raw, true);
  return raw;
}

void TGroup::insertUnowned(TView* view) { insertChild(view, false); }

void TGroup::detach(TView* view) {
  const int index = indexOf(view);
  if (index < 0) return;
  // The view is deselected while it is still in the list and has its owner; afterwards the
  // front-most visible, selectable view takes its place.
  if (current == view) {
    setCurrent(nullptr, SelectMode::normal);
  }
  children_.erase(children_.begin() + index);
  view->owner = nullptr;
  if (!current) {
    TView* next = firstThat([](TView* v) { return v->getState(sfVisible) && (v->options & ofSelectable); });
    if (next) setCurrent(next, SelectMode::normal);
  }
  drawView();
}

std::unique_ptr<TView> TGroup::remove(TView* view) {
  const int index = indexOf(view);
  if (index < 0) return nullptr;
  // Read before detach, which erases the entry. Null is returned for an unowned view as well as
  // for one that is not in this group.
  const bool owned = children_[index].owned;
  detach(view);
  return owned ? std::unique_ptr<TView>(view) : nullptr;
}

void TGroup::destroy(TView* view) {
  if (!view) return;
  if (view->owner) {
    // An unowned view comes back as null and is deleted below instead.
    std::unique_ptr<TView> owned = view->owner->remove(view);
    if (owned) return;  // freed here
  }
  delete view;
}

ushort TGroup::execView(TView* view) {
  if (!view) return cmCancel;
  const ushort saveOptions = view->options;
  TView* saveCurrent = current;
  const std::set<ushort> saveCommands = getCommands();
  const bool insertedHere = view->owner != this;
  // Without ofSelectable, insertChild does not make the view current by itself, and selectNext and
  // focusNext pass over it. The saved options are put back after the run.
  view->options &= ~ofSelectable;
  // Must be set before execute, because endModal stores its command only in a modal group.
  view->setState(sfModal, true);
  if (insertedHere) insertUnowned(view);
  setCurrent(view, SelectMode::normal);  // the window behind is passive meanwhile
  const ushort result = view->execute();
  // The view may have been taken out while it ran, so the owner is checked again; a view that was
  // already a child stays inserted.
  if (insertedHere && view->owner == this) detach(view);
  view->setState(sfModal, false);
  view->options = saveOptions;
  // The former current view may have been destroyed during the run, so it is looked up by pointer
  // before use.
  if (saveCurrent && contains(saveCurrent)) setCurrent(saveCurrent, SelectMode::leave);
  setCommands(saveCommands);
  drawView();
  return result;
}

void TGroup::focusView(TView* view, bool enable) {
  // A child is focused only while the group itself is. When the group gains the focus later,
  // setState hands it on to current.
  if (view && getState(sfFocused)) view->setState(sfFocused, enable);
}

void TGroup::selectView(TView* view, bool enable) {
  if (view) view->setState(sfSelected, enable);
}

void TGroup::setCurrent(TView* view, SelectMode mode) {
  if (current == view) return;
  if (current) {
    focusView(current, false);
    selectView(current, false);
  }
  if (mode != SelectMode::leave && view) selectView(view, true);
  if (mode == SelectMode::leave && view) view->setState(sfSelected, true);
  current = view;
  focusView(view, true);
  drawView();
}

void TGroup::selectNext(bool forwards) {
  // Cycles the front-to-back order of the selectable views.
  const std::vector<TView*> views = children();
  if (views.empty()) return;
  int start = current ? indexOf(current) : static_cast<int>(views.size()) - 1;
  const int n = static_cast<int>(views.size());
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second remainder brings negative values into range: with n = 3, start 0
    // and step 1 going forwards, -1 becomes 2. The last step comes back to the starting view.
    const int i = ((forwards ? start - step : start + step) % n + n) % n;
    TView* v = views[i];
    if (v->getState(sfVisible) && (v->options & ofSelectable) && !v->getState(sfDisabled)) {
      v->select();
      return;
    }
  }
}

void TGroup::focusNext(bool forwards) {
  // Tab order: the order of insertion.
  const std::vector<TView*> views = children();
  if (views.empty()) return;
  const int n = static_cast<int>(views.size());
  const int start = current ? indexOf(current) : -1;
  for (int step = 1; step <= n; ++step) {
    const int i = (((forwards ? start + step : start - step) % n) + n) % n;
    TView* v = views[i];
    if (v->getState(sfVisible) && (v->options & ofSelectable) && !v->getState(sfDisabled)) {
      // The current view may refuse to give up the focus, and then nothing changes.
      if (current && !current->valid(cmReleasedFocus)) return;
      setCurrent(v, SelectMode::normal);
      return;
    }
  }
}

TView* TGroup::firstThat(const std::function<bool(TView*)>& test) const {
  const std::vector<TView*> views = children();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (test(*it)) return *it;
  return nullptr;
}

// Checks before each call that the view is still a child, so the action may remove or destroy
// views, itself included.
void TGroup::forEach(const std::function<void(TView*)>& action) const {
  const std::vector<TView*> views = children();
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (contains(*it)) action(*it);
}

void TGroup::bringToFront(TView* view) {
  const int index = indexOf(view);
  if (index < 0 || index == static_cast<int>(children_.size()) - 1) return;
  // The copied entry carries the owned flag along, so ownership survives the move.
  const Child child = children_[index];
  children_.erase(children_.begin() + index);
  children_.push_back(child);
  drawView();
}

void TGroup::putBefore(TView* view, TView* target) {
  // Places `view` directly in front of `target`; a null target means the very back.
  const int index = indexOf(view);
  if (index < 0 || view == target) return;
  const Child child = children_[index];
  children_.erase(children_.begin() + index);
  // Looked up after the erase, which shifts the indices. With A B C D from back to front, putting
  // A before C leaves B C D, finds C at 1 and inserts at 2: B C A D.
  const int at = target ? indexOf(target) + 1 : 0;
  children_.insert(children_.begin() + std::max(0, at), child);
  drawView();
}

}  // namespace tv
