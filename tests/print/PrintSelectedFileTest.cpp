/*
 * Plays a user at a headless screen while PrintSelectedFile runs its file dialog, prompts and
 * message boxes. The call blocks until the last box is closed, so a test first queues its steps
 * and then calls Print, which starts them and enters the code under test. Steps record what they
 * see in fixture members, and the test compares these after the call returns. Input and results
 * also pass through the shared print and services states: the printer channel, the last file name
 * and the busy flag.
 */
#include "print/PrintSelectedFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "ScreenSteps.h"
#include "host/dos/DosStrings.h"
#include "print/PrintState.h"
#include "services/BusyNotice.h"
#include "services/ServicesState.h"
#include "tv/FileDialog.h"
#include "tv/InputLine.h"
#include "tv/Keys.h"

namespace print {
namespace {

using archive::testing::ModalText;
using archive::testing::ModalTitle;
using archive::testing::ModalView;
using archive::testing::ScreenSteps;
using host::dos::UpperStr;

constexpr const char* kDialogTitle = "Datei zum Drucken öffnen";

// A missing file reads as "" just like an empty one, so an empty result says only that no bytes
// arrived.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class PrintSelectedFileTest : public ::testing::Test {
 protected:
  PrintSelectedFileTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "velutix-print-test-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    State().PrinterChannel.Open(Printer());
  }
  // Plain State() is the one of namespace print. Both states outlive a test, so both are reset
  // lest a channel or file name reach the next one.
  ~PrintSelectedFileTest() override {
    State().Reset();
    services::State().Reset();
    std::filesystem::remove_all(dir_);
  }

  std::string Printer() const { return dir_ + "lpt1"; }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + name, std::ios::binary) << content;
  }

  // The dialog step: records the name it offers, then chooses typed (or cancels).
  void ChooseInDialog(const std::u32string& typed) {
    // The step runs later, inside Print, so typed is captured by value; a reference would dangle
    // by then.
    steps_.WhenModal(kDialogTitle, [this, typed] {
      const auto* dialog = dynamic_cast<tv::TFileDialog*>(ModalView());
      // If some other view is modal, the empty name makes the comparison in the test fail instead
      // of crashing here.
      offered_ = dialog ? dialog->fileName->getData() : "";
      if (typed.empty()) {
        screen_.key(tv::kbEsc);
      } else {
        screen_.type(typed);
        screen_.key(tv::kbEnter);
      }
    });
  }

  // A message box step: records its title and text, answers OK.
  void ExpectMessage(const char* title) {
    steps_.WhenModal(title, [this, title] {
      messages_.push_back(std::string(title) + ": " + ModalText());
      // The flag has to be read while the box is still open; after the call it would no longer
      // tell whether the notice had gone before the message.
      busyDuringMessage_ = services::State().BusyShown;
      screen_.key(tv::kbEnter);
    });
  }

  void Print() {
    steps_.Start();
    PrintSelectedFile();
  }

  std::string dir_;
  // Members are built in this order and destroyed in reverse: the screen comes before the
  // application, and steps_ is constructed from screen_.
  testing_support::HeadlessScreen screen_;
  std::unique_ptr<tv::TApplication> app_ = testing_support::MakePlainApplication();
  ScreenSteps steps_{screen_};
  std::string offered_;
  std::vector<std::string> messages_;
  bool busyDuringMessage_ = false;
};

