/*
 * Makes test data by running the formats' own tools on a text and reading back what they wrote.
 */
#include "CompressedBy.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace decompress_testing {

// A failing command is recorded without stopping the test, and whatever it wrote is still
// returned.
std::string CompressedBy(const std::string& command, const std::string& text) {
  const testing_support::TempDir dir;
  dir.WriteFile("in", text);
  const int status = std::system((command + " < '" + (dir / "in") + "' > '" + (dir / "out") + "'").c_str());
  EXPECT_EQ(status, 0) << command;
  std::ifstream out(dir / "out", std::ios::binary);
  std::stringstream bytes;
  bytes << out.rdbuf();
  return bytes.str();
}

std::string NumberedText(int count, int from) {
  std::string text;
  for (int n = from; n < from + count; ++n)
    text += "Zeile " + std::to_string(n) + " status=" + std::to_string(static_cast<long long>(n) * 7919 % 100000) + " Größe\n";
  return text;
}

}  // namespace decompress_testing
