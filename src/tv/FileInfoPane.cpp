/*
 * Draws two lines of text, a path and a description of one directory entry, and shortens each to
 * the pane's width. The path comes in through setPath, the entry through the cmFileFocused
 * broadcast; both are stored and the pane repainted, so draw works from its own copies alone.
 */
#include "tv/FileInfoPane.h"

#include <algorithm>

#include "host/dos/DosTime.h"
#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/Texts.h"
#include "utf8/Codec.h"

namespace tv {
namespace {

constexpr char32_t kCut = U'…';
// The name's field in the description is this wide; longer names widen it.
constexpr int kNameField = 12;

// The name is passed apart from the entry so that a shortened one can take its place.
std::u32string Describe(const host::dos::DirEntry& entry, const std::string& name) {
  const host::dos::DosDateTime t = host::dos::UnpackDosTime(entry.timeStamp);
  FileEntryInfo info;
  info.name = name;
  info.directory = (entry.attributes & host::dos::faDirectory) != 0;
  info.size = entry.size;
  info.year = t.year;
  info.month = t.month;
  info.day = t.day;
  info.hour = t.hour;
  info.minute = t.minute;
  return utf8::Decode(Texts().fileInfoLine(info));
}

}  // namespace

std::u32string FileInfoText(const host::dos::DirEntry& entry, int width) {
  const std::u32string whole = Describe(entry, entry.name);
  std::u32string name = utf8::Decode(entry.name);
  const int excess = host::TextWidth(whole) - width;
  const int nameLength = host::TextWidth(name);
  // A name within the field is not cut, since the field keeps its width and nothing would be
  // gained.
  if (excess <= 0 || nameLength <= kNameField) return whole;
  // One cell is kept for the "…". A 20-cell name with an excess of 5 keeps 14 cells and the mark;
  // with an excess of 10 it stops at 11 and the mark, so the line may stay wider than `width`.
  name.resize(host::LeadingCells(name, std::max(nameLength - excess, kNameField) - 1).size());
  name += kCut;
  return Describe(entry, utf8::Encode(name));
}

std::u32string PathText(const std::string& path, int width) {
  const std::u32string text = utf8::Decode(path);
  // A width below 1 returns the text whole, which keeps width - 1 from going negative below.
  if (host::TextWidth(text) <= width || width < 1) return text;
  return kCut + std::u32string(host::TrailingCells(text, width - 1));
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

void TFileInfoPane::setPath(std::string directoryAndWildCard) {
  path_ = std::move(directoryAndWildCard);
  drawView();
}

void TFileInfoPane::draw() {
  const uchar color = colors().infoPane;
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    // The buffer serves all rows, so the blanks also wipe the text of the row before.
    b.moveChar(0, U' ', color, size.x);
    if (y == 0) b.moveStr(1, PathText(path_, size.x - 1), color);
    if (y == 1 && entry_) b.moveStr(0, FileInfoText(*entry_, size.x), color);
    writeLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    // The entry is copied because draw needs it after the event is over; a null pointer empties
    // the line.
    if (const auto* entry = static_cast<const host::dos::DirEntry*>(event.message.infoPtr))
      entry_ = *entry;
    else
      entry_.reset();
    drawView();
  }
}

}  // namespace tv
