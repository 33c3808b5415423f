/*
 * Drives a terminal through one shared TerminalSession: the display turns frames into bytes with a
 * TerminalWriter and writes them to the session, while the input polls descriptors, decodes the
 * bytes read and queues the events. Input goes from the descriptor through the decoder into the
 * queue, and leaves it one event per call. Both sides look at whether the session is held before
 * they touch the terminal, and each notices a continue after a stop by itself, the display to
 * redraw in full and the input to report a Resize.
 */
#include "host/terminal/TtyTerminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <limits>
#include <memory>

#include "host/cells/EventQueue.h"
#include "host/terminal/KeyDecoder.h"
#include "host/terminal/Suspend.h"
#include "host/terminal/TerminalSession.h"
#include "host/terminal/TerminalWriter.h"

namespace host {
namespace {

using Millis = std::chrono::milliseconds;

// Steady time, so a change of the wall clock neither stretches nor cuts a wait or a decoder
// deadline.
Millis Now() { return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch()); }

class TtyDisplay final : public Display {
 public:
  explicit TtyDisplay(std::shared_ptr<TerminalSession> session);
  ScreenSize size() const override { return session_->size(); }
  // One write per frame; nothing while the terminal is given back.
  void present(const std::vector<Cell>& cells, int cursorX, int cursorY, bool cursorVisible) override;
  void bell() override;
  void invalidate() override { writer_.invalidate(); }
  void suspend() override { session_->suspend(); }
  void resume() override;

 private:
  std::shared_ptr<TerminalSession> session_;
  TerminalWriter writer_;
  // Separate from the count in TtyInput, so that each side reacts to the same continue.
  unsigned continuesSeen_ = ContinueCount();
};

class TtyInput final : public Input {
 public:
  explicit TtyInput(std::shared_ptr<TerminalSession> session);
  // Keys and mouse events from the terminal, Resize when its size changed.
  std::optional<InputEvent> poll(std::chrono::milliseconds timeout) override { return pollWatching(timeout, {}); }
  std::optional<InputEvent> pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched) override;
  void flush() override;
  bool takeQueuedKey() override { return TakeFirstKey(queue_); }
  void typeAhead(std::string_view bytes) override;

 private:
  std::optional<InputEvent> ready();
  // True when one of `watched` became ready.
  bool waitAndRead(std::chrono::milliseconds wait, std::span<pollfd> watched);
  void readInput();

  std::shared_ptr<TerminalSession> session_;
  unsigned continuesSeen_ = ContinueCount();
  KeyDecoder decoder_;
  EventQueue queue_;
  // Once false it stays false: a descriptor that hung up is ready at every poll and would turn the
  // wait into a busy loop.
  bool inputOpen_ = true;
};

// The writer reads the capabilities through session_, not the parameter, which has been moved
// from; this relies on session_ being declared before writer_.
TtyDisplay::TtyDisplay(std::shared_ptr<TerminalSession> session)
    : session_(std::move(session)), writer_(session_->caps().cursor, session_->caps().features, session_->caps().charset) {}

void TtyDisplay::present(const std::vector<Cell>& cells, int cursorX, int cursorY, bool cursorVisible) {
  if (!session_->held()) return;
  // After a stop the terminal shows what the shell left: everything is sent again.
  if (ContinuedSince(continuesSeen_)) writer_.invalidate();
  session_->write(writer_.render(cells, session_->size(), cursorX, cursorY, cursorVisible));
}

void TtyDisplay::bell() {
  if (session_->held()) session_->write(session_->caps().alert);
}

void TtyDisplay::resume() {
  session_->resume();
  writer_.invalidate();
}

TtyInput::TtyInput(std::shared_ptr<TerminalSession> session) : session_(std::move(session)) {
  for (const auto& [sequence, key] : session_->caps().keys) decoder_.addKeyString(sequence, key);
  decoder_.setCharset(session_->caps().charset);
}

