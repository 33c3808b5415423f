// What the user asked the search dialog for.
#pragma once

#include <string>

namespace search {

struct TSearchRequest {
  std::string text;            // UTF-8, as typed
  bool caseSensitive = false;  // "Groß-/Kleinschreibung beachten"
  bool backwards = false;      // "Rückwärts suchen"
  bool hexBytes = false;       // "Hex-Bytes" (hex windows only)
  // Shift-F7: on from the current match (backward: before it); F7 starts at the top of
  // the view (backward: at its bottom). Neither wraps.
  bool fromMatch = false;
  bool regex = false;  // "Reguläre Ausdrücke" (text windows only)
  bool operator==(const TSearchRequest&) const = default;
};

}  // namespace search
