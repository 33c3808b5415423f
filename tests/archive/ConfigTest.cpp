/*
 * Checks the way from configuration text to the global ListerConfig in layers: first how
 * ConfigTextReader splits text into five fields, then which file ReadConfig picks and when it asks
 * the user, and last how LoadConfig stores the result or shows a message. The search tests work on
 * real files in two temporary directories, one made current and one standing for the program's
 * directory. Most of them change the files or the prepared answer step by step, so their order
 * within a test matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "archive/ArchiveState.h"
#include "archive/LoadConfig.h"
#include "tv/Constants.h"

namespace archive {
namespace {

using testing_support::CurrentDirGuard;
using testing_support::TempDir;

TListerConfig ParseWhole(const std::string& text) {
  ConfigTextReader reader;
  reader.Feed(text);
  return reader.Result();
}

// Giving each byte its own Feed call puts a call boundary inside every CR LF pair and inside the
// overlong line, so the reader has to keep its state between calls.
TListerConfig ParseByteByByte(const std::string& text) {
  ConfigTextReader reader;
  for (const char byte : text) reader.Feed(std::string_view(&byte, 1));
  return reader.Result();
}

TEST(ConfigText, LineRules) {
  const std::string longLine(300, 'x');
  struct Case {
    const char* name;
    std::string text;
    TListerConfig expected;
  };
  // In "a\r\n\nb" the CR ends "a", the first LF belongs to that CR, the second LF ends an empty
  // line and "b" becomes the third field. The last line counts without a line end, and fields with
  // no line stay empty.
  const std::vector<Case> cases = {
      {"two lines", "/tmp/v\r\nunzip\r\n", {"/tmp/v", "unzip", "", "", ""}},
      {"LF alone ends a line", "a\nb\nc\n", {"a", "b", "c", "", ""}},
      {"CR alone ends a line", "a\rb\r\rd", {"a", "b", "", "d", ""}},
      {"LF after CR belongs to it once", "a\r\n\nb", {"a", "", "b", "", ""}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b", "", ""}},
      {"mixed ends", "a\r\nb\nc\rd\n", {"a", "b", "c", "d", ""}},
      {"1Ah ends the text", "a\r\nb\x1a" "c\r\nd", {"a", "b", "", "", ""}},
      {"lines after the fifth ignored", "1\r2\r3\r4\r5\r6\r", {"1", "2", "3", "4", "5"}},
      {"blanks are kept", " $TEMP \r\n", {" $TEMP ", "", "", "", ""}},
      {"long line cut to 255", longLine + "\r\nzip", {longLine.substr(0, 255), "zip", "", "", ""}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseWhole(c.text), c.expected);
    EXPECT_EQ(ParseByteByByte(c.text), c.expected);
  }
}

// Four finished lines leave the fifth open, so more text is wanted. The CR after "5" completes it,
// and 1Ah ends the text even within the first line.
TEST(ConfigText, FeedTellsWhenNothingMoreIsNeeded) {
  ConfigTextReader reader;
  EXPECT_TRUE(reader.Feed("1\r2\r3\r4\r"));
  EXPECT_FALSE(reader.Feed("5\r6"));
  ConfigTextReader ended;
  EXPECT_FALSE(ended.Feed("1\x1a"));
}

// A test directory to start in and another one holding the "program".
struct ConfigDirs {
  TempDir current;
  TempDir program;
  // No test creates this file in the program directory; only the directory part of the path
  // decides where the search goes.
  std::string ProgramPath() const { return program / "velutix"; }
};

// A question that records whether it was asked and answers as told.
struct Question {
  bool answer = true;
  int asked = 0;
  // The returned function holds a pointer to this object, so the Question must outlive it.
  // Counting the calls lets a test tell "answered no" from "never asked".
  ConfigQuestion Function() {
    return [this] {
      ++asked;
      return answer;
    };
  }
};

TEST(ReadConfig, TheStartDirectoryComesFirstAfterTheUsersYes) {
  ConfigDirs dirs;
  CurrentDirGuard guard(dirs.current.Path());
  Question question;
  dirs.program.WriteFile("VELUTIX.CFG", "beside\r\n");
  EXPECT_EQ(ReadConfig(dirs.ProgramPath(), question.Function()).config.TempDirSpec, "beside");
  EXPECT_EQ(question.asked, 0) << "nothing to ask about";

  dirs.current.WriteFile("velutix.cfg", "current\r\n");  // any letter case
  // The mode is set explicitly because the process umask would otherwise decide it, and a
  // group-writable file is passed over without a question.
  ASSERT_EQ(chmod((dirs.current / "velutix.cfg").c_str(), 0644), 0);
  const ConfigLoad load = ReadConfig(dirs.ProgramPath(), question.Function());
  EXPECT_EQ(load.config.TempDirSpec, "current");
  EXPECT_TRUE(load.message.empty());
  EXPECT_EQ(question.asked, 1);

  question.answer = false;
  EXPECT_EQ(ReadConfig(dirs.ProgramPath(), question.Function()).config.TempDirSpec, "beside");
  EXPECT_EQ(question.asked, 2);

  ASSERT_EQ(chmod((dirs.current / "velutix.cfg").c_str(), 0664), 0);
  // The answer would be yes here, so falling back to the program's file can only come from the
  // mode 0664.
  question.answer = true;
  EXPECT_EQ(ReadConfig(dirs.ProgramPath(), question.Function()).config.TempDirSpec, "beside");
  EXPECT_EQ(question.asked, 2) << "a file others may write is never offered";

  // A no is prepared, yet the file is used: with the program in the start directory both searches
  // mean the same place, and the question is not put. The file still has mode 0664, which does not
  // matter there.
  question.answer = false;
  dirs.current.WriteFile("velutix", "");
  EXPECT_EQ(ReadConfig(dirs.current / "velutix", question.Function()).config.TempDirSpec, "current");
  EXPECT_EQ(question.asked, 2) << "the program's own directory needs no question";
}

TEST(ReadConfig, WithoutTheProgramsFileAnUnusedStartDirectoryFileIsNotFound) {
  ConfigDirs dirs;
  CurrentDirGuard guard(dirs.current.Path());
  // Declining the only file gives the same message and the same empty configuration as having no
  // file at all.
  Question question{false};
  dirs.current.WriteFile("VELUTIX.CFG", "current\r\n");
  const ConfigLoad load = ReadConfig(dirs.ProgramPath(), question.Function());
  EXPECT_EQ(load.message, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");
  EXPECT_EQ(load.config, TListerConfig{});
}

TEST(MayTrustConfigFile, OwnerAndMode) {
  struct Case {
    uid_t owner;
    mode_t mode;
    bool trusted;
  };
  // The user id is passed in as an argument, so the table does not depend on who runs the tests.
  constexpr uid_t kUser = 1000, kStranger = 1001;
  const Case cases[] = {
      {kUser, S_IFREG | 0644, true},     {kUser, S_IFREG | 0600, true},      {kUser, S_IFREG | 0444, true},
      {kUser, S_IFREG | 0664, false},    {kUser, S_IFREG | 0646, false},     {kUser, S_IFREG | 0666, false},
      {kStranger, S_IFREG | 0644, false}, {kStranger, S_IFREG | 0600, false}, {kUser, S_IFDIR | 0755, false},
  };
  for (const Case& c : cases) {
    struct stat info {};
    info.st_uid = c.owner;
    info.st_mode = c.mode;
    EXPECT_EQ(MayTrustConfigFile(info, kUser), c.trusted) << "owner " << c.owner << " mode " << std::oct << c.mode;
  }
}

TEST(ReadConfig, Failures) {
  ConfigDirs dirs;
  CurrentDirGuard guard(dirs.current.Path());
  const ConfigQuestion yes = [] { return true; };
  EXPECT_EQ(ReadConfig(dirs.ProgramPath(), yes).message, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");
  EXPECT_EQ(ReadConfig("", yes).message, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");

  ASSERT_EQ(mkdir((dirs.current / "VELUTIX.CFG").c_str(), 0755), 0);  // a directory is passed over
  dirs.program.WriteFile("VELUTIX.CFG", "beside\r\n");
  EXPECT_EQ(ReadConfig(dirs.ProgramPath(), yes).config.TempDirSpec, "beside");

  // mkfifo fails on a name that exists, so the pipe is made under another name and renamed over
  // the regular file. It has no writer, so a plain blocking open for reading would hang instead of
  // giving the message.
  ASSERT_EQ(mkfifo((dirs.program / "VELUTIX.CFG.fifo").c_str(), 0644), 0);
  ASSERT_EQ(rename((dirs.program / "VELUTIX.CFG.fifo").c_str(), (dirs.program / "VELUTIX.CFG").c_str()), 0);
  const ConfigLoad load = ReadConfig(dirs.ProgramPath(), yes);
  EXPECT_EQ(load.message, "Kann Konfigurationsdatei VELUTIX.CFG nicht öffnen!");
  EXPECT_EQ(load.config, TListerConfig{});
}

TEST(FileSearch, ProgramInTheRootDirectory) {
  EXPECT_EQ(FileSearch("passwd", {"/etc/"}), "/etc/passwd");
  EXPECT_EQ(FileSearch("passwd", {"/etc"}), "/etc/passwd");
  // The name exists but is a directory, and a search that finds no file returns the empty string.
  EXPECT_EQ(FileSearch("etc", {"/"}), "");  // a directory
}

TEST(LoadConfig, FillsListerConfigOrShowsTheMessage) {
  struct Shown {
    std::string text;
    tv::ushort options;
  };
  std::vector<Shown> shown;
  // Plays the user: the box with the question's options is answered with yes, other boxes with OK,
  // and each is recorded for the checks below.
  const MessageBoxFunction recorder = [&shown](std::string_view text, tv::ushort options) {
    shown.push_back({std::string(text), options});
    return tv::ushort{options == 0x0303 ? tv::cmYes : tv::cmOK};
  };
  TempDir current;
  CurrentDirGuard guard(current.Path());

  // The old value must be gone after the failed load, which shows that LoadConfig overwrites the
  // configuration on failure too.
  State().ListerConfig.ZipCommand = "stale";
  LoadConfig(recorder);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");
  EXPECT_EQ(shown[0].options, 0x0401);
  EXPECT_EQ(State().ListerConfig, TListerConfig{});

  current.WriteFile("VELUTIX.CFG", "$TEMP\r\nunzip\r\narj\r\nlha\r\nhyp\r\n");
  ASSERT_EQ(chmod((current / "VELUTIX.CFG").c_str(), 0600), 0);
  LoadConfig(recorder);
  ASSERT_EQ(shown.size(), 2u) << "the question about the start directory's file";
  EXPECT_EQ(shown[1].text, kStartDirConfigQuestion);
  EXPECT_EQ(shown[1].options, 0x0303);
  EXPECT_EQ(State().ListerConfig, (TListerConfig{"$TEMP", "unzip", "arj", "lha", "hyp"}));
  // State is shared by the whole process, so the loaded commands would otherwise still be there
  // for later tests.
  State().Reset();
}

}  // namespace
}  // namespace archive
