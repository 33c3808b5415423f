#include "app/OpenFiles.h"

#include <algorithm>
#include <array>

#include "app/AppState.h"
#include "archive/UnpackArchive.h"
#include "host/dos/DosStrings.h"
#include "host/dos/FileNames.h"
#include "host/dos/FindFiles.h"
#include "host/dos/Wildcard.h"
#include "picture/Picture.h"
#include "services/ServicesState.h"
#include "textview/TextWindow.h"
#include "tv/FileDialog.h"
#include "tv/FileDialogPaths.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"

namespace app {

using namespace tv;

namespace {

constexpr std::uint16_t kMaxWildcardFiles = 17;
constexpr std::uint8_t kSearchAttributes = 0x27;
constexpr std::array<std::string_view, 4> kArchiveExtensions = {".ZIP", ".ARJ", ".LZH", ".HYP"};
constexpr std::array<std::string_view, 2> kPictureExtensions = {".PCX", ".PCC"};

template <size_t N>
bool IsOneOf(const std::string& extension, const std::array<std::string_view, N>& set) {
  for (std::string_view candidate : set)
    if (extension == candidate) return true;
  return false;
}

void ShowPictureFile(const std::string& name) {
  if (picture::OpenPcxFile(name)) picture::ShowPicture();
  TProgram::application->redraw();
}

constexpr std::string_view kStandardInput = "-";
constexpr const char* kInputTitle = "(Standardeingabe)";

// Reads piped input to its end (or the line capacity) into a window of its own.
void OpenInputWindow(host::dos::File& input) {
  auto window = std::make_unique<TTextWindow>(kInputTitle, std::move(input));
  if (!window->valid(cmValid)) return;
  TProgram::deskTop->insert(std::move(window));
  TProgram::deskTop->cascade(TProgram::deskTop->getExtent());
}

void OpenTextWindowFromDialog(const host::dos::UserFileName& name) {
  services::State().LastFileSpec = name.shown;
  if (auto window = TProgram::application->validView(std::make_unique<TTextWindow>(name)))
    TProgram::deskTop->insert(std::move(window));
}

// The command line's way: no dispatch, no memory check; a window that loaded only part
// of its file is shown with what it holds.
void OpenCommandLineWindow(const host::dos::UserFileName& name) {
  auto window = std::make_unique<TTextWindow>(name);
  if (LoadFailed || !window) return;
  TProgram::deskTop->insert(std::move(window));
  TProgram::deskTop->cascade(TProgram::deskTop->getExtent());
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
  if (IsOneOf(extension, kArchiveExtensions))
    archive::UnpackArchive(name);
  else if (IsOneOf(extension, kPictureExtensions))
    ShowPictureFile(name.spelled);
  else
    OpenTextWindowFromDialog(name);
}

void OpenMatchingFiles(const host::dos::UserFileName& pattern) {
  const std::vector<host::dos::DirEntry> entries = host::dos::FindFiles(pattern.spelled, kSearchAttributes);
  if (entries.empty()) {
    MessageBox("Datei(en) " + pattern.shown + " nicht gefunden!", mfError | mfOKButton);
    services::State().LastFileSpec = "*.*";
    return;
  }
  const std::string directory = host::dos::SplitPath(pattern.spelled).directory;
  for (const host::dos::DirEntry& entry : entries) {
    // Counted over the whole command line, never reset.
    std::uint16_t& opened = State().WildcardCount;
    if (opened == kMaxWildcardFiles) {
      MessageBox("Zu viele Dateien!", mfError | mfOKButton);
      return;
    }
    ++opened;
    const host::dos::UserFileName name = host::dos::UserFileName::Given(directory + entry.name);
    services::State().LastFileSpec = name.shown;
    OpenCommandLineWindow(name);
  }
}

std::vector<std::string> OpenCommandLineFiles(const std::vector<std::string>& parameters,
                                              std::optional<host::dos::File> pipedInput) {
  const bool dashNamesInput = pipedInput && std::find(parameters.begin(), parameters.end(), kStandardInput) != parameters.end();
  if (pipedInput && !dashNamesInput) OpenInputWindow(*pipedInput);
  std::vector<std::string> directories;
  for (const std::string& parameter : parameters) {
    if (pipedInput && parameter == kStandardInput) {
      OpenInputWindow(*pipedInput);
      pipedInput.reset();
      continue;
    }
    if (ExistingDirectory(parameter)) {
      directories.push_back(parameter);
      continue;
    }
    const host::dos::UserFileName name = host::dos::UserFileName::Given(parameter);
    services::State().LastFileSpec = name.shown;
    if (host::dos::HasWildcard(name.spelled))
      OpenMatchingFiles(name);
    else
      OpenCommandLineWindow(name);
  }
  return directories;
}

}  // namespace app