TEST_F(PrintSelectedFileTest, TheDialogOffersTheLastNameButNoPicture) {
  struct Case {
    std::string last;
    std::string offered;
    std::string lastAfter;
  };
  // The stored name is in capitals, while mkdtemp may put small letters into the directory.
  const std::string d = UpperStr(dir_);
  // A picture is a name ending in ".PCX" in any letter case, judged by its last dot. "PCX" without
  // a dot, ".PCC" and ".PCXX" stay on offer. The dialog shows the name without its directory.
  const std::vector<Case> cases = {
      {d + "NOTIZ.TXT", "NOTIZ.TXT", d + "NOTIZ.TXT"},
      {d + "BILD.PCX", "*.*", "*.*"},
      {d + "bild.pcx", "*.*", "*.*"},
      {d + "MEIN.BILD.PCX", "*.*", "*.*"},
      {d + "BILD.PCC", "BILD.PCC", d + "BILD.PCC"},
      {d + "BILD.PCXX", "BILD.PCXX", d + "BILD.PCXX"},
      {d + "PCX", "PCX", d + "PCX"},
      {"*.*", "*.*", "*.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    services::State().LastFileSpec = c.last;
    ChooseInDialog(U"");
    Print();
    EXPECT_EQ(offered_, c.offered);
    // The stored name changes although the dialog was cancelled: a picture is replaced by a bare
    // "*.*" and its directory is dropped too.
    EXPECT_EQ(services::State().LastFileSpec, c.lastAfter);
  }
  EXPECT_EQ(ReadFile(Printer()), "") << "a cancelled dialog prints nothing";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintSelectedFileTest, TellsTheOutcomeOnlyOnceTheNoticeIsGone) {
  struct Case {
    const char* name;
    std::string printer;  // the channel's setting
    std::u32string typed;
    const char* title;
    std::string message;
    std::string printed;
  };
  Write("seite.txt", "Seite 1\r\n\f\x1a" "Rest");
  // The last printer lies in a directory that does not exist, so the channel cannot create the
  // file.
  const std::vector<Case> cases = {
      {"printed", Printer(), U"seite.txt", "Information", "Datei " + UpperStr(dir_) + "SEITE.TXT wurde gedruckt!",
       "Seite 1\r\n\f\r\n"},
      {"missing file", Printer(), U"fehlt.txt", "Warnung", "Datei nicht gefunden!", ""},
      {"no printer", dir_ + "fehlt/lpt1", U"seite.txt", "Fehler", "Kann Drucker nicht öffnen!", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the printer file, so that each case compares only its own output.
    Write("lpt1", "");
    State().PrinterChannel.Open(c.printer);
    // The typed names carry no directory; this mask makes them resolve in the test directory.
    services::State().LastFileSpec = dir_ + "*.*";
    messages_.clear();
    ChooseInDialog(c.typed);
    ExpectMessage(c.title);
    Print();
    // Comparing the whole list also proves that exactly one box appeared.
    EXPECT_EQ(messages_, std::vector<std::string>{std::string(c.title) + ": " + c.message});
    EXPECT_FALSE(busyDuringMessage_);
    EXPECT_FALSE(services::State().BusyShown);
    EXPECT_EQ(ReadFile(Printer()), c.printed);
  }
}

TEST_F(PrintSelectedFileTest, AFullPrinterPromptsUntilEscAndIsNoSuccess) {
  State().PrinterChannel.Open("/dev/full");
  Write("seite.txt", "Seite 1");
  services::State().LastFileSpec = dir_ + "*.*";
  std::vector<std::string> prompts;
  // The prompt is a text on the bottom row, so its steps wait for that text and not for a window
  // title.
  const auto promptShown = [this] { return screen_.display().row(24).find("Papier ist alle!") != std::string::npos; };
  const auto answerPrompt = [&](tv::ushort key) {
    // key is a parameter of the outer lambda and gone when the step runs, so it is copied. prompts
    // lives in the test and can be captured by reference.
    return [&, key] {
      prompts.push_back(screen_.display().row(24));
      EXPECT_TRUE(services::State().BusyShown) << "the notice stands while the printer is asked";
      screen_.key(key);
    };
  };
  ChooseInDialog(U"seite.txt");
  // Enter tries again, the device is still full and the prompt returns; Esc then gives up. The
  // steps must be queued in this order.
  steps_.Then(promptShown, answerPrompt(tv::kbEnter));
  steps_.Then(promptShown, answerPrompt(tv::kbEsc));
  ExpectMessage("Fehler");
  Print();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_NE(prompts[0].find("Enter Weiter"), std::string::npos);
  EXPECT_EQ(messages_, std::vector<std::string>{"Fehler: Datei " + UpperStr(dir_) +
                                                "SEITE.TXT wurde nicht vollständig gedruckt!"});
  EXPECT_FALSE(services::State().BusyShown);
}

}  // namespace
}  // namespace print
