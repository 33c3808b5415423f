// The text at the status line's right end that says where the active window's view
// stands: "Zeile 12/300 3%" for a text, "Position 001F0 12%" for a hex dump.
#pragma once

#include <string>

#include "services/ViewPosition.h"

namespace app {

// As much of the position as `room` cells hold, the line or offset kept longest; a count
// not yet final is marked with "+" and has no percentage.
[[nodiscard]] std::string ViewPositionText(const services::TViewPosition& position, int room);

}  // namespace app
