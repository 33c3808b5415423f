// The file dialog's list of entries in two columns: "..", the directories (with a
// trailing '/'), the files. Moving the focus broadcasts cmFileFocused with the focused
// host::dos::DirEntry (nullptr when the list is empty); Enter or a double click
// broadcasts cmFileDoubleClicked with it. Typing jumps to the first name that begins
// with the letters typed so far.
#pragma once

#include <string>

#include "tv/FileCollection.h"
#include "tv/ListViewer.h"

namespace tv {

class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* scrollBar);

  std::u32string getText(int item, int maxChars) override;
  void focusItem(int item) override;
  void selectItem(int item) override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

  // Lists directory (absolute, ending in '/') for wildCard and focuses the first entry;
  // "Zu viele Dateien." when not every entry fitted.
  void readDirectory(const std::string& directory, const std::string& wildCard);
  const TFileCollection& list() const { return files_; }

 private:
  void announceFocus();
  bool searchKey(const KeyDownEvent& key);
  bool jumpTo(const std::string& prefix);

  TFileCollection files_;
  std::string search_;
};

}  // namespace tv
