/*
 * Takes the terminal into raw mode on the alternate screen and gives it back through the
 * destructor. Take saves the old settings before changing anything, and the object then carries
 * them until destruction. Read waits with poll before reading, and Drain repeats Read until a
 * quiet interval passes.
 */
#include "host/video/RawTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/terminal/TerminalRestore.h"

namespace host::video {

namespace {

constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l";
constexpr std::string_view kLeave = "\x1b[0m\x1b[2J\x1b[?25h\x1b[?1049l";

// With ISIG off Ctrl+C arrives as a byte, and with ICRNL off Enter arrives as a carriage return.
// VMIN 1 and VTIME 0 let a read return as soon as one byte is there.
termios RawModeOf(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

bool WaitReadable(int fd, int timeoutMs) {
  pollfd request{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&request, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

}  // namespace

std::optional<RawTerminal> RawTerminal::Take() {
  int in = STDIN_FILENO, out = STDOUT_FILENO, owned = -1;
  // If either stream is redirected, one /dev/tty descriptor serves both directions, and owned
  // records that it must be closed here.
  if (!::isatty(in) || !::isatty(out)) {
    owned = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (owned < 0) return std::nullopt;
    in = out = owned;
  }
  termios saved{};
  if (::tcgetattr(in, &saved) != 0) {
    if (owned >= 0) ::close(owned);
    return std::nullopt;
  }
  const termios raw = RawModeOf(saved);
  // Held like the desktop's terminal: given back on a stop or a fatal signal.
  ArmTerminalRestore({in, out, saved, raw, kEnter, kLeave});
  ::tcsetattr(in, TCSANOW, &raw);
  RawTerminal terminal(in, out, owned, saved);
  terminal.Write(kEnter);
  return terminal;
}

RawTerminal::RawTerminal(int in, int out, int owned, const termios& saved)
    : in_(in), out_(out), owned_(owned), saved_(saved) {}

// The source's descriptors become -1, so its destructor returns early and does not restore the
// terminal while the new object still uses it.
RawTerminal::RawTerminal(RawTerminal&& other) noexcept
    : in_(std::exchange(other.in_, -1)),
      out_(std::exchange(other.out_, -1)),
      owned_(std::exchange(other.owned_, -1)),
      saved_(other.saved_),
      farewell_(std::move(other.farewell_)) {}

RawTerminal::~RawTerminal() {
  if (in_ < 0) return;
  DisarmTerminalRestore();
  // The farewell goes out while the alternate screen is still showing. TCSADRAIN then lets the
  // output finish before the old mode returns, and unlike TCSAFLUSH it keeps unread input.
  Write(farewell_);
  Write(kLeave);
  ::tcsetattr(in_, TCSADRAIN, &saved_);
  if (owned_ >= 0) ::close(owned_);
}

void RawTerminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(out_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    // A full non-blocking output gets up to 100 ms to make room before the write is tried again.
    if (written < 0 && errno == EAGAIN) {
      pollfd request{out_, POLLOUT, 0};
      ::poll(&request, 1, 100);
      continue;
    }
    return;  // the terminal is gone
  }
}

std::optional<std::string> RawTerminal::Read(std::chrono::milliseconds timeout) {
  if (!WaitReadable(in_, static_cast<int>(timeout.count()))) return std::string();
  char buffer[256];
  ssize_t count;
  do {
    count = ::read(in_, buffer, sizeof buffer);
  } while (count < 0 && errno == EINTR);
  // No data yet gives an empty string; end of input or another error gives nullopt, which callers
  // must tell apart.
  if (count < 0 && errno == EAGAIN) return std::string();
  if (count <= 0) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(count));
}

std::string RawTerminal::Drain() {
  // Late answers arrive within a few milliseconds of one another.
  constexpr std::chrono::milliseconds kQuiet(30);
  std::string read;
  // The limit of 100 reads, at most 25,600 bytes, ends the loop even if input never pauses.
  for (int rounds = 0; rounds < 100; ++rounds) {
    const std::optional<std::string> bytes = Read(kQuiet);
    if (!bytes || bytes->empty()) break;
    read += *bytes;
  }
  return read;
}

std::optional<RawTerminal::Size> RawTerminal::SizeOf(int fd) {
  winsize size{};
  // Rejecting zero columns or rows also protects the divisions below. 1280 pixels over 80 columns
  // make cells 16 wide; a terminal reporting 0 pixels yields cell size 0, meaning unknown.
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
  return Size{size.ws_col, size.ws_row, size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

RawTerminal::Size RawTerminal::CurrentSize() const { return SizeOf(out_).value_or(kUnknownSize); }

RawTerminal::Size TerminalSizeNow() {
  if (const auto size = RawTerminal::SizeOf(STDOUT_FILENO)) return *size;
  const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return RawTerminal::kUnknownSize;
  const auto size = RawTerminal::SizeOf(tty);
  ::close(tty);
  return size.value_or(RawTerminal::kUnknownSize);
}

}  // namespace host::video
