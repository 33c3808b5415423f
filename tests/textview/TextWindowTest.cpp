/*
 * Drives text windows on a headless 80 x 25 desktop and checks what they paint, how far they
 * scroll and what they say when a file cannot be read. A test usually writes a scratch file, opens
 * it, scrolls or sends events, and reads the result from the screen's rows or from the scroller
 * and its Lines. RunBackgroundWork stands in for the event loop where a text is finished only
 * after its first frame. Tests that expect a message call answerDialogs first, so that the box is
 * closed and its text kept.
 */
#include "textview/TextWindow.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "FramesDisplay.h"
#include "MemorySource.h"
#include "ViewDesk.h"
#include "host/dos/DosStrings.h"
#include "host/dos/Limits.h"
#include "services/BusyNotice.h"
#include "services/ServicesState.h"
#include "textview/TextFind.h"
#include "textview/TextViewState.h"
#include "tv/BackgroundWork.h"
#include "tv/HeapBudget.h"
#include "tv/Keys.h"
#include "tv/Screen.h"
#include "tv/ScrollBar.h"

using namespace tv;
using textview::TTextScroller;
using textview::TTextWindow;
using viewer_testing::StartOf;
using viewer_testing::ViewDesk;

namespace {

// The interior of a window over the whole desktop of the 80 x 25 screen.
constexpr int kFirstTextRow = 2;
// The window's edges take columns 0 and 79, which leaves 78 columns of text by 21 rows; the scroll
// limits in the tests are worked out from these two numbers.
constexpr int kFirstTextColumn = 1;

struct TextDesk : ViewDesk {
  // Opened and painted, as the event loop paints before it takes an event.
  TTextWindow* open(const std::string& name) {
    TTextWindow* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(name));
    app->paint();
    return window;
  }
  static TTextScroller* scrollerOf(TTextWindow* window) {
    TTextScroller* found = nullptr;
    window->forEach([&](TView* v) {
      if (auto* s = dynamic_cast<TTextScroller*>(v)) found = s;
    });
    return found;
  }
  // Runs to the screen's right edge, so the 78 text cells are followed by one of the scroll bar.
  // The string is UTF-8: substr with a column count fits ASCII rows, the others need StartOf.
  std::string textRow(int y) { return row(kFirstTextRow + y, kFirstTextColumn); }
};

std::string NumberedLines(int count, int width) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = "Zeile " + std::to_string(i) + " ";
    line.resize(width, static_cast<char>('a' + i % 26));
    text += line + "\r\n";
  }
  return text;
}

TEST(TextWindow, CoversTheDesktopAndDrawsFromTheOffsets) {
  TextDesk d;
  TTextWindow* w = d.open(d.write("z.txt", NumberedLines(100, 120)));
  TTextScroller* s = d.scrollerOf(w);
  EXPECT_EQ(w->getBounds(), TProgram::deskTop->getExtent());
  EXPECT_TRUE(w->options & ofTileable);
  EXPECT_EQ(s->limit, (TPoint{120, 100}));
  // A bar's maximum is the last offset that still fills the view: 100 - 21 = 79 down and 120 - 78
  // = 42 across.
  EXPECT_EQ(s->vScrollBar->maxVal, 100 - 21);
  EXPECT_EQ(s->hScrollBar->maxVal, 120 - 78);
  EXPECT_EQ(d.textRow(0).substr(0, 10), "Zeile 0 aa");
  s->scrollTo(6, 10);
  EXPECT_EQ(d.textRow(0).substr(0, 8), "10 kkkkk");
  EXPECT_EQ(d.textRow(20).substr(0, 8), "30 eeeee");
  s->scrollTo(42, 79);
  EXPECT_EQ(d.textRow(20), std::string(78, 'v') + "▼");
}

