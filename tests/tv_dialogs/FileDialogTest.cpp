/*
 * Runs the file open dialog on a headless screen over a small directory tree and checks what it
 * lists, shows and returns. A test queues its first input, then calls run(), which executes the
 * dialog modally; each step passed to it runs when the input is used up, reads the screen and
 * queues more. The final step has to close the dialog, or run() would not return. Expected
 * positions are screen cells derived from the dialog's corner, and entries are counted from 0 down
 * the first column, then down the second.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <functional>

#include "HeadlessApp.h"
#include "TempDir.h"
#include "host/dos/DosStrings.h"
#include "host/dos/PathResolution.h"
#include "utf8/Codec.h"
#include "tv/Button.h"
#include "tv/FileDialog.h"
#include "tv/FileList.h"
#include "tv/FrameworkState.h"
#include "tv/HeapBudget.h"
#include "tv/HistoryList.h"
#include "tv/InputLine.h"
#include "tv/Keys.h"

using namespace tv;
using host::dos::UpperStr;
using testing_support::CurrentDirGuard;
using testing_support::TempDir;
using testing_support::HeadlessScreen;

namespace {

// The dialog, 49 x 19, centred on the desktop of rows 1 to 23.
constexpr int kLeft = 15, kTop = 3;
// The first cell of an entry's text in the file list's two columns.
constexpr int kColumn0 = kLeft + 4, kColumn1 = kLeft + 20, kListTop = kTop + 6;
// Alt key codes carry the scan code in the high byte and no character in the low byte. These are
// the hot keys of the file list's label and of the name's label.
constexpr ushort kAltD = 0x2000, kAltN = 0x3100;

// Holds the screen, the application and the directory for one dialog test. Members are destroyed
// in reverse order, so cwd goes before the directory it was moved into, and the screen goes last.
class FileDialogTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so cwd exists before chdir changes the directory
  // of the whole process. The names mix capitals, small letters, an overlong name and a hidden
  // one, to show sorting, cutting and hiding.
  FileDialogTest() {
    for (const char* name : {"C.TXT", "a.txt", "b.txt", "c.dat", "e.txt", "ein_sehr_langer_dateiname.txt", "g.txt",
                             ".versteckt"})
      dir.WriteFile(name);
    for (const char* name : {"alpha", "Beta"}) dir.MakeDir(name);
    dir.WriteFile("alpha/innen.txt");
    if (chdir(dir.Path().c_str()) != 0) ADD_FAILURE() << "chdir";
  }
  // Undoes shared framework settings such as the heap budget, even when a test stopped early.
  ~FileDialogTest() override { tv::State().Reset(); }

  std::unique_ptr<TFileDialog> makeDialog(uchar history = 1) {
    return std::make_unique<TFileDialog>("*.*", "Datei öffnen", "~N~ame", fdOpenButton, history);
  }

  // Runs the dialog; each step runs once the queued input is used up, looks at the
  // screen and queues more.
  ushort run(TFileDialog& dialog, std::deque<std::function<void()>> steps = {}) {
    steps_ = std::move(steps);
    // The first step has to be armed before execView, which returns only when the dialog has
    // closed.
    armNextStep();
    return app->execView(&dialog);
  }

  // The text of width cells from (x, y).
  std::string cells(int x, int y, int width) {
    screen.row(y);
    std::string out;
    // Goes cell by cell rather than cutting the row's UTF-8 string, so x and width count cells and
    // not bytes.
    for (int i = 0; i < width; ++i) utf8::Append(out, screen.display().charAt(x + i, y));
    return out;
  }
  // GetFileName() returns the path in upper case, directory included, so the expected path is
  // converted as a whole. Path() ends with a slash, so the name can follow directly.
  std::string fullName(const std::string& relative) const { return UpperStr(dir.Path() + relative); }

  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  TempDir dir;
  CurrentDirGuard cwd;

 private:
  // Keeps one idle callback armed at a time. The step is moved out of the queue before pop_front
  // destroys its slot, and the next one is armed before this one runs. With no step left, nothing
  // is armed.
  void armNextStep() {
    if (steps_.empty()) return;
    screen.whenIdle([this] {
      std::function<void()> step = std::move(steps_.front());
      steps_.pop_front();
      armNextStep();
      step();
    });
  }
  std::deque<std::function<void()>> steps_;
};

TEST_F(FileDialogTest, ListsParentDirectoriesAndFilesInTwoColumns) {
  auto dialog = makeDialog();
  std::vector<std::string> column0, column1;
  std::string label, pane, input, buttons;
  std::vector<int> attrs;
  run(*dialog, {[&] {
        // A column holds eight entries, so entry 8, the overlong name, is at the top of the second
        // column.
        for (int row = 0; row < 8; ++row) {
          column0.push_back(cells(kColumn0, kListTop + row, 14));
          column1.push_back(cells(kColumn1, kListTop + row, 14));
        }
        label = cells(kLeft + 2, kTop + 5, 9);
        pane = cells(kLeft + 2, kTop + 16, 46);
        input = cells(kLeft + 4, kTop + 3, 5);
        buttons = screen.row(kTop + 3) + screen.row(kTop + 6);
        attrs = {screen.attr(kLeft + 18, kListTop), screen.attr(kColumn0, kListTop), screen.attr(kColumn0, kListTop + 1),
                 screen.attr(kLeft + 3, kTop + 5), screen.attr(kLeft + 2, kTop + 16)};
        screen.key(kbEsc);
      }});
  EXPECT_EQ(column0, (std::vector<std::string>{"../           ", "Beta/         ", "alpha/        ",
                                               "C.TXT         ", "a.txt         ", "b.txt         ",
                                               "c.dat         ", "e.txt         "}));
  // The text is 14 cells wide: 13 characters and the ellipsis.
  EXPECT_EQ(column1[0], "ein_sehr_lang…");
  EXPECT_EQ(column1[1], "g.txt         ");
  EXPECT_EQ(column1[2], "              ");
  EXPECT_EQ(attrs, (std::vector<int>{0x31, 0x3E, 0x30, 0x7E, 0x13}))
      << "divider, the focused entry of a list without focus, an entry, the label's hot key, the pane";
  EXPECT_EQ(label, " Dateien ");
  // The pane is 46 cells wide and filled up with blanks: a directory path of 20 bytes plus "*.*"
  // leaves 23 of them.
  EXPECT_EQ(pane, dir.Path() + "*.*" + std::string(46 - dir.Path().size() - 3, ' '));
  EXPECT_EQ(input, "*.*  ");
  EXPECT_NE(buttons.find("Öffnen"), std::string::npos);
  EXPECT_NE(buttons.find("Abbruch"), std::string::npos);
}

// One typed name and its outcome. A null pointer switches its check off. Names that are refused or
// listed end with cmCancel, because the test then leaves the dialog with Esc.
struct NameCase {
  const char* typed;
  ushort result;
  const char* chosen;   // relative to the directory, for a dialog that closes
  const char* message;  // shown for a name that is refused (its first line)
  const char* listed;   // the information pane's path's end, for a name that is listed
};

// Found by GoogleTest through argument-dependent lookup, so a failure names the case by its typed
// text instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.typed)); }

class FileDialogNames : public FileDialogTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FileDialogNames, AcceptListOrRefuse) {
  const NameCase& c = GetParam();
  auto dialog = makeDialog();
  // The input line has the focus at the start and its text is selected, so typing replaces "*.*".
  screen.type(utf8::Decode(c.typed));
  screen.key(kbEnter);
  std::string shown, pane;
  // The step only runs for names that leave the dialog open. An accepted name closes it first, and
  // shown and pane stay empty.
  const ushort result = run(*dialog, {[&] {
                              shown = screen.text();
                              pane = cells(kLeft + 2, kTop + 16, 46);
                              screen.key(kbEsc);
                              // With a message box open, the first Esc closes the box and the
                              // second the dialog.
                              if (c.message) screen.key(kbEsc);
                            }});
  EXPECT_EQ(result, c.result);
  if (c.chosen) {
    EXPECT_EQ(dialog->GetFileName(), fullName(c.chosen));
  }
  if (c.message) {
    EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
  }
  if (c.listed) {
    // The pane's blanks are cut off at the first one, which relies on a path without blanks.
    EXPECT_EQ(pane.substr(0, pane.find(' ')), dir.Path() + c.listed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileDialogNames,
    ::testing::Values(NameCase{"neu.txt", cmFileOpen, "neu.txt", nullptr, nullptr},
                      NameCase{"a.txt", cmFileOpen, "a.txt", nullptr, nullptr},
                      NameCase{"grün.txt", cmFileOpen, "grün.txt", nullptr, nullptr},
                      NameCase{"mit blank;a=b,c+[d]<e>|\"f\".txt", cmFileOpen, "mit blank;a=b,c+[d]<e>|\"f\".txt",
                               nullptr, nullptr},
                      NameCase{"alpha/neu", cmFileOpen, "alpha/neu", nullptr, nullptr},
                      NameCase{"ALPHA/../b.txt", cmFileOpen, "b.txt", nullptr, nullptr},
                      NameCase{"fehlt/x.txt", cmCancel, nullptr, "Ungültiger Dateiname.", nullptr},
                      NameCase{"a.txt/x", cmCancel, nullptr, "Ungültiger Dateiname.", nullptr},
                      NameCase{"fehlt/*.txt", cmCancel, nullptr, "Ungültiger Datei- oder", nullptr},
                      NameCase{"*.txt", cmCancel, nullptr, nullptr, "*.txt"},
                      NameCase{"ALPHA", cmCancel, nullptr, nullptr, "alpha/*.*"},
                      NameCase{"beta/", cmCancel, nullptr, nullptr, "Beta/*.*"},
                      NameCase{"alpha/*.t?t", cmCancel, nullptr, nullptr, "alpha/*.t?t"}));

TEST_F(FileDialogTest, WildcardListsMatchingFilesAndKeepsDirectories) {
  auto dialog = makeDialog();
  screen.type(U"*.txt");
  screen.key(kbEnter);
  std::vector<std::string> column0;
  std::string input;
  run(*dialog, {[&] {
        // Without c.dat the overlong name moves up to entry 7, the last row of this column.
        for (int row = 0; row < 8; ++row) column0.push_back(cells(kColumn0, kListTop + row, 6));
        input = cells(kLeft + 4, kTop + 3, 6);
        screen.key(kbEsc);
      }});
  EXPECT_EQ(column0, (std::vector<std::string>{"../   ", "Beta/ ", "alpha/", "C.TXT ", "a.txt ", "b.txt ", "e.txt ",
                                               "ein_se"}));
  EXPECT_EQ(input, "*.txt ");
  EXPECT_EQ(dialog->wildCard, "*.txt");
}

TEST_F(FileDialogTest, EnterOnADirectoryEntersItAndOnAFileOpensIt) {
  auto dialog = makeDialog();
  // Tab goes from the input line to the list, where ".." is focused. Two steps down pass Beta and
  // reach alpha, which Enter opens in place.
  screen.key(kbTab);
  screen.key(kbDown);
  screen.key(kbDown);
  screen.key(kbEnter);
  std::string first, second, input;
  const ushort result = run(*dialog, {[&] {
                              first = cells(kColumn0, kListTop, 9);
                              second = cells(kColumn0, kListTop + 1, 9);
                              input = cells(kLeft + 4, kTop + 3, 6);
                              // After the change of directory the focus is back on "..", so one
                              // step down reaches innen.txt.
                              screen.key(kbDown);
                              screen.key(kbEnter);
                            }});
  EXPECT_EQ(first, "../      ");
  EXPECT_EQ(second, "innen.txt");
  EXPECT_EQ(input, "../*.*") << "the input line shows the focused entry";
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), fullName("alpha/innen.txt"));
}

TEST_F(FileDialogTest, TypingInTheListJumpsToTheName) {
  auto dialog = makeDialog();
  screen.key(kAltD);
  // The typed characters add up to a prefix: "e" alone would stop at e.txt, "ei" goes on to the
  // long name.
  screen.type(U"ei");
  std::string input;
  const ushort result = run(*dialog, {[&] {
                              input = cells(kLeft + 4, kTop + 3, 12);
                              screen.key(kbEnter);
                            }});
  EXPECT_EQ(input, "ein_sehr_lan");
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), fullName("ein_sehr_langer_dateiname.txt"));
}

TEST_F(FileDialogTest, BackspaceInTheListTakesBackAWholeTypedCharacter) {
  // The two bytes of "ü" must go together. If backspace left the first one behind, the "i" typed
  // next would be searched for after a broken character and ein_sehr would not be found.
  dir.WriteFile("e\xC3\xBC.txt");
  auto dialog = makeDialog();
  screen.key(kAltD);
  screen.type(U"eü");
  screen.key(kbBack);
  screen.type(U"i");
  std::string input;
  run(*dialog, {[&] {
        input = cells(kLeft + 4, kTop + 3, 12);
        screen.key(kbEsc);
      }});
  EXPECT_EQ(input, "ein_sehr_lan");
}

TEST_F(FileDialogTest, DoubleClickOnAFileChoosesIt) {
  auto dialog = makeDialog();
  // Row 5 of the first column is b.txt, after "..", two directories and two files. The second
  // click is flagged as a double click, which chooses the entry.
  screen.click(kColumn0 + 1, kListTop + 5);
  screen.click(kColumn0 + 1, kListTop + 5, true);
  EXPECT_EQ(run(*dialog), cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), fullName("b.txt"));
}

TEST_F(FileDialogTest, TheWheelMovesThroughTheListAndPickedNamesKeepTheirSpelling) {
  auto dialog = makeDialog();
  // Each wheel step moves the focus by three entries: 0, 3, 6 and back to 3.
  screen.input().pushWheel(kColumn0 + 1, kListTop + 2, 1);
  screen.input().pushWheel(kColumn0 + 1, kListTop + 2, 1);
  screen.input().pushWheel(kColumn0 + 1, kListTop + 2, -1);
  int focused = -1;
  run(*dialog, {[&] {
        focused = dialog->fileList->focused;
        screen.key(kbEsc);
      }});
  EXPECT_EQ(focused, 3);
  // The same dialog is run again after its cancel. Entry 3 is C.TXT.
  screen.click(kColumn0 + 1, kListTop + 3);
  screen.click(kColumn0 + 1, kListTop + 3, true);  // "C.TXT", beside "c.dat"
  ASSERT_EQ(run(*dialog), cmFileOpen);
  // The spelled form keeps the name as it is on disk, so C.TXT and c.dat's neighbours stay exact;
  // the shown form is upper case throughout.
  EXPECT_EQ(dialog->GetUserFileName().spelled, dir.Path() + "C.TXT");
  EXPECT_EQ(dialog->GetUserFileName().shown, fullName("c.txt"));
}

TEST_F(FileDialogTest, EscapeCancels) {
  auto dialog = makeDialog();
  screen.key(kbEsc);
  EXPECT_EQ(run(*dialog), cmCancel);
}

TEST_F(FileDialogTest, NameThatIsNotUtf8SurvivesTheList) {
  // 0xFF can't occur in UTF-8 and 0x01 is a control character, so this name can't pass through a
  // text conversion unchanged unless raw bytes are kept.
  const std::string name = "roh\xff\x01.txt";
  dir.MakeDir("roh");
  dir.WriteFile("roh/" + name);
  screen.type(U"roh");
  screen.key(kbEnter);
  screen.key(kAltD);
  // The input queued here waits until run(). In the directory roh, Down goes from ".." to its
  // single file.
  screen.key(kbDown);
  std::string shown;
  auto dialog = makeDialog();
  const ushort result = run(*dialog, {[&] {
                              shown = cells(kColumn0, kListTop + 1, 9);
                              screen.key(kbEnter);
                            }});
  // Each odd byte takes one cell: 0xFF shows as a no-break space, 0x01 as a face.
  EXPECT_EQ(shown, "roh\u00a0☺.txt");
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(dialog->GetFileName(), fullName("roh/" + name));
  // Resolving finds the real file again from the upper-case path, with its spelling and raw bytes
  // intact.
  EXPECT_EQ(host::dos::ResolvePath(dialog->GetFileName()), dir.Path() + "roh/" + name);
}

TEST_F(FileDialogTest, TabCyclesTheControlsAndHotKeysFocusThem) {
  auto dialog = makeDialog();
  std::vector<std::string> order;
  // Records which control has the focus. A view that is none of these adds nothing, which would
  // show up as a shorter list.
  const auto note = [&] {
    if (dialog->current == dialog->fileName)
      order.push_back("input");
    else if (dialog->current == dialog->fileList)
      order.push_back("list");
    else if (auto* button = dynamic_cast<TButton*>(dialog->current))
      order.push_back(button->title);
  };
  // Four tabs go once round the controls and back to the input line; then hot keys and a click on
  // the label move the focus directly.
  const std::vector<std::function<void()>> inputs = {
      [&] { screen.key(kbTab); },  [&] { screen.key(kbTab); },  [&] { screen.key(kbTab); },
      [&] { screen.key(kbTab); },  [&] { screen.key(kAltD); },  [&] { screen.key(kAltN); },
      [&] { screen.click(kLeft + 4, kTop + 5); },  // the label " Dateien"
      [&] { screen.key(kbEsc); }};
  std::deque<std::function<void()>> steps;
  for (const std::function<void()>& input : inputs)
    steps.push_back([&note, input] {
      // The focus is noted before the step's own input, so each entry shows the effect of the step
      // before, and the first one shows the starting focus.
      note();
      input();
    });
  run(*dialog, steps);
  EXPECT_EQ(order,
            (std::vector<std::string>{"input", "list", "~Ö~ffnen", "Abbruch", "input", "list", "input", "list"}));
}

TEST_F(FileDialogTest, ScrollBarArrowMovesTheFocusByAColumn) {
  auto dialog = makeDialog();
  // This is the scroll bar's right arrow. One click moves by a column of eight, from entry 0 to 8,
  // and also gives the list the focus.
  screen.click(kLeft + 33, kTop + 14);
  std::string input;
  run(*dialog, {[&] {
        input = cells(kLeft + 4, kTop + 3, 8);
        screen.key(kbEsc);
      }});
  EXPECT_EQ(dialog->fileList->focused, 8);
  EXPECT_EQ(dialog->current, dialog->fileList);
  EXPECT_EQ(input, "ein_sehr");
}

TEST_F(FileDialogTest, HistoryRecordsTheNameAndOffersItAgain) {
  // An id of its own keeps names recorded under the default id 1 out of the count.
  constexpr uchar kHistory = 42;
  auto first = makeDialog(kHistory);
  screen.type(U"erster.txt");
  screen.key(kbEnter);
  ASSERT_EQ(run(*first), cmFileOpen);
  ASSERT_EQ(HistoryCount(kHistory), 1u);
  EXPECT_EQ(HistoryStr(kHistory, 0), "erster.txt");

  auto second = makeDialog(kHistory);
  // Down in the input line opens the history list.
  screen.key(kbDown);
  std::string shown;
  const ushort result = run(*second, {[&] {
                              shown = screen.text();
                              // The first Enter takes the entry into the input line, the second
                              // accepts the dialog.
                              screen.key(kbEnter);
                              screen.key(kbEnter);
                            }});
  EXPECT_NE(shown.find("erster.txt"), std::string::npos) << shown;
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(second->GetFileName(), fullName("erster.txt"));
}

TEST_F(FileDialogTest, ClickOnTheHistoryArrowOpensTheList) {
  constexpr uchar kHistory = 43;
  // The newest entry is listed first, so neu.txt is expected above alt.txt.
  HistoryAdd(kHistory, "alt.txt");
  HistoryAdd(kHistory, "neu.txt");
  auto dialog = makeDialog(kHistory);
  std::string arrow, top, below;
  run(*dialog, {[&] {
                  arrow = cells(kLeft + 31, kTop + 3, 3);
                  screen.click(kLeft + 32, kTop + 3);
                },
                [&] {
        // The open list covers the input line, with its first entry on the input line's row.
        top = cells(kLeft + 4, kTop + 3, 7);
        below = cells(kLeft + 4, kTop + 4, 7);
        screen.key(kbDown);
        screen.key(kbEnter);
        // Esc cancels the dialog, but the text picked from the history stays readable in its input
        // line.
        screen.key(kbEsc);
      }});
  EXPECT_EQ(arrow, "▐↓▌");
  EXPECT_EQ(top, "neu.txt");
  EXPECT_EQ(below, "alt.txt");
  EXPECT_EQ(dialog->fileName->getData(), "alt.txt");
}

TEST_F(FileDialogTest, TooManyFilesWarnsAndListsWhatFitted) {
  for (int i = 0; i < 400; ++i) dir.WriteFile("viele" + std::to_string(1000 + i));
  std::string shown;
  // The warning comes up while the dialog is being constructed, before run() could arm a step, so
  // the callback that answers it is set directly.
  screen.whenIdle([&] {
    shown = screen.text();
    screen.key(kbEnter);
  });
  SetHeapBudget(HeapInUse() + 4096 + 40000);
  auto dialog = makeDialog();
  // The budget is lifted before the checks, which need memory of their own.
  tv::State().Reset();
  EXPECT_NE(shown.find("Zu viele Dateien."), std::string::npos) << shown;
  EXPECT_NE(shown.find("Warnung"), std::string::npos);
  const TFileCollection& files = dialog->fileList->list();
  // A complete list would have 410 entries: 400 new files, 7 visible ones from the fixture, 2
  // directories and the parent.
  EXPECT_LT(files.count(), 410);
  // The parent entry is added last, so it is missing when the reading stopped early.
  for (int i = 0; i < files.count(); ++i) EXPECT_NE(files.at(i).name, "..");
}

}  // namespace
