/*
 * Opens a pseudo-terminal pair, starts a program on the terminal side and exchanges bytes with it
 * over the master side. Start sets the window size and output modes before it spawns the child, so
 * the program finds them in place. Afterwards the object keeps only the master descriptor, which
 * is non-blocking: Read drains it, WaitForOutput waits on it and Send writes to it. Once Read has
 * met the end, closed_ stays set and the descriptor is not read again.
 */
#include "host/pty/PtyChild.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace host::pty {
namespace {

using host::dos::UniqueFd;

// A child that writes without pause must not keep Read from returning.
constexpr int kMaxReadsAtOnce = 16;

UniqueFd OpenMaster(PtySize size) {
  UniqueFd master = AboveStandardStreams(UniqueFd(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)));
  // The terminal side can be opened only after grantpt and unlockpt, so both are done before
  // OpenSlave gets the descriptor.
  if (!master.Valid() || grantpt(master.Get()) < 0 || unlockpt(master.Get()) < 0) return {};
  winsize window{};
  window.ws_col = static_cast<unsigned short>(size.cols);
  window.ws_row = static_cast<unsigned short>(size.rows);
  if (ioctl(master.Get(), TIOCSWINSZ, &window) < 0) return {};
  return master;
}

// The terminal side, with tabs expanded to spaces as a console does.
UniqueFd OpenSlave(int master) {
  char name[128];
  if (ptsname_r(master, name, sizeof name) != 0) return {};
  UniqueFd slave = AboveStandardStreams(UniqueFd(open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)));
  termios settings{};
  if (!slave.Valid() || tcgetattr(slave.Get(), &settings) < 0) return {};
  // TABDLY covers several bits, so the field is cleared before TAB3 selects expansion to spaces.
  settings.c_oflag = (settings.c_oflag & ~TABDLY) | TAB3 | OPOST | ONLCR;
  if (tcsetattr(slave.Get(), TCSANOW, &settings) < 0) return {};
  return slave;
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) >= 0;
}

std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment = CurrentEnvironmentWithout({"TERM", "COLUMNS", "LINES"});
  environment.emplace_back("TERM=dumb");
  return environment;
}

}  // namespace

std::unique_ptr<PtyChild> PtyChild::Start(const std::vector<std::string>& arguments, PtySize size, int* error) {
  const ExecImage image(arguments, ChildEnvironment());
  UniqueFd master = OpenMaster(size);
  UniqueFd slave = master.Valid() ? OpenSlave(master.Get()) : UniqueFd();
  if (!slave.Valid() || !SetNonBlocking(master.Get())) {
    if (error) *error = errno;
    return nullptr;
  }
  // One descriptor serves all three streams. This process's own copy closes when Start returns;
  // held open, it would keep the terminal in use and Read would not come to Closed.
  const ChildStreams streams{slave.Get(), slave.Get(), slave.Get(), true};
  std::unique_ptr<ChildProcess> process = ChildProcess::Spawn(image, streams, error);
  if (!process) return nullptr;
  return std::unique_ptr<PtyChild>(new PtyChild(std::move(master), std::move(process)));
}

PtyChild::ReadResult PtyChild::Read(std::string& out) {
  if (closed_) return ReadResult::Closed;
  const std::size_t before = out.size();
  char buffer[4096];
  // At most 16 reads of 4096 bytes, 65536 in all; an interrupted read uses up one of the turns.
  for (int reads = 0; reads < kMaxReadsAtOnce; ++reads) {
    const ssize_t n = read(master_.Get(), buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    closed_ = true;  // end of file, or EIO once no program holds the terminal
    break;
  }
  // Bytes that came before the end are reported first: such a call gives Data, the next one
  // Closed.
  if (out.size() > before) return ReadResult::Data;
  return closed_ ? ReadResult::Closed : ReadResult::Nothing;
}

bool PtyChild::WaitForOutput(std::chrono::milliseconds timeout) const {
  // True after the end as well, so that the caller goes on to Read and learns of it there.
  if (closed_) return true;
  pollfd request{master_.Get(), POLLIN, 0};
  return poll(&request, 1, static_cast<int>(timeout.count())) > 0;
}

void PtyChild::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_.Get(), bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      // A full terminal gives EAGAIN on the non-blocking master and ends here, with the rest
      // unsent.
      return;
    }
  }
}

}  // namespace host::pty