TEST(TextWindow, LimitsFollowTheLongestLineAndTheLineCount) {
  TextDesk d;
  TTextScroller* empty = d.scrollerOf(d.open(d.write("leer.txt", "")));
  EXPECT_TRUE(empty->valid(cmValid));
  EXPECT_EQ(empty->limit, (TPoint{0, 0}));
  TTextScroller* wide = d.scrollerOf(d.open(d.write("breit.txt", std::string(300, 'x') + "\r\nkurz\r\n")));
  EXPECT_EQ(wide->limit, (TPoint{255, 2}));
  EXPECT_EQ(wide->hScrollBar->maxVal, 255 - 78);
  EXPECT_EQ(wide->Lines->Line(0), std::string(255, 'x'));
  // Offsets past the end are held at the maximum, here 255 - 78 = 177. The second line has only
  // four characters, so its row is blank there.
  wide->scrollTo(255, 0);
  EXPECT_EQ(wide->delta.x, 255 - 78);
  EXPECT_EQ(d.textRow(0), std::string(78, 'x') + "▲");
  EXPECT_EQ(d.textRow(1), std::string(78, ' ') + "▒");
}

TEST(TextWindow, BytesShowAsTheirGlyphs) {
  TextDesk d;
  // The length is passed because the text holds a NUL, at which a string made from the bare
  // literal would stop.
  d.open(d.write("g.txt", std::string("a\rb\t\x01\x0D\x0A\xB0\xE4\xFF\0z", 13)));  // DOS form: tabs as glyphs
  EXPECT_EQ(StartOf(d.textRow(0), "a "), "a ");
  // A lone CR ends a line just as CR LF does, which is why b opens a row of its own.
  EXPECT_EQ(StartOf(d.textRow(1), "b○☺"), "b○☺");
  EXPECT_EQ(StartOf(d.textRow(2), "░Σ\u00A0 z"), "░Σ\u00A0 z");
}

// UTF-8 text shows its characters, one cell each and two for wide ones, so the columns
// after them stay in place.
TEST(TextWindow, Utf8TextOneCellPerCharacter) {
  TextDesk d;
  std::string aa;
  for (int i = 0; i < 300; ++i) aa += "ä";
  // The literals are split because a hex escape takes in every hex digit after it: \x88 directly
  // followed by the b of "ber" would be read as one longer escape.
  const std::string text = "\xEF\xBB\xBF" "Grüße aus München: 5 €|\n"
                           "u\xCC\x88" "ber|\n"       // a decomposed ü
                           "\xE4\xB8\xAD|x\n"      // a CJK character, two columns wide
                           "\x01\xC2\x85\xEE\x80\x80\xCC\x81|\n"  // C0, C1, private use, lone combining mark
                           + aa + "\n";
  TTextScroller* s = d.scrollerOf(d.open(d.write("u.txt", text)));
  EXPECT_TRUE(s->Lines->Utf8Text());
  EXPECT_EQ(StartOf(d.textRow(0), "Grüße aus München: 5 €|"), "Grüße aus München: 5 €|") << "no byte-order mark";
  EXPECT_EQ(StartOf(d.textRow(1), "über| "), "über| ");
  EXPECT_EQ(StartOf(d.textRow(2), "中|x "), "中|x ");
  EXPECT_EQ(d.screen.display().charAt(kFirstTextColumn + 2, kFirstTextRow + 2), U'|') << "two cells for 中";
  // The combining mark joins the cell before it.
  EXPECT_EQ(StartOf(d.textRow(3), "☺\uFFFD\uFFFD\u0301| "), "☺\uFFFD\uFFFD\u0301| ");
  // A Linux-form line keeps every character.
  EXPECT_EQ(s->limit.x, 300);
  s->scrollTo(300, 0);
  std::string shown;
  for (int i = 0; i < 78; ++i) shown += "ä";
  EXPECT_EQ(d.textRow(4).substr(0, shown.size()), shown) << "exactly 300 ä: the last 78 fill the row";
  EXPECT_EQ(s->Lines->Line(4), aa);
}

TEST(TextWindow, OneInvalidByteMakesTheWholeFileCp437) {
  TextDesk d;
  // The first line is valid UTF-8 on its own; the \xFF in the second makes it CP437 as well, where
  // the bytes C3 BC show as ├╝.
  TTextScroller* s = d.scrollerOf(d.open(d.write("k.txt", "Gr\xC3\xBC\xC3\x9F" "e\n\xFF\n")));
  EXPECT_FALSE(s->Lines->Utf8Text());
  EXPECT_EQ(StartOf(d.textRow(0), "Gr├╝├ƒe "), "Gr├╝├ƒe ");
  EXPECT_EQ(StartOf(d.textRow(1), "\u00A0 "), "\u00A0 ");
}

