// Text windows over files in Linux form: tabs, overstrike, the scroll range and the
// search highlight in the columns as shown; DOS files as the DOS program showed them.
#include <gtest/gtest.h>

#include "MemorySource.h"
#include "ViewDesk.h"
#include "textview/TextFind.h"
#include "textview/TextLines.h"
#include "textview/TextWindow.h"

using namespace tv;
using namespace textview;
using viewer_testing::StartOf;

namespace {

// The interior of a window over the whole desktop of the 80 x 25 screen.
constexpr int kLeft = 1, kTop = 2;

struct LinuxDesk : viewer_testing::ViewDesk {
  TTextScroller* open(const std::string& name, const std::string& text) {
    TTextWindow* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(write(name, text)));
    return window->Scroller;
  }
  std::string textRow(int y) { return row(kTop + y, kLeft); }
  const host::Cell& cell(int x, int y) {
    screen.row(0);
    return screen.display().frame()[static_cast<std::size_t>(kTop + y) * 80 + kLeft + x];
  }
};

TEST(LinuxText, TabsAndOverstrikeAsLinuxToolsShowThem) {
  LinuxDesk d;
  const std::string wide = std::string(11, '\t') + "x";  // 89 columns as shown
  TTextScroller* s = d.open("man.txt", "a\tb\tc\n12345678\tx\nN\bNA\bAM\bME\bE _\bu_\bn_\bt_\be_\br\n" + wide + "\n");
  EXPECT_TRUE(s->Lines->Form().linuxForm);
  EXPECT_EQ(StartOf(d.textRow(0), "a       b       c "), "a       b       c ");
  EXPECT_EQ(StartOf(d.textRow(1), "12345678        x"), "12345678        x");
  EXPECT_EQ(StartOf(d.textRow(2), "NAME unter "), "NAME unter ");
  for (int x = 0; x < 4; ++x) EXPECT_EQ(d.cell(x, 2).attr, 0x1F) << "bold " << x;
  for (int x = 5; x < 10; ++x) EXPECT_EQ(d.cell(x, 2).style, host::kUnderline) << "underlined " << x;
  EXPECT_EQ(d.cell(4, 2).style, 0);
  EXPECT_EQ(d.cell(4, 2).attr, 0x1E);
  EXPECT_EQ(s->limit.x, 89) << "the widest line as shown";

  d.answerDialogs();
  FindInText(*s, {"c", true, false, false});
  ASSERT_TRUE(s->Match);
  EXPECT_EQ(s->Match->column, 4u) << "the stored character";
  EXPECT_EQ(d.cell(16, 0).attr, s->getColor(2)) << "highlighted where it is shown";
  EXPECT_EQ(d.cell(4, 0).attr, 0x1E);
}

TEST(LinuxText, DosFilesKeepTheirGlyphs) {
  LinuxDesk d;
  for (const char* text : {"a\tb\b\r\nx\n", "a\tb\b\rx", "a\tb\b"}) {
    TTextScroller* s = d.open("dos.txt", text);
    EXPECT_FALSE(s->Lines->Form().linuxForm);
    EXPECT_EQ(StartOf(d.textRow(0), "a○b◘ "), "a○b◘ ") << testing::PrintToString(std::string(text));
    EXPECT_EQ(s->limit.x, 4);
  }
}

// Read whole or counted through the index of a long text, the widest line as shown.
TEST(LinuxText, WidestLineAsShownEitherWay) {
  std::string text = "a\tb\n" + std::string(11, '\t') + "x\nshort\n";
  for (const std::uint64_t whole : {TTextLines::kWholeText, std::uint64_t{0}}) {
    TTextLines lines(std::make_unique<viewer_testing::MemorySource>(&text, 7), {}, whole);
    lines.Open();
    while (lines.CountSlice()) {
    }
    EXPECT_TRUE(lines.Form().linuxForm);
    EXPECT_EQ(lines.Widest(), 89u) << (whole ? "whole" : "index");
  }
}

// A pipe whose first line has not ended when the window opens: its form comes with the
// first line end.
TEST(LinuxText, AStreamTakesItsFormFromItsFirstLineEnd) {
  struct Stream : viewer_testing::MemorySource {
    using MemorySource::MemorySource;
    bool Complete() const override { return false; }
  };
  for (const auto& [rest, linuxForm] : {std::pair{std::string("\nx\n"), true}, std::pair{std::string("\r\nx\n"), false}}) {
    std::string text = "N\bN";
    TTextLines lines(std::make_unique<Stream>(&text, 1 << 20), {}, 0);
    lines.Open();
    lines.CountSlice();
    EXPECT_FALSE(lines.Form().linuxForm);
    text += rest;
    lines.Reread();
    lines.CountSlice();
    EXPECT_EQ(lines.Form().linuxForm, linuxForm) << testing::PrintToString(rest);
  }
}

}  // namespace
