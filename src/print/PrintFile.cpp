/*
 * Copies a file's text to a print job and words the outcome for the user. PrintFile opens the file
 * and passes it to PrintOpenedFile, which begins the job, settles whether to convert, copies the
 * text and finishes the job. The file is opened before the job begins, so a missing file starts no
 * job.
 */
#include "print/PrintFile.h"

#include "host/dos/File.h"
#include "print/QueueText.h"
#include "tv/MessageBox.h"

namespace print {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr tv::ushort kWarningOk = tv::mfWarning | tv::mfOKButton;
constexpr tv::ushort kErrorOk = tv::mfError | tv::mfOKButton;
constexpr tv::ushort kInformationOk = tv::mfInformation | tv::mfOKButton;

// Sends the file's text to the job, its bytes as CP437 glyphs in UTF-8 when asked;
// false when a read or a write failed for good.
bool CopyText(host::dos::File& file, PrintJob& job, bool asUtf8) {
  std::string converted;
  bool written = true;
  const bool read = ReadText(file, [&](std::string_view text) {
    if (asUtf8) {
      converted.clear();
      AppendCp437AsUtf8(converted, text);
      text = converted;
    }
    // ReadText also returns true when it is told to stop, so a failed write has to be remembered
    // in written.
    return written = job.Write(text);
  });
  return read && written;
}

}  // namespace

PrintOutcome PrintFile(const std::string& fileName, TPrinterChannel& channel) {
  auto file = host::dos::File::OpenRead(fileName);
  if (!file) return PrintOutcome::FileNotFound;
  return PrintOpenedFile(*file, channel);
}

PrintOutcome PrintOpenedFile(host::dos::File& file, TPrinterChannel& channel) {
  auto job = channel.BeginJob();
  if (!job) return PrintOutcome::PrinterUnavailable;
  // IsUtf8Text puts the position back, so CopyText starts at the same place.
  const bool convert = job->TakesUtf8() && !IsUtf8Text(file);
  const bool sent = CopyText(file, *job, convert) && job->Write(kLineEnd);
  // Finish stands first so that it runs even when sent is false; a command is then still waited
  // for.
  return job->Finish() && sent ? PrintOutcome::Printed : PrintOutcome::Incomplete;
}

PrintMessage PrintOutcomeMessage(PrintOutcome outcome, std::string_view fileName) {
  const std::string name(fileName);
  switch (outcome) {
    case PrintOutcome::Printed: return {"Datei " + name + " wurde gedruckt!", kInformationOk};
    case PrintOutcome::FileNotFound: return {"Datei nicht gefunden!", kWarningOk};
    case PrintOutcome::PrinterUnavailable: return {"Kann Drucker nicht öffnen!", kErrorOk};
    case PrintOutcome::Incomplete: return {"Datei " + name + " wurde nicht vollständig gedruckt!", kErrorOk};
  }
  return {};
}

}  // namespace print
