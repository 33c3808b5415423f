// Hex windows under VELUTIX_LIMITS: files of any size under "none", the same view as
// under "dos" for files of up to 1 MiB, and files whose size reads as 0.
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "HexDesk.h"
#include "host/dos/Limits.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

using namespace tv;
using hex_testing::HexDesk;
using host::dos::Limits;
using host::dos::ScopedLimits;
using viewer_testing::StartOf;

namespace {

constexpr const char* kTooLong = "FEHLER: Datei größer 512 kB!";

// The letters repeat every 26 bytes, which is no multiple of 16, so neighbouring rows differ and a
// view off by one row is noticed.
std::string Counting(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('A' + i % 26);
  return bytes;
}

// The key goes to the scroller's owner, not straight to the scroller, so the owner's event
// handling is tested along with it.
void Press(THexScroller* s, ushort key) {
  TEvent event;
  event.what = evKeyDown;
  event.keyDown.keyCode = key;
  s->owner->handleEvent(event);
}

// The view of each file, as far as the limits could change it.
struct View {
  std::int64_t scale;
  THexScroller::ScrollValue rowCount, maxValue;
  int digits, columns;
  std::vector<std::string> rows;
  bool operator==(const View&) const = default;
};

View ViewOf(HexDesk& d, THexScroller* s) {
  return {s->Scale, s->RowCount, s->vScrollBar->maxVal, s->OffsetDigits, s->hScrollBar->maxVal, d.dumpRows(s)};
}

TEST(HexLimits, FilesOfUpToOneMebibyteLookTheSameUnderBothSettings) {
  HexDesk d;
  // Lengths on both sides of 512 KiB and exactly 1 MiB, the longest file whose last offset,
  // 0xFFFFF, still has five digits.
  for (const std::size_t length : {std::size_t{20}, std::size_t{524288}, std::size_t{524289}, std::size_t{1048576}}) {
    const std::string path = d.write("f.bin", Counting(length));
    std::vector<View> views;
    // Each pass adds two views, at the start and at the end, so 0 and 1 are from "dos" and 2 and 3
    // from "none".
    for (const Limits limits : {Limits::dos, Limits::none}) {
      const ScopedLimits scoped(limits);
      THexWindow* w = d.open(path);
      THexScroller* s = d.scrollerOf(w);
      ASSERT_NE(s, nullptr) << length;
      views.push_back(ViewOf(d, s));
      s->vScrollBar->setValue(s->vScrollBar->maxVal);
      views.push_back(ViewOf(d, s));
      TGroup::destroy(w);
    }
    EXPECT_EQ(views[0], views[2]) << length;
    EXPECT_EQ(views[1], views[3]) << "at the end, " << length;
    EXPECT_EQ(views[0].digits, 5);
    EXPECT_EQ(views[0].columns, 0);
  }
}

TEST(HexLimits, WithoutLimitsALargerFileOpensWithWiderOffsets) {
  HexDesk d;
  d.answerDialogs();
  const std::string path = d.write("gross.bin", Counting(5000000));
  EXPECT_EQ(d.open(path), nullptr) << "refused under dos";
  EXPECT_EQ(d.messages, std::vector<std::string>{kTooLong});
  d.messages.clear();
  const ScopedLimits none(Limits::none);
  THexScroller* s = d.scrollerOf(d.open(path));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(d.messages.empty());
  EXPECT_EQ(s->Scale, 1) << "one row a step above 1 MiB";
  // 5,000,000 bytes divided by 16 are exactly 312,500 rows.
  EXPECT_EQ(s->RowCount, 312500);
  // The last offset is 0x4C4B3F, which has six digits.
  EXPECT_EQ(s->OffsetDigits, 6);
  EXPECT_EQ(s->hScrollBar->maxVal, 79 - 78) << "the row is one column wider";
  EXPECT_EQ(s->BufSize, 8192);
  EXPECT_EQ(StartOf(d.row(2, 1), "000000  41 42 43 44 │"), "000000  41 42 43 44 │");
  // This row starts at byte 4,999,984, which leaves 2 when divided by 26, so its first letter is
  // C, 43 in hex.
  s->GoTo("4C4B30");
  EXPECT_EQ(StartOf(d.dumpRows(s).back(), "4C4B30  43 44 45"), "4C4B30  43 44 45") << "the last row, at the bottom";
  // An offset inside a row brings up the whole row, here the one at 0x100000.
  s->GoTo("0x100008");
  EXPECT_EQ(StartOf(d.row(2, 1), "100000  "), "100000  ");
  Press(s, kbUp);
  EXPECT_EQ(s->TopPos, 0x100000 - 16);
  Press(s, kbCtrlPgDn);
  EXPECT_EQ(StartOf(d.dumpRows(s).back(), "4C4B30  "), "4C4B30  ");
}

// Rows beyond what the scroll bar counts: more rows a step, and still every end and
// every offset reachable.
TEST(HexLimits, AFileOfMoreRowsThanScrollStepsIsReachableToItsEnd) {
  HexDesk d;
  const std::string path = d.write("sparse.bin", "Anfang");
  // 40 GiB is 0xA00000000, so the last offset 0x9FFFFFFFF has nine digits. Truncate extends the
  // file with zeros after "Anfang" without writing them.
  constexpr std::int64_t kLength = std::int64_t{40} << 30;
  ASSERT_EQ(truncate(path.c_str(), kLength), 0);
  const ScopedLimits none(Limits::none);
  THexScroller* s = d.scrollerOf(d.open(path));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->OffsetDigits, 9);
  EXPECT_LE(s->RowCount, THexScroller::kMaxSteps);
  // Rows times 16 times scale must cover the whole file, or its end would lie beyond the last
  // scroll step.
  EXPECT_GE(std::int64_t{s->RowCount} * 16 * s->Scale, kLength);
  Press(s, kbCtrlPgDn);
  EXPECT_EQ(StartOf(d.dumpRows(s).back(), "9FFFFFFF0  00"), "9FFFFFFF0  00");
  // Looks through all rows shown, as the row sought need not be the top one; the file's last row,
  // for one, stands at the bottom.
  const auto shown = [&](const std::string& start) {
    const std::vector<std::string> rows = d.dumpRows(s);
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return StartOf(row, start) == start; });
  };
  for (const char* offset : {"123456789", "12345678A", "3", "9FFFFFFFF", "500000000"}) {
    s->GoTo(offset);
    // Dividing and multiplying by 16 rounds down to the row's start, so 12345678A is looked for as
    // 123456780.
    EXPECT_TRUE(shown(HexLong(std::stoull(offset, nullptr, 16) / 16 * 16, 9) + "  ")) << offset;
  }
  Press(s, kbCtrlPgUp);
  EXPECT_EQ(s->TopPos, 0);
  EXPECT_EQ(StartOf(d.row(2, 1), "000000000  41 6E"), "000000000  41 6E");
}

