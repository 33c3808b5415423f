#include "host/terminal/HeadlessTerminal.h"

#include <poll.h>

#include <algorithm>

#include "host/cells/CellMarks.h"
#include "utf8/Codec.h"

namespace host {

void HeadlessDisplay::present(const std::vector<Cell>& cells, int cursorX, int cursorY, bool cursorVisible) {
  frame_ = cells;
  cursorX_ = cursorX;
  cursorY_ = cursorY;
  cursorVisible_ = cursorVisible;
  ++presents_;
}

std::string HeadlessDisplay::row(int y) const {
  std::string text;
  if (y < 0 || y >= size_.rows || frame_.size() < static_cast<size_t>(size_.cols * size_.rows)) return text;
  for (int x = 0; x < size_.cols; ++x) {
    const Cell& cell = frame_[y * size_.cols + x];
    if (cell.style & kWideRest) continue;
    utf8::Append(text, cell.ch);
    for (char32_t mark : MarksOf(cell)) utf8::Append(text, mark);
  }
  return text;
}

// An index beyond the frame throws std::out_of_range, also before anything was presented.
std::uint8_t HeadlessDisplay::attrAt(int x, int y) const { return frame_.at(y * size_.cols + x).attr; }

char32_t HeadlessDisplay::charAt(int x, int y) const { return frame_.at(y * size_.cols + x).ch; }

std::optional<InputEvent> HeadlessInput::poll(std::chrono::milliseconds) {
  // The queue is looked at again after the callback, so an event pushed there is returned by this
  // same call.
  if (queue_.empty() && onEmpty_) onEmpty_();
  return pollNow();
}

std::optional<InputEvent> HeadlessInput::pollNow() {
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

namespace {

// Fills in the revents of `watched` without waiting; true when one is ready.
bool LookAt(std::span<pollfd> watched) {
  for (pollfd& fd : watched) fd.revents = 0;
  return !watched.empty() && ::poll(watched.data(), watched.size(), 0) > 0;
}

}  // namespace

std::optional<InputEvent> HeadlessInput::pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched) {
  lastWait_ = timeout;
  // Queued events go first; the watched descriptors are then not looked at and their revents stay
  // as they were.
  if (!queue_.empty()) return poll(timeout);
  // Returns before poll, so neither a ready descriptor nor a zero timeout runs the callback.
  if (LookAt(watched) || timeout.count() == 0) return std::nullopt;
  std::optional<InputEvent> event = poll(timeout);
  // The callback may have made a descriptor ready, so the revents are filled in once more.
  if (!event) LookAt(watched);
  return event;
}

void HeadlessInput::pushKey(std::uint16_t keyCode, char32_t text) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.keyCode = keyCode;
  event.text = text;
  queue_.push_back(event);
}

void HeadlessInput::pushMouse(InputEvent::Kind kind, int x, int y, bool doubleClick) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  // A release reports no button held, any other kind reports button value 1.
  event.buttons = kind == InputEvent::Kind::MouseUp ? 0 : 1;
  event.doubleClick = doubleClick;
  queue_.push_back(event);
}

void HeadlessInput::pushWheel(int x, int y, int notch) {
  InputEvent event;
  event.kind = InputEvent::Kind::MouseWheel;
  event.x = x;
  event.y = y;
  event.wheel = notch;
  queue_.push_back(event);
}

}  // namespace host
