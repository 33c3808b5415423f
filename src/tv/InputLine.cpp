/*
 * Edits one line of UTF-8 text with a byte limit, a selection and sideways scrolling. The cursor,
 * the selection and the scroll position are character indices; reindex builds the tables that turn
 * them into byte offsets and screen columns, and has to run after every change of data_. Keys go
 * from handleEvent to handleKey, which moves the cursor or edits through replace, and the view is
 * then scrolled and redrawn. Mouse presses go to trackMouse, which selects until the button is
 * released.
 */
#include "tv/InputLine.h"

#include <algorithm>

#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/Keys.h"
#include "utf8/Codec.h"

namespace tv {

TInputLine::TInputLine(const TRect& bounds, std::size_t maxBytes) : TView(bounds), maxBytes_(maxBytes) {
  state |= sfCursorVis;
  // ofFirstClick lets the click that selects the line also place the cursor.
  options |= ofSelectable | ofFirstClick;
}

// Both tables get one entry more than there are characters, so the end of the text is a valid
// position. "aä" gives starts_ 0, 1, 3 and columns_ 0, 1, 2.
void TInputLine::reindex() {
  starts_.clear();
  columns_.assign(1, 0);
  for (std::size_t pos = 0; pos < data_.size();) {
    starts_.push_back(pos);
    columns_.push_back(columns_.back() + host::CellWidth(utf8::Decode(data_, pos)));
  }
  starts_.push_back(data_.size());
}

int TInputLine::indexAtByte(std::size_t offset) const {
  // An offset inside a character yields the next one; an offset past the end yields length().
  const auto it = std::lower_bound(starts_.begin(), starts_.end(), offset);
  return std::min(static_cast<int>(it - starts_.begin()), length());
}

void TInputLine::setData(std::string text) {
  data_ = std::move(text);
  reindex();
  if (data_.size() > maxBytes_) {
    // Cuts at the last character start within the limit. With 4 bytes allowed, "aääb" starts at 0,
    // 1, 3, 5 and ends at 6, so 3 bytes remain.
    data_.resize(*(std::upper_bound(starts_.begin(), starts_.end(), maxBytes_) - 1));
    reindex();
  }
  selectAll(true);
}

void TInputLine::selectAll(bool enable) {
  selStart_ = 0;
  selEnd_ = enable ? length() : 0;
  curPos_ = selEnd_;
  firstPos_ = 0;
  while (cellsBetween(firstPos_, curPos_) > size.x - 2) ++firstPos_;
  drawView();
}

void TInputLine::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // Gaining the selection marks the whole text, so that typing replaces it; losing it clears the
  // mark and returns to the start.
  if (aState == sfSelected || (aState == sfActive && getState(sfSelected))) selectAll(enable);
}

bool TInputLine::canScroll(int delta) const {
  return delta < 0 ? firstPos_ > 0 : cellsBetween(firstPos_, length()) > size.x - 2;
}

void TInputLine::draw() {
  const TColorScheme& c = colors();
  const int width = size.x - 2;
  TDrawBuffer b(size.x);
  b.moveChar(0, U' ', c.inputNormal, size.x);
  b.moveStr(1, std::string_view(data_).substr(starts_[firstPos_]), c.inputNormal, width);
  if (canScroll(1)) b.moveChar(size.x - 1, U'►', c.inputArrows, 1);
  if (canScroll(-1)) b.moveChar(0, U'◄', c.inputArrows, 1);
  if (getState(sfSelected) && hasSelection()) {
    const int left = cellsBetween(firstPos_, std::max(selStart_, firstPos_));
    const int right = std::min(cellsBetween(firstPos_, std::max(selEnd_, firstPos_)), width);
    // A character of 0 changes only the colour and keeps the text drawn above.
    if (left < right) b.moveChar(left + 1, 0, c.inputSelected, right - left);
  }
  writeLine(0, 0, size.x, size.y, b);
  cursor = {cellsBetween(firstPos_, curPos_) + 1, 0};
}

void TInputLine::keepCursorVisible() {
  // At least 1, because a negative width would keep the first loop running past the cursor.
  const int width = std::max(size.x - 2, 1);
  firstPos_ = std::min(firstPos_, curPos_);
  while (cellsBetween(firstPos_, curPos_) > width) ++firstPos_;
  // No room left empty after the text while some of it is scrolled out.
  while (firstPos_ > 0 && cellsBetween(firstPos_ - 1, length()) <= width) --firstPos_;
}

void TInputLine::moveCursor(int to, bool extend) {
  to = std::clamp(to, 0, length());
  if (extend) {
    // The end opposite the cursor stays fixed. With 2 to 5 selected and the cursor at 5,
    // Shift+Left keeps 2 and gives 2 to 4.
    const int anchor = !hasSelection() ? curPos_ : curPos_ == selStart_ ? selEnd_ : selStart_;
    selStart_ = std::min(anchor, to);
    selEnd_ = std::max(anchor, to);
  } else {
    selStart_ = selEnd_ = 0;
  }
  curPos_ = to;
}

