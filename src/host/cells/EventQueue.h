// The events an input source has read and not yet given out.
#pragma once

#include <algorithm>
#include <deque>

#include "host/cells/TerminalBackend.h"

namespace host {

using EventQueue = std::deque<InputEvent>;

// Takes the first key out of the queue; false when it holds none.
inline bool TakeFirstKey(EventQueue& queue) {
  const auto key = std::find_if(queue.begin(), queue.end(), [](const InputEvent& e) { return e.kind == InputEvent::Kind::Key; });
  if (key == queue.end()) return false;
  queue.erase(key);
  return true;
}

}  // namespace host
