// Text windows with long lines wrapped onto rows and with line numbers: what the rows
// show, how keys, the scroll bar, go-to and search move over them, and the gutter.
#include <gtest/gtest.h>

#include "ViewDesk.h"
#include "host/dos/Limits.h"
#include "textview/TextFind.h"
#include "textview/TextWindow.h"
#include "tv/BackgroundWork.h"
#include "tv/Colors.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

using namespace tv;
using namespace textview;
using viewer_testing::StartOf;
using textview::kBarParts;

namespace {

// The interior of a window over the whole desktop of the 80 x 25 screen: 78 x 21.
constexpr int kLeft = 1, kTop = 2, kWidth = 78, kHeight = 21;

struct WrapDesk : viewer_testing::ViewDesk {
  TTextScroller* open(const std::string& text) {
    window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(write("t.txt", text)));
    while (RunBackgroundWork()) {
    }
    app->paint();
    return window->Scroller;
  }
  TTextScroller* openWrapped(const std::string& text) {
    TTextScroller* s = open(text);
    s->SetWrapping(true);
    return s;
  }
  void press(ushort keyCode) {
    TEvent key;
    key.what = evKeyDown;
    key.keyDown.keyCode = keyCode;
    window->handleEvent(key);
  }
  std::string textRow(int y) { return row(kTop + y, kLeft); }
  std::uint8_t attrAt(int x, int y) { return screen.attr(kLeft + x, kTop + y); }

  TTextWindow* window = nullptr;
};

// Lines of `width` characters, each of one letter after its number.
std::string Lines(int count, int width) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = "L" + std::to_string(i) + " ";
    line.resize(static_cast<std::size_t>(width), static_cast<char>('a' + i % 26));
    text += line + "\n";
  }
  return text;
}

TEST(WrappedView, LongLinesTakeTheRowsTheyNeedAndKeysMoveByRows) {
  WrapDesk d;
  const std::string row0(kWidth, 'A'), row1(kWidth, 'B'), row2(44, 'C');
  TTextScroller* s = d.open("kurz\n" + row0 + row1 + row2 + "\nende\n" + Lines(30, 10));
  s->scrollTo(3, 0);
  s->SetWrapping(true);
  EXPECT_EQ(s->delta.x, 0);
  EXPECT_EQ(s->hScrollBar->maxVal, 0) << "the horizontal bar rests";
  EXPECT_EQ(StartOf(d.textRow(0), "kurz "), "kurz ");
  EXPECT_EQ(d.textRow(1).substr(0, kWidth), row0);
  EXPECT_EQ(d.textRow(2).substr(0, kWidth), row1);
  EXPECT_EQ(d.textRow(3).substr(0, kWidth), row2 + std::string(kWidth - 44, ' '));
  EXPECT_EQ(StartOf(d.textRow(4), "ende "), "ende ");

  d.press(kbDown);
  d.press(kbDown);
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), row1) << "the second row of line 2 at the top";
  EXPECT_EQ(s->delta.y, 1);
  EXPECT_EQ(s->vScrollBar->value, kBarParts + kBarParts / 3) << "a third down line 2";
  d.press(kbDown);
  EXPECT_EQ(StartOf(d.textRow(1), "ende "), "ende ");
  d.press(kbUp);
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), row1);

  // Toggling keeps the line at the top of the view, from its first row.
  s->SetWrapping(false);
  EXPECT_EQ(s->delta.y, 1);
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), row0);
  s->SetWrapping(true);
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), row0);
  d.press(kbCtrlPgUp);
  EXPECT_EQ(StartOf(d.textRow(0), "kurz "), "kurz ");
}

// 30 lines of two rows each: 60 rows, of which the last 21 start at line 19's second row.
TEST(WrappedView, TheEndAndTheScrollBarAreThoseOfTheRows) {
  WrapDesk d;
  TTextScroller* s = d.openWrapped(Lines(30, 100));
  const int lastTop = 19 * kBarParts + kBarParts / 2;  // line 19's second row
  EXPECT_EQ(s->vScrollBar->maxVal, lastTop) << "the top of the last screen";
  d.press(kbCtrlPgDn);
  EXPECT_EQ(s->delta.y, 19);
  EXPECT_EQ(s->vScrollBar->value, lastTop);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 't')) << "line 19's second row";
  EXPECT_EQ(d.textRow(kHeight - 1).substr(0, 22), std::string(22, 'd')) << "line 29's last row";
  d.press(kbDown);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 't')) << "no row past the end";
  d.press(kbPgUp);  // 20 rows up: ten lines
  EXPECT_EQ(s->delta.y, 9);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 'j'));

  // The bar moved by the mouse: its thumb to a line from the first row, or to the
  // bottom, the last screen; an arrow by a row, a page area by a page of rows.
  s->vScrollBar->setValue(5 * kBarParts);
  EXPECT_EQ(StartOf(d.textRow(0), "L5 fff"), "L5 fff");
  s->vScrollBar->setValue(s->vScrollBar->value + s->vScrollBar->arStep);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 'f')) << "line 5's second row";
  s->vScrollBar->setValue(s->vScrollBar->value - s->vScrollBar->pgStep);
  EXPECT_EQ(s->delta.y, 0);
  s->vScrollBar->setValue(s->vScrollBar->maxVal);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 't'));
  d.press(kbPgDn);
  EXPECT_EQ(d.textRow(0).substr(0, 22), std::string(22, 't'));
}

