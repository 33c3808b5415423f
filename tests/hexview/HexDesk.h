// A headless desktop with hex windows, and the rows of their dumps as shown.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "ViewDesk.h"
#include "hexview/HexScroller.h"
#include "hexview/HexWindow.h"

namespace hex_testing {

struct HexDesk : viewer_testing::ViewDesk {
  // A window whose interior has `height` rows, at the desktop's top left.
  THexWindow* open(const std::string& path, int height = 21, int width = 80) {
    auto window = THexWindow::Create(tv::TRect(0, 0, width, height + 2), path, 1);
    return window ? tv::TProgram::deskTop->insert(std::move(window)) : nullptr;
  }
  static THexScroller* scrollerOf(THexWindow* window) {
    THexScroller* found = nullptr;
    window->forEach([&](tv::TView* v) {
      if (auto* s = dynamic_cast<THexScroller*>(v)) found = s;
    });
    return found;
  }
  // The interior's rows as shown, after one paint.
  std::vector<std::string> dumpRows(const THexScroller* s) {
    std::istringstream screenText(screen.text());
    std::vector<std::string> rows;
    std::string line;
    for (int y = 0; std::getline(screenText, line); ++y)
      if (y >= 2 && y < 2 + s->size.y) rows.push_back(line.substr(std::string("║").size()));
    return rows;
  }
};

}  // namespace hex_testing
