// Printing a file: its bytes up to the physical end or the first Ctrl-Z (1Ah), then one
// CR LF, to the printer channel, without any translation.
#pragma once

#include <string>
#include <string_view>

#include "host/dos/File.h"
#include "print/PrintState.h"
#include "tv/Objects.h"

namespace print {

enum class PrintOutcome {
  Printed,             // every byte and the line end reached the printer
  FileNotFound,        // the file could not be opened; nothing was sent
  PrinterUnavailable,  // the printer could not be reached; nothing was sent
  Incomplete,          // a write (or a read of the file) failed for good
};

[[nodiscard]] PrintOutcome PrintFile(const std::string& fileName, TPrinterChannel& channel = State().PrinterChannel);
// The same for a file already opened, from its current position.
[[nodiscard]] PrintOutcome PrintOpenedFile(host::dos::File& file, TPrinterChannel& channel = State().PrinterChannel);

struct PrintMessage {
  std::string text;
  tv::ushort options;  // of the message box
};

// What the user is told about an outcome.
[[nodiscard]] PrintMessage PrintOutcomeMessage(PrintOutcome outcome, std::string_view fileName);

}  // namespace print
