/*
 * Runs the print command from the file dialog to the closing message. ChooseFile yields a name or
 * nothing, and on nothing the command ends silently. Otherwise the file is opened, printed under
 * the notice, and Tell shows the outcome in a message box.
 */
#include "print/PrintSelectedFile.h"

#include <memory>
#include <optional>

#include "host/dos/File.h"
#include "host/dos/FileNames.h"
#include "print/PrintFile.h"
#include "services/BusyNotice.h"
#include "services/ServicesState.h"
#include "tv/FileDialog.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"

namespace print {
namespace {

using tv::TProgram;

constexpr std::string_view kDialogTitle = "Datei zum Drucken öffnen";
constexpr std::string_view kPrintingNotice = "\r\x03" "Drucke Datei...\r\x03";
constexpr int kNoticeWidth = 21, kNoticeHeight = 5;
constexpr tv::uchar kOpenHistory = 100;

void Tell(PrintOutcome outcome, const std::string& fileName) {
  const PrintMessage message = PrintOutcomeMessage(outcome, fileName);
  tv::MessageBox(message.text, message.options);
}

// The name the user chose, or nothing.
std::optional<host::dos::UserFileName> ChooseFile() {
  TProgram* app = TProgram::application;
  const auto dialog = app->validView(
      std::make_unique<tv::TFileDialog>(services::State().LastFileSpec, std::string(kDialogTitle), "~N~ame", tv::fdOpenButton, kOpenHistory));
  if (!dialog || app->execView(dialog.get()) == tv::cmCancel) return std::nullopt;
  return dialog->GetUserFileName();
}

// Prints under the busy notice; the file is closed before the notice goes.
PrintOutcome PrintUnderNotice(host::dos::File& file) {
  const services::BusyScope busy(kNoticeWidth, kNoticeHeight, kPrintingNotice);
  // Locals are destroyed in reverse order, so this one, declared after busy, closes the file
  // first. The caller's File is left moved from.
  host::dos::File printed = std::move(file);
  return PrintOpenedFile(printed);
}

}  // namespace

void PrintSelectedFile() {
  // The dialog starts from LastFileSpec, so a picture left there by an earlier choice gives way to
  // all files.
  if (host::dos::ExtensionOf(services::State().LastFileSpec) == ".PCX") services::State().LastFileSpec = "*.*";
  const std::optional<host::dos::UserFileName> name = ChooseFile();
  if (!name) return;
  std::optional<host::dos::File> file = host::dos::File::OpenRead(name->spelled);
  if (!file) {
    Tell(PrintOutcome::FileNotFound, name->shown);
    return;
  }
  // PrintUnderNotice returns before Tell runs, so the notice is gone when the message box opens.
  Tell(PrintUnderNotice(*file), name->shown);
}

}  // namespace print
