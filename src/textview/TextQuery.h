// What a text window's search looks for: a matcher for its lines as shown, and the bytes
// that lead a search of a long text to the lines worth matching.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "search/LineMatcher.h"
#include "search/RegexMatcher.h"
#include "search/SearchRequest.h"
#include "textview/TextPattern.h"

namespace textview {

struct TTextQuery {
  std::shared_ptr<const search::TLineMatcher> matcher;
  // The bytes of characters every match holds; nothing when a long text must be matched
  // line by line (an expression without such characters).
  std::optional<TTextBytePattern> bytes;
  // Plain text: its run stands bytes->cellsBefore cells into every match.
  bool anchored = false;
};

// The query of a request with a text; for an expression that is not valid, its error.
[[nodiscard]] std::variant<TTextQuery, search::TRegexError> QueryFor(const search::TSearchRequest& request,
                                                                     bool utf8Text);

}  // namespace textview
