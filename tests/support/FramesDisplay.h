// A display that keeps every frame it is sent, to look at the frames between paints.
#pragma once

#include <vector>

#include "host/cells/TerminalBackend.h"

namespace testing_support {

class FramesDisplay final : public host::Display {
 public:
  explicit FramesDisplay(host::ScreenSize size = {80, 25}) : size_(size) {}
  host::ScreenSize size() const override { return size_; }
  void present(const std::vector<host::Cell>& cells, int, int, bool) override { frames.push_back(cells); }
  void bell() override {}
  void invalidate() override {}
  void suspend() override {}
  void resume() override {}

  char32_t at(std::size_t frame, int x, int y) const {
    return frames.at(frame)[static_cast<std::size_t>(y) * size_.cols + x].ch;
  }

  std::vector<std::vector<host::Cell>> frames;

 private:
  host::ScreenSize size_;
};

}  // namespace testing_support
