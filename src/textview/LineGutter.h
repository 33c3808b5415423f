// The line numbers at the left of a text view: a gutter as wide as the largest number in
// view, and a blank column that parts it from the text. With wrapped lines only a line's
// first row carries its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace textview {

// The gutter's width for numbers up to `largest` (the blank column included).
std::size_t GutterWidth(std::uint64_t largest);

// One row of the gutter, `width` cells: the number right-aligned, or blanks for a row
// that carries none.
std::string GutterText(std::optional<std::uint64_t> number, std::size_t width);

// The gutter's width for a view of `columns` cells whose largest number in view depends
// on the width left to the text (wrapped lines take more rows where it is narrower): as
// narrow as the numbers it then shows allow. `bound` is a largest number the view can
// show at any width.
std::size_t FittingGutterWidth(std::uint64_t bound, std::size_t columns,
                               const std::function<std::uint64_t(std::size_t textWidth)>& largestAt);

}  // namespace textview
