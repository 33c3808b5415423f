// What a window's interior does for the "Suchen" menu.
#pragma once

#include <optional>
#include <string_view>

#include "search/SearchDialogs.h"
#include "search/SearchRequest.h"
#include "tv/Objects.h"

namespace search {

class TSearchable {
 public:
  virtual ~TSearchable() = default;
  // Finds the next match of the request and shows it, or says there is none.
  virtual void Find(const TSearchRequest& request) = 0;
  // The request of the last Find, for "Weitersuchen".
  [[nodiscard]] virtual const std::optional<TSearchRequest>& PreviousSearch() const = 0;
  // Makes `request` the one "Weitersuchen" repeats.
  virtual void RememberSearch(const TSearchRequest& request) = 0;
  // Goes to the line or position typed into "Gehe zu".
  virtual void GoTo(std::string_view typed) = 0;
};

// Carries out cmSearch, cmSearchAgain and cmGoTo for a window of the kind; true when
// the command was one of them.
[[nodiscard]] bool HandleSearchCommand(tv::ushort command, WindowKind kind, TSearchable& target);

}  // namespace search