TEST(WrappedView, HomeAndEndTakeTheTopLinesFirstAndLastRows) {
  WrapDesk d;
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  std::string line(100 * kWidth, 'x');
  line.replace(line.size() - 4, 4, "ENDE");
  TTextScroller* s = d.openWrapped("kurz\n" + line + "\n" + Lines(40, 10));
  d.press(kbDown);
  d.press(kbEnd);
  EXPECT_EQ(s->delta.y, 1);
  EXPECT_EQ(d.textRow(kHeight - 1).substr(kWidth - 4, 4), "ENDE") << "the line's last row at the bottom";
  d.press(kbHome);
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), std::string(kWidth, 'x'));
  d.press(kbUp);
  EXPECT_EQ(StartOf(d.textRow(0), "kurz "), "kurz ");
}

// Narrower, the top shows from the row that holds the column the top row started with.
TEST(WrappedView, ResizingKeepsTheTopInItsLine) {
  WrapDesk d;
  TTextScroller* s = d.openWrapped(Lines(30, 100));
  s->ShowLine(5);
  d.press(kbDown);  // line 5 from column 78
  d.window->changeBounds(TRect(0, 0, 42, 23));
  d.app->paint();
  EXPECT_EQ(s->size.x, 40);
  EXPECT_EQ(s->delta.y, 5);
  EXPECT_EQ(d.textRow(0).substr(0, 40), std::string(40, 'f')) << "the row of columns 40 to 79";
  EXPECT_EQ(StartOf(d.textRow(2), "L6 "), "L6 ");
  d.window->changeBounds(TRect(0, 0, 80, 23));
  d.app->paint();
  EXPECT_EQ(StartOf(d.textRow(0), "L5 fff"), "L5 fff") << "wide again: column 40 is on line 5's first row";
}

TEST(WrappedView, GoToAndSearchShowTheirLineFromItsFirstRow) {
  WrapDesk d;
  std::string text = Lines(40, 100);
  text.replace(text.find("L20 ") + 90, 5, "NADEL");  // on the second row of line 21
  TTextScroller* s = d.openWrapped(text);
  d.press(kbDown);
  d.answerDialogs();
  s->GoTo("2");
  EXPECT_EQ(StartOf(d.textRow(0), "L1 bbb"), "L1 bbb") << "from its first row, from a row of the line before";
  s->GoTo("11");
  EXPECT_EQ(s->delta.y, 10);
  EXPECT_EQ(StartOf(d.textRow(0), "L10 kkk"), "L10 kkk");

  FindInText(*s, {"NADEL", true, false, false});
  ASSERT_TRUE(s->Match);
  EXPECT_EQ(StartOf(d.textRow(0), "L20 uuu"), "L20 uuu");
  EXPECT_EQ(d.textRow(1).substr(12, 5), "NADEL");
  EXPECT_EQ(d.attrAt(12, 1), s->getColor(2)) << "marked on its row";
  EXPECT_EQ(d.attrAt(12, 0), s->getColor(1));
  EXPECT_TRUE(d.messages.empty());
}

// The view holds lines 0 to 10 (two rows each): a backward search starts at its last row,
// not ten lines further down.
TEST(WrappedView, ABackwardSearchStartsAtTheLastRowInView) {
  WrapDesk d;
  std::string text = Lines(40, 100);
  text.replace(text.find("L3 "), 3, "NAD");
  text.replace(text.find("L15 "), 3, "NAD");
  TTextScroller* s = d.openWrapped(text);
  EXPECT_EQ(s->LastLineInView(), 10u);
  d.answerDialogs();
  FindInText(*s, {"NAD", true, true, false});
  ASSERT_TRUE(s->Match);
  EXPECT_EQ(s->Match->line, 3u);
  EXPECT_EQ(s->delta.y, 0) << "in view: no move";
}