// A given name opens as spelled, the upper-cased form titles the window; another letter
// case is the fallback.
TEST(TextWindow, OpensTheNameAsSpelled) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // each holds its own name as content
    const char* given;
    const char* shown;  // the content, or "" when nothing opens
  };
  const Case cases[] = {
      {"exact", {"notes.txt"}, "notes.txt", "notes.txt"},
      {"other case", {"NOTES.TXT"}, "notes.txt", "NOTES.TXT"},
      {"both, lower", {"notes.txt", "NOTES.TXT"}, "notes.txt", "notes.txt"},
      {"both, upper", {"notes.txt", "NOTES.TXT"}, "NOTES.TXT", "NOTES.TXT"},
      {"both, mixed", {"notes.txt", "NOTES.TXT"}, "Notes.txt", "NOTES.TXT"},
      {"neither", {}, "notes.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desk for each case brings an empty scratch directory, so no file of an earlier case
    // can turn up as the fallback.
    TextDesk d;
    d.answerDialogs();
    for (const char* file : c.files) d.write(file, file);
    const auto name = host::dos::UserFileName::Given(d.dir / c.given);
    auto window = std::make_unique<TTextWindow>(name);
    if (*c.shown == '\0') {
      EXPECT_FALSE(window->Loaded());
      EXPECT_EQ(d.messages, std::vector<std::string>{"Kann Datei " + host::dos::UpperStr(d.dir / c.given) + " nicht öffnen!"});
      continue;
    }
    EXPECT_EQ(window->title, host::dos::UpperStr(d.dir / c.given));
    TProgram::deskTop->insert(std::move(window));
    EXPECT_EQ(StartOf(d.textRow(0), c.shown), c.shown);
  }
}

TEST(TextWindow, TheWheelScrollsTheWindowUnderThePointerAndLeavesTheFrontInFront) {
  TextDesk d;
  TTextWindow* back = d.open(d.write("a.txt", NumberedLines(100, 20)));
  TTextWindow* front = d.open(d.write("b.txt", NumberedLines(100, 20)));
  TProgram::deskTop->tile(TProgram::deskTop->getExtent());
  // The event goes to the application and not to the window, so finding the window under the
  // pointer is part of the test; evNothing shows that the event was taken.
  const auto wheel = [&](TTextWindow* window, int notch) {
    TEvent event;
    event.what = evMouseWheel;
    event.mouse.where = window->makeGlobal({5, 5});
    event.mouse.wheel = notch;
    TProgram::application->handleEvent(event);
    EXPECT_EQ(event.what, evNothing);
  };
  wheel(back, 1);
  wheel(back, 1);
  EXPECT_EQ(d.scrollerOf(back)->delta.y, 6);
  EXPECT_EQ(d.scrollerOf(front)->delta.y, 0);
  EXPECT_EQ(TProgram::deskTop->current, front) << "the front window stays in front";
  wheel(back, -1);
  EXPECT_EQ(d.scrollerOf(back)->delta.y, 3);
  for (int i = 0; i < 3; ++i) wheel(front, -1);
  EXPECT_EQ(d.scrollerOf(front)->delta.y, 0) << "not past the top";
}

TEST(TextWindow, WriNamesConvertTheUmlauts) {
  TextDesk d;
  // These bytes are the umlauts and ß in Latin-1. Read as CP437 the first three are Σ÷ⁿ, which is
  // what the lower-case name shows; the name in capitals gets them converted.
  d.write("brief.wri", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
  // The name as passed decides: the resolution finds the file under either spelling.
  d.open(d.dir / "brief.wri");
  EXPECT_EQ(StartOf(d.textRow(0), "Σ÷ⁿ"), "Σ÷ⁿ");
  d.open(d.dir / "BRIEF.WRI");
  EXPECT_EQ(StartOf(d.textRow(0), "äöüÄÖÜß"), "äöüÄÖÜß");
}

TEST(TextWindow, NumbersAreConsecutiveAndAFailedOpenUsesOneUp) {
  TextDesk d;
  d.answerDialogs();
  const std::string name = d.write("a.txt", "x");
  const std::uint16_t first = textview::State().TextWindowNo;
  // This window is gone at the end of the statement, yet its number is not given out again: the
  // next one gets first + 1, and the failed one uses up first + 2.
  EXPECT_EQ(TTextWindow(name).number, first);
  TTextWindow second(name);
  EXPECT_TRUE(second.Loaded());
  EXPECT_EQ(second.number, first + 1);
  TTextWindow missing(d.dir / "fehlt.txt");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_FALSE(missing.valid(cmValid));
  EXPECT_EQ(TTextWindow(name).number, first + 3);
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "Kann Datei " + (d.dir / "fehlt.txt") + " nicht öffnen!");
  EXPECT_EQ(TProgram::application->validView(std::make_unique<TTextWindow>(d.dir / "fehlt.txt")), nullptr);
}

