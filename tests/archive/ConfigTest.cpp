#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "archive/ListerConfig.h"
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
  const std::vector<Case> cases = {
      {"two lines", "/tmp/v\r\nunzip\r\n", {"/tmp/v", "unzip", "", "", ""}},
      {"LF alone is part of the line", "a\nb\nc\n", {"a\nb\nc\n", "", "", "", ""}},
      {"CR alone ends a line", "a\rb\r\rd", {"a", "b", "", "d", ""}},
      {"LF after CR belongs to it once", "a\r\n\nb", {"a", "\nb", "", "", ""}},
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
  std::string ProgramPath() const { return program / "velutix"; }
};

TEST(ReadConfig, CurrentDirectoryComesFirstThenTheProgramsDirectory) {
  ConfigDirs dirs;
  CurrentDirGuard guard(dirs.current.Path());
  dirs.program.WriteFile("VELUTIX.CFG", "beside\r\n");
  EXPECT_EQ(ReadConfig(dirs.ProgramPath()).config.TempDirSpec, "beside");

  dirs.current.WriteFile("velutix.cfg", "current\r\n");  // any letter case
  const ConfigLoad load = ReadConfig(dirs.ProgramPath());
  EXPECT_EQ(load.config.TempDirSpec, "current");
  EXPECT_TRUE(load.message.empty());
}

TEST(ReadConfig, Failures) {
  ConfigDirs dirs;
  CurrentDirGuard guard(dirs.current.Path());
  EXPECT_EQ(ReadConfig(dirs.ProgramPath()).message, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");
  EXPECT_EQ(ReadConfig("").message, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");

  ASSERT_EQ(mkdir((dirs.current / "VELUTIX.CFG").c_str(), 0755), 0);  // a directory is passed over
  dirs.program.WriteFile("VELUTIX.CFG", "beside\r\n");
  EXPECT_EQ(ReadConfig(dirs.ProgramPath()).config.TempDirSpec, "beside");

  ASSERT_EQ(mkfifo((dirs.program / "VELUTIX.CFG.fifo").c_str(), 0644), 0);
  ASSERT_EQ(rename((dirs.program / "VELUTIX.CFG.fifo").c_str(), (dirs.program / "VELUTIX.CFG").c_str()), 0);
  const ConfigLoad load = ReadConfig(dirs.ProgramPath());
  EXPECT_EQ(load.message, "Kann Konfigurationsdatei VELUTIX.CFG nicht öffnen!");
  EXPECT_EQ(load.config, TListerConfig{});
}

TEST(FileSearch, ProgramInTheRootDirectory) {
  EXPECT_EQ(FileSearch("passwd", {"/etc/"}), "/etc/passwd");
  EXPECT_EQ(FileSearch("passwd", {"/etc"}), "/etc/passwd");
  EXPECT_EQ(FileSearch("etc", {"/"}), "");  // a directory
}

TEST(LoadConfig, FillsListerConfigOrShowsTheMessage) {
  struct Shown {
    std::string text;
    tv::ushort options;
  };
  std::vector<Shown> shown;
  const MessageBoxFunction recorder = [&shown](std::string_view text, tv::ushort options) {
    shown.push_back({std::string(text), options});
    return tv::ushort{tv::cmOK};
  };
  TempDir current;
  CurrentDirGuard guard(current.Path());

  ListerConfig.ZipCommand = "stale";
  LoadConfig(recorder);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Konfigurationsdatei VELUTIX.CFG nicht gefunden!");
  EXPECT_EQ(shown[0].options, 0x0401);
  EXPECT_EQ(ListerConfig, TListerConfig{});

  current.WriteFile("VELUTIX.CFG", "$TEMP\r\nunzip\r\narj\r\nlha\r\nhyp\r\n");
  LoadConfig(recorder);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(ListerConfig, (TListerConfig{"$TEMP", "unzip", "arj", "lha", "hyp"}));
  ListerConfig = {};
}

}  // namespace
}  // namespace archive
