// Critical errors: host I/O errors that DOS raised through its critical-error call, and
// the process-wide hook that decides whether the failed call is repeated.
//
// Error codes (those of the DOS critical-error call, as the system-error handler shows
// them). The host has one drive, C.
//
//   errno      | disk file, read | disk file, write | character device | printer
//   -----------+-----------------+------------------+------------------+---------------
//   EIO        | 11 read fault C | 10 write fault C | 14 device error  | 14 device error
//   ENOSPC     | 10 write fault C| 10 write fault C | 14 device error  |  9 out of paper
//   ENXIO      | not critical    | not critical     | 14 device error  | 14 device error
//   ENOMEDIUM  |  2 not ready C  |  2 not ready C   | 14 device error  | 14 device error
//   any other  | not critical    | not critical     | not critical     | not critical
//
// A printer that is off line (EIO, ENXIO) is not a drive: DOS reports the errors of a
// character device other than "out of paper" as a device error (14) with no drive.
// EPIPE (the reader of a print pipe is gone) is not critical: repeating the write
// cannot succeed.
#pragma once

#include <functional>
#include <optional>

namespace host::dos {

enum class IoKind { Read, Write };
enum class DeviceKind { Disk, CharacterDevice, Printer };

constexpr char kHostDrive = 'C';

struct CriticalError {
  int code = 0;     // 0..15
  char drive = 0;   // 'C' for disk errors; 0 for codes 9, 13 and 14
};

// The code for a host error, or -1 when the error is not critical.
[[nodiscard]] int CriticalErrorCodeFor(int errnoValue, IoKind io, DeviceKind device);

// The code with its drive, or nothing when the error is not critical.
[[nodiscard]] std::optional<CriticalError> CriticalErrorFor(int errnoValue, IoKind io, DeviceKind device);

// Answers true to repeat the failed call, false to let it fail.
using CriticalErrorHandler = std::function<bool(const CriticalError&)>;

// Installs the handler (an empty one removes it) and returns the previous one.
CriticalErrorHandler SetCriticalErrorHandler(CriticalErrorHandler handler);

// Asks the installed handler; false when none is installed.
[[nodiscard]] bool AskRetry(const CriticalError& error);

// For a failed call with errnoValue: true when the error is critical and the handler
// asks for a retry. errno is the same afterwards as before.
[[nodiscard]] bool ShouldRetry(int errnoValue, IoKind io, DeviceKind device);

}  // namespace host::dos
