#include "search/RegexLiteral.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace search {
namespace {

bool IsAsciiAlnum(char32_t ch) { return (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'); }
bool IsDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char32_t ch) { return IsDigit(ch) || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'f'); }

// Reads the expression from left to right, keeping the longest run of literal
// characters that stand one after the other in every match.
class LiteralScan {
 public:
  explicit LiteralScan(std::u32string_view pattern) : p_(pattern) {}

  // One run for each alternative of the top level; none when one of them has none.
  std::vector<std::u32string> Run() {
    std::vector<std::u32string> runs;
    while (i_ <= p_.size()) {
      if (i_ == p_.size() || p_[i_] == '|') {
        ++i_;
        Commit();
        if (best_.empty()) return {};
        runs.push_back(std::move(best_));
        best_.clear();
        current_.clear();
      } else if (!Step()) {
        return {};
      }
    }
    return runs;
  }

 private:
  // One item of the top level; false where no literal can be trusted.
  bool Step() {
    const char32_t ch = p_[i_++];
    switch (ch) {
      case '\\': return Escape();
      case '[': Break(); return SkipClass();
      case '(': Break(); return SkipGroup();
      case ')': return false;
      case '.': case '^': case '$': Break(); return true;
      case '*': case '?': Optional(); return true;
      case '+': Break(); return true;
      case '{': return Braces();
      default: current_ += ch; return true;
    }
  }

  bool Escape() {
    if (i_ >= p_.size()) return false;
    const char32_t ch = p_[i_++];
    if (ch == 'Q') return Quoted();
    if (!IsAsciiAlnum(ch)) {
      current_ += ch;
      return true;
    }
    Break();
    // The arguments of escapes, so that none is taken for a literal.
    if (i_ < p_.size() && p_[i_] == '{') return SkipTo('}');
    if (ch == 'c' || (ch == 'g' && i_ < p_.size() && (p_[i_] == '-' || p_[i_] == '+'))) ++i_;
    if ((ch == 'k' || ch == 'g') && i_ < p_.size() && (p_[i_] == '<' || p_[i_] == '\'')) return SkipTo(p_[i_] == '<' ? '>' : '\'');
    if (ch == 'x') for (int n = 0; n < 2 && i_ < p_.size() && IsHexDigit(p_[i_]); ++n) ++i_;
    if (ch == 'p' || ch == 'P') ++i_;
    if (IsDigit(ch) || ch == 'g') while (i_ < p_.size() && IsDigit(p_[i_])) ++i_;
    return true;
  }

  // \Q...\E: every character literal.
  bool Quoted() {
    while (i_ < p_.size()) {
      if (p_[i_] == '\\' && i_ + 1 < p_.size() && p_[i_ + 1] == 'E') {
        i_ += 2;
        return true;
      }
      current_ += p_[i_++];
    }
    return true;
  }

  bool SkipTo(char32_t end) {
    while (i_ < p_.size() && p_[i_] != end) ++i_;
    if (i_ >= p_.size()) return false;
    ++i_;
    return true;
  }

  // After '[': to its ']' (one right after the opening, or after '^', is literal).
  bool SkipClass() {
    if (i_ < p_.size() && p_[i_] == '^') ++i_;
    if (i_ < p_.size() && p_[i_] == ']') ++i_;
    while (i_ < p_.size()) {
      const char32_t ch = p_[i_++];
      if (ch == '\\') ++i_;
      else if (ch == '[' && i_ < p_.size() && p_[i_] == ':') SkipTo(']');
      else if (ch == ']') return true;
    }
    return false;
  }

  // After '(': to its ')'. A group that sets options, or a verb, trusts nothing.
  bool SkipGroup() {
    if (i_ < p_.size() && p_[i_] == '*') return false;
    if (i_ < p_.size() && p_[i_] == '?' && (i_ + 1 >= p_.size() || std::u32string_view(U":=!<>|").find(p_[i_ + 1]) == std::u32string_view::npos))
      return false;
    for (int depth = 1; i_ < p_.size();) {
      const char32_t ch = p_[i_++];
      if (ch == '\\') ++i_;
      else if (ch == '[') { if (!SkipClass()) return false; }
      else if (ch == '(') {
        if (i_ < p_.size() && p_[i_] == '?' && i_ + 1 < p_.size() && std::u32string_view(U":=!<>|").find(p_[i_ + 1]) == std::u32string_view::npos)
          return false;
        ++depth;
      } else if (ch == ')' && --depth == 0) return true;
    }
    return false;
  }

  // {n}, {n,}, {n,m}: a repetition (none at all when n is 0); anything else is literal.
  bool Braces() {
    std::size_t j = i_;
    std::optional<unsigned> least;
    unsigned n = 0;
    bool digits = false;
    while (j < p_.size() && IsDigit(p_[j])) {
      n = n * 10 + static_cast<unsigned>(p_[j++] - '0');
      digits = true;
      if (n > 65535) return false;
    }
    if (digits) least = n;
    if (j < p_.size() && p_[j] == ',') {
      ++j;
      while (j < p_.size() && IsDigit(p_[j])) ++j;
    }
    if (!least || j >= p_.size() || p_[j] != '}') {
      current_ += U'{';
      return true;
    }
    i_ = j + 1;
    if (*least == 0) Optional();
    else Break();
    return true;
  }

  // The character before was optional: the run ends before it.
  void Optional() {
    if (!current_.empty()) current_.pop_back();
    Break();
  }

  void Break() {
    Commit();
    current_.clear();
  }
  void Commit() {
    if (current_.size() > best_.size()) best_ = current_;
  }

  std::u32string_view p_;
  std::size_t i_ = 0;
  std::u32string current_, best_;
};

}  // namespace

std::vector<std::u32string> RequiredLiterals(std::u32string_view pattern) { return LiteralScan(pattern).Run(); }

}  // namespace search
