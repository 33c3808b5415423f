// The lines of a text file, kept as byte strings one after another in one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TLineList {
 public:
  // The framework collection's limit, which the viewer keeps.
  static constexpr std::size_t kCapacity = 16380;

  std::size_t Count() const { return ends_.size(); }
  bool Full() const { return Count() == kCapacity; }
  // Appends a line; the list must not be full.
  void Append(std::string_view line);
  std::string_view At(std::size_t index) const;

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;
};
