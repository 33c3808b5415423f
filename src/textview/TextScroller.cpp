#include "textview/TextScroller.h"

#include "app/BusyNotice.h"
#include "host/dos/BufferedReader.h"
#include "host/dos/File.h"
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
  const BusyScope busy(kNoticeWidth, kNoticeHeight, kLoadingNotice);
  host::dos::BufferedReader input(file, ReadBuffer);
  TTextLineReader reader(input);
  std::string converted;
  std::size_t widestCp437 = 0, widestUtf8 = 0;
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
    LinuxForm = reader.LinuxForm();
    widestCp437 = std::max(widestCp437, ShownWidth(line, false, LinuxForm));
    // Shown as UTF-8 a line is no wider than its bytes, tabs aside: only lines that may
    // be wider are measured, and only while the text may be UTF-8 text.
    const std::size_t mostCells = LinuxForm && line.find('\t') != std::string_view::npos ? line.size() * 8 : line.size();
    if (mostCells > widestUtf8 && reader.MayBeUtf8Text()) widestUtf8 = std::max(widestUtf8, ShownWidth(line, true, LinuxForm));
  }
  if (end == LoadEnd::complete && input.Failed()) end = LoadEnd::readError;
  // Write files are converted to CP437 glyphs, so they stay CP437 text.
  Utf8Text = !convertWri && reader.IsUtf8Text();
  longest = Utf8Text ? widestUtf8 : widestCp437;
  if (Utf8Text && Lines->Count() > 0 && Lines->At(0).starts_with(kByteOrderMark)) {
    Lines->DropFront(0, kByteOrderMark.size());
    if (Lines->Count() == 1) longest = ShownWidth(Lines->At(0), true, LinuxForm);
  }
  return end;
}

void TTextScroller::draw() {
  const uchar color = getColor(1);
  const TLineColors colors{color, static_cast<uchar>((color & 0xF0) | 0x0F)};
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, U' ', color, size.x);
    const auto n = static_cast<std::size_t>(delta.y + y);
    if (n < Lines->Count()) {
      const TShapedLine line = ShapeLine(Lines->At(n), Utf8Text, LinuxForm, colors);
      DrawLine(b, line);
      if (Match && Match->line == n) HighlightMatch(b, line);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void TTextScroller::DrawLine(TDrawBuffer& b, const TShapedLine& line) const {
  const auto skip = static_cast<std::size_t>(delta.x);
  if (skip < line.cells.size()) b.moveCells(0, std::span(line.cells).subspan(skip));
}

// On the columns where the match's characters are shown.
void TTextScroller::HighlightMatch(TDrawBuffer& b, const TShapedLine& line) {
  const uchar color = getColor(2);
  const std::size_t first = line.shownColumn(Match->column), end = line.shownColumn(Match->column + Match->length);
  for (std::size_t column = first; column < end; ++column) {
    const long x = static_cast<long>(column) - delta.x;
    if (x >= 0 && x < size.x) b.putAttribute(static_cast<int>(x), color);
  }
}

bool TTextScroller::valid(ushort) { return Loaded; }
