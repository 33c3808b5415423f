#include "textview/TextPattern.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "search/CaseFold.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace textview {

namespace {

using Spellings = std::vector<char32_t>;

Spellings SpellingsOf(char32_t ch, bool caseSensitive) {
  return caseSensitive ? Spellings{ch} : search::CaseVariants(ch);
}

// A form being built: bytes, and the bits in which other bytes at a position may differ.
struct TForm {
  std::string bytes, mask;

  // Adds the bytes that may stand at the next positions (each set as long as the first).
  void Append(const std::vector<std::string>& alternatives) {
    const std::string& first = alternatives.front();
    std::string bits(first.size(), '\0');
    for (const std::string& other : alternatives)
      for (std::size_t i = 0; i < first.size(); ++i) bits[i] = static_cast<char>(bits[i] | (first[i] ^ other[i]));
    bytes += first;
    mask += bits;
  }
};

std::vector<std::string> Utf8Bytes(const Spellings& spellings) {
  std::vector<std::string> encoded;
  for (const char32_t ch : spellings) encoded.push_back(utf8::Encode(std::u32string(1, ch)));
  return encoded;
}

// The CP437 bytes whose glyphs are among the spellings.
std::vector<std::string> Cp437Bytes(const Spellings& spellings) {
  std::vector<std::string> bytes;
  for (unsigned b = 0; b < 256; ++b)
    if (std::ranges::find(spellings, utf8::Cp437Glyph(static_cast<unsigned char>(b))) != spellings.end())
      bytes.emplace_back(1, static_cast<char>(b));
  return bytes;
}

bool OneUtf8Length(const Spellings& spellings) {
  const std::vector<std::string> encoded = Utf8Bytes(spellings);
  return std::ranges::all_of(encoded, [&](const std::string& e) { return e.size() == encoded.front().size(); });
}

// [first, first + length) of the characters: the longest run of one UTF-8 length each.
struct TRun {
  std::size_t first = 0, length = 0;
};

TRun LongestFixedRun(const std::vector<Spellings>& spellings) {
  TRun best, current;
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    if (!OneUtf8Length(spellings[i])) {
      current = {i + 1, 0};
      continue;
    }
    if (++current.length > best.length) best = current;
  }
  return best;
}

// The run's CP437 form, when each of its characters has a byte.
std::optional<TForm> Cp437Form(const std::vector<Spellings>& spellings, TRun run) {
  TForm form;
  for (std::size_t i = run.first; i < run.first + run.length; ++i) {
    const std::vector<std::string> bytes = Cp437Bytes(spellings[i]);
    if (bytes.empty()) return std::nullopt;
    form.Append(bytes);
  }
  return form;
}

// The run in UTF-8; a run of one character whose spellings differ in length gives a
// form for each length.
std::vector<TForm> Utf8Forms(const std::vector<Spellings>& spellings, TRun run) {
  if (run.length == 1 && !OneUtf8Length(spellings[run.first])) {
    std::map<std::size_t, std::vector<std::string>> byLength;
    for (std::string& bytes : Utf8Bytes(spellings[run.first])) byLength[bytes.size()].push_back(std::move(bytes));
    std::vector<TForm> forms;
    for (const auto& [length, alternatives] : byLength) forms.emplace_back().Append(alternatives);
    return forms;
  }
  TForm form;
  for (std::size_t i = run.first; i < run.first + run.length; ++i) form.Append(Utf8Bytes(spellings[i]));
  return {form};
}

}  // namespace

TTextBytePattern BytePatternFor(std::u32string_view cells, bool caseSensitive, bool utf8Text) {
  std::vector<Spellings> spellings;
  for (const char32_t ch : cells) spellings.push_back(SpellingsOf(ch, caseSensitive));
  TRun run{0, spellings.size()};
  if (utf8Text) {
    run = LongestFixedRun(spellings);
    if (run.length == 0) run = {0, std::min<std::size_t>(1, spellings.size())};
  }
  std::vector<TForm> forms;
  if (utf8Text && run.length > 0) forms = Utf8Forms(spellings, run);
  if (auto cp437 = run.length > 0 ? Cp437Form(spellings, run) : std::nullopt) forms.push_back(std::move(*cp437));
  TTextBytePattern pattern;
  pattern.cellsBefore = run.first;
  // Every form is one more pass over each block: forms that find the same places go once.
  for (TForm& form : forms) {
    bool seen = false;
    for (std::size_t i = 0; i < pattern.bytes.forms.size(); ++i)
      seen = seen || (pattern.bytes.forms[i] == form.bytes && pattern.bytes.masks[i] == form.mask);
    if (seen) continue;
    pattern.bytes.forms.push_back(std::move(form.bytes));
    pattern.bytes.masks.push_back(std::move(form.mask));
  }
  return pattern;
}

}  // namespace textview
