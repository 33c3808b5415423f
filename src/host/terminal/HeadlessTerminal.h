// A terminal in memory for tests: the last frame is kept as a grid, events come from a
// queue that the test fills.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "host/cells/EventQueue.h"
#include "host/cells/TerminalBackend.h"

namespace host {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(ScreenSize size = {}) : size_(size) {}
  ScreenSize size() const override { return size_; }
  void present(const std::vector<Cell>& cells, int cursorX, int cursorY, bool cursorVisible) override;
  void bell() override { ++bells_; }
  void invalidate() override {}
  void suspend() override { ++suspends_; }
  void resume() override { ++resumes_; }

  void setSize(ScreenSize size) { size_ = size; }
  const std::vector<Cell>& frame() const { return frame_; }
  // Row y of the last frame as UTF-8 text, as a terminal shows it: a wide character
  // once for its two cells, a combining mark after its character.
  std::string row(int y) const;
  std::uint8_t attrAt(int x, int y) const;
  char32_t charAt(int x, int y) const;
  int bells() const { return bells_; }
  int presents() const { return presents_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }
  int cursorX() const { return cursorX_; }
  int cursorY() const { return cursorY_; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  ScreenSize size_;
  std::vector<Cell> frame_;
  int bells_ = 0, presents_ = 0, suspends_ = 0, resumes_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
  bool cursorVisible_ = false;
};

class HeadlessInput final : public Input {
 public:
  std::optional<InputEvent> poll(std::chrono::milliseconds timeout) override;
  // Looks at `watched` without waiting. With nothing queued and nothing watched ready, a
  // wait (a timeout above zero) calls onEmpty; a zero timeout only looks (the loop while
  // background work runs).
  std::optional<InputEvent> pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched) override;
  void flush() override { queue_.clear(); }
  // Never counts as the queue running dry.
  std::optional<InputEvent> pollNow() override;

  void push(const InputEvent& event) { queue_.push_back(event); }
  void pushKey(std::uint16_t keyCode, char32_t text = 0);
  void pushMouse(InputEvent::Kind kind, int x, int y, bool doubleClick = false);
  bool takeQueuedKey() override { return TakeFirstKey(queue_); }
  // Typed-ahead bytes are kept for the test to read.
  void typeAhead(std::string_view bytes) override { typedAhead_ += bytes; }
  const std::string& typedAhead() const { return typedAhead_; }
  // One notch of the wheel at x, y: -1 up, +1 down.
  void pushWheel(int x, int y, int notch);
  bool empty() const { return queue_.empty(); }
  // The timeout of the last pollWatching.
  std::chrono::milliseconds lastWait() const { return lastWait_; }
  // Called by poll when the queue is empty, so a test can stop a loop that would
  // otherwise wait forever.
  void onEmpty(std::function<void()> callback) { onEmpty_ = std::move(callback); }

 private:
  EventQueue queue_;
  std::function<void()> onEmpty_;
  std::string typedAhead_;
  std::chrono::milliseconds lastWait_{0};
};

}  // namespace host
