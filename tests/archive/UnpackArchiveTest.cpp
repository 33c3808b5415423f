/*
 * Runs unpackers on archives built on the spot, in an application on a headless screen, and checks
 * both what the user is shown and what is left on disk. A test sets the configuration, queues a
 * step for each box it expects, in the order the boxes come, and then calls Unpack, which starts
 * the steps and carries the run from the dialog to the question about deleting. The steps run
 * while a box is open, so they store names, texts and the current directory in the fixture, and
 * the expectations read these once Unpack has returned.
 */
#include "archive/UnpackArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigFiles.h"
#include "EnvironmentVariable.h"
#include "HeadlessApp.h"
#include "ScreenSteps.h"
#include "TempDir.h"
#include "archive/ArchiveState.h"
#include "host/dos/Directories.h"
#include "host/dos/DosStrings.h"
#include "services/BusyNotice.h"
#include "services/ServicesState.h"
#include "textview/TextWindow.h"
#include "tv/FileDialog.h"
#include "tv/Keys.h"
#include "tv/Program.h"

namespace archive {
namespace {

namespace fs = std::filesystem;
using testing_support::CurrentDirGuard;
using testing::EnvironmentVariable;
using testing::ModalText;
using testing::ModalView;
using testing::ScreenSteps;
using testing::DefaultConfig;
using testing::ReadFile;
using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

// The key that answers "Nein" in the question about deleting.
constexpr tv::ushort kAltN = 0x3100;

// Sorts because a directory iterator promises no order; with that, callers can compare the whole
// list at once. It stays on one level, names links as themselves, and throws when the directory
// does not exist.
std::vector<std::string> Listing(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Searches the whole tree, since a stray command could have run in the work directory or in one
// below it. The iterator does not descend into links to directories.
bool AnyNamed(const std::string& directory, const std::string& name) {
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    if (entry.path().filename() == name) return true;
  return false;
}

// The entries of the directory the file dialog shows, as the host spells them.
std::string ListedNames() {
  std::string listed;
  // Reads the disk at the directory the dialog has open, not the dialog's own list. Each name is
  // followed by a bar, so two files give "daten.txt|liesmich.txt|"; any other view on top gives no
  // names.
  if (const auto* dialog = dynamic_cast<tv::TFileDialog*>(ModalView()))
    for (const std::string& name : Listing(dialog->directory)) listed += name + "|";
  return listed;
}

class UnpackArchiveTest : public ::testing::Test {
 protected:
  // The directory "entpackt" is named here but not created, so a run with this configuration has
  // to make it.
  UnpackArchiveTest() {
    CaptureShellAttr();
    State().ListerConfig = DefaultConfig();
    State().ListerConfig.TempDirSpec = work_ / "entpackt";
    MakeZip("test.zip", {{"liesmich.txt", "Hallo aus dem Archiv\n"}, {"daten.txt", "1 2 3\n"}});
  }
  // Both states are global, so the configuration and the last file would otherwise reach the next
  // test. This body runs before the members go, while the application still exists.
  ~UnpackArchiveTest() override {
    State().Reset();
    services::State().Reset();
  }

  // Zips files (names may hold folders) with Debian's zip into work_/name.
  void MakeZip(const std::string& name, const Files& files) const {
    // The files are laid out in a directory of their own, so that the archive holds them and
    // nothing else from the work directory.
    const std::string source = work_ / "quelle";
    for (const auto& [file, content] : files) {
      fs::create_directories(fs::path(source + "/" + file).parent_path());
      std::ofstream(source + "/" + file, std::ios::binary) << content;
    }
    // Zipping "." from inside keeps the stored names relative, and writing one level up keeps the
    // archive out of itself. A failed assertion here leaves MakeZip, not the test that called it.
    ASSERT_EQ(std::system(("cd '" + source + "' && zip -q -r ../gepackt.zip .").c_str()), 0);
    fs::remove_all(source);
    // The shell sees just the fixed name gepackt.zip; the wanted name is given by a rename, which
    // needs no quoting.
    fs::rename(work_ / "gepackt.zip", work_ / name);
  }

  // The dialog step: records what it lists and where it is, then chooses typed (or
  // cancels when typed is empty).
  void ChooseInDialog(const std::u32string& typed) {
    // The text is captured by value because the step runs later, inside Unpack, when the caller's
    // argument is gone.
    steps_.WhenModal("Datei öffnen", [this, typed] {
      listed_ = ListedNames();
      // The run has changed into its own directory by now, so this is how a test learns that
      // directory's name. Unpacked() depends on it and is meaningful only after this step has run.
      dialogDir_ = host::dos::GetCurrentDir();
      if (typed.empty()) {
        screen_.key(tv::kbEsc);
      } else {
        screen_.type(typed);
        screen_.key(tv::kbEnter);
      }
    });
  }

  // The question step: records the screen behind it and answers with key.
  void AnswerQuestion(tv::ushort key) {
    steps_.WhenModal("Bestätigung", [this, key] {
      question_ = ModalText();
      // Taken before the key is sent, because the answer closes the box and the deletion follows.
      screenAtQuestion_ = screen_.text();
      questionDir_ = host::dos::GetCurrentDir();
      screen_.key(key);
    });
  }

  // An error box step: records the message, answers OK.
  void ExpectError() {
    // Appends instead of overwriting, so that a second, unexpected message shows up in the
    // comparison. Tests that loop over cases clear the list themselves.
    steps_.WhenModal("Fehler", [this] {
      errors_.push_back(ModalText());
      screen_.key(tv::kbEnter);
    });
  }

  // The run as the Open command makes it: the chosen file opens as text before the
  // question about deleting.
  void Unpack(const std::string& archive) {
    // Steps must be queued before this point: the call below shows the dialog and returns only
    // when it has been answered.
    steps_.Start();
    std::optional<TArchiveRun> run = TArchiveRun::Unpack(host::dos::UpperStr(archive));
    // A refused run gives no value. Neither a window nor the question follows then, so the refusal
    // tests queue nothing but the error step.
    if (!run) return;
    // Chosen() holds nothing after Esc. The window has to be in place before Finish, which asks
    // the question, or the text could not be seen behind the box.
    if (run->Chosen()) tv::TProgram::deskTop->insert(std::make_unique<textview::TTextWindow>(*run->Chosen()));
    run->Finish();
  }

  // The run's own directory, where the dialog was shown.
  std::string Unpacked() const { return dialogDir_ + "/"; }

  // The order of these members matters. The guard needs the path of work_, and the steps need
  // screen_; on destruction the application goes before the screen, and the guard before the
  // directory it had entered.
  TempDir work_;
  CurrentDirGuard cwd_{work_.Path()};
  testing_support::HeadlessScreen screen_;
  std::unique_ptr<tv::TApplication> app_ = testing_support::MakePlainApplication();
  ScreenSteps steps_{screen_};
  // Filled by the steps, the last one to run winning. A value from an earlier pass stays when a
  // later pass shows no such box.
  std::string listed_, dialogDir_, question_, screenAtQuestion_, questionDir_;
  std::vector<std::string> errors_;
};

// One way to answer the question, and whether the run's directory must be gone afterwards.
struct AnswerCase {
  const char* name;
  tv::ushort key;
  bool deleted;
};

class UnpackAndAnswer : public UnpackArchiveTest, public ::testing::WithParamInterface<AnswerCase> {};

// Follows one run from the listing to the state after the answer. The checks on the screen and
// directory at the question use what the step stored, because both may have changed by the time
// Unpack returns.
TEST_P(UnpackAndAnswer, OffersTheUnpackedFilesShowsTheChosenOneAndDeletesOnYes) {
  ChooseInDialog(U"liesmich.txt");
  AnswerQuestion(GetParam().key);
  Unpack(work_ / "test.zip");

  EXPECT_EQ(listed_, "daten.txt|liesmich.txt|");
  // The run works one level below the configured directory, so deleting its files can leave that
  // directory itself alone.
  EXPECT_EQ(fs::path(dialogDir_).parent_path(), fs::path(work_ / "entpackt")) << "a directory of its own inside";
  EXPECT_TRUE(fs::path(dialogDir_).filename().string().starts_with("velutix-")) << dialogDir_;
  EXPECT_EQ(question_, "Temporäre Dateien löschen?");
  EXPECT_NE(screenAtQuestion_.find("Hallo aus dem Archiv"), std::string::npos) << "the chosen file as text";
  // GetCurrentDir gives no trailing slash while Path() has one, hence the slash added before
  // comparing.
  EXPECT_EQ(questionDir_ + "/", work_.Path()) << "back in the saved directory before the question";
  EXPECT_EQ(services::State().LastFileSpec, host::dos::UpperStr(Unpacked() + "liesmich.txt"));
  EXPECT_EQ(fs::exists(Unpacked()), !GetParam().deleted);
  EXPECT_TRUE(fs::exists(work_ / "entpackt")) << "the configured directory stays";
  // Listing throws on a missing directory, so it may be called only where the answer kept the
  // files.
  if (!GetParam().deleted) {
    EXPECT_EQ(Listing(Unpacked()), (std::vector<std::string>{"daten.txt", "liesmich.txt"}));
  }
  EXPECT_FALSE(services::State().BusyShown);
  EXPECT_TRUE(errors_.empty());
  // On "Ja" the file is gone by now, so the window cannot depend on reading it again.
  EXPECT_TRUE(screen_.shows("Hallo aus dem Archiv")) << "the window keeps its text after the deletion";
  EXPECT_EQ(host::dos::GetCurrentDir() + "/", work_.Path());
}

// Esc counts as "Nein": closing the box without a choice must not delete anything. The names
// become parts of test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Answers, UnpackAndAnswer,
                         ::testing::Values(AnswerCase{"Ja", tv::kbEnter, true}, AnswerCase{"Nein", kAltN, false},
                                           AnswerCase{"Esc", tv::kbEsc, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnpackArchiveTest, TheDirectoriesItMakesAreTheUsersAlone) {
  // Gives 0 when the path cannot be examined, so a missing directory fails the comparison with
  // 0700. The mask drops the file type and the special bits.
  const auto modeOf = [](const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
  };
  unsigned runMode = 0;
  steps_.WhenModal("Datei öffnen", [&] {
    // Measured while the dialog is open, when "." is the run's directory; the answer "Ja" removes
    // it before Unpack returns.
    runMode = modeOf(".");
    screen_.key(tv::kbEsc);
  });
  AnswerQuestion(tv::kbEnter);
  Unpack(work_ / "test.zip");
  EXPECT_EQ(runMode, 0700u);
  // The configured directory outlives the deletion, so its mode can still be read here. The run
  // created it, and it must be as closed as the one inside.
  EXPECT_EQ(modeOf(work_ / "entpackt"), 0700u);
}

// File and directory names that a shell would expand, or a program take for options, if they were
// pasted into a command line unquoted. Both are relative to the work directory.
struct HostileCase {
  const char* name;
  std::string archive;
  std::string tempDir;
};

class HostileNames : public UnpackArchiveTest, public ::testing::WithParamInterface<HostileCase> {};

// The names must reach the unpacker whole. A substitution carried out on the way would leave a
// file PWNED somewhere under the work directory, and a name split at its blanks would spoil the
// listing.
TEST_P(HostileNames, ReachTheUnpackerAsData) {
  State().ListerConfig.TempDirSpec = work_ / GetParam().tempDir;
  fs::rename(work_ / "test.zip", work_ / GetParam().archive);
  ChooseInDialog(U"");
  AnswerQuestion(tv::kbEnter);
  Unpack(work_ / GetParam().archive);
  EXPECT_EQ(listed_, "daten.txt|liesmich.txt|");
  EXPECT_FALSE(AnyNamed(work_.Path(), "PWNED"));
  // is_empty throws when the path is missing, so this also shows that the directory was made under
  // exactly this name.
  EXPECT_TRUE(fs::is_empty(work_ / GetParam().tempDir));
  EXPECT_TRUE(errors_.empty());
}

// "long" has 204 characters in the archive's name, 200 letters and ".zip", which is still below
// the usual limit of 255 bytes for one name.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNames,
    ::testing::Values(HostileCase{"archive", "-d x; $(touch PWNED) `touch PWNED` 'q\".zip", "entpackt"},
                      HostileCase{"directory", "test.zip", "-o $(touch PWNED); ' \"x"},
                      HostileCase{"dashes", "--help.zip", "-"},
                      HostileCase{"long", std::string(200, 'a') + ".zip", std::string(200, 'b')}),
    [](const auto& info) { return std::string(info.param.name); });

// One way an archive can be unpacked: its content decides, together with whether a ZIP unpacker is
// configured.
struct RoadCase {
  const char* name;
  bool zipUnpacker;  // one that leaves a mark, or none
  const char* make;  // a shell command run in the work directory that writes archiv.dat
};

// By their first bytes, whatever their names: a ZIP goes to the configured ZIP unpacker,
// else (and every other kind) to the program itself.
TEST_F(UnpackArchiveTest, ArchivesAreRecognisedByTheirFirstBytes) {
  // Written by the configured command after unzip has succeeded, so its presence tells which way
  // the archive went.
  const std::string mark = work_ / "entpackt-mit-unzip";
  for (const RoadCase& c : {RoadCase{"zip, unpacker", true, "cp test.zip archiv.dat"},
                            RoadCase{"zip, none configured", false, "cp test.zip archiv.dat"},
                            RoadCase{"tar.xz", true, "mkdir -p q && cd q && unzip -q ../test.zip && "
                                                     "tar -cJf ../archiv.dat liesmich.txt daten.txt"}}) {
    SCOPED_TRACE(c.name);
    // Removes the mark of the pass before, which would otherwise count for this one. A missing
    // file is no error.
    fs::remove(mark);
    // The archive and the target directory follow the command as arguments, which "sh -c" hands to
    // the script as $0 and $1.
    State().ListerConfig.ZipCommand = c.zipUnpacker ? "sh -c 'unzip -q \"$0\" -d \"$1\" && touch " + mark + "'" : "";
    ASSERT_EQ(std::system(("cd '" + work_.Path() + "' && " + c.make).c_str()), 0);
    ChooseInDialog(U"liesmich.txt");
    AnswerQuestion(tv::kbEnter);
    Unpack(work_ / "archiv.dat");
    EXPECT_EQ(listed_, "daten.txt|liesmich.txt|");
    EXPECT_NE(screenAtQuestion_.find("Hallo aus dem Archiv"), std::string::npos);
    // Compares as a string_view because == on two char pointers would compare addresses. The
    // tar.xz case has the unpacker configured too, yet must leave no mark.
    EXPECT_EQ(fs::exists(mark), std::string_view(c.name) == "zip, unpacker");
    EXPECT_TRUE(fs::is_empty(work_ / "entpackt"));
    EXPECT_TRUE(errors_.empty());
  }
}

// A command that goes wrong in its own way, and the traces it must leave on the screen and in the
// message.
struct FailureCase {
  const char* command;
  const char* output;  // what stands in the shell window behind the message
  const char* message;
};

// The failure is told over the unpacker's window, then the dialog and the question follow.
TEST_F(UnpackArchiveTest, AnUnpackerThatFailsIsToldWithItsStatusAndTheRunGoesOn) {
  // The commands go through a shell: the closing # hides the arguments appended to them, 127 is
  // the shell's status for a command it cannot find, and $$ makes the shell kill itself, so that
  // the run ends by a signal and not with a status.
  for (const FailureCase& c :
       {FailureCase{"echo Archiv kaputt >&2; exit 9 #", "Archiv kaputt", "Das Entpackprogramm meldete einen Fehler (Status 9)!"},
        FailureCase{"nicht-vorhandenes-entpackprogramm", "not found", "Das Entpackprogramm meldete einen Fehler (Status 127)!"},
        FailureCase{"echo abgebrochen; kill -KILL $$ #", "abgebrochen", "Das Entpackprogramm meldete einen Fehler (Signal 9)!"}}) {
    SCOPED_TRACE(c.command);
    State().ListerConfig.ZipCommand = c.command;
    errors_.clear();
    bool outputShown = false, windowShown = false;
    // Used in place of ExpectError because the screen must be examined while the message is open;
    // the unpacker's window is gone afterwards. The captured locals outlive the step, which runs
    // within this pass.
    steps_.WhenModal("Fehler", [&] {
      errors_.push_back(ModalText());
      outputShown = screen_.shows(c.output);
      windowShown = screen_.shows("Entpacke ZIP-Archiv");
      screen_.key(tv::kbEnter);
    });
    // Queued after the error step because the message comes first, then the dialog, then the
    // question.
    ChooseInDialog(U"");
    AnswerQuestion(tv::kbEnter);
    Unpack(work_ / "test.zip");
    EXPECT_EQ(errors_, std::vector<std::string>{c.message});
    EXPECT_TRUE(outputShown && windowShown) << screen_.text();
    EXPECT_EQ(listed_, "");
    EXPECT_EQ(question_, "Temporäre Dateien löschen?");
    EXPECT_FALSE(screen_.shows("Entpacke ZIP-Archiv")) << "the window is gone after the message";
    EXPECT_TRUE(fs::is_empty(work_ / "entpackt"));
  }
}

// One way to write the configured directory. For a link, kept names the link's target, since that
// is where the files really lie.
struct SpellingCase {
  const char* name;
  const char* tempDirSpec;  // relative names lie in the work directory
  const char* temp;         // TEMP, relative to the work directory; nullptr for unset
  const char* kept;         // the directory that holds the files that were there before
};

class Spellings : public UnpackArchiveTest, public ::testing::WithParamInterface<SpellingCase> {};

// The unpacker leaves links pointing out of its directory, a link in place of a
// subdirectory and a folder of its own; "Ja" takes all of that and nothing else.
TEST_P(Spellings, YesRemovesTheRunsDirectoryAndNothingElse) {
  const SpellingCase& c = GetParam();
  // Here the directory exists beforehand and gets files of the user's, so a deletion that reached
  // one level too high would be noticed.
  fs::create_directory(work_ / "entpackt");
  fs::create_directory(work_ / "anderswo");
  fs::create_directory_symlink(work_ / "anderswo", work_ / "verweis");
  for (const char* name : {"keep1.txt", "keep2.doc"}) std::ofstream(work_ / (std::string(c.kept) + "/" + name)) << "bleibt";
  std::ofstream(work_ / "draussen.txt") << "bleibt";
  // Set before the specification that may refer to it is resolved in Unpack.
  const EnvironmentVariable temp("TEMP", c.temp ? (work_ / c.temp).c_str() : nullptr);
  State().ListerConfig.TempDirSpec = c.tempDirSpec;
  // Builds a tree that is awkward to delete: following ordner-verweis or a/b/oben would lead back
  // to the work directory and its files, and a/b, with mode 500, lets an ordinary user remove
  // nothing from it until its mode is changed.
  State().ListerConfig.ZipCommand = "sh -c 'cd \"$1\" && unzip -q \"$0\" && ln -s " + (work_ / "draussen.txt") +
                            " datei-verweis && ln -s " + work_.Path() + " ordner-verweis && mkdir -p a/b && "
                            "echo x > a/b/c.txt && ln -s " + work_.Path() + " a/b/oben && chmod 500 a/b'";
  ChooseInDialog(U"");
  AnswerQuestion(tv::kbEnter);
  Unpack(work_ / "test.zip");
  EXPECT_EQ(listed_, "a|datei-verweis|daten.txt|liesmich.txt|ordner-verweis|");
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  // symlink_status looks at the entry itself. A plain exists follows links and would take a
  // dangling link for a missing entry.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dialogDir_)));
  // Looks for a run's directory left under another path than the recorded one, in the place where
  // the specification really leads.
  for (const std::string& name : Listing(work_ / c.kept)) EXPECT_FALSE(name.starts_with("velutix-")) << name;
  for (const char* name : {"keep1.txt", "keep2.doc"})
    EXPECT_EQ(ReadFile(work_ / (std::string(c.kept) + "/" + name)), "bleibt") << name;
  EXPECT_EQ(ReadFile(work_ / "draussen.txt"), "bleibt");
  EXPECT_TRUE(fs::exists(work_ / "test.zip"));
  EXPECT_TRUE(fs::is_symlink(work_ / "verweis"));
}

// With "verweis//" the run's directory lies in anderswo, the link's target, and the link must
// survive. "$temp" finds the variable TEMP, so the case of the name does not matter.
INSTANTIATE_TEST_SUITE_P(
    Directories, Spellings,
    ::testing::Values(SpellingCase{"Plain", "entpackt", nullptr, "entpackt"},
                      SpellingCase{"TrailingSlashes", "entpackt//", nullptr, "entpackt"},
                      SpellingCase{"TrailingDot", "entpackt/.", nullptr, "entpackt"},
                      SpellingCase{"DotDot", "anderswo/../entpackt", nullptr, "entpackt"},
                      SpellingCase{"FromTemp", "$TEMP", "entpackt", "entpackt"},
                      SpellingCase{"StartDirectory", ".", nullptr, "."},
                      SpellingCase{"Link", "verweis", nullptr, "anderswo"},
                      SpellingCase{"LinkTrailingSlashes", "verweis//", nullptr, "anderswo"},
                      SpellingCase{"LinkTrailingDot", "verweis/.", nullptr, "anderswo"},
                      SpellingCase{"LinkFromTemp", "$temp", "verweis//", "anderswo"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both runs are answered with "Nein", so the first directory still exists when the second run
// starts and a fixed name would collide with it.
TEST_F(UnpackArchiveTest, EveryRunHasADirectoryOfItsOwn) {
  std::vector<std::string> runs;
  for (const tv::ushort answer : {kAltN, kAltN}) {
    steps_.WhenModal("Datei öffnen", [&] {
      runs.push_back(host::dos::GetCurrentDir());
      screen_.key(tv::kbEsc);
    });
    AnswerQuestion(answer);
    Unpack(work_ / "test.zip");
  }
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NE(runs[0], runs[1]);
  EXPECT_EQ(Listing(runs[1]), (std::vector<std::string>{"daten.txt", "liesmich.txt"})) << "Nein keeps the files";
}

// The mode and owner of a configured directory, and whether a run may use it.
struct SharedCase {
  const char* name;
  mode_t mode;
  uid_t owner;  // 0: the user's own
  bool refused;
};

// Another user must not be able to rename the run's directory away: a configured
// directory others may write without the sticky bit, or another user's, gets nothing.
TEST_F(UnpackArchiveTest, ADirectoryWhereOthersCouldRedirectTheRunIsRefusedAndLeftEmpty) {
  // With the sticky bit, an entry can be renamed only by its owner, the directory's owner or root.
  // That makes 01777 acceptable for the user's own directory, but not for one owned by somebody
  // else, who could still rename the entry.
  for (const SharedCase& c : {SharedCase{"anyone writes", 0777, 0, true}, SharedCase{"the group writes", 0770, 0, true},
                              SharedCase{"sticky", 01777, 0, false}, SharedCase{"another user's", 01777, 12345, true},
                              SharedCase{"private", 0700, 0, false}}) {
    SCOPED_TRACE(c.name);
    const fs::path shared = work_ / "geteilt";
    // Made anew in each pass, so that neither mode nor owner carries over. The mode is set by
    // chmod because create_directory leaves it to the umask.
    fs::remove_all(shared);
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), c.mode), 0);
    // Giving a directory away takes privileges; without them this case is skipped. The group value
    // -1 leaves the group as it is.
    if (c.owner != 0 && chown(shared.c_str(), c.owner, static_cast<gid_t>(-1)) != 0) continue;  // root only
    State().ListerConfig.TempDirSpec = shared;
    errors_.clear();
    // A refused pass shows no dialog and so writes nothing here. Without this line "another
    // user's" would still see the listing of "sticky".
    listed_.clear();
    if (c.refused) {
      ExpectError();
    } else {
      ChooseInDialog(U"");
      AnswerQuestion(tv::kbEnter);
    }
    Unpack(work_ / "test.zip");
    EXPECT_EQ(errors_, c.refused ? std::vector<std::string>{"Kann nicht ins Verzeichnis für temporäre Dateien wechseln!"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(listed_, c.refused ? "" : "daten.txt|liesmich.txt|");
    // Holds in both outcomes: a refusal puts nothing in, and an accepted run is deleted by "Ja".
    EXPECT_TRUE(fs::is_empty(shared));
    EXPECT_EQ(host::dos::GetCurrentDir() + "/", work_.Path());
  }
}

// The unpacker is started in the run's directory held open: renaming that directory
// and putting a link to another in its place meanwhile sends no file there, and "Ja"
// then removes nothing through the link.
TEST_F(UnpackArchiveTest, RenamingTheRunsDirectoryDuringTheUnpackRedirectsNothing) {
  fs::create_directory(work_ / "opfer");
  std::ofstream(work_ / "opfer/liesmich.txt") << "eigene Datei";
  // The script renames its own directory, puts a link to opfer in its place and only then unpacks.
  // Its current directory is still the renamed one. With -o unzip overwrites without asking, so a
  // redirected file would really replace the one in opfer.
  State().ListerConfig.ZipCommand = "sh -c 'run=$(pwd -P) && mv \"$run\" \"$run.weg\" && ln -s " + (work_ / "opfer") +
                            " \"$run\" && unzip -q -o \"$0\" -d \"$1\"'";
  ChooseInDialog(U"");
  AnswerQuestion(tv::kbEnter);
  // Queued last because this message comes from the deletion, after the question has been
  // answered.
  ExpectError();
  Unpack(work_ / "test.zip");
  EXPECT_EQ(Listing(work_ / "opfer"), std::vector<std::string>{"liesmich.txt"});
  EXPECT_EQ(ReadFile(work_ / "opfer/liesmich.txt"), "eigene Datei");
  // The run's name is not known in advance, so the renamed directory is found by its suffix. It
  // holds both files, which shows where the unpacker wrote.
  std::vector<std::string> moved;
  for (const auto& entry : fs::directory_iterator(work_ / "entpackt"))
    if (entry.path().string().ends_with(".weg")) moved = Listing(entry.path());
  EXPECT_EQ(moved, (std::vector<std::string>{"daten.txt", "liesmich.txt"}));
  EXPECT_EQ(errors_, std::vector<std::string>{"Kann Verzeichnis für temporäre Dateien nicht löschen!"});
}

// A configuration, environment or archive that must end the run with a message before the dialog
// is shown.
struct RefusalCase {
  const char* name;
  std::string tempDirSpec;  // relative names lie in the work directory
  const char* temp;         // TEMP, nullptr for unset
  const char* tmp;          // TMP
  const char* archive;
  const char* message;
};

// A FIFO without a writer would block a plain open for reading, so the kind of file has to be
// checked first. The check also comes before the temporary directory is made, which therefore must
// not exist afterwards.
TEST_F(UnpackArchiveTest, AnArchiveThatIsNoRegularFileIsRefusedBeforeTheUnpackerRuns) {
  ASSERT_EQ(mkfifo((work_ / "rohr.zip").c_str(), 0600), 0);
  State().ListerConfig.TempDirSpec = "entpackt";
  ExpectError();
  Unpack(work_ / "rohr.zip");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].starts_with("Kann Archiv ")) << errors_[0];
  EXPECT_FALSE(fs::exists(work_ / "entpackt"));
}

class Refusals : public UnpackArchiveTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AreReportedAndNothingElseHappens) {
  const RefusalCase& c = GetParam();
  const EnvironmentVariable temp("TEMP", c.temp);
  const EnvironmentVariable tmp("TMP", c.tmp);
  fs::create_directory(work_ / "anderswo");
  fs::create_directory_symlink(work_ / "anderswo", work_ / "verweis");
  // The copy holds the bytes of a ZIP; just the name differs from the archive the other cases use.
  fs::copy_file(work_ / "test.zip", work_ / "test.hyp");
  State().ListerConfig.TempDirSpec = c.tempDirSpec;
  // The only step queued, since neither dialog nor question may follow a refusal.
  ExpectError();
  Unpack(work_ / c.archive);
  EXPECT_EQ(errors_, std::vector<std::string>{c.message});
  EXPECT_EQ(host::dos::GetCurrentDir() + "/", work_.Path());
  EXPECT_TRUE(fs::is_empty(work_ / "anderswo"));
}

// "TempUnset" shows that TMP does not stand in for a missing TEMP. "ParentMissing" shows that a
// missing parent is not created along with the last level, and "NoDirectory" names a regular file.
INSTANTIATE_TEST_SUITE_P(
    Messages, Refusals,
    ::testing::Values(
        RefusalCase{"NoEntry", "", nullptr, nullptr, "test.zip", "Kein Pfad für temporäre Dateien!"},
        RefusalCase{"TempUnset", "$Temp", nullptr, "/tmp", "test.zip", "Kein Pfad für temporäre Dateien!"},
        RefusalCase{"TmpEmpty", "$TMP", "/tmp", "", "test.zip", "Kein Pfad für temporäre Dateien!"},
        RefusalCase{"ParentMissing", "fehlt/entpackt", nullptr, nullptr, "test.zip",
                    "Kann nicht ins Verzeichnis für temporäre Dateien wechseln!"},
        RefusalCase{"NoDirectory", "test.zip", nullptr, nullptr, "test.zip",
                    "Kann nicht ins Verzeichnis für temporäre Dateien wechseln!"},
        RefusalCase{"NoHypUnpacker", "entpackt", nullptr, nullptr, "test.hyp",
                    "Kein Entpackprogramm für dieses Archiv eingetragen!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace archive
