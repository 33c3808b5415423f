// A headless desktop for viewer tests: a scratch directory for the files, the screen's
// rows, and an answer to every dialog that comes up while a window loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessApp.h"
#include "TempDir.h"

namespace viewer_testing {

class ViewDesk {
 public:
  ViewDesk();

  // Writes a file into the scratch directory and answers its path.
  std::string write(const std::string& name, const std::string& content);
  // Row y of the screen from column x on.
  std::string row(int y, int x = 0);
  // Row y of the interior of a window over the whole desktop.
  std::string interiorRow(int y) { return row(y + 2, 1); }
  // From now on: a message box is answered with Enter and its text kept in messages;
  // the system-error prompt is answered with Esc, so the failing call fails.
  void answerDialogs();

  testing_support::HeadlessScreen screen;
  std::unique_ptr<tv::TApplication> app;
  testing_support::TempDir dir;
  std::vector<std::string> messages;
};

// The start of `row` as long as `expected`, to compare with it.
std::string StartOf(const std::string& row, std::string_view expected);

}  // namespace viewer_testing
