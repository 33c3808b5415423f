/*
 * Turns file names into windows by two routes. OpenSelectedFile runs the file dialog and sends the
 * one chosen name to the archive, picture or text code. OpenCommandLineFiles walks the parameters
 * and opens each file as text, directly or through OpenMatchingFiles when the name has wildcards.
 * Those windows are handed to one TOpeningBatch, whose destructor selects and cascades them and
 * then runs their start commands. Piped input bypasses the batch and goes straight onto the
 * desktop.
 */
#include "app/OpenFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "app/AppState.h"
#include "app/OpeningBatch.h"
#include "archive/UnpackArchive.h"
#include "host/dos/DosStrings.h"
#include "host/dos/FileNames.h"
#include "host/dos/FindFiles.h"
#include "host/dos/UnlinkedTempFile.h"
#include "host/dos/Wildcard.h"
#include "picture/Picture.h"
#include "services/ServicesState.h"
#include "textview/DecodedTextSource.h"
#include "textview/TextWindow.h"
#include "tv/FileDialog.h"
#include "tv/FileDialogPaths.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"

using namespace tv;
using textview::TTextWindow;

namespace app {

namespace {

// The count runs across patterns: if a first pattern opens 10 files, a second with 10 matches
// opens 7 and then brings the message. Names given without wildcards are not counted.
constexpr std::uint16_t kMaxWildcardFiles = 17;
constexpr std::uint8_t kSearchAttributes = 0x27;
// IsOneOf compares exactly, so these match only an extension given with its dot and in upper case.
constexpr std::array<std::string_view, 4> kArchiveExtensions = {".ZIP", ".ARJ", ".LZH", ".HYP"};
constexpr std::array<std::string_view, 2> kPictureExtensions = {".PCX", ".PCC"};

template <size_t N>
bool IsOneOf(const std::string& extension, const std::array<std::string_view, N>& set) {
  for (std::string_view candidate : set)
    if (extension == candidate) return true;
  return false;
}

// The redraw follows whether or not the file could be opened.
void ShowPictureFile(const std::string& name) {
  if (picture::OpenPcxFile(name)) picture::ShowPicture();
  TProgram::application->redraw();
}

constexpr std::string_view kStandardInput = "-";
constexpr const char* kInputTitle = "(Standardeingabe)";

// A window over piped input, decompressed when its first bytes are those of a compressed
// format: it opens at once and fills as the data arrives.
void OpenInputWindow(host::dos::UniqueFd input, const std::optional<TStartCommand>& start) {
  // The source takes over the descriptor and the window then takes over the source, so nothing
  // here has to close the input.
  std::unique_ptr<textview::TDecodedTextSource> source =
      textview::TDecodedTextSource::Open(std::move(input), "der Standardeingabe");
  if (!source) {
    MessageBox("Kann keine temporäre Datei in " + host::dos::TemporaryDirectory() + " anlegen!", mfError | mfOKButton);
    return;
  }
  // Set before the source is moved into the window, since `source` is empty afterwards. The
  // handler captures nothing and so may run long after this function has returned.
  source->OnError([](int error) {
    // A full disk, an exhausted quota and the file size limit all count as lack of room; other
    // errors are told as read errors.
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    MessageBox(full ? "Kein Platz mehr für die Standardeingabe in " + host::dos::TemporaryDirectory() + "!"
                    : std::string("Fehler beim Lesen der Standardeingabe!"),
               mfError | mfOKButton);
  });
  auto window = std::make_unique<TTextWindow>(kInputTitle, std::move(source));
  if (!window->valid(cmValid)) return;
  // The returned pointer is kept for the start command, because `window` is empty after the move.
  TTextWindow* inserted = TProgram::deskTop->insert(std::move(window));
  // A batch cascades only when it holds windows of its own, so piped input shown alone must be
  // arranged here.
  TProgram::deskTop->cascade(TProgram::deskTop->getExtent());
  if (start) ApplyStartCommand(*start, *inserted);
}

void OpenTextWindowFromDialog(const host::dos::UserFileName& name) {
  // Stored before the window is built, so the name stays even when validView refuses the window.
  services::State().LastFileSpec = name.shown;
  if (auto window = TProgram::application->validView(std::make_unique<TTextWindow>(name)))
    TProgram::deskTop->insert(std::move(window));
}

// A file unpacked from an archive: a photo as a picture, anything else as text.
void OpenUnpackedFile(const host::dos::UserFileName& name) {
  // The extension is taken from the shown form of the name, while the file itself is opened by the
  // spelled form.
  if (picture::ShowPhotoFile(name.spelled, host::dos::ExtensionOf(name.shown))) return;
  if (auto window = TProgram::application->validView(std::make_unique<TTextWindow>(name)))
    TProgram::deskTop->insert(std::move(window));
}

// The archive's road: the chosen file is opened while the run's files still exist.
void OpenFromArchive(const host::dos::UserFileName& name) {
  std::optional<archive::TArchiveRun> run = archive::TArchiveRun::Unpack(name);
  if (!run) return;
  if (run->Chosen()) OpenUnpackedFile(*run->Chosen());
  // Also reached when no file was chosen, so a run that has unpacked is finished either way.
  run->Finish();
}

// The command line's way: no dispatch, no memory check; a window that loaded only part
// of its file is shown with what it holds.
void OpenCommandLineWindow(const host::dos::UserFileName& name, TOpeningBatch& batch,
                           const std::optional<TStartCommand>& start) {
  auto window = std::make_unique<TTextWindow>(name);
  if (!window->Loaded()) return;
  // Taken before the move: the window object stays at its address while its ownership passes to
  // the batch.
  TTextWindow& shown = *window;
  // Runs in the batch's destructor, so `start` is copied into the action; the window has to exist
  // until then.
  batch.Insert(std::move(window), [start, &shown] {
    if (start) ApplyStartCommand(*start, shown);
  });
}

}  // namespace

void OpenSelectedFile(const std::string& directory) {
  TProgram* app = TProgram::application;
  const std::string mask = directory.empty() ? "*.*" : directory + (directory.ends_with('/') ? "*.*" : "/*.*");
  auto dialog = app->validView(std::make_unique<TFileDialog>(mask, "Datei öffnen", "~N~ame", fdOpenButton, 100));
  if (!dialog) return;
  if (app->execView(dialog.get()) == cmCancel) return;
  const host::dos::UserFileName name = dialog->GetUserFileName();
  const std::string extension = host::dos::ExtensionOf(name.shown);
  // The order decides: a listed extension wins without a look at the contents here, then
  // ShowPhotoFile may take the file, and IsArchive is asked only about what is left. Text is the
  // last resort.
  if (IsOneOf(extension, kArchiveExtensions))
    OpenFromArchive(name);
  else if (IsOneOf(extension, kPictureExtensions))
    ShowPictureFile(name.spelled);
  else if (picture::ShowPhotoFile(name.spelled, extension))
    return;
  else if (archive::IsArchive(name.spelled))
    OpenFromArchive(name);
  else
    OpenTextWindowFromDialog(name);
}

void OpenMatchingFiles(const host::dos::UserFileName& pattern, TOpeningBatch& batch,
                       const std::optional<TStartCommand>& start) {
  const std::vector<host::dos::DirEntry> entries = host::dos::FindFiles(pattern.spelled, kSearchAttributes);
  if (entries.empty()) {
    MessageBox("Datei(en) " + pattern.shown + " nicht gefunden!", mfError | mfOKButton);
    // Replaces the pattern that OpenCommandLineFiles stored before the call.
    services::State().LastFileSpec = "*.*";
    return;
  }
  // Joined to the entry's name with nothing between, so it has to bring its own trailing slash.
  const std::string directory = host::dos::SplitPath(pattern.spelled).directory;
  for (const host::dos::DirEntry& entry : entries) {
    if (!batch.MayOpenNext()) return;
    // Counted over the whole command line, never reset.
    std::uint16_t& opened = State().WildcardCount;
    if (opened == kMaxWildcardFiles) {
      MessageBox("Zu viele Dateien!", mfError | mfOKButton);
      return;
    }
    // Counted before the window is built, so a match that fails to load uses up a place too.
    ++opened;
    const host::dos::UserFileName name = host::dos::UserFileName::Given(directory + entry.name);
    services::State().LastFileSpec = name.shown;
    OpenCommandLineWindow(name, batch, start);
  }
}

TCommandLineOpened OpenCommandLineFiles(const std::vector<TFileParameter>& parameters, host::dos::UniqueFd pipedInput,
                                        const std::optional<TStartCommand>& inputStart) {
  const auto namesInput = [](const TFileParameter& parameter) { return parameter.name == kStandardInput; };
  // "-" stands for the input only when there is a pipe; without one it goes on below as an
  // ordinary name.
  const bool dashNamesInput = pipedInput.Valid() && std::any_of(parameters.begin(), parameters.end(), namesInput);
  if (pipedInput.Valid() && !dashNamesInput) OpenInputWindow(std::move(pipedInput), inputStart);
  TCommandLineOpened opened;
  TOpeningBatch batch;
  for (const auto& [parameter, start] : parameters) {
    if (!batch.MayOpenNext()) break;
    if (pipedInput.Valid() && parameter == kStandardInput) {
      OpenInputWindow(std::move(pipedInput), start);
      continue;
    }
    // Tested before LastFileSpec is set, so a directory leaves that name unchanged.
    if (ExistingDirectory(parameter)) {
      opened.directories.push_back(parameter);
      continue;
    }
    const host::dos::UserFileName name = host::dos::UserFileName::Given(parameter);
    services::State().LastFileSpec = name.shown;
    if (host::dos::HasWildcard(name.spelled))
      OpenMatchingFiles(name, batch, start);
    else
      OpenCommandLineWindow(name, batch, start);
  }
  // Read while the batch still exists; its destructor runs on return and only then carries out the
  // start commands.
  opened.quitTyped = batch.QuitTyped();
  return opened;
}

}  // namespace app