TEST(TextWindow, DevicesDirectoriesAndFifosAreRefusedWithoutWaiting) {
  TextDesk d;
  d.dir.MakeDir("ordner");
  // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a window
  // that tried to read them could hang the test instead of failing it.
  ASSERT_EQ(mkfifo((d.dir / "fifo").c_str(), 0600), 0);
  d.answerDialogs();
  for (const std::string& name : {d.dir / "ordner", d.dir / "fifo", std::string("/dev/zero")}) {
    d.messages.clear();
    TTextWindow w(name);
    EXPECT_FALSE(w.Loaded()) << name;
    ASSERT_EQ(d.messages.size(), 1u) << name;
    EXPECT_EQ(d.messages[0], "Kann Datei " + name + " nicht öffnen!");
  }
}

TEST(TextWindow, EveryLineOfAShortTextIsThere) {
  TextDesk d;
  d.answerDialogs();
  TTextScroller* s = d.scrollerOf(d.open(d.write("lang.txt", NumberedLines(16381, 20))));
  RunBackgroundWork();  // the loop's slice after the first frame
  EXPECT_EQ(s->Lines->Count(), 16381u);
  EXPECT_EQ(s->limit.y, 16381);
  EXPECT_TRUE(d.messages.empty());
  EXPECT_FALSE(services::State().BusyShown);
}

// A short text of plain ASCII lines is shown from its first block before it is judged
// whole: that frame keeps back the horizontal scroll bar, whose thumb a wider line further
// on brings; the loop's next slice judges the rest, and every other cell is as in the
// frame that follows.
TEST(TextWindow, AShortTextShowsBeforeItIsJudgedWithoutACellThatChangesAfter) {
  TextDesk d;
  testing_support::FramesDisplay frames;
  TScreen::attach(&frames, &d.screen.input());
  d.app->paint();
  // The wide line comes after 66,000 bytes, beyond the first block, so the early frame cannot know
  // yet that limit.x will be 200.
  const std::string text = NumberedLines(3000, 20) + std::string(200, 'w') + "\n" + NumberedLines(10, 20);
  TTextWindow* w = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("breit.txt", text)));
  const std::size_t before = frames.frames.size();
  d.app->paint();
  EXPECT_TRUE(d.scrollerOf(w)->Lines->OpeningPending());
  RunBackgroundWork();
  d.app->paint();
  ASSERT_EQ(frames.frames.size(), before + 2);
  const std::vector<Cell>& previous = frames.frames[before - 1];
  const std::vector<Cell>& early = frames.frames[before];
  const std::vector<Cell>& last = frames.frames[before + 1];
  std::size_t held = 0;
  for (std::size_t i = 0; i < last.size(); ++i) {
    // Each early cell is either final already or untouched since the frame before the window; a
    // third value would be a visible flicker. With no held cell at all, the test would not have
    // met the case it is about.
    EXPECT_TRUE(early[i] == last[i] || early[i] == previous[i]) << "cell " << i;
    held += early[i] != last[i];
  }
  EXPECT_GT(held, 0u);
  EXPECT_EQ(d.scrollerOf(w)->Lines->Count(), 3011u);
  EXPECT_EQ(d.scrollerOf(w)->limit.x, 200);
}

