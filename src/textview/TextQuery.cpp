/*
 * Turns a search request into a matcher for lines as shown and, where it can, the byte forms that
 * lead to candidate lines; plain text takes the first branch, an expression the second.
 */
#include "textview/TextQuery.h"

#include <string>
#include <vector>

#include "search/RegexLiteral.h"
#include "search/TextMatcher.h"
#include "textview/TextCells.h"

namespace textview {

std::variant<TTextQuery, search::TRegexError> QueryFor(const search::TSearchRequest& request, bool utf8Text) {
  TTextQuery query;
  if (!request.regex) {
    const std::u32string characters = TextCharacters(request.text, true, std::string::npos);
    // Matcher and byte pattern are built from the same converted characters, so both look for one
    // text.
    query.matcher = std::make_shared<search::TTextMatcher>(characters, request.caseSensitive);
    query.bytes = BytePatternFor(characters, request.caseSensitive, utf8Text);
    query.anchored = true;
    return query;
  }
  auto compiled = search::TRegexMatcher::Compile(request.text, request.caseSensitive);
  if (auto* error = std::get_if<search::TRegexError>(&compiled)) return *error;
  query.matcher = std::move(std::get<std::unique_ptr<search::TRegexMatcher>>(compiled));
  const std::vector<std::u32string> literals =
      search::RequiredLiterals(TextCharacters(request.text, true, std::string::npos));
  if (literals.empty()) return query;
  // The line of any candidate is matched whole: the runs' forms go together.
  query.bytes.emplace();
  search::TBytePattern& bytes = query.bytes->bytes;
  for (const std::u32string& literal : literals) {
    // Only the run's forms and masks are taken over. Its cellsBefore is left out, since a required
    // literal has no fixed place within a match, and anchored stays false accordingly.
    TTextBytePattern run = BytePatternFor(literal, request.caseSensitive, utf8Text);
    bytes.forms.insert(bytes.forms.end(), run.bytes.forms.begin(), run.bytes.forms.end());
    bytes.masks.insert(bytes.masks.end(), run.bytes.masks.begin(), run.bytes.masks.end());
  }
  return query;
}

}  // namespace textview