void TInputLine::replace(int from, int to, const std::string& bytes) {
  const std::size_t begin = starts_[from];
  const std::size_t end = starts_[to];
  // An edit that would exceed the limit is dropped whole, leaving text, cursor and selection
  // unchanged.
  if (data_.size() - (end - begin) + bytes.size() > maxBytes_) return;
  data_.replace(begin, end - begin, bytes);
  reindex();
  curPos_ = indexAtByte(begin + bytes.size());
  selStart_ = selEnd_ = 0;
}

void TInputLine::type(char32_t ch) {
  std::string bytes;
  utf8::Append(bytes, ch);
  // A selection is replaced first. Otherwise sfCursorIns means overwriting the character at the
  // cursor, except at the end, where there is none.
  if (hasSelection())
    replace(selStart_, selEnd_, bytes);
  else if (getState(sfCursorIns) && curPos_ < length())
    replace(curPos_, curPos_ + 1, bytes);
  else
    replace(curPos_, curPos_, bytes);
}

void TInputLine::eraseBack() {
  if (hasSelection())
    replace(selStart_, selEnd_, {});
  else if (curPos_ > 0)
    replace(curPos_ - 1, curPos_, {});
}

void TInputLine::eraseForward() {
  if (hasSelection())
    replace(selStart_, selEnd_, {});
  else if (curPos_ < length())
    replace(curPos_, curPos_ + 1, {});
}

bool TInputLine::isSeparator(int index) const {
  // Needs index below length(). Both separators are single bytes, so longer characters are ruled
  // out early.
  if (starts_[index + 1] - starts_[index] != 1) return false;
  const char ch = data_[starts_[index]];
  return ch == ' ' || ch == '/';
}

// Skips separators, then the word before them: in "usr/lib/" it goes from 8 to 7 and on to 4.
int TInputLine::previousWord(int from) const {
  int i = from;
  while (i > 0 && isSeparator(i - 1)) --i;
  while (i > 0 && !isSeparator(i - 1)) --i;
  return i;
}

int TInputLine::nextWord(int from) const {
  int i = from;
  while (i < length() && !isSeparator(i)) ++i;
  while (i < length() && isSeparator(i)) ++i;
  return i;
}

bool TInputLine::handleKey(const KeyDownEvent& key) {
  const bool extend = (key.shiftState & kbShift) != 0;
  switch (key.keyCode) {
    case kbLeft: moveCursor(curPos_ - 1, extend); return true;
    case kbRight: moveCursor(curPos_ + 1, extend); return true;
    case kbHome: moveCursor(0, extend); return true;
    case kbEnd: moveCursor(length(), extend); return true;
    case kbCtrlLeft: moveCursor(previousWord(curPos_), extend); return true;
    case kbCtrlRight: moveCursor(nextWord(curPos_), extend); return true;
    case kbBack: eraseBack(); return true;
    case kbDel: eraseForward(); return true;
    case kbIns: setState(sfCursorIns, !getState(sfCursorIns)); return true;
    default: break;
  }
  // Returning false leaves the event uncleared, so other views can use the key.
  if (key.text < U' ' || key.text == 0x7F) return false;
  type(key.text);
  return true;
}

int TInputLine::indexAtColumn(int x) const {
  // Column 0 means one character before the visible text and columns further left mean more, so
  // dragging out to the left extends the selection.
  if (x < 1) return std::max(firstPos_ + x - 1, 0);
  int index = firstPos_;
  for (int column = 1; index < length(); ++index) {
    column += cellsBetween(index, index + 1);
    // Every cell of a wide character leads to that character; past the text the loop ends at
    // length().
    if (column > x) break;
  }
  return index;
}

int TInputLine::cellsBetween(int from, int to) const {
  return from < to ? columns_[static_cast<std::size_t>(to)] - columns_[static_cast<std::size_t>(from)] : 0;
}

void TInputLine::trackMouse(TEvent& event) {
  if (event.mouse.doubleClick) {
    selectAll(true);
    return;
  }
  // Kept as a character index, so it stays on the same character while the text scrolls.
  const int anchor = indexAtColumn(makeLocal(event.mouse.where).x);
  do {
    const int x = makeLocal(event.mouse.where).x;
    // Auto events repeat while the button is held, scrolling one character each time the mouse is
    // beyond an edge.
    if (event.what == evMouseAuto) {
      if (x < 1 && canScroll(-1))
        --firstPos_;
      else if (x >= size.x - 1 && canScroll(1))
        ++firstPos_;
    }
    curPos_ = indexAtColumn(x);
    selStart_ = std::min(anchor, curPos_);
    selEnd_ = std::max(anchor, curPos_);
    drawView();
  } while (mouseEvent(event, evMouseMove | evMouseAuto));
}

void TInputLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!getState(sfSelected)) return;
  if (event.what == evMouseDown) {
    trackMouse(event);
    clearEvent(event);
  } else if (event.what == evKeyDown && handleKey(event.keyDown)) {
    // moveCursor and replace leave firstPos_ alone, so it is adjusted here before drawing.
    keepCursorVisible();
    drawView();
    clearEvent(event);
  }
}

}  // namespace tv
