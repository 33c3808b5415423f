#include "archive/UnpackArchive.h"

#include <sys/wait.h>

#include <algorithm>
#include <memory>

#include "archive/ArchiveState.h"
#include "archive/InProgramUnpack.h"
#include "archive/ShellWindow.h"
#include "archive/TempDirectory.h"
#include "host/dos/Directories.h"
#include "host/dos/File.h"
#include "host/dos/FileNames.h"
#include "host/dos/PathResolution.h"
#include "services/BusyNotice.h"
#include "services/ServicesState.h"
#include "tv/FileDialog.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "codecs/Archives.h"

namespace archive {
namespace {

using tv::TProgram;

constexpr std::string_view kNoTempPath = "Kein Pfad für temporäre Dateien!";
constexpr std::string_view kCannotEnter = "Kann nicht ins Verzeichnis für temporäre Dateien wechseln!";
constexpr std::string_view kNoUnpacker = "Kein Entpackprogramm für dieses Archiv eingetragen!";
constexpr std::string_view kCannotRemove = "Kann Verzeichnis für temporäre Dateien nicht löschen!";
constexpr std::string_view kDeleteQuestion = "Temporäre Dateien löschen?";
constexpr std::string_view kDeletingNotice = "\r\x03Lösche...\r\x03";
constexpr int kNoticeWidth = 21, kNoticeHeight = 5;
constexpr tv::uchar kOpenHistory = 100;

struct Unpacker {
  std::string_view extension;
  std::string TListerConfig::*command;
  std::string_view title;
};

constexpr Unpacker kUnpackers[] = {
    {".ZIP", &TListerConfig::ZipCommand, "Entpacke ZIP-Archiv"},
    {".ARJ", &TListerConfig::ArjCommand, "Entpacke ARJ-Archiv"},
    {".LZH", &TListerConfig::LzhCommand, "Entpacke LHA-Archiv"},
    {".HYP", &TListerConfig::HypCommand, "Entpacke Hyper-Archiv"},
};

constexpr const Unpacker* kZip = &kUnpackers[0];

void ShowError(std::string_view text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); }

const Unpacker* UnpackerFor(const std::string& archiveName) {
  const std::string extension = host::dos::ExtensionOf(archiveName);
  const auto* found = std::find_if(std::begin(kUnpackers), std::end(kUnpackers),
                                   [&](const Unpacker& unpacker) { return unpacker.extension == extension; });
  return found == std::end(kUnpackers) ? nullptr : found;
}

// How an archive is unpacked: by the unpacker configured for its kind, or (unpacker
// null) by the program itself.
struct Road {
  const Unpacker* unpacker;
};

// The configured unpacker for the name's extension (.ARJ, .LZH and .HYP have no other
// road); else, by its first bytes, the configured ZIP unpacker for a ZIP or the program
// itself. Nothing when neither serves.
std::optional<Road> RoadFor(const std::string& shownName, const std::string& archive) {
  const Unpacker* unpacker = UnpackerFor(shownName);
  if (unpacker && !(State().ListerConfig.*unpacker->command).empty()) return Road{unpacker};
  if (unpacker && unpacker != kZip) return std::nullopt;
  switch (codecs::RecognizeArchive(archive)) {
    case unpack::ArchiveKind::zip:
      return State().ListerConfig.ZipCommand.empty() ? Road{nullptr} : Road{kZip};
    case unpack::ArchiveKind::other:
      return Road{nullptr};
    case unpack::ArchiveKind::none:
      break;
  }
  return std::nullopt;
}

// The message for an unpacker that ended with a non-zero status or by a signal.
std::string UnpackerFailure(int waitStatus) {
  const std::string how = WIFSIGNALED(waitStatus) ? "Signal " + std::to_string(WTERMSIG(waitStatus))
                                                  : "Status " + std::to_string(WEXITSTATUS(waitStatus));
  return "Das Entpackprogramm meldete einen Fehler (" + how + ")!";
}

// The destination as the unpacker is given it: its own working directory, which is the
// run's directory held open, so that no rename or link in the path can redirect it.
constexpr const char* kDestination = "./";

// Makes the run's own directory inside the configured one and enters it, or nothing
// after a message.
std::optional<RunDirectory> EnterRunDirectory(const std::string& configured, const std::string& savedDir) {
  std::optional<RunDirectory> directory = RunDirectory::Make(host::dos::AbsolutePath(configured, savedDir));
  if (!directory || !directory->Enter()) {
    ShowError(kCannotEnter);
    return std::nullopt;
  }
  return directory;
}

// The unpacker's window over the whole desktop, the unpacker started in the current
// directory, the run's (entered through its held descriptor, so the child inherits the
// directory itself, not its path); the archive and the destination are the command's
// last two arguments.
void RunUnpacker(const Unpacker& unpacker, const std::string& archive) {
  const tv::TRect desk = TProgram::deskTop->getExtent();
  const auto coordinate = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
  RunInShellWindow(coordinate(desk.a.x), coordinate(desk.a.y), coordinate(desk.b.x), coordinate(desk.b.y),
                   unpacker.title, State().ListerConfig.*unpacker.command, {archive, kDestination},
                   [](int waitStatus) { ShowError(UnpackerFailure(waitStatus)); });
}

// The file dialog on the current directory; the file chosen there, if any.
std::optional<host::dos::UserFileName> OfferUnpackedFiles() {
  TProgram* app = TProgram::application;
  const auto dialog =
      app->validView(std::make_unique<tv::TFileDialog>("*.*", "Datei öffnen", "~N~ame", tv::fdOpenButton, kOpenHistory));
  if (!dialog || app->execView(dialog.get()) == tv::cmCancel) return std::nullopt;
  host::dos::UserFileName chosen = dialog->GetUserFileName();
  services::State().LastFileSpec = chosen.shown;
  return chosen;
}

// Removes the run's directory with everything in it.
void DeleteTempFiles(const RunDirectory& directory) {
  bool removed = true;
  {
    const services::BusyScope busy(kNoticeWidth, kNoticeHeight, kDeletingNotice);
    removed = directory.Remove();
  }
  if (!removed) ShowError(kCannotRemove);
}

}  // namespace