std::optional<InputEvent> TtyInput::pollWatching(Millis timeout, std::span<pollfd> watched) {
  // poll(2) counts in int milliseconds; a longer wait is cut to that.
  const Millis end = Now() + std::clamp(timeout, Millis{0}, Millis{std::numeric_limits<int>::max()});
  for (;;) {
    if (auto event = ready()) return event;
    const Millis now = Now();
    Millis wait = std::max(end - now, Millis{0});
    // The wait ends early when the decoder has a deadline: with 500 ms left and a deadline in 50
    // ms it is 50, and with one already past it is 0. The loop then goes on until the full timeout
    // is over.
    if (const auto deadline = decoder_.deadline()) wait = std::clamp(*deadline - now, Millis{0}, wait);
    const bool watchedReady = waitAndRead(wait, watched);
    // Looked at before giving up, so that input read in the last wait is returned even at the
    // timeout or when a watched descriptor is ready too.
    if (auto event = ready()) return event;
    if (watchedReady || Now() >= end) return std::nullopt;
  }
}

// Pending input can sit in three places: the kernel's queue, a sequence half decoded, and events
// not yet taken.
void TtyInput::flush() {
  if (session_->held()) tcflush(session_->inputFd(), TCIFLUSH);
  decoder_.reset();
  queue_.clear();
}

void TtyInput::typeAhead(std::string_view bytes) {
  const std::vector<InputEvent> events = decoder_.feed(bytes, Now());
  queue_.insert(queue_.end(), events.begin(), events.end());
}

// A resize, or a continue after a stop, asks for a new size and a whole new frame.
std::optional<InputEvent> TtyInput::ready() {
  if (queue_.empty()) {
    // Called in a statement of its own, since || would skip it after a continue; one Resize then
    // answers both.
    const bool resized = session_->takeResize();
    if (ContinuedSince(continuesSeen_) || resized) {
      InputEvent resize;
      resize.kind = InputEvent::Kind::Resize;
      return resize;
    }
    const std::vector<InputEvent> expired = decoder_.expire(Now());
    queue_.insert(queue_.end(), expired.begin(), expired.end());
  }
  if (queue_.empty()) return std::nullopt;
  const InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

// Waits for input, a resize or a watched descriptor; input is read only while the
// terminal is held.
bool TtyInput::waitAndRead(Millis wait, std::span<pollfd> watched) {
  const bool watchInput = inputOpen_ && session_->held();
  std::vector<pollfd> fds = {{session_->resizeFd(), POLLIN, 0}};
  if (watchInput) fds.push_back({session_->inputFd(), POLLIN, 0});
  // 2 when the input is polled, otherwise 1; the caller's descriptors follow from there in their
  // own order.
  const std::size_t firstWatched = fds.size();
  for (pollfd& fd : watched) {
    fd.revents = 0;
    fds.push_back(fd);
  }
  const int count = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
  // A timeout or a failure such as EINTR; the watched revents are already 0, and pollWatching
  // works out the remaining time again.
  if (count <= 0) return false;
  if (watchInput && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
  bool watchedReady = false;
  for (std::size_t i = 0; i < watched.size(); ++i) {
    watched[i].revents = fds[firstWatched + i].revents;
    watchedReady |= watched[i].revents != 0;
  }
  return watchedReady;
}

// Reads once per wake-up; bytes beyond the buffer keep the descriptor ready for the next poll.
void TtyInput::readInput() {
  char buffer[4096];
  const ssize_t got = ::read(session_->inputFd(), buffer, sizeof buffer);
  if (got > 0) {
    const std::vector<InputEvent> events = decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)), Now());
    queue_.insert(queue_.end(), events.begin(), events.end());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputOpen_ = false;  // the terminal hung up
  }
}

}  // namespace

Terminal OpenTerminalOn(int inFd, int outFd, const char* termType) {
  std::shared_ptr<TerminalSession> session = TerminalSession::Open(inFd, outFd, termType);
  if (!session) return {};
  return {std::make_unique<TtyDisplay>(session), std::make_unique<TtyInput>(session)};
}

Terminal OpenTerminal() { return OpenTerminalOn(STDIN_FILENO, STDOUT_FILENO); }

}  // namespace host
