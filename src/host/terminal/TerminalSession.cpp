/*
 * Owns the terminal from Open to destruction, switching between held and given back. enter and
 * leave do the switching and set held_, which keeps suspend, resume and the destructor from
 * repeating it. The modes found are read once, in Open, and each enter derives raw mode from them.
 */
#include "host/terminal/TerminalSession.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "host/terminal/TerminalRestore.h"
#include "host/terminal/WriteAll.h"

namespace host {

std::unique_ptr<TerminalSession> TerminalSession::Open(int inFd, int outFd, const char* termType) {
  termios saved{};
  if (!isatty(inFd) || !isatty(outFd) || tcgetattr(inFd, &saved) != 0) return nullptr;
  std::unique_ptr<TerminalSession> session(new TerminalSession(inFd, outFd, saved, LoadTerminalCaps(termType, outFd)));
  session->enter();
  return session;
}

TerminalSession::TerminalSession(int inFd, int outFd, const termios& saved, TerminalCaps caps)
    : inFd_(inFd), outFd_(outFd), saved_(saved), caps_(std::move(caps)) {
  size_ = readSize();
}

TerminalSession::~TerminalSession() {
  if (held_) leave();
}

void TerminalSession::suspend() {
  if (held_) leave();
}

void TerminalSession::resume() {
  if (held_) return;
  enter();
  sizeUnsure_ = true;
}

void TerminalSession::enter() {
  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Armed before the modes change, so a signal in between already finds what to restore.
  ArmTerminalRestore({inFd_, outFd_, saved_, raw, caps_.enter, caps_.leave});
  tcsetattr(inFd_, TCSANOW, &raw);
  write(caps_.enter);
  held_ = true;
}

void TerminalSession::leave() {
  DisarmTerminalRestore();
  write(caps_.leave);
  // TCSADRAIN lets the leave string go out before the modes change.
  tcsetattr(inFd_, TCSADRAIN, &saved_);
  held_ = false;
}

void TerminalSession::write(std::string_view bytes) const { WriteAll(outFd_, bytes.data(), bytes.size()); }

bool TerminalSession::takeResize() {
  const bool signalled = resize_.take();
  if (!signalled && !sizeUnsure_) return false;
  sizeUnsure_ = false;
  const ScreenSize now = readSize();
  if (now == size_) return false;
  size_ = now;
  return true;
}

ScreenSize TerminalSession::readSize() const {
  winsize window{};
  // A failed call or a zero in either dimension gives ScreenSize's default, 80 by 25.
  if (ioctl(outFd_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0) return {};
  return {window.ws_col, window.ws_row};
}

}  // namespace host
