// Text and hex windows in the application: less's keys beside the DOS program's, the
// "Ansicht" and "Suchen" commands each window turns on, and the status line's position.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessApp.h"
#include "RunQueued.h"
#include "TempDir.h"
#include "app/ListerApp.h"
#include "hexview/HexWindow.h"
#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "services/ViewCommands.h"
#include "textview/MemoryTextSource.h"
#include "textview/TextViewState.h"
#include "textview/TextWindow.h"
#include "tv/Keys.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace app {
namespace {

// Lines "Zeile 1" ... "Zeile n"; every tenth line also holds "X".
std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Zeile " + std::to_string(i) + (i % 10 == 0 ? " X" : "") + "\n";
  return text;
}

struct Desk {
  HeadlessScreen screen;
  TListerApp app;
  testing_support::TempDir dir;

  // The search and text view states are global and would carry the last search into the next test.
  // This body runs before the members are destroyed, so the application still exists while they
  // are reset.
  ~Desk() {
    search::State().Reset();
    textview::State().Reset();
  }
  // The desktop takes over the window; the pointer returned is borrowed and must not be followed
  // once the window is closed.
  textview::TTextWindow* openText(const std::string& text) {
    auto window = std::make_unique<textview::TTextWindow>("TEXT", std::make_unique<textview::TMemoryTextSource>(text));
    return TProgram::deskTop->insert(std::move(window));
  }
  hexview::THexWindow* openHex(const std::string& bytes) {
    dir.WriteFile("dump.bin", bytes);
    // The rectangle of 80 by 23 leaves two of the screen's 25 rows for the menu bar and the status
    // line.
    auto window = hexview::THexWindow::Create(TRect(0, 0, 80, 23), host::dos::UserFileName::Given(dir / "dump.bin"), 1);
    return TProgram::deskTop->insert(std::move(window));
  }
  // Runs the loop until the keys queued are taken.
  void run() { app_testing::RunQueued(screen, app); }
  // An ASCII character is sent as key code and as character; any other has key code 0 and is known
  // by its character alone.
  void typed(char32_t ch) { screen.key(static_cast<ushort>(ch < 0x80 ? ch : 0), ch); }
};

// The view's top row after `keys` from the top row `from`.
template <typename Scroller>
int TopAfter(Desk& d, Scroller& scroller, int from, const std::u32string& keys, ushort dosKey = 0) {
  // Each measurement starts from the same row, so two keys can be compared by where they end. A
  // `dosKey` other than 0 is pressed instead of `keys`.
  scroller.scrollTo(0, from);
  if (dosKey)
    d.screen.key(dosKey);
  else
    for (char32_t ch : keys) d.typed(ch);
  d.run();
  return scroller.delta.y;
}

struct KeyCase {
  char32_t less;
  ushort dos;  // the DOS program's key that does the same
};

constexpr KeyCase kPagingKeys[] = {
    {U' ', kbPgDn}, {U'f', kbPgDn}, {U'b', kbPgUp},           {U'j', kbDown},          {U'k', kbUp},
    {U'g', kbCtrlPgUp}, {U'<', kbCtrlPgUp}, {U'G', kbCtrlPgDn}, {U'>', kbCtrlPgDn},
};

TEST(WindowKeys, LessPagingKeysDoWhatTheDosKeysDoInTextWindows) {
  Desk d;
  textview::TTextScroller& s = *d.openText(NumberedLines(300))->Scroller;
  for (const KeyCase& key : kPagingKeys) {
    const int dos = TopAfter(d, s, 100, U"", key.dos);
    // Without this check, two keys that both did nothing would count as equal. Row 100 of 300
    // leaves room to move either way.
    EXPECT_NE(dos, 100) << static_cast<char>(key.less);
    EXPECT_EQ(TopAfter(d, s, 100, std::u32string(1, key.less)), dos) << static_cast<char>(key.less);
  }
}