// A long text shows its first screen at once, its end at Ctrl-PgDn before its lines are
// counted, and the lines it counts on the loop.
TEST(TextWindow, ALongTextIsCountedOnTheLoopAndItsEndShownAtOnce) {
  TextDesk d;
  TTextWindow* w = d.open(d.write("gross.txt", NumberedLines(100000, 30)));
  TTextScroller* s = d.scrollerOf(w);
  EXPECT_EQ(d.textRow(0).substr(0, 8), "Zeile 0 ");
  EXPECT_FALSE(s->Lines->Counted());
  EXPECT_LT(s->limit.y, 100000);
  TEvent key;
  key.what = evKeyDown;
  key.keyDown.keyCode = kbCtrlPgDn;
  w->handleEvent(key);
  EXPECT_EQ(d.textRow(20).substr(0, 12), "Zeile 99999 ");
  EXPECT_EQ(d.textRow(0).substr(0, 12), "Zeile 99979 ");
  while (RunBackgroundWork()) {
  }
  EXPECT_TRUE(s->Lines->Counted());
  EXPECT_EQ(s->limit.y, 100000);
  // Counting goes on after the jump and must not move the view: the top ends at 99979, the line
  // already on the first row.
  EXPECT_EQ(s->delta.y, 100000 - 21) << "the same lines, with their real numbers";
  EXPECT_EQ(d.textRow(20).substr(0, 12), "Zeile 99999 ");
}

TEST(TextWindow, LinesAppendedAppearAtTheEnd) {
  TextDesk d;
  const std::string name = d.write("log.txt", NumberedLines(30, 20));
  TTextWindow* w = d.open(name);
  TTextScroller* s = d.scrollerOf(w);
  const auto press = [w](ushort keyCode) {
    TEvent key;
    key.what = evKeyDown;
    key.keyDown.keyCode = keyCode;
    w->handleEvent(key);
  };
  // The file is rewritten with the same first 30 lines, so to the reader it has only grown. No
  // background slice runs in between: the key press itself has to bring the new line in.
  d.dir.WriteFile("log.txt", NumberedLines(31, 20));
  press(kbCtrlPgDn);
  EXPECT_EQ(s->limit.y, 31);
  EXPECT_EQ(d.textRow(20).substr(0, 9), "Zeile 30 ");
  d.dir.WriteFile("log.txt", NumberedLines(32, 20));
  // The view stands at its end, 31 - 21 = 10, so Down can move only if the file is looked at again
  // and the maximum becomes 11.
  press(kbDown);
  EXPECT_EQ(d.textRow(20).substr(0, 9), "Zeile 31 ") << "down past the last line";
  d.dir.WriteFile("log.txt", "kurz\n");
  press(kbCtrlPgDn);
  EXPECT_EQ(s->limit.y, 1) << "a file that shrank shows what is there";
  EXPECT_EQ(d.textRow(0).substr(0, 5), "kurz ");
}

TEST(TextWindow, WithoutTheLimitsLongLinesStayWhole) {
  TextDesk d;
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  TTextScroller* s = d.scrollerOf(d.open(d.write("breit.txt", std::string(2999, 'x') + "E\nkurz\n")));
  EXPECT_EQ(s->limit.x, 3000);
  s->scrollTo(3000, 0);
  EXPECT_EQ(d.textRow(0).substr(0, 78), std::string(77, 'x') + "E");
}

// In a long text a Linux-form line far longer than a screen is searched, and shown
// where the match stands, under the DOS limits too.
TEST(TextWindow, F7FindsTextFarAlongALongLine) {
  TextDesk d;
  d.answerDialogs();
  const std::string text = "kopf\n" + std::string(300000, 'x') + " SCHLUSS\n" + NumberedLines(40000, 30);
  TTextScroller* s = d.scrollerOf(d.open(d.write("lang.txt", text)));
  ASSERT_FALSE(s->Lines->Whole());
  textview::FindInText(*s, {"schluss", false, false, false});
  ASSERT_TRUE(s->Match);
  EXPECT_EQ(*s->Match, (textview::TTextMatch{1, 300001, 7}));
  EXPECT_EQ(d.textRow(1).substr(0, 78).find("SCHLUSS"), 78u - 7u);
  EXPECT_TRUE(d.messages.empty());
}

