// The output channel to LPT1. On this host LPT1 is the setting VELUTIX_PRINTER: a
// device or file, or, after a '|', a command that is started for each print job and
// receives the job on its standard input. Without the setting it is /dev/lp0 where that
// exists, otherwise the user's default CUPS queue through lp where lp is on the PATH.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/UniqueFd.h"
#include "host/pty/ChildProcess.h"

namespace print {

inline constexpr std::string_view kPrinterSetting = "VELUTIX_PRINTER";
inline constexpr std::string_view kDefaultPrinter = "/dev/lp0";

class PrintJob;

class TPrinterChannel {
 public:
  // Takes the setting's value (empty: unset). A device or file is opened at once for
  // writing, without blocking on the open (a FIFO without a reader fails at once),
  // without truncating, appending to a file; an open that fails is tried again by the
  // next job.
  void Open(const std::string& setting);

  // Starts a print job; nothing when the printer cannot be reached (a device that
  // cannot be opened or a queue that is missing, stopped or refuses jobs, with the
  // critical-error hook asked; a command that cannot be started). Only one job at a
  // time.
  [[nodiscard]] std::unique_ptr<PrintJob> BeginJob();

 private:
  friend class PrintJob;
  bool OpenDevice(bool askOnError);
  [[nodiscard]] std::unique_ptr<PrintJob> StartCommand(const std::vector<std::string>& arguments, bool takesUtf8);

  std::string device_;       // empty for a command
  std::string command_;      // empty for a device
  bool queueWanted_ = false;  // the default CUPS queue, where lp is on the PATH
  host::dos::UniqueFd deviceFd_;
};

// Opens State().PrinterChannel from VELUTIX_PRINTER. SIGPIPE is ignored from here on, so a
// reader that goes away is a failed write (EPIPE), not the end of the program.
void OpenPrinterChannel();

class PrintJob {
 public:
  // Writes all of data; a critical error goes to the critical-error hook and is
  // repeated while it asks. False once a write has failed for good.
  [[nodiscard]] bool Write(std::string_view data);
  // Ends the job: a command gets the end of its input and is waited for. True when
  // every write succeeded and a command ended with status 0.
  [[nodiscard]] bool Finish();
  // True when the job goes to a queue that takes UTF-8 text (a CUPS queue); the
  // printer itself takes bytes.
  [[nodiscard]] bool TakesUtf8() const { return takesUtf8_; }

  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  // A job that was not finished: the command's input is closed and the command ended.
  ~PrintJob() = default;

 private:
  friend class TPrinterChannel;
  PrintJob(TPrinterChannel& channel, host::dos::UniqueFd pipe, std::unique_ptr<host::pty::ChildProcess> command,
           bool takesUtf8 = false)
      : channel_(channel), pipe_(std::move(pipe)), command_(std::move(command)), takesUtf8_(takesUtf8) {}
  [[nodiscard]] int Descriptor() const;

  TPrinterChannel& channel_;
  host::dos::UniqueFd pipe_;                         // to the command
  std::unique_ptr<host::pty::ChildProcess> command_; // declared after pipe_: ended first
  bool takesUtf8_;
  bool failed_ = false;
};

}  // namespace print
