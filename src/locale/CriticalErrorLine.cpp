/*
 * Builds the error line in three layers: blanks in the normal attribute, the prompt at the right,
 * then the message in the space left. The prompt comes before the message because its start is the
 * message's limit.
 */
#include "locale/CriticalErrorLine.h"

#include <string>

#include "host/cells/PrintableGlyph.h"
#include "utf8/Codec.h"
#include "locale/CriticalErrorTexts.h"

namespace locale {
namespace {

constexpr int kMessageColumn = 1;
constexpr int kPromptLastColumn = 78;

// The prompt without its tildes, each character with whether it is highlighted.
struct MarkedText {
  std::u32string text;
  std::u32string highlighted;  // 1 where highlighted, 0 elsewhere
};

MarkedText StripTildes(std::string_view marked) {
  MarkedText result;
  bool highlight = false;
  for (const char32_t ch : utf8::Decode(marked)) {
    if (ch == U'~') {
      highlight = !highlight;
      continue;
    }
    result.text += ch;
    // One flag is added per kept character, so both strings share an index.
    result.highlighted += highlight ? U'\1' : U'\0';
  }
  return result;
}

}  // namespace

CriticalErrorLineCells CriticalErrorLine(std::string_view message, bool monochrome) {
  const std::uint8_t normal = monochrome ? kErrorLineMono : kErrorLineNormal;
  const std::uint8_t highlight = monochrome ? kErrorLineMono : kErrorLineHighlight;
  CriticalErrorLineCells cells;
  cells.fill(host::Cell{U' ', normal});

  const MarkedText prompt = StripTildes(kCriticalErrorPrompt);
  // The prompt has 23 characters without tildes: 79 - 23 = 56, so it fills columns 56 to 78 and
  // the message has columns 1 to 55.
  const int promptColumn = kPromptLastColumn + 1 - static_cast<int>(prompt.text.size());
  for (std::size_t i = 0; i < prompt.text.size(); ++i) {
    cells[promptColumn + i] = host::Cell{prompt.text[i], prompt.highlighted[i] ? highlight : normal};
  }

  int column = kMessageColumn;
  for (const char32_t ch : utf8::Decode(message)) {
    if (column >= promptColumn) break;
    // Only the character is set; the attribute stays as filled. Tildes in a message are not markup
    // here.
    cells[column++].ch = host::PrintableGlyph(ch);
  }
  return cells;
}

}  // namespace locale