TEST(WrappedView, AMatchFarDownALongLineIsShown) {
  WrapDesk d;
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  std::string line(3000, 'x');
  line.replace(2900, 5, "NADEL");  // row 37 of 39
  TTextScroller* s = d.openWrapped("kurz\n" + line + "\n" + Lines(30, 10));
  d.answerDialogs();
  FindInText(*s, {"NADEL", true, false, false});
  ASSERT_TRUE(s->Match);
  EXPECT_EQ(s->delta.y, 1);
  EXPECT_EQ(d.textRow(0).substr(2900 - 37 * kWidth, 5), "NADEL") << "its row at the top";
  d.press(kbCtrlPgUp);
  d.press(kbCtrlPgDn);
  FindInText(*s, {"NADEL", true, true, false});
  EXPECT_EQ(s->delta.y, 1);
  EXPECT_EQ(d.textRow(0).substr(2900 - 37 * kWidth, 5), "NADEL") << "backward too";
}

TEST(WrappedView, ALineLongerThanWhatIsKeptOfItWrapsToItsEnd) {
  WrapDesk d;
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  // Over 1 MiB, so that the text is not held whole: 1,100,001 cells, 14,102 rows of 78
  // and one of 45; each row begins with R and its number.
  constexpr std::size_t kRows = 14103;
  std::string line(1100000, 'x');
  for (std::size_t i = 0; i < line.size(); i += kWidth) {
    const std::string number = std::to_string(100000 + i / kWidth);
    line.replace(i, 7, "R" + number.substr(1) + "|");
  }
  TTextScroller* s = d.open(line + "E");
  ASSERT_FALSE(s->Lines->Whole());
  s->SetWrapping(true);
  EXPECT_EQ(d.textRow(1).substr(0, 7), "R00001|");
  EXPECT_DOUBLE_EQ(s->Position().lastLineShown, static_cast<double>(kHeight) / kRows) << "for the status line";
  d.press(kbCtrlPgDn);
  EXPECT_DOUBLE_EQ(s->Position().lastLineShown, 1);
  EXPECT_EQ(s->delta.y, 0);
  EXPECT_EQ(d.textRow(kHeight - 1), "R14102|" + std::string(37, 'x') + "E" + std::string(kWidth - 45, ' ') + "▼");
  EXPECT_EQ(StartOf(d.textRow(kHeight - 2), "R14101|xx"), "R14101|xx");
  d.press(kbUp);
  EXPECT_EQ(StartOf(d.textRow(kHeight - 1), "R14101|xx"), "R14101|xx");
  // The thumb moves down the line's rows, and dragged half way shows the middle rows.
  EXPECT_GT(s->vScrollBar->value, s->vScrollBar->maxVal * 9 / 10);
  s->vScrollBar->setValue(s->vScrollBar->maxVal / 2);
  const std::string top = d.textRow(0);
  ASSERT_EQ(top[0], 'R');
  EXPECT_NEAR(std::stod(top.substr(1)), (kRows - kHeight) / 2.0, kRows / kBarParts + 1.0);
}

TEST(LineNumbers, AGutterAsWideAsTheLargestNumberInView) {
  WrapDesk d;
  TTextScroller* s = d.open(Lines(120, 100));
  s->SetNumbering(true);
  EXPECT_EQ(StartOf(d.textRow(0), " 1 L0 aaa"), " 1 L0 aaa");
  EXPECT_EQ(StartOf(d.textRow(20), "21 L20 uuu"), "21 L20 uuu");
  const TColorScheme& scheme = s->colors();
  EXPECT_EQ(d.attrAt(0, 0), scheme.frameActive) << "the frame's attribute";
  EXPECT_EQ(d.attrAt(2, 0), scheme.frameActive);
  EXPECT_EQ(d.attrAt(3, 0), s->getColor(1));
  EXPECT_EQ(s->hScrollBar->maxVal, 100 + 3 - kWidth);
  d.window->setState(sfActive, false);
  EXPECT_EQ(d.attrAt(0, 0), scheme.framePassive) << "as the frame of a window behind others";
  d.window->setState(sfActive, true);

  s->scrollTo(4, 90);
  EXPECT_EQ(StartOf(d.textRow(0), " 91 mmm"), " 91 mmm") << "wider for 111, the text scrolled beside it";
  EXPECT_EQ(StartOf(d.textRow(20), "111  ggg"), "111  ggg");
  EXPECT_EQ(s->hScrollBar->maxVal, 100 + 4 - kWidth);

  s->scrollTo(0, 0);
  s->SetWrapping(true);
  EXPECT_EQ(StartOf(d.textRow(0), " 1 L0 aaa"), " 1 L0 aaa");
  EXPECT_EQ(d.textRow(1).substr(0, 6), "   aaa") << "a line's second row carries no number";
  EXPECT_EQ(d.textRow(0).substr(0, kWidth), " 1 L0 " + std::string(kWidth - 6, 'a'));
  EXPECT_EQ(StartOf(d.textRow(20), "11 L10 kkk"), "11 L10 kkk") << "11 lines in view: two digits";
  s->SetNumbering(false);
  EXPECT_EQ(StartOf(d.textRow(0), "L0 aaa"), "L0 aaa");
}

}  // namespace
