#include "print/PrinterChannel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/dos/DeviceWrite.h"
#include "host/dos/Process.h"
#include "host/dos/RetryingCall.h"
#include "host/pty/ExecImage.h"
#include "print/ChildPipe.h"
#include "print/CupsQueue.h"
#include "print/PrintState.h"

namespace print {
namespace {

using host::dos::DeviceKind;
using host::dos::UniqueFd;
using host::pty::ChildProcess;

constexpr char kCommandMark = '|';

constexpr mode_t kNewFileMode = 0666;  // less the umask

// lp submits to the default queue, silently (no request id on the screen).
const std::vector<std::string> kQueueSubmission = {"lp", "-s"};

// A printer file that does not exist yet is created; a device that is missing is not
// made a file of.
int OpenFlags(const std::string& path) {
  const int flags = O_WRONLY | O_NONBLOCK | O_APPEND | O_NOCTTY | O_CLOEXEC;
  return path.starts_with("/dev/") ? flags : flags | O_CREAT;
}

int OpenForPrinting(const std::string& path) {
  const int fd = open(path.c_str(), OpenFlags(path), kNewFileMode);
  if (fd < 0) return fd;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A queue that is missing, stopped or refuses jobs is a printer that is not ready.
bool QueueReadyAsked() {
  return host::dos::CallRetrying(host::dos::IoKind::Write, DeviceKind::Printer, [] {
           if (DefaultQueueReady()) return 0;
           errno = ENXIO;
           return -1;
         }) == 0;
}

bool DeviceExists(std::string_view path) { return access(std::string(path).c_str(), F_OK) == 0; }

}  // namespace

void TPrinterChannel::Open(const std::string& setting) {
  deviceFd_ = UniqueFd();
  device_.clear();
  command_.clear();
  queueWanted_ = setting.empty() && !DeviceExists(kDefaultPrinter);
  const std::string value = setting.empty() ? std::string(kDefaultPrinter) : setting;
  if (value.front() == kCommandMark) {
    command_ = value.substr(1);
    return;
  }
  device_ = value;
  if (!queueWanted_) OpenDevice(false);
}

bool TPrinterChannel::OpenDevice(bool askOnError) {
  if (askOnError) {
    deviceFd_ = UniqueFd(host::dos::CallRetrying(host::dos::IoKind::Write, DeviceKind::Printer,
                                                 [this] { return OpenForPrinting(device_); }));
  } else {
    deviceFd_ = UniqueFd(OpenForPrinting(device_));
  }
  return deviceFd_.Valid();
}

std::unique_ptr<PrintJob> TPrinterChannel::BeginJob() {
  // lp is looked for when it is needed, not at start-up; without it LPT1 stays the device.
  if (queueWanted_ && HasCupsClient()) return QueueReadyAsked() ? StartCommand(kQueueSubmission, true) : nullptr;
  if (!command_.empty()) return StartCommand({"/bin/sh", "-c", command_}, false);
  if (device_.empty()) return nullptr;
  if (!deviceFd_.Valid() && !OpenDevice(true)) return nullptr;
  return std::unique_ptr<PrintJob>(new PrintJob(*this, UniqueFd(), nullptr));
}

// The program receives the job on its standard input; its output goes nowhere.
std::unique_ptr<PrintJob> TPrinterChannel::StartCommand(const std::vector<std::string>& arguments, bool takesUtf8) {
  TChildPipe pipe = MakeChildPipe();
  if (!pipe.Valid()) return nullptr;
  const host::pty::ExecImage image(arguments, host::pty::CurrentEnvironmentWithout({}));
  auto command = ChildProcess::Spawn(image, {pipe.read.Get(), pipe.nowhere.Get(), pipe.nowhere.Get()});
  if (!command) return nullptr;
  return std::unique_ptr<PrintJob>(new PrintJob(*this, std::move(pipe.write), std::move(command), takesUtf8));
}

void OpenPrinterChannel() {
  signal(SIGPIPE, SIG_IGN);
  State().PrinterChannel.Open(host::dos::GetEnv(std::string(kPrinterSetting)).value_or(""));
}

int PrintJob::Descriptor() const { return command_ ? pipe_.Get() : channel_.deviceFd_.Get(); }

bool PrintJob::Write(std::string_view data) {
  if (failed_) return false;
  if (host::dos::WriteAll(Descriptor(), data, DeviceKind::Printer)) return true;
  failed_ = true;
  // A device that failed (a FIFO whose reader left) is opened anew by the next job.
  if (!command_) channel_.deviceFd_ = UniqueFd();
  return false;
}

bool PrintJob::Finish() {
  if (!command_) return !failed_;
  pipe_ = UniqueFd();
  const int status = command_->Wait();
  return !failed_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace print
