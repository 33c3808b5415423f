#include "app/ViewPositionText.h"

#include <gtest/gtest.h>

using services::TViewPosition;

namespace app {
namespace {

constexpr auto kLine = TViewPosition::Unit::Line;
constexpr auto kByte = TViewPosition::Unit::Byte;

struct PositionCase {
  TViewPosition position;
  int room;
  std::string expected;
};

class PositionText : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionText, SaysAsMuchAsTheRoomHolds) {
  EXPECT_EQ(ViewPositionText(GetParam().position, GetParam().room), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionText,
    ::testing::Values(
        // Lines: first in view, count, and how far the view's bottom stands.
        PositionCase{{kLine, 12, 34, 300, true}, 40, "Zeile 12/300 11%"},
        PositionCase{{kLine, 12, 34, 300, true}, 16, "Zeile 12/300 11%"},
        PositionCase{{kLine, 12, 34, 300, true}, 15, "12/300 11%"},
        PositionCase{{kLine, 12, 34, 300, true}, 9, "12 11%"},
        PositionCase{{kLine, 12, 34, 300, true}, 5, "12"},
        PositionCase{{kLine, 12, 34, 300, true}, 1, ""},
        PositionCase{{kLine, 278, 300, 300, true}, 40, "Zeile 278/300 100%"},
        PositionCase{{kLine, 1, 5, 5, true}, 40, "Zeile 1/5 100%"},
        PositionCase{{kLine, 0, 0, 0, true}, 40, "Zeile 0/0 100%"},
        // 100% only when the last line is in view, however large the text.
        PositionCase{{kLine, 999'999'999'978, 999'999'999'999, 1'000'000'000'000, true}, 16, "999999999978 99%"},
        // A wrapped line that goes on below the view: as far as the view's bottom row.
        PositionCase{{kLine, 1, 1, 1, true, 5, 0.25}, 40, "Zeile 1/1 25%"},
        PositionCase{{kLine, 1, 4, 10, true, 5, 0.5}, 40, "Zeile 1/10 35%"},
        PositionCase{{kLine, 1, 1, 1, true, 5, 0.999}, 40, "Zeile 1/1 99%"},
        // The 80-column status line leaves 15 cells: a log of nine million lines.
        PositionCase{{kLine, 4'500'000, 4'500'022, 9'000'000, true}, 15, "4500000 50%"},
        // Still being counted, or a stream whose end is unknown: marked, no percentage.
        PositionCase{{kLine, 1, 23, 5000, false}, 40, "Zeile 1/5000+"},
        PositionCase{{kLine, 1, 23, 5000, false}, 10, "1/5000+"},
        PositionCase{{kLine, 1, 23, 5000, false}, 6, "1"},
        PositionCase{{kLine, 23, 23, 23, false}, 40, "Zeile 23/23+"},
        // Bytes: the top row's offset in the dump's digits.
        PositionCase{{kByte, 0x1F0, 0x360, 0x1000, true, 5}, 40, "Position 001F0 21%"},
        PositionCase{{kByte, 0, 0x170, 0x170, true, 5}, 40, "Position 00000 100%"},
        PositionCase{{kByte, 0x1F0, 0x360, 0x1000, true, 9}, 14, "0000001F0 21%"},
        PositionCase{{kByte, 0x1F0, 0x360, 0x1000, true, 9}, 12, "0000001F0"}));

}  // namespace
}  // namespace app
