#include "textview/TextScroller.h"

#include "host/dos/BufferedReader.h"
#include "host/dos/File.h"
#include "services/BusyNotice.h"
#include "textview/TextCells.h"
#include "textview/TextLineReader.h"
#include "textview/WriUmlauts.h"
#include "tv/DrawBuffer.h"
#include "tv/HeapBudget.h"
#include "tv/MessageBox.h"

using namespace tv;

bool LoadFailed = false;

namespace {

constexpr int kNoticeWidth = 21;
constexpr int kNoticeHeight = 5;
constexpr std::string_view kLoadingNotice = "\r\x03Lade Datei...\r\x03";
constexpr std::size_t kReaderBuffer = 64 * 1024;

// Loading reads through this buffer, outside the heap, so that memory running low is
// judged by the lines alone. One load at a time: loading never nests.
unsigned char ReadBuffer[kReaderBuffer];

void ReportEarlyEnd(const std::string& fileName, bool full) {
  if (full)
    MessageBox("Datei " + fileName + " ist zu lang; nur die ersten " + std::to_string(TLineList::kCapacity) +
                   " Zeilen werden gezeigt.",
               mfWarning | mfOKButton);
  else
    MessageBox("Lesefehler in Datei " + fileName + "; nur die bis dahin gelesenen Zeilen werden gezeigt.",
               mfError | mfOKButton);
}

}  // namespace

TTextScroller::TTextScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const host::dos::UserFileName& fileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar), Lines(std::make_unique<TLineList>()) {
  growMode = gfGrowHiX | gfGrowHiY;
  LoadFailed = false;
  Load(fileName);
}

TTextScroller::TTextScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const std::string& shown, host::dos::File file)
    : TScroller(bounds, aHScrollBar, aVScrollBar), Lines(std::make_unique<TLineList>()) {
  growMode = gfGrowHiX | gfGrowHiY;
  LoadFailed = false;
  LoadFrom(file, shown, false);
}

void TTextScroller::Load(const host::dos::UserFileName& fileName) {
  std::optional<host::dos::File> file = host::dos::File::OpenRead(fileName.spelled);
  if (!file) {
    MessageBox("Kann Datei " + fileName.shown + " nicht öffnen!", mfError | mfOKButton);
    Loaded = false;
    LoadFailed = true;
    return;
  }
  LoadFrom(*file, fileName.shown, IsWriFileName(fileName.shown));
}

void TTextScroller::LoadFrom(host::dos::File& file, const std::string& shown, bool convertWri) {
  std::size_t longest = 0;
  const LoadEnd end = ReadLines(file, convertWri, longest);
  { host::dos::File closed = std::move(file); }  // closed before any message
  if (end != LoadEnd::complete) ReportEarlyEnd(shown, end == LoadEnd::full);
  setLimit(static_cast<int>(longest), static_cast<int>(Lines->Count()));
}

TTextScroller::LoadEnd TTextScroller::ReadLines(host::dos::File& file, bool convertWri, std::size_t& longest) {
  const services::BusyScope busy(kNoticeWidth, kNoticeHeight, kLoadingNotice);
  host::dos::BufferedReader input(file, ReadBuffer);
  TTextLineReader reader(input);
  std::string converted;
  std::size_t longestBytes = 0, longestCharacters = 0;
  LoadEnd end = LoadEnd::complete;
  while (!reader.AtEnd() && !LowMemory()) {
    if (Lines->Full()) {
      end = LoadEnd::full;
      break;
    }
    std::string_view line = reader.ReadLine();
    if (convertWri) {
      converted.assign(line);
      ConvertWriUmlauts(converted);
      line = converted;
    }
    Lines->Append(line);
    longestBytes = std::max(longestBytes, TextCellCount(line, false));
    // A line has no more characters than bytes: only longer ones are counted, and only
    // while the text may be UTF-8 text.
    if (line.size() > longestCharacters && reader.MayBeUtf8Text())
      longestCharacters = std::max(longestCharacters, reader.LineCharacters());
  }
  if (end == LoadEnd::complete && input.Failed()) end = LoadEnd::readError;
  // Write files are converted to CP437 glyphs, so they stay CP437 text.
  Utf8Text = !convertWri && reader.IsUtf8Text();
  longest = Utf8Text ? longestCharacters : longestBytes;
  if (Utf8Text && Lines->Count() > 0 && Lines->At(0).starts_with(kByteOrderMark)) {
    Lines->DropFront(0, kByteOrderMark.size());
    if (Lines->Count() == 1) longest = TextCellCount(Lines->At(0), true);
  }
  return end;
}

void TTextScroller::draw() {
  const uchar color = getColor(1);
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, U' ', color, size.x);
    const auto n = static_cast<std::size_t>(delta.y + y);
    if (n < Lines->Count()) DrawLine(b, Lines->At(n), color);
    if (Match && Match->line == n) HighlightMatch(b);
    writeLine(0, y, size.x, 1, b);
  }
}

// CP437 text byte by byte, as stored; UTF-8 text through its cells.
void TTextScroller::DrawLine(TDrawBuffer& b, std::string_view line, uchar color) const {
  const auto skip = static_cast<std::size_t>(delta.x);
  if (!Utf8Text) {
    line = line.substr(0, TLineList::kMaxLineLength);
    if (skip < line.size()) b.moveBytes(0, line.substr(skip), color, size.x);
    return;
  }
  const std::u32string cells = TextCells(line, true);
  if (skip < cells.size()) b.moveStr(0, std::u32string_view(cells).substr(skip), color, size.x);
}

void TTextScroller::HighlightMatch(TDrawBuffer& b) {
  const uchar color = getColor(2);
  for (std::size_t cell = Match->column; cell < Match->column + Match->length; ++cell) {
    const long x = static_cast<long>(cell) - delta.x;
    if (x >= 0 && x < size.x) b.putAttribute(static_cast<int>(x), color);
  }
}

bool TTextScroller::valid(ushort) { return Loaded; }
