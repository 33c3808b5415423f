/*
 * Runs FormatStr over a table of formats, arguments and expected strings, one test per row.
 */
#include "tv/FormatStr.h"

#include <gtest/gtest.h>

using tv::FormatArgs;
using tv::FormatStr;

namespace {

struct FormatCase {
  const char* format;
  FormatArgs args;
  const char* expected;
};

class FormatStrTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatStrTest, Expands) { EXPECT_EQ(FormatStr(GetParam().format, GetParam().args), GetParam().expected); }

// Width counts characters, not bytes: "äöü" in %4s gets one space. With no arguments at all the
// format comes back unchanged, but a %s beyond the last argument becomes empty. %x of -1L gives
// eight digits, so 32 bits count; %c takes 66L as 'B' and %d takes 'C' as 67. Unknown or
// unfinished conversions stay as written.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatStrTest,
    ::testing::Values(FormatCase{"100%d %s", {}, "100%d %s"},
                      FormatCase{"Datei %s!", {std::string("A.TXT")}, "Datei A.TXT!"},
                      FormatCase{"[%6s|%-6s]", {std::string("ab"), std::string("cd")}, "[    ab|cd    ]"},
                      FormatCase{"[%4s]", {std::string("äöü")}, "[ äöü]"},
                      FormatCase{"[%-4s]", {std::string("\x81" "b")}, "[\x81" "b  ]"},  // a raw byte is a character
                      FormatCase{"[%2s]", {std::string("lang")}, "[lang]"},
                      FormatCase{"%d/%5d/%05d/%-5d.", {42L, 42L, -42L, 7L}, "42/   42/-0042/7    ."},
                      FormatCase{"%x %04x %x", {255L, 10L, -1L}, "FF 000A FFFFFFFF"},
                      FormatCase{"%c%c%d", {'A', 66L, 'C'}, "AB67"},
                      FormatCase{"%s und %s", {std::string("eins")}, "eins und "},
                      FormatCase{"100%% %q %5", {1L}, "100% %q %5"}));

}  // namespace