TEST(WindowKeys, LessPagingKeysDoWhatTheDosKeysDoInHexWindows) {
  Desk d;
  // A row of the dump shows 16 bytes, so this makes 400 rows.
  hexview::THexWindow* window = d.openHex(std::string(16 * 400, 'a'));
  ASSERT_NE(window, nullptr);
  TScroller* s = nullptr;
  // The scroller is looked up among the window's subviews by its type; should there be several,
  // the last one found is used.
  window->forEach([&](TView* v) {
    if (auto* scroller = dynamic_cast<TScroller*>(v)) s = scroller;
  });
  ASSERT_NE(s, nullptr);
  for (const KeyCase& key : kPagingKeys) {
    const int dos = TopAfter(d, *s, 100, U"", key.dos);
    EXPECT_NE(dos, 100) << static_cast<char>(key.less);
    EXPECT_EQ(TopAfter(d, *s, 100, std::u32string(1, key.less)), dos) << static_cast<char>(key.less);
  }
}

TEST(WindowKeys, SlashAndQuestionMarkSearchAndNKeepsTheFirstDirection) {
  Desk d;
  textview::TTextScroller& s = *d.openText(NumberedLines(300))->Scroller;
  search::State().LastTextSearch.text = "X";
  // Set to backward so that the test shows `/` choosing forward by itself, while the text "X" is
  // kept for the dialog.
  search::State().LastTextSearch.backwards = true;
  d.typed(U'/');
  d.screen.key(kbEnter);  // the dialog, forward now, with "X"
  d.run();
  ASSERT_TRUE(s.Match);
  EXPECT_EQ(s.Match->line, 9u);
  struct Step {
    char32_t key;
    std::uint64_t line;
  };
  // N goes back from 29 to 19 without turning the search round: the n after it goes forward to 29
  // again.
  for (const Step step : {Step{U'n', 19}, Step{U'n', 29}, Step{U'N', 19}, Step{U'n', 29}}) {
    d.typed(step.key);
    d.run();
    ASSERT_TRUE(s.Match);
    EXPECT_EQ(s.Match->line, step.line) << static_cast<char>(step.key);
  }
  d.typed(U'?');
  d.screen.key(kbEnter);  // backward from the view's bottom
  d.run();
  ASSERT_TRUE(s.Match);
  EXPECT_TRUE(search::State().LastTextSearch.backwards);
  // Where the backward search lands depends on the view's position, so only two things are
  // checked: the match lies above the view's bottom, and it is on a line with "X".
  EXPECT_LT(s.Match->line, static_cast<std::uint64_t>(s.delta.y + s.size.y));
  EXPECT_EQ(s.Match->line % 10, 9u);
}

TEST(WindowKeys, LettersStillReachTheSearchDialogsInputLine) {
  Desk d;
  textview::TTextWindow* window = d.openText(NumberedLines(30));
  d.screen.key(kbF7);
  // In a text window several of these characters are commands, q closing it and G going to the
  // end; with the dialog open they must become text.
  for (char32_t ch : std::u32string(U"qhG /n")) d.typed(ch);
  d.screen.key(kbEnter);
  d.screen.key(kbEnter);  // "Suchtext nicht gefunden!"
  d.run();
  EXPECT_EQ(search::State().LastTextSearch.text, "qhG /n");
  EXPECT_TRUE(TProgram::deskTop->contains(window)) << "q in the dialog closed nothing";
}

TEST(WindowKeys, QClosesTheWindowAndHOpensTheKeyHelp) {
  Desk d;
  textview::TTextWindow* window = d.openText(NumberedLines(30));
  d.typed(U'h');
  d.run();
  EXPECT_TRUE(d.screen.shows("Tasten von Velutix"));
  EXPECT_TRUE(d.screen.shows("Strg-F3                  Datei als Hex-Dump öffnen"));
  // The first q closes only the key help in front; the text window needs a second one.
  d.typed(U'q');
  d.run();
  EXPECT_FALSE(d.screen.shows("Tasten von Velutix"));
  EXPECT_TRUE(TProgram::deskTop->contains(window));
  d.typed(U'q');
  d.run();
  EXPECT_FALSE(TProgram::deskTop->contains(window));
}