TEST(TextWindow, ReadErrorKeepsTheWindowAndSaysSo) {
  TextDesk d;
  // /proc/self/mem opens as a regular file, but reading at offset 0 fails with EIO: the
  // system-error prompt comes first (Esc lets the read fail), then the message.
  d.answerDialogs();
  TTextWindow w(std::string("/proc/self/mem"));
  EXPECT_TRUE(w.Loaded());
  EXPECT_TRUE(w.valid(cmValid));
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "Lesefehler in Datei /proc/self/mem; nur die bis dahin gelesenen Zeilen werden gezeigt.");
  EXPECT_FALSE(services::State().BusyShown);
}

// A text shown from its first block and judged whole later says so as well when a read
// after that block fails.
TEST(TextWindow, AReadErrorAfterTheFirstBlockIsToldOnce) {
  class TFailingSource : public viewer_testing::MemorySource {
   public:
    TFailingSource(std::string* bytes, std::size_t goodBytes) : MemorySource(bytes, 1 << 20), good_(goodBytes) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
      // A read that reaches past the good bytes fails as a whole, and the flag stays set, so later
      // reads get nothing either, even at offset 0.
      if (offset + into.size() > good_) failed_ = true;
      return failed_ ? 0 : MemorySource::ReadAt(offset, into);
    }
    bool ReadFailed() const override { return failed_; }

   private:
    std::size_t good_;
    bool failed_ = false;
  };
  TextDesk d;
  d.answerDialogs();
  std::string text = NumberedLines(4000, 20);
  TProgram::deskTop->insert(std::make_unique<TTextWindow>("defekt.txt", std::make_unique<TFailingSource>(&text, 40000)));
  d.app->paint();
  RunBackgroundWork();
  RunBackgroundWork();
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "Lesefehler in Datei defekt.txt; nur die bis dahin gelesenen Zeilen werden gezeigt.");
}

TEST(TextWindow, LowMemoryEndsLoadingSilently) {
  TextDesk d;
  const std::string name = d.write("gross.txt", NumberedLines(10000, 80));
  const std::size_t savedBudget = HeapBudget();
  // The file takes 820,000 bytes, so 256 KB above what is in use now cannot hold all its lines.
  SetHeapBudget(HeapInUse() + 256 * 1024);
  auto window = std::make_unique<TTextWindow>(name);
  // Has to be asked while the small budget is in force; the old one is put back before the checks.
  const bool low = LowMemory();
  SetHeapBudget(savedBudget);
  TTextScroller* s = d.scrollerOf(window.get());
  EXPECT_TRUE(low);
  EXPECT_GT(s->Lines->Count(), 0u);
  EXPECT_LT(s->Lines->Count(), 10000u);
  EXPECT_EQ(s->Lines->Line(s->Lines->Count() - 1).substr(0, 6), "Zeile ");
  EXPECT_FALSE(services::State().BusyShown);
}

TEST(TextWindow, TheLinesThatFitDecideWhereLoadingStops) {
  TextDesk d;
  const std::string name = d.write("gross.txt", NumberedLines(3000, 80));
  const std::size_t savedBudget = HeapBudget();
  SetHeapBudget(HeapInUse() + 60 * 1024);  // less than a read buffer of 64 KB
  auto window = std::make_unique<TTextWindow>(name);
  SetHeapBudget(savedBudget);
  // A loader that insisted on a full read buffer would stop with nothing. 60 KB hold at most 749
  // lines of 82 bytes; the low bound leaves room for bookkeeping.
  EXPECT_GT(d.scrollerOf(window.get())->Lines->Count(), 100u);
}

TEST(TextWindow, ResizingGrowsTheInteriorAndRedrawsFromTheOffsets) {
  TextDesk d;
  TTextWindow* w = d.open(d.write("z.txt", NumberedLines(100, 120)));
  TTextScroller* s = d.scrollerOf(w);
  s->scrollTo(0, 50);
  w->changeBounds(TRect(0, 0, 40, 12));
  EXPECT_EQ(s->size, (TPoint{38, 10}));
  EXPECT_EQ(s->vScrollBar->pgStep, 9);
  EXPECT_EQ(d.textRow(0).substr(0, 9), "Zeile 50 ");
  EXPECT_EQ(d.textRow(9).substr(0, 9), "Zeile 59 ");
}

}  // namespace
