#include "textview/LineList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using textview::TLineList;

TEST(LineList, KeepsEveryLineAcrossBlockBoundaries) {
  TLineList list;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < 20000; ++i) {
    // Now and then a line longer than a block, which gets one of its own.
    std::string line(i % 5000 == 7 ? 40000 : i * 37 % 256, static_cast<char>(i));
    list.Append(line);
    lines.push_back(std::move(line));
  }
  ASSERT_EQ(list.Count(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(list.At(i), lines[i]) << i;
}

}  // namespace
