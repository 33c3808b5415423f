// The history lists of the input lines, kept by number for the whole run: earlier
// entries, the newest first.
#pragma once

#include <cstddef>
#include <string>

#include "tv/Objects.h"

namespace tv {

inline constexpr std::size_t kMaxHistoryEntries = 32;

// Adds text as the newest entry of list id. An empty text is not kept; a text the list
// holds already moves to the front; past kMaxHistoryEntries the oldest goes.
void HistoryAdd(uchar id, const std::string& text);
[[nodiscard]] std::size_t HistoryCount(uchar id);
// Entry index of list id, 0 the newest; empty when there is none.
[[nodiscard]] std::string HistoryStr(uchar id, std::size_t index);

}  // namespace tv
