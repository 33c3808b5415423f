#include "hexview/HexScroller.h"

#include <algorithm>
#include <limits>
#include <new>

#include "tv/DrawBuffer.h"
#include "tv/HeapBudget.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "tv/ScrollBar.h"

using namespace tv;

std::string HexFileName;

namespace {

constexpr std::int64_t kLargestBuffer = 65518;
constexpr std::int64_t kHighestTop = std::numeric_limits<std::int32_t>::max() / kHexRowBytes * kHexRowBytes;
constexpr std::string_view kOpenFailed = "FEHLER: Datei konnte nicht geöffnet werden!";
constexpr std::string_view kTooLong = "FEHLER: Datei größer 512 kB!";

}  // namespace

std::unique_ptr<THexScroller> THexScroller::Create(const TRect& bounds, TScrollBar* aHScrollBar,
                                                   TScrollBar* aVScrollBar, const std::string& fileName) {
  HexFileName = fileName;
  std::unique_ptr<THexScroller> scroller(new THexScroller(bounds, aHScrollBar, aVScrollBar));
  scroller->OpenFile();
  if (scroller->FileLen == 0) return nullptr;
  scroller->Start();
  return scroller;
}

THexScroller::THexScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {}

void THexScroller::OpenFile() {
  FileLen = 0;
  DataFile = host::dos::File::OpenRead(HexFileName);
  const std::int64_t length = DataFile ? DataFile->Size() : -1;
  if (length < 0 || length > kMaxFileLen) {
    DataFile.reset();
    MessageBox(length < 0 ? kOpenFailed : kTooLong, mfError | mfOKButton);
    return;
  }
  if (length == 0) {
    DataFile.reset();
    return;
  }
  Scale = length > kMaxUnscaledLen ? 2 : 1;
  BufSize = static_cast<std::uint16_t>(std::min({kLargestBuffer, length, std::int64_t{HexBufferKB} * 1024}));
  BufStart = 0;
  BufEnd = BufSize;
  if (!AllocateBuffer()) {
    DataFile.reset();
    if (TProgram::application) TProgram::application->outOfMemory();
    return;
  }
  FileLen = static_cast<std::int32_t>(length);
}

bool THexScroller::AllocateBuffer() {
  if (HeapRoom() < BufSize) return false;
  Buffer.reset(new (std::nothrow) unsigned char[BufSize]);
  return Buffer != nullptr;
}

void THexScroller::Start() {
  TopPos = 0;
  ReadBlock(0);
  ScrollLines(0);
  const std::int32_t step = kHexRowBytes * Scale;
  RowCount = static_cast<std::uint16_t>((FileLen + step - 1) / step);
  growMode = gfGrowHiX | gfGrowHiY;
  setLimit(kHexRowWidth, RowCount);
  ApplyScaledRange();
}

void THexScroller::ReadBlock(std::int32_t pos) {
  BufStart = pos;
  BufEnd = FileLen - pos > BufSize ? pos + BufSize : FileLen;
  const std::int64_t wanted = std::max(0, BufEnd - pos);
  const std::int64_t got = DataFile->ReadAt(pos, Buffer.get(), static_cast<std::size_t>(wanted));
  ReadEnd = pos + static_cast<std::int32_t>(std::clamp<std::int64_t>(got, 0, wanted));
  ++BlockReads;
}

void THexScroller::ScrollLines(std::int32_t lines) {
  TopPos = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{TopPos} + std::int64_t{kHexRowBytes} * lines, 0, kHighestTop));
  const std::int64_t screenEnd = std::int64_t{TopPos} + std::int64_t{kHexRowBytes} * size.y;
  EndPos = static_cast<std::int32_t>(std::min<std::int64_t>(screenEnd, FileLen) - 1);
  if (TopPos < BufStart || EndPos >= BufEnd) ReadBlock(TopPos);
}

void THexScroller::ApplyScaledRange() {
  if (Scale > 1 && vScrollBar) vScrollBar->setRange(0, RowCount - size.y / 2);
}

void THexScroller::scrollDraw() {
  ApplyScaledRange();
  const int value = vScrollBar ? vScrollBar->value : delta.y;
  ScrollLines((value - delta.y) * Scale);
  TScroller::scrollDraw();
}

void THexScroller::changeBounds(const TRect& bounds) {
  const int value = vScrollBar ? vScrollBar->value : 0;
  TScroller::changeBounds(bounds);
  ApplyScaledRange();
  if (vScrollBar) vScrollBar->setValue(value);
}

HexRowBytes THexScroller::RowBytes(std::int64_t offset) const {
  HexRowBytes bytes;
  for (int j = 0; j < kHexRowBytes; ++j) {
    const std::int64_t at = offset + j;
    const bool loaded = at <= EndPos && at >= BufStart && at < ReadEnd;
    bytes[j] = loaded ? Buffer[static_cast<std::size_t>(at - BufStart)] : kNoByte;
  }
  return bytes;
}

void THexScroller::HighlightMatch(TDrawBuffer& b, std::int64_t offset) {
  const uchar color = getColor(2);
  const auto mark = [&](int column, int width) {
    for (int x = column - delta.x; x < column - delta.x + width; ++x)
      if (x >= 0 && x < size.x) b.putAttribute(x, color);
  };
  for (int j = 0; j < kHexRowBytes; ++j) {
    const std::int64_t at = offset + j;
    if (at < Match->offset || at >= Match->offset + static_cast<std::int64_t>(Match->length) || at >= FileLen) continue;
    mark(HexDigitsColumn(j), 2);
    mark(HexCharColumn(j), 1);
  }
}

void THexScroller::draw() {
  ScrollLines(0);
  const uchar color = getColor(1);
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    const std::int64_t offset = std::int64_t{TopPos} + std::int64_t{kHexRowBytes} * y;
    const std::string row = HexRow(static_cast<std::uint32_t>(offset), RowBytes(offset));
    b.moveChar(0, U' ', color, size.x);
    if (delta.x < kHexRowWidth) b.moveBytes(0, std::string_view(row).substr(delta.x), color, size.x);
    if (Match) HighlightMatch(b, offset);
    writeLine(0, y, size.x, 1, b);
  }
}
