// The framework's file dialog: an input line with its label and history, the file list
// with its label "~D~ateien", the buttons on the right and the information pane at the
// bottom. Entering a wildcard or a directory lists it and keeps the dialog open; a file
// name whose directory exists ends it (the file need not exist). getFileName then gives
// the expanded full path in capitals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/dos/FileNames.h"
#include "tv/Dialog.h"

namespace host::dos {
struct DirEntry;
}

namespace tv {

class TFileInfoPane;
class TFileList;
class TInputLine;

enum : ushort {
  fdOkButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
};

// The longest name the input line takes, in bytes: a host path, not a DOS one.
inline constexpr std::size_t kMaxPathBytes = 4096;

class TFileDialog : public TDialog {
 public:
  // wildCard may name a directory in front of the mask; without one the current
  // directory is listed.
  TFileDialog(std::string wildCard, std::string title, std::string inputName, ushort options, uchar histId);

  void handleEvent(TEvent& event) override;
  // cmFileOpen, cmFileReplace and cmOK check the name: a wildcard or a directory is
  // listed, a name whose directory part is missing is refused with a message; both keep
  // the dialog open.
  bool valid(ushort command) override;

  void getFileName(std::string& name) const;
  std::string GetFileName() const;
  // The same name as the user typed or picked it, for opening, with its upper-cased form.
  host::dos::UserFileName GetUserFileName() const;

  std::string directory;  // absolute, as the host spells it, ending in '/'
  std::string wildCard;
  TInputLine* fileName = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;

 private:
  void insertControls(const std::string& inputName, ushort options, uchar histId);
  void insertButtons(ushort options);
  std::string expandedName() const;
  bool acceptName();
  void changeTo(std::string newDirectory, std::string newWildCard);
  void readDirectory();
  void refuse(std::string_view message);
  void showFocused(const host::dos::DirEntry* entry);
};

}  // namespace tv
