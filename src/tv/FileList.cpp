/*
 * Fills a two-column list from a file collection and reports focus changes and choices to the
 * owner as broadcasts. readDirectory loads the collection, resets the position and the search
 * text, and then announces the entry in focus. Keys reach handleEvent, which takes Enter first,
 * then search characters, and leaves the rest to the base list. A search hit moves the focus
 * through focusItem, so it is announced like any other move.
 */
#include "tv/FileList.h"

#include <algorithm>

#include "host/cells/CellRow.h"
#include "tv/Group.h"
#include "tv/Keys.h"
#include "tv/MessageBox.h"
#include "tv/Texts.h"
#include "utf8/Codec.h"
#include "utf8/Sequence.h"

namespace tv {
namespace {

constexpr char32_t kCut = U'…';

// A name with a directory's '/', cut with "…" (keeping the '/') when it takes more than
// maxChars cells.
std::u32string ShownName(const host::dos::DirEntry& entry, int maxChars) {
  std::u32string name = utf8::Decode(entry.name);
  const bool directory = (entry.attributes & host::dos::faDirectory) != 0;
  // The '/' takes one of the cells, and the floor of 1 keeps room - 1 from going negative. With
  // maxChars 12 a long directory name keeps up to 10 cells, then "…" and '/'.
  const std::size_t room = static_cast<std::size_t>(std::max(maxChars - (directory ? 1 : 0), 1));
  if (host::TextWidth(name) > static_cast<int>(room)) {
    name.resize(host::LeadingCells(name, static_cast<int>(room) - 1).size());
    name += kCut;
  }
  if (directory) name += U'/';
  return name;
}

}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 2, nullptr, scrollBar) {}

std::u32string TFileList::getText(int item, int maxChars) { return ShownName(files_.at(item), maxChars); }

void TFileList::announceFocus() {
  // focused stays 0 in an empty list, so the range is tested before an entry is looked up.
  const void* entry = range > 0 ? &files_.at(focused) : nullptr;
  message(owner, evBroadcast, cmFileFocused, const_cast<void*>(entry));
}

void TFileList::focusItem(int item) {
  TListViewer::focusItem(item);
  announceFocus();
}

void TFileList::selectItem(int item) {
  message(owner, evBroadcast, cmFileDoubleClicked, const_cast<host::dos::DirEntry*>(&files_.at(item)));
}

void TFileList::setState(ushort aState, bool enable) {
  TListViewer::setState(aState, enable);
  if (aState == sfFocused && enable) announceFocus();
}

void TFileList::readDirectory(const std::string& directory, const std::string& wildCard) {
  const bool complete = files_.read(directory, wildCard);
  // The typed prefix belongs to the old listing and must not carry over to the new one.
  search_.clear();
  topItem = 0;
  focused = 0;
  setRange(files_.count());
  announceFocus();
  if (!complete)
    MessageBox(Texts().fileDialogText(FileDialogItem::TooManyFiles), mfWarning | mfOKButton);
}

bool TFileList::jumpTo(const std::string& prefix) {
  const int found = files_.findPrefix(prefix);
  // A miss leaves search_ and the focus as they were; searchKey relies on this to try a second
  // prefix.
  if (found < 0) return false;
  search_ = prefix;
  focusItem(found);
  return true;
}

bool TFileList::searchKey(const KeyDownEvent& key) {
  if (key.keyCode == kbBack && !search_.empty()) {
    // Removes a whole UTF-8 character, which may be several bytes. When nothing is left, the focus
    // stays where it is.
    search_.resize(search_.size() - utf8::LastCharacterLength(search_));
    if (!search_.empty()) jumpTo(search_);
    return true;
  }
  if (key.text < U' ' || key.text == 0x7F) {
    search_.clear();
    return false;
  }
  std::string typed;
  utf8::Append(typed, key.text);
  // If the longer prefix finds nothing, the new character starts a search of its own: after "ab",
  // typing 'c' tries "abc" and then "c". If both miss, "ab" stays, and the key is still used up.
  if (!jumpTo(search_ + typed)) jumpTo(typed);
  return true;
}

void TFileList::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbEnter && range > 0) {
      selectItem(focused);
      clearEvent(event);
      return;
    }
    if (getState(sfSelected) && searchKey(event.keyDown)) {
      clearEvent(event);
      return;
    }
  }
  TListViewer::handleEvent(event);
}

}  // namespace tv
