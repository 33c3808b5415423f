/*
 * Runs the file dialog: it builds the controls, keeps directory, wildCard, list and information
 * pane in step, and decides whether a command may end it. The constructor settles the directory,
 * inserts the controls and reads the directory last. Broadcasts from the list come back through
 * handleEvent(), where a focus change fills the input line and a double click becomes an open
 * command. valid() then expands the input line's text and either lists something new, refuses it
 * or lets the dialog end. The name getters expand the same text again, so they depend on the input
 * line and directory staying as they were accepted.
 */
#include "tv/FileDialog.h"

#include "host/dos/Directories.h"
#include "host/dos/DosStrings.h"
#include "host/dos/FileNames.h"
#include "host/dos/Wildcard.h"
#include "tv/Button.h"
#include "tv/DrawBuffer.h"
#include "tv/FileDialogPaths.h"
#include "tv/FileInfoPane.h"
#include "tv/FileList.h"
#include "tv/History.h"
#include "tv/InputLine.h"
#include "tv/Label.h"
#include "tv/MessageBox.h"
#include "tv/ScrollBar.h"
#include "tv/Texts.h"

namespace tv {
namespace {


constexpr std::string_view kAllFiles = "*.*";

struct ButtonSpec {
  ushort option;
  FileDialogItem text;
  ushort command;
};
// The order here is the order of the buttons from top to bottom, and the first one whose option is
// set becomes the default.
constexpr ButtonSpec kOptionalButtons[] = {{fdOpenButton, FileDialogItem::OpenButton, cmFileOpen},
                                           {fdOkButton, FileDialogItem::OkButton, cmFileOpen},
                                           {fdReplaceButton, FileDialogItem::ReplaceButton, cmFileReplace},
                                           {fdClearButton, FileDialogItem::ClearButton, cmFileClear}};

std::string CurrentDirectory() {
  std::string directory = host::dos::GetCurrentDir();
  // The root already ends in '/', and must not become "//".
  if (!directory.ends_with('/')) directory += '/';
  return directory;
}

std::string NamePart(const host::dos::PathParts& parts) { return parts.name + parts.extension; }

// A label as wide as its text and the one blank in front of it.
std::unique_ptr<TLabel> MakeLabel(int x, int y, std::string text, TView* link) {
  // CStrLen leaves the tildes out, so "~N~ame" makes a label 5 cells wide.
  const int width = CStrLen(text) + 1;
  return std::make_unique<TLabel>(TRect(x, y, x + width, y + 1), std::move(text), link);
}

}  // namespace

TFileDialog::TFileDialog(std::string aWildCard, std::string title, std::string inputName, ushort aOptions,
                         uchar histId)
    : TDialog(TRect(15, 1, 64, 20), std::move(title)) {
  options |= ofCentered;
  const std::string current = CurrentDirectory();
  const host::dos::PathParts parts =
      host::dos::SplitPath(ExpandFileName(current, aWildCard.empty() ? std::string(kAllFiles) : aWildCard));
  directory = ExistingDirectory(parts.directory).value_or(current);
  wildCard = NamePart(parts).empty() ? std::string(kAllFiles) : NamePart(parts);
  insertControls(inputName, aOptions, histId);
  // This has to come last: it uses infoPane and fileList, and the list's focus broadcast leads to
  // showFocused(), which uses fileName.
  readDirectory();
}

void TFileDialog::insertControls(const std::string& inputName, ushort aOptions, uchar histId) {
  // The input line comes before its label and history, which take a pointer to it, as the scroll
  // bar comes before the list.
  fileName = insert(std::make_unique<TInputLine>(TRect(3, 3, 31, 4), kMaxPathBytes));
  fileName->setData(wildCard);
  insert(MakeLabel(2, 2, inputName, fileName));
  insert(std::make_unique<THistory>(TRect(31, 3, 34, 4), fileName, histId));
  TScrollBar* scrollBar = insert(std::make_unique<TScrollBar>(TRect(3, 14, 34, 15)));
  fileList = insert(std::make_unique<TFileList>(TRect(3, 6, 34, 14), scrollBar));
  insert(MakeLabel(2, 5, std::string(Texts().fileDialogText(FileDialogItem::FilesLabel)), fileList));
  insertButtons(aOptions);
  infoPane = insert(std::make_unique<TFileInfoPane>(TRect(1, 16, 48, 18)));
}

void TFileDialog::insertButtons(ushort aOptions) {
  // Each button is two rows high and the next starts three rows down. Open with Help gives Open at
  // row 3, Cancel at 6 and Help at 9.
  TRect r(35, 3, 46, 5);
  ushort buttonFlags = bfDefault;  // the first button is the default
  const auto add = [&](FileDialogItem text, ushort command) {
    insert(std::make_unique<TButton>(r, std::string(Texts().fileDialogText(text)), command, buttonFlags));
    buttonFlags = bfNormal;
    r.move(0, 3);
  };
  for (const ButtonSpec& button : kOptionalButtons)
    if (aOptions & button.option) add(button.text, button.command);
  // Without an optional button, Cancel is the first one added and so becomes the default.
  add(FileDialogItem::CancelButton, cmCancel);
  if (aOptions & fdHelpButton) add(FileDialogItem::HelpButton, cmHelp);
}

void TFileDialog::handleEvent(TEvent& event) {
  // The base class goes first, so an event that it clears is not acted on below.
  TDialog::handleEvent(event);
  if (event.what == evCommand) {
    const ushort command = event.message.command;
    if ((command == cmFileOpen || command == cmFileReplace || command == cmFileClear) && getState(sfModal)) {
      endModal(command);
      clearEvent(event);
    }
  } else if (event.what == evBroadcast) {
    if (event.message.command == cmFileFocused) {
      showFocused(static_cast<const host::dos::DirEntry*>(event.message.infoPtr));
    } else if (event.message.command == cmFileDoubleClicked) {
      // The open command is queued as a new event and so takes the same path as the button's. The
      // broadcast's entry is not used: the name that opens is the one in the input line.
      message(this, evBroadcast, cmRecordHistory, nullptr);
      TEvent open;
      open.what = evCommand;
      open.message.command = cmFileOpen;
      putEvent(open);
      clearEvent(event);
    }
  }
}

// The input line shows the focused entry from its start while the user is elsewhere: a
// file by its name, a directory as the way into it with the current wildcard.
void TFileDialog::showFocused(const host::dos::DirEntry* entry) {
  // Text the user is editing is not overwritten, and an empty list (a null entry) leaves the line
  // as it is.
  if (!entry || fileName->getState(sfSelected)) return;
  const bool isDirectory = (entry->attributes & host::dos::faDirectory) != 0;
  fileName->setData(isDirectory ? entry->name + "/" + wildCard : entry->name);
  fileName->selectAll(false);
}

std::string TFileDialog::expandedName() const {
  std::string name = ExpandFileName(directory, fileName->getData());
  if (name.ends_with('/')) name += wildCard;
  return name;
}

// The capitals may not match the file's name on a case-sensitive host; GetUserFileName() starts
// from the same expansion with its case kept.
void TFileDialog::getFileName(std::string& name) const { name = host::dos::UpperStr(expandedName()); }

std::string TFileDialog::GetFileName() const {
  std::string name;
  getFileName(name);
  return name;
}

host::dos::UserFileName TFileDialog::GetUserFileName() const {
  return host::dos::UserFileName::Given(expandedName());
}

bool TFileDialog::valid(ushort command) {
  if (!TDialog::valid(command)) return false;
  // Other commands, cmCancel and cmFileClear among them, pass without a look at the name.
  if (command != cmFileOpen && command != cmFileReplace && command != cmOK) return true;
  return acceptName();
}

bool TFileDialog::acceptName() {
  const std::string name = expandedName();
  // A directory is tested for before any wildcard, so one whose own name holds '*' can still be
  // entered. The present mask goes along.
  if (std::optional<std::string> asDirectory = ExistingDirectory(name)) {
    changeTo(std::move(*asDirectory), wildCard);
    return false;
  }
  // A file that exists is taken as it is, even when its name holds '*' or '?'.
  if (ExistingNonDirectory(name)) return true;
  const host::dos::PathParts parts = host::dos::SplitPath(name);
  std::optional<std::string> parent = ExistingDirectory(parts.directory);
  if (host::dos::HasWildcard(NamePart(parts))) {
    if (parent)
      changeTo(std::move(*parent), NamePart(parts));
    else
      refuse(Texts().fileDialogText(FileDialogItem::InvalidDriveOrDir));
    return false;
  }
  // Only the directory has to exist here, which lets the user name a new file.
  if (parent) return true;
  refuse(Texts().fileDialogText(FileDialogItem::InvalidFileName));
  return false;
}

void TFileDialog::changeTo(std::string newDirectory, std::string newWildCard) {
  directory = std::move(newDirectory);
  wildCard = std::move(newWildCard);
  // The typed path gives way to the bare mask, since directory now holds the rest.
  fileName->setData(wildCard);
  readDirectory();
}

void TFileDialog::readDirectory() {
  // The path goes first, so the pane already shows it when the list announces its focus or warns
  // of too many files.
  infoPane->setPath(directory + wildCard);
  fileList->readDirectory(directory, wildCard);
}

void TFileDialog::refuse(std::string_view text) {
  MessageBox(text, mfError | mfOKButton);
  // The refused text stays in the line, selected as a whole, ready to be corrected or typed over.
  fileName->select();
  fileName->selectAll(true);
}

}  // namespace tv
