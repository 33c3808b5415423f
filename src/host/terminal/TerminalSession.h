// Holding a real terminal: raw mode (the modes found are saved and restored), the enter
// and leave strings, the window size and its changes, writing without losing bytes.
#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

#include "host/terminal/ResizeSignal.h"
#include "host/cells/TerminalBackend.h"
#include "host/terminal/TerminalCaps.h"

namespace host {

class TerminalSession {
 public:
  // Takes the terminal on inFd/outFd; nothing when either is not a terminal.
  // `termType` nullptr means $TERM.
  static std::unique_ptr<TerminalSession> Open(int inFd, int outFd, const char* termType);
  // Gives the terminal back when it is held.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back as it was found / takes it again.
  void suspend();
  void resume();
  bool held() const { return held_; }

  // Writes all of `bytes`, waiting while the terminal is busy.
  void write(std::string_view bytes) const;

  const TerminalCaps& caps() const { return caps_; }
  int inputFd() const { return inFd_; }
  int resizeFd() const { return resize_.fd(); }

  ScreenSize size() const { return size_; }
  // Reads the window size after a resize signal (or a suspension); true when it changed.
  bool takeResize();

 private:
  TerminalSession(int inFd, int outFd, const termios& saved, TerminalCaps caps);
  void enter();
  void leave();
  ScreenSize readSize() const;

  int inFd_;
  int outFd_;
  termios saved_;
  TerminalCaps caps_;
  ResizeSignal resize_;
  ScreenSize size_;
  bool held_ = false;
  bool sizeUnsure_ = false;  // the size may have changed while the terminal was given back
};

}  // namespace host
