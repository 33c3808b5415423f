/*
 * Sorts host errors into DOS critical-error codes and lets the hook in the shared DOS state decide
 * on a retry. ShouldRetry runs the whole path for a failed call: it classifies the error, asks the
 * hook if it is critical, and restores errno. Errors that are not critical never reach the hook.
 */
#include "host/dos/CriticalError.h"

#include <cerrno>
#include <utility>

#include "host/dos/DosState.h"

namespace host::dos {
namespace {

constexpr int kDriveNotReady = 2;
constexpr int kOutOfPaper = 9;
constexpr int kWriteFault = 10;
constexpr int kReadFault = 11;
constexpr int kDeviceError = 14;
constexpr int kNotCritical = -1;

int DiskErrorCode(int errnoValue, IoKind io) {
  switch (errnoValue) {
    case EIO: return io == IoKind::Read ? kReadFault : kWriteFault;
    case ENOSPC: return kWriteFault;
    case ENOMEDIUM: return kDriveNotReady;
    default: return kNotCritical;
  }
}

int CharacterDeviceErrorCode(int errnoValue, DeviceKind device) {
  switch (errnoValue) {
    case ENOSPC: return device == DeviceKind::Printer ? kOutOfPaper : kDeviceError;
    case EIO:
    case ENXIO:
    case ENOMEDIUM: return kDeviceError;
    default: return kNotCritical;
  }
}

}  // namespace

int CriticalErrorCodeFor(int errnoValue, IoKind io, DeviceKind device) {
  return device == DeviceKind::Disk ? DiskErrorCode(errnoValue, io)
                                    : CharacterDeviceErrorCode(errnoValue, device);
}

std::optional<CriticalError> CriticalErrorFor(int errnoValue, IoKind io, DeviceKind device) {
  const int code = CriticalErrorCodeFor(errnoValue, io, device);
  if (code == kNotCritical) return std::nullopt;
  // Printers and other character devices both get a zero drive.
  return CriticalError{code, device == DeviceKind::Disk ? kHostDrive : '\0'};
}

CriticalErrorHandler SetCriticalErrorHandler(CriticalErrorHandler handler) {
  return std::exchange(State().CriticalErrorHook, std::move(handler));
}

bool AskRetry(const CriticalError& error) {
  // Calling a copy keeps the running function alive when the handler installs another one, which
  // overwrites the stored hook.
  const CriticalErrorHandler handler = State().CriticalErrorHook;  // may replace itself
  return handler && handler(error);
}

bool ShouldRetry(int errnoValue, IoKind io, DeviceKind device) {
  // The handler may do I/O of its own and change errno, while callers such as WriteAll still
  // report the original error through it.
  const int savedErrno = errno;
  const std::optional<CriticalError> error = CriticalErrorFor(errnoValue, io, device);
  const bool retry = error && AskRetry(*error);
  errno = savedErrno;
  return retry;
}

}  // namespace host::dos
