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

  [[nodiscard]] std::optional<TCellMatch> FindInGlyphs(std::string_view bytes, std::size_t from,
                                                       bool backwards) const override;
  [[nodiscard]] std::optional<TCellMatch> FindInAscii(std::string_view ascii, std::size_t from,
                                                      bool backwards) const override;
  [[nodiscard]] std::optional<TCellMatch> FindInCharacters(std::u32string_view characters, std::size_t from,
                                                           bool backwards) const override;

 private:
  struct TCompiled;
  explicit TRegexMatcher(std::unique_ptr<TCompiled> compiled);
  // In a UTF-8 subject whose cell i starts at byte cellStarts[i] (one more entry: its size).
  std::optional<TCellMatch> FindInSubject(std::string_view subject, const std::vector<std::size_t>* cellStarts,
                                          std::size_t from, bool backwards) const;

  std::unique_ptr<TCompiled> compiled_;
};

}  // namespace search
