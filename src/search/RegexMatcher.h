// Perl-style regular expressions (PCRE2, compiled by its JIT where it can) matched
// against lines as shown: their characters in UTF-8, with Unicode properties, a line
// shown byte by byte as its CP437 glyphs. A match is never empty.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "search/LineMatcher.h"

namespace search {

// Why a pattern is no valid expression: PCRE2's message, and the character of the
// pattern (from 0) at which it fails.
struct TRegexError {
  std::string message;
  std::size_t offset = 0;
  bool operator==(const TRegexError&) const = default;
};

// The text of the error box.
[[nodiscard]] std::string RegexErrorText(const TRegexError& error);

class TRegexMatcher final : public TLineMatcher {
 public:
  ~TRegexMatcher() override;
  TRegexMatcher(const TRegexMatcher&) = delete;
  TRegexMatcher& operator=(const TRegexMatcher&) = delete;

  // The pattern (UTF-8) compiled, folding case unless caseSensitive.
  [[nodiscard]] static std::variant<std::unique_ptr<TRegexMatcher>, TRegexError> Compile(std::string_view pattern,
                                                                                         bool caseSensitive);

  [[nodiscard]] std::optional<TCellMatch> Find(const TShownText& line, std::size_t from, bool backwards) const override;
  // The line in UTF-8 made once for all its matches.
  [[nodiscard]] std::vector<TCellMatch> FindAll(const TShownText& line) const override;

 private:
  struct TCompiled;
  explicit TRegexMatcher(std::unique_ptr<TCompiled> compiled);
  struct TSubject;
  std::optional<TCellMatch> FindInSubject(const TSubject& subject, std::size_t from, bool backwards) const;

  std::unique_ptr<TCompiled> compiled_;
};

}  // namespace search
