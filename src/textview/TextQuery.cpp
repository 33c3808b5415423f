#include "textview/TextQuery.h"

#include <string>

#include "search/RegexLiteral.h"
#include "search/TextMatcher.h"
#include "textview/TextCells.h"

namespace textview {

std::variant<TTextQuery, search::TRegexError> QueryFor(const search::TSearchRequest& request, bool utf8Text) {
  TTextQuery query;
  if (!request.regex) {
    const std::u32string characters = TextCharacters(request.text, true, std::string::npos);
    query.matcher = std::make_shared<search::TTextMatcher>(characters, request.caseSensitive);
    query.bytes = BytePatternFor(characters, request.caseSensitive, utf8Text);
    query.anchored = true;
    return query;
  }
  auto compiled = search::TRegexMatcher::Compile(request.text, request.caseSensitive);
  if (auto* error = std::get_if<search::TRegexError>(&compiled)) return *error;
  query.matcher = std::move(std::get<std::unique_ptr<search::TRegexMatcher>>(compiled));
  const std::u32string literal = search::RequiredLiteral(TextCharacters(request.text, true, std::string::npos));
  if (!literal.empty()) query.bytes = BytePatternFor(literal, request.caseSensitive, utf8Text);
  return query;
}

}  // namespace textview
