// The real terminal backend: a display and an input source on a terminal held by a
// TerminalSession. OpenTerminal() in TerminalBackend.h opens it on standard input and
// output.
#pragma once

#include <deque>
#include <memory>

#include "host/terminal/KeyDecoder.h"
#include "host/terminal/TerminalBackend.h"
#include "host/terminal/TerminalSession.h"
#include "host/terminal/TerminalWriter.h"

namespace host {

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
};

class TtyInput final : public Input {
 public:
  explicit TtyInput(std::shared_ptr<TerminalSession> session);
  // Keys and mouse events from the terminal, Resize when its size changed.
  std::optional<InputEvent> poll(std::chrono::milliseconds timeout) override;
  void flush() override;

 private:
  std::optional<InputEvent> ready();
  void waitAndRead(std::chrono::milliseconds wait);
  void readInput();

  std::shared_ptr<TerminalSession> session_;
  KeyDecoder decoder_;
  std::deque<InputEvent> queue_;
  bool inputOpen_ = true;
};

// The backend on a terminal other than standard input/output; empty members when the
// descriptors are not a terminal. `termType` nullptr means $TERM.
Terminal OpenTerminalOn(int inFd, int outFd, const char* termType = nullptr);

}  // namespace host