TEST(WindowKeys, EachWindowTurnsOnTheCommandsItHandles) {
  Desk d;
  const auto enabled = [](ushort command) { return TView::commandEnabled(command); };
  EXPECT_FALSE(enabled(search::cmSearch));
  for (ushort command : services::kWindowViewCommands) EXPECT_FALSE(enabled(command));
  EXPECT_TRUE(enabled(services::cmKeyHelp)) << "the key help is for everywhere";
  // No loop runs between opening a window and the checks, so the commands must change as soon as
  // it is inserted.
  d.openHex("abc");
  EXPECT_TRUE(enabled(search::cmSearch));
  EXPECT_FALSE(enabled(services::cmWrapLines));
  d.openText("abc\n");
  for (ushort command : textview::TTextWindow::HandledCommands()) EXPECT_TRUE(enabled(command));
  EXPECT_TRUE(enabled(search::cmGoTo));
}

TEST(WindowKeys, TheStatusLineSaysWhereTheFrontViewStandsBesideTheDosItems) {
  Desk d;
  const std::string items = " Alt-X Ende  F3 Öffnen  F4 Drucken  F5 Zoomen  Alt-F3 Schließen ";
  // The 64 cells of the items, the position right-aligned before a last blank.
  const auto withPosition = [&items](const std::string& position) {
    // The 64 is written out because items.size() counts bytes, and Ö and ß take two each. With the
    // last blank, 80 - 64 - 1 = 15 cells are left for the position.
    return items + std::string(80 - 64 - position.size() - 1, ' ') + position + " ";
  };
  const auto status = [&d] { return d.screen.row(24); };
  EXPECT_EQ(status(), withPosition("")) << "no window, no position";
  d.openText(NumberedLines(300));
  d.run();
  // The view shows 21 rows, and 21 of 300 lines is 7%. The text is 14 characters long and fits the
  // 15 cells.
  EXPECT_EQ(status(), withPosition("Zeile 1/300 7%"));
  d.typed(U'G');
  d.run();
  // With "Zeile " in front this would be 18 characters, too long for 15 cells, so the word is
  // dropped.
  EXPECT_EQ(status(), withPosition("280/300 100%"));
  d.screen.key(kbF7);
  // The status line has to be read while the dialog is open. The Escape queued there closes the
  // dialog before the loop quits.
  app_testing::RunQueuedLookingOnce(d.screen, d.app, [&] {
    EXPECT_TRUE(d.screen.shows("Suchtext"));
    EXPECT_EQ(status(), withPosition("280/300 100%")) << "a dialog over the window leaves its position";
    d.screen.key(kbEsc);
  });
  d.openHex(std::string(16 * 400, 'a'));
  EXPECT_EQ(status(), withPosition("00000 5%"));
  for (char32_t ch : std::u32string(U"jjj")) d.typed(ch);
  d.run();
  // Three rows down is offset 3 * 16 = 48, or 30h. The view then ends at row 24 of 400, which is
  // 6%.
  EXPECT_EQ(status(), withPosition("00030 6%"));
}

TEST(WindowKeys, WrappedTheStatusLineCountsTheLinesTheRowsHold) {
  Desk d;
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(200, 'w') + "\n";  // three rows each
  d.openText(text);
  d.run();
  EXPECT_TRUE(d.screen.row(24).ends_with(" Zeile 1/300 7% "));
  d.screen.key(kbF2);
  d.run();
  // At three rows a line, the 21 rows hold 7 lines, and 7 of 300 is 2%; unwrapped they held 21.
  EXPECT_TRUE(d.screen.row(24).ends_with(" Zeile 1/300 2% ")) << d.screen.row(24);
}

}  // namespace
}  // namespace app
