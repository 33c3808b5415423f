/*
 * Checks how the command line is read, in two stages. HandleSwitches either gives an answer, with
 * text, exit code and output stream, or nothing, which means the words are files and start
 * commands. FileParameters then pairs each file with the start command in force at its place, and
 * FirstStartCommand finds the first such command even when no file is named.
 */
#include "app/Switches.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Words = std::vector<std::string>;

// Holds the complete line with its newline, since error texts are compared for equality and not
// just by their start.
std::string Unknown(const std::string& option) {
  return "velutix: Unbekannte Option " + option + " (Hilfe: velutix --help)\n";
}

std::string UnknownStart(const std::string& command) {
  return "velutix: Unbekannter Startbefehl " + command + " (Hilfe: velutix --help)\n";
}

TEST(Switches, DosSwitchesAndGnuOptions) {
  struct Case {
    Words parameters;
    std::optional<int> exitCode;
    std::string start;  // of the text
    bool toStandardError = false;
  };
  // Words are judged from left to right, so `--bogus --help` is an error but `--help --bogus`
  // prints the help. After `--` nothing is an option or a start command any more. Plain words can
  // be answered too, as the case with exit code 4 shows.
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"a.txt", "b.txt"}, std::nullopt, ""},
      {{"/?"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"/?", "-x"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},  // the DOS switch comes first
      {{"--help"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"a.txt", "-h"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"--version"}, 0, "velutix 3.0\n"},
      {{"a.txt", "b.txt", "--version"}, 0, "velutix 3.0\n"},
      {{"hom", "vakil!"}, 4, "VELUTIX V3.0"},
      {{"--frobnicate"}, 2, Unknown("--frobnicate"), true},
      {{"-x"}, 2, Unknown("-x"), true},
      {{"a.txt", "-x", "b.txt"}, 2, Unknown("-x"), true},
      {{"-hx"}, 2, Unknown("-hx"), true},  // no bundling of short options
      {{"--help=x"}, 2, Unknown("--help=x"), true},
      {{"--bogus", "--help"}, 2, Unknown("--bogus"), true},  // the first option decides
      {{"--help", "--bogus"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"hom", "-x"}, 2, Unknown("-x"), true},
      {{"--", "--frobnicate", "--help", "-x"}, std::nullopt, ""},
      {{"a.txt", "/?"}, std::nullopt, ""},  // "/?" counts only first, as it always did
      {{"-"}, std::nullopt, ""},
      {{"a.txt", "-", "b.txt"}, std::nullopt, ""},
      {{"+2000", "a.txt", "+G", "+F", "+/x", "b"}, std::nullopt, ""},
      {{"+", "a.txt"}, std::nullopt, ""},  // "+" alone is a file's name
      {{"+x", "a.txt"}, 2, UnknownStart("+x"), true},
      {{"+0", "a.txt"}, 2, UnknownStart("+0"), true},
      {{"+12a"}, 2, UnknownStart("+12a"), true},
      {{"+/"}, 2, UnknownStart("+/"), true},
      {{"+g"}, 2, UnknownStart("+g"), true},
      {{"--", "+x"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<SwitchAnswer> answer = HandleSwitches(c.parameters);
    // Stops the test on a mismatch, because below this both optionals are dereferenced; after the
    // `continue` both are known to hold a value.
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value()) << testing::PrintToString(c.parameters);
    if (!answer) continue;
    EXPECT_EQ(answer->exitCode, *c.exitCode) << testing::PrintToString(c.parameters);
    EXPECT_TRUE(answer->text.starts_with(c.start)) << answer->text;
    EXPECT_EQ(answer->toStandardError, c.toStandardError) << testing::PrintToString(c.parameters);
    if (c.toStandardError) {
      EXPECT_EQ(answer->text, c.start);  // one line
    }
  }
}

TEST(Switches, HelpIsTheDosTextThenTheLinuxOptions) {
  const std::string dos = HandleSwitches({"/?"})->text;
  const std::string help = HandleSwitches({"--help"})->text;
  EXPECT_EQ(HandleSwitches({"-h"})->text, help);
  // Must hold before the substr below, which throws when its start lies past the end of the help
  // text.
  ASSERT_TRUE(help.starts_with(dos));
  EXPECT_EQ(dos.find("--"), std::string::npos) << "/? stays the DOS text alone";
  const std::string linuxPart = help.substr(dos.size());
  for (const char* option : {"  -h, --help ", "  --version ", "\n  -  ", "\n  --  ", "VELUTIX_LIMITS=dos ",
                             "VELUTIX_LIMITS=none ", "\n  +N  ", "\n  +/TEXT  ", "\n  +G  ", "\n  +F  "})
    EXPECT_NE(linuxPart.find(option), std::string::npos) << option;
  size_t column = 0;  // in characters; UTF-8 continuation bytes take none
  for (const char byte : linuxPart) {
    // An "ü" is the bytes C3 BC: C3 adds one column and BC none. A newline sets the column back to
    // 0, so the limit is 79 characters for each line.
    column = byte == '\n' ? 0 : column + ((byte & 0xC0) != 0x80);
    EXPECT_LT(column, 80u) << "a line fits an 80-column terminal";
  }
}

using Files = std::vector<TFileParameter>;

TEST(Switches, TheFirstDoubleDashEndsTheOptionsAndIsNoFile) {
  // Only the first `--` is dropped; the second is a file of that name, and `-` stays in the list
  // as well.
  EXPECT_EQ(FileParameters({"a", "--", "--", "-", "b"}), (Files{{"a"}, {"--"}, {"-"}, {"b"}}));
  EXPECT_EQ(FileParameters({"a", "b"}), (Files{{"a"}, {"b"}}));
}

TEST(Switches, AStartCommandAppliesToEveryFileNamedAfterIt) {
  const TStartCommand line{.kind = TStartCommand::Kind::Line, .line = 2000};
  const TStartCommand end{.kind = TStartCommand::Kind::End};
  const TStartCommand follow{.kind = TStartCommand::Kind::Follow};
  const TStartCommand find{.kind = TStartCommand::Kind::Search, .text = "Fehler 42"};
  // 2000 applies to big.log and `-`, until +G replaces it for c. The `--` does not clear the
  // command in force: +F after it is a file's name, and both it and d still open at the end.
  EXPECT_EQ(FileParameters({"a", "+2000", "big.log", "-", "+G", "c", "--", "+F", "d"}),
            (Files{{"a"}, {"big.log", line}, {"-", line}, {"c", end}, {"+F", end}, {"d", end}}));
  EXPECT_EQ(FileParameters({"+/Fehler 42", "a", "+F", "b", "+"}), (Files{{"a", find}, {"b", follow}, {"+", follow}}));
  EXPECT_EQ(FirstStartCommand({"+G"}), end) << "`dmesg | velutix +G`";
  // The first command wins here, whereas a file takes the last one named before it.
  EXPECT_EQ(FirstStartCommand({"a", "+F", "+G"}), follow);
  EXPECT_EQ(FirstStartCommand({"a", "--", "+G"}), std::nullopt);
}

}  // namespace
}  // namespace app