std::optional<TArchiveRun> TArchiveRun::Unpack(const host::dos::UserFileName& archiveName) {
  const std::optional<std::string> configured = TempDirFromSpec(State().ListerConfig.TempDirSpec);
  if (!configured) {
    ShowError(kNoTempPath);
    return std::nullopt;
  }
  std::string savedDir = host::dos::GetCurrentDir();
  const std::string archive = host::dos::AbsolutePath(archiveName.spelled, savedDir);
  const std::optional<Road> road = RoadFor(archiveName.shown, archive);
  if (!road) {
    ShowError(kNoUnpacker);
    return std::nullopt;
  }
  // A FIFO, device or missing file would leave the unpacker waiting or failing unseen.
  std::optional<host::dos::File> file = host::dos::File::OpenRead(archive);
  if (!file) {
    ShowError("Kann Archiv " + archiveName.shown + " nicht öffnen!");
    return std::nullopt;
  }
  std::optional<RunDirectory> directory = EnterRunDirectory(*configured, savedDir);
  if (!directory) return std::nullopt;
  TArchiveRun run(std::move(*directory), std::move(savedDir));
  if (road->unpacker)
    RunUnpacker(*road->unpacker, host::dos::ResolvePath(archive).value_or(archive));
  else
    UnpackInProgram(file->Descriptor(), run.directory_.Descriptor());
  run.chosen_ = OfferUnpackedFiles();
  return run;
}

bool IsArchive(const std::string& name) { return codecs::RecognizeArchive(name) != unpack::ArchiveKind::none; }

void TArchiveRun::Finish() {
  static_cast<void>(host::dos::ChangeDir(savedDir_));  // harmless when it fails
  if (tv::MessageBox(kDeleteQuestion, tv::mfConfirmation | tv::mfYesButton | tv::mfNoButton) != tv::cmYes) return;
  DeleteTempFiles(directory_);
}

}  // namespace archive
