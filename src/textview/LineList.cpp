#include "textview/LineList.h"

void TLineList::Append(std::string_view line) {
  text_.append(line);
  ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view TLineList::At(std::size_t index) const {
  const std::uint32_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(begin, ends_[index] - begin);
}
