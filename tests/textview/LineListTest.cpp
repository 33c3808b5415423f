#include "textview/LineList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LineList, KeepsEveryLineAcrossBlockBoundaries) {
  TLineList list;
  std::vector<std::string> lines;
  for (std::size_t i = 0; !list.Full(); ++i) {
    std::string line(i * 37 % 256, static_cast<char>(i));
    list.Append(line);
    lines.push_back(std::move(line));
  }
  ASSERT_EQ(list.Count(), TLineList::kCapacity);
  for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(list.At(i), lines[i]) << i;
}

}  // namespace
