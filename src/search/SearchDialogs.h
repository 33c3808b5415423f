// The dialogs "Suchen" and "Gehe zu", run modally on the desktop.
#pragma once

#include <optional>
#include <string>

#include "search/SearchRequest.h"

namespace search {

enum class WindowKind { Text, Hex };

// The search dialog filled in with `last` (the box "Hex-Bytes" in hex windows only);
// the request, or nothing when the user cancelled.
[[nodiscard]] std::optional<TSearchRequest> RunSearchDialog(WindowKind kind, const TSearchRequest& last);

// The filter dialog "Zeilen filtern": the pattern with the search's boxes for case and
// regular expressions, filled in with `last`; nothing when the user cancelled.
[[nodiscard]] std::optional<TSearchRequest> RunFilterDialog(const TSearchRequest& last);

// The go-to dialog with its input line "~Z~eile" (text) or "~P~osition" (hex); the text
// typed, or nothing when the user cancelled.
[[nodiscard]] std::optional<std::string> RunGoToDialog(WindowKind kind);

}  // namespace search
