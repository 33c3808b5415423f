/*
 * Shows a file as rows of hex digits and characters while holding just one block of it in memory.
 * Create opens the file, sizes the buffer and has Start load the first block and set the scroll
 * limits. From then on scroll bar changes reach scrollDraw, which turns steps into rows for
 * ScrollLines; that method keeps TopPos and EndPos within the file and calls ReadBlock when the
 * view leaves the block. draw formats the rows from the buffer and colours the matches over them.
 */
#include "hexview/HexScroller.h"

#include <algorithm>
#include <new>
#include <vector>

#include "hexview/HexMarks.h"
#include "host/dos/Limits.h"
#include "services/ProgressNotice.h"
#include "tv/DrawBuffer.h"
#include "tv/HeapBudget.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"

using namespace tv;

namespace hexview {

namespace {

constexpr std::int64_t kLargestBuffer = 65518;
constexpr std::size_t kMeasureBlock = 64 * 1024;
constexpr std::string_view kOpenFailed = "FEHLER: Datei konnte nicht geöffnet werden!";
constexpr std::string_view kTooLong = "FEHLER: Datei größer 512 kB!";

// The longest file a window shows under the limits in force.
std::int64_t LongestFile() {
  return host::dos::CurrentLimits() == host::dos::Limits::dos ? THexScroller::kMaxFileLen
                                                              : std::numeric_limits<std::int64_t>::max();
}

// For a >= 0 and b > 0: 17 / 16 gives 2. Adding b - 1 to a first could overflow near the largest
// length.
std::int64_t DivideRoundingUp(std::int64_t a, std::int64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

// Rows per scroll step: 1, 2 from 512 KB on (the DOS scale, kept at every length up to
// 1 MiB), and beyond that as many as keep the steps within the scroll bar's range.
std::int64_t ScaleFor(std::int64_t length) {
  if (length <= THexScroller::kMaxUnscaledLen) return 1;
  if (length <= THexScroller::kMaxFileLen) return 2;
  // Rows are counted first, then divided by the steps allowed. Just above 1 MiB the scale can fall
  // back to 1: with a 32-bit ScrollValue, 2 MiB are 131072 rows, far below kMaxSteps.
  return DivideRoundingUp(DivideRoundingUp(length, kHexRowBytes), THexScroller::kMaxSteps);
}

// What reading the file to its end gives, stopped once it is longer than `longest`;
// -1 when a read fails, nothing when the user stopped it with Esc.
std::optional<std::int64_t> LengthByReading(host::dos::File& file, std::int64_t longest) {
  std::vector<char> block(kMeasureBlock);
  services::TProgressNotice notice("Lese Datei...");
  std::int64_t length = 0;
  // A length equal to the limit needs one more read to tell whether the file goes on: after 16
  // full blocks, 1048576 bytes are still within the DOS limit. The result may therefore exceed the
  // limit by up to a block.
  while (length <= longest) {
    const std::int64_t got = file.ReadAt(length, block.data(), block.size());
    if (got < 0) return -1;
    if (got == 0) break;
    length += got;
    if (!notice.Update(0, 0)) return std::nullopt;
  }
  return length;
}

}  // namespace

std::unique_ptr<THexScroller> THexScroller::Create(const TRect& bounds, TScrollBar* aHScrollBar,
                                                   TScrollBar* aVScrollBar, const std::string& fileName) {
  std::unique_ptr<THexScroller> scroller(new THexScroller(bounds, aHScrollBar, aVScrollBar));
  scroller->OpenFile(fileName);
  // OpenFile has reported the failure already; FileLen is its only signal. Start must come after
  // this check, as it reads through DataFile into Buffer.
  if (scroller->FileLen == 0) return nullptr;
  scroller->Start();
  return scroller;
}

THexScroller::THexScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {}

std::optional<std::int64_t> THexScroller::Length(const std::string& fileName) {
  // The file stays open in DataFile whatever length comes out, so OpenFile has to reset it when it
  // refuses the file.
  DataFile = host::dos::File::OpenRead(fileName);
  if (!DataFile) return -1;
  const std::int64_t size = DataFile->Size();
  return size == 0 ? LengthByReading(*DataFile, LongestFile()) : size;
}

void THexScroller::OpenFile(const std::string& fileName) {
  // Cleared first and set last, so that every early return leaves the 0 that Create checks for.
  FileLen = 0;
  const std::optional<std::int64_t> length = Length(fileName);
  if (!length || *length <= 0 || *length > LongestFile()) {
    DataFile.reset();
    // An empty file and a reading stopped by the user are refused without a message.
    if (length && *length != 0) MessageBox(*length < 0 ? kOpenFailed : kTooLong, mfError | mfOKButton);
    return;
  }
  Scale = ScaleFor(*length);
  OffsetDigits = HexOffsetDigits(static_cast<std::uint64_t>(*length));
  // A file of 3000 bytes gets a buffer of 3000, a larger one at most 8 * 1024 = 8192, so the value
  // fits the 16-bit BufSize.
  BufSize = static_cast<std::uint16_t>(std::min({kLargestBuffer, *length, std::int64_t{HexBufferKB} * 1024}));
  BufStart = 0;
  BufEnd = BufSize;
  if (!AllocateBuffer()) {
    DataFile.reset();
    if (TProgram::application) TProgram::application->outOfMemory();
    return;
  }
  FileLen = *length;
}

bool THexScroller::AllocateBuffer() {
  if (HeapRoom() < BufSize) return false;
  // The nothrow form turns a failed allocation into null, so it takes the same out-of-memory path
  // in OpenFile as too little HeapRoom.
  Buffer.reset(new (std::nothrow) unsigned char[BufSize]);
  return Buffer != nullptr;
}

void THexScroller::Start() {
  TopPos = 0;
  ReadBlock(0);
  // Moves nothing, but works out EndPos for the current height.
  ScrollLines(0);
  const std::int64_t step = kHexRowBytes * Scale;
  // Counts scroll steps, not rows, once Scale is above 1: 589824 bytes at scale 2 make 18432 steps
  // of 32 bytes.
  RowCount = static_cast<ScrollValue>(DivideRoundingUp(FileLen, step));
  growMode = gfGrowHiX | gfGrowHiY;
  setLimit(HexRowWidth(OffsetDigits), RowCount);
  // Must follow setLimit, which takes a step for a single row when it sets the vertical range.
  ApplyScaledRange();
}

void THexScroller::ReadBlock(std::int64_t pos) {
  BufStart = pos;
  BufEnd = FileLen - pos > BufSize ? pos + BufSize : FileLen;
  const std::int64_t wanted = std::max<std::int64_t>(0, BufEnd - pos);
  const std::int64_t got = DataFile->ReadAt(pos, Buffer.get(), static_cast<std::size_t>(wanted));
  // A failed read gives a negative count, clamped to 0, so ReadEnd equals pos and the block shows
  // as blanks. BufEnd keeps its planned value; lowering it would make ScrollLines read again at
  // each redraw.
  ReadEnd = pos + std::clamp<std::int64_t>(got, 0, wanted);
  ++BlockReads;
}

void THexScroller::ScrollLines(std::int64_t lines) {
  // The start of the last row: a file of 100 bytes gives 99 / 16 * 16 = 96. Both branches below
  // compare in rows before multiplying, so a huge count stops at the file's ends instead of
  // overflowing.
  const std::int64_t lastRow = std::max<std::int64_t>(0, FileLen - 1) / kHexRowBytes * kHexRowBytes;
  if (lines >= 0)
    TopPos = lines > (lastRow - TopPos) / kHexRowBytes ? lastRow : TopPos + kHexRowBytes * lines;
  else
    TopPos = -lines > TopPos / kHexRowBytes ? 0 : TopPos + kHexRowBytes * lines;
  const std::int64_t screenEnd = TopPos + std::int64_t{kHexRowBytes} * size.y;
  EndPos = std::min(screenEnd, FileLen) - 1;
  // The new block starts at the top row, so scrolling down uses up the rest of it, while a step
  // above its start reads again.
  if (TopPos < BufStart || EndPos >= BufEnd) ReadBlock(TopPos);
}

void THexScroller::ApplyScaledRange() {
  // With 18432 steps at scale 2 and 20 rows in view the maximum is 18422. The top row is then
  // 36844 and the bottom one 36863, the file's last.
  if (Scale > 1 && vScrollBar) vScrollBar->setRange(0, static_cast<ScrollValue>(RowCount - size.y / Scale));
}

void THexScroller::scrollDraw() {
  ApplyScaledRange();
  const std::int64_t value = vScrollBar ? vScrollBar->value : delta.y;
  // delta.y still holds the old scroll value, so the difference is the movement in steps.
  // TScroller::scrollDraw takes over the new value and therefore has to come last.
  std::int64_t lines = (value - delta.y) * Scale;
  // Where a step is more rows than the DOS scales, the range's ends are the file's.
  if (Scale > 2 && vScrollBar && value == vScrollBar->minVal) lines = -TopPos / kHexRowBytes;
  if (Scale > 2 && vScrollBar && value == vScrollBar->maxVal) {
    // The top row that puts the last row at the bottom: with last row 99 and 20 rows in view it is
    // 80. A file shorter than the view gives a negative number, raised to 0 below.
    const std::int64_t lastTop = (FileLen - 1) / kHexRowBytes - (size.y - 1);
    lines = std::max<std::int64_t>(0, lastTop) - TopPos / kHexRowBytes;
  }
  ScrollLines(lines);
  TScroller::scrollDraw();
}

void THexScroller::ShowAtTop(std::int64_t offset) {
  // Changing the bar's value leads to scrollDraw, which moves TopPos. Offset 4660 lies in row 291;
  // at scale 2 that is step 145, whose first row is 290.
  if (vScrollBar) vScrollBar->setValue(static_cast<ScrollValue>(offset / kHexRowBytes / Scale));
  // A step of more rows than the view holds may have left the row out.
  const std::int64_t row = offset / kHexRowBytes * kHexRowBytes;
  // Moves the rows without changing the bar, so TopPos may then differ from value * Scale. Both
  // offsets are multiples of 16, so the division is exact.
  if (row < TopPos || row > EndPos) ScrollLines((row - TopPos) / kHexRowBytes);
}

void THexScroller::changeBounds(const TRect& bounds) {
  // The base class sets the range as if a step were one row and may cut the value down to it. The
  // value is saved here and put back once the scaled range applies, so that resizing does not move
  // the view.
  const ScrollValue value = vScrollBar ? vScrollBar->value : 0;
  TScroller::changeBounds(bounds);
  ApplyScaledRange();
  if (vScrollBar) vScrollBar->setValue(value);
}

HexRowBytes THexScroller::RowBytes(std::int64_t offset) const {
  HexRowBytes bytes;
  for (int j = 0; j < kHexRowBytes; ++j) {
    const std::int64_t at = offset + j;
    // Bytes after the file's end or beyond what was read stay blank: with 100 bytes, row 96 shows
    // four bytes and twelve blanks.
    const bool loaded = at <= EndPos && at >= BufStart && at < ReadEnd;
    bytes[j] = loaded ? Buffer[static_cast<std::size_t>(at - BufStart)] : kNoByte;
  }
  return bytes;
}

std::vector<THexMatch> THexScroller::MatchesInView() const {
  std::vector<THexMatch> matches;
  if (MarkPattern) {
    // With the bytes of matches that reach into the view from either side.
    std::int64_t reach = 0;
    for (const std::string& form : MarkPattern->forms) reach = std::max<std::int64_t>(reach, std::ssize(form) - 1);
    // For a longest form of 4 bytes reach is 3, so a match that starts 3 bytes above the view and
    // ends on its first byte is found. The bounds keep the span within bytes actually read.
    const std::int64_t first = std::max(BufStart, TopPos - reach), end = std::min(ReadEnd, EndPos + 1 + reach);
    if (end > first)
      matches = MatchesInBytes(
          *MarkPattern, std::span(Buffer.get() + (first - BufStart), static_cast<std::size_t>(end - first)), first);
  }
  // The current match may not come from the pattern, as with the single byte marked by GoToOffset.
  if (Match && std::ranges::find(matches, *Match) == matches.end()) matches.push_back(*Match);
  return matches;
}

void THexScroller::HighlightMatches(TDrawBuffer& b, std::int64_t offset, const std::vector<THexMatch>& matches) {
  // Takes columns of the full row, shifts them by the horizontal scroll and clips them to the
  // view. It changes just the colour, so the row's text must already be in b.
  const auto mark = [&](int column, int width, uchar color) {
    for (int x = column - delta.x; x < column - delta.x + width; ++x)
      if (x >= 0 && x < size.x) b.putAttribute(x, color);
  };
  const auto holds = [](const THexMatch& match, std::int64_t at) {
    return at >= match.offset && at < match.offset + static_cast<std::int64_t>(match.length);
  };
  for (int j = 0; j < kHexRowBytes; ++j) {
    const std::int64_t at = offset + j;
    if (at >= FileLen) break;
    // The current match takes precedence where matches overlap.
    const bool current = Match && holds(*Match, at);
    if (!current && std::ranges::none_of(matches, [&](const THexMatch& match) { return holds(match, at); })) continue;
    const uchar color = getColor(current ? 2 : 3);
    mark(HexDigitsColumn(j, OffsetDigits), 2, color);
    mark(HexCharColumn(j, OffsetDigits), 1, color);
  }
}

void THexScroller::draw() {
  // Brings EndPos and the buffer in line with the present height before rows are built from them.
  ScrollLines(0);
  const uchar color = getColor(1);
  const int width = HexRowWidth(OffsetDigits);
  TDrawBuffer b(size.x);
  const std::vector<THexMatch> matches = MatchesInView();
  for (int y = 0; y < size.y; ++y) {
    const std::int64_t offset = TopPos + std::int64_t{kHexRowBytes} * y;
    const std::string row = HexRow(static_cast<std::uint64_t>(offset), OffsetDigits, RowBytes(offset));
    b.moveChar(0, U' ', color, size.x);
    // The blanks laid down first cover what the row leaves free. The test guards substr, which
    // throws when the start lies beyond the end of the text.
    if (delta.x < width) b.moveBytes(0, std::string_view(row).substr(static_cast<std::size_t>(delta.x)), color, size.x);
    if (!matches.empty()) HighlightMatches(b, offset, matches);
    writeLine(0, y, size.x, 1, b);
  }
}

}  // namespace hexview