TEST(HexLimits, AFileWhoseSizeReadsAsZeroIsReadToItsEnd) {
  HexDesk d;
  d.answerDialogs();
  for (const Limits limits : {Limits::dos, Limits::none}) {
    const ScopedLimits scoped(limits);
    THexScroller* s = d.scrollerOf(d.open("/proc/self/status"));
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->FileLen, 100);
    // Column 63 is the window's frame plus the 62 columns before the characters of a row with five
    // offset digits.
    EXPECT_EQ(StartOf(d.row(2, 63), "Name:"), "Name:");
  }
  EXPECT_TRUE(d.messages.empty());
  // The scoped limits of the loop have ended here, so the refusal comes from the setting in force
  // outside it.
  EXPECT_EQ(d.open("/proc/self/pagemap"), nullptr) << "far above 1 MiB";
  EXPECT_EQ(d.messages, std::vector<std::string>{kTooLong});
  d.messages.clear();
  const ScopedLimits none(Limits::none);
  // Queued before opening, because without limits no maximum size would end the reading early.
  d.screen.key(kbEsc);
  EXPECT_EQ(d.open("/proc/self/pagemap"), nullptr) << "Esc stops the reading";
  EXPECT_TRUE(d.messages.empty());
  // Unlike a file that is too long, an empty one is turned away without a message.
  EXPECT_EQ(d.open(d.write("leer.bin", "")), nullptr) << "an empty file still opens nothing";
  EXPECT_TRUE(d.messages.empty());
}

}  // namespace
