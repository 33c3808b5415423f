#include "app/Switches.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(Switches, DosSwitchesAndGnuOptions) {
  struct Case {
    Words parameters;
    std::optional<int> exitCode;
    std::string start;  // of the text
    bool toStandardError = false;
  };
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"a.txt", "b.txt"}, std::nullopt, ""},
      {{"/?"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"--help"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"a.txt", "-h"}, 0, "VELUTIX V3.0    Multifile-Dateilister\n"},
      {{"--version"}, 0, "velutix 3.0\n"},
      {{"hom", "vakil!"}, 4, "VELUTIX V3.0"},
      {{"--frobnicate"}, 2, "velutix: Unbekannte Option --frobnicate (Hilfe: velutix --help)\n", true},
      {{"--", "--frobnicate", "--help"}, std::nullopt, ""},
      {{"a.txt", "/?"}, std::nullopt, ""},  // "/?" counts only first, as it always did
      {{"-"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const std::optional<SwitchAnswer> answer = HandleSwitches(c.parameters);
    ASSERT_EQ(answer.has_value(), c.exitCode.has_value()) << testing::PrintToString(c.parameters);
    if (!answer) continue;
    EXPECT_EQ(answer->exitCode, *c.exitCode);
    EXPECT_TRUE(answer->text.starts_with(c.start)) << answer->text;
    EXPECT_EQ(answer->toStandardError, c.toStandardError);
  }
}

TEST(Switches, TheFirstDoubleDashEndsTheOptionsAndIsNoFile) {
  EXPECT_EQ(FileParameters({"a", "--", "--", "-", "b"}), (Words{"a", "--", "-", "b"}));
  EXPECT_EQ(FileParameters({"a", "b"}), (Words{"a", "b"}));
}

}  // namespace
