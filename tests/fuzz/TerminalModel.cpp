/*
 * Plays terminal output onto a grid of cells and aborts on anything outside the small set of
 * sequences it accepts. Run splits the bytes into characters and control sequences; the sequences
 * set position, colours and cursor visibility, which Draw then uses for each glyph. This state
 * carries over from one Run to the next, but a character or sequence must be whole within one
 * call. After Resize the position is unknown, so a cursor move has to come before the first glyph.
 */
#include "TerminalModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "FuzzCheck.h"

namespace fuzz {
namespace {

constexpr char kEsc = '\x1B';

// ANSI colour order (red, green, blue bits) to CGA order (blue, green, red bits); the
// swap is its own inverse.
int CgaColour(int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); }

int Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text, a leftover character and a value too large for int fail here, so a cursor position
  // with an empty row is rejected.
  Check(error == std::errc() && end == text.data() + text.size(), "sequence parameters are numbers");
  return value;
}

std::size_t Utf8Length(unsigned char lead) {
  // C0h and C1h are left out because they could only start overlong forms; continuation bytes and
  // F5h upwards also get 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of the valid, shortest UTF-8 sequence at the start of bytes.
char32_t DecodeStrictly(std::string_view bytes, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  length = Utf8Length(lead);
  Check(length != 0 && length <= bytes.size(), "every non-ASCII byte starts a whole UTF-8 sequence");
  // The shift leaves just the lead byte's payload bits: 1Fh, 0Fh or 07h for lengths 2, 3 and 4.
  // C3h A4h gives 3, then 3 << 6 | 24h = E4h.
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    Check((next & 0xC0) == 0x80, "UTF-8 sequences are complete");
    ch = ch << 6 | (next & 0x3F);
  }
  // Indexed by length, the smallest code point that needs that many bytes. E0h 80h 80h decodes to
  // 0, below 800h, and is rejected as overlong.
  static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  Check(ch >= kShortest[length] && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF), "UTF-8 sequences are valid");
  return ch;
}

}  // namespace

TerminalModel::TerminalModel(host::ScreenSize size) { Resize(size); }

void TerminalModel::Resize(host::ScreenSize size) {
  size_ = size;
  cells_.assign(static_cast<std::size_t>(size.cols) * size.rows, kUnknown);
  // -1 marks an unknown position, which Draw refuses. Colours and cursor visibility are kept over
  // a resize.
  x_ = y_ = -1;
  pendingWrap_ = false;
}

void TerminalModel::Run(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 1;
    if (byte == kEsc) {
      length = RunSequence(bytes);
    } else if (byte >= 0x80) {
      const char32_t ch = DecodeStrictly(bytes, length);
      // C2h 80h to C2h 9Fh are valid UTF-8 but decode to the C1 controls, so the decoder alone
      // would let them through.
      Check(ch >= 0xA0, "no C1 control reaches the terminal");
      Draw(ch);
    } else {
      Check(byte >= 0x20 && byte != 0x7F, "no C0 control or DEL reaches the terminal");
      Draw(byte);
    }
    bytes.remove_prefix(length);
  }
}

// ESC [ parameters final, the parameters digits, ';' and a leading '?'.
std::size_t TerminalModel::RunSequence(std::string_view bytes) {
  Check(bytes.size() >= 2 && bytes[1] == '[', "every escape sequence is a control sequence");
  std::size_t end = 2;
  // For ESC [ ? 2 5 l the scan stops at index 5: the parameters are "?25", the final byte is l,
  // and 6 bytes are consumed.
  while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';' ||
                                (end == 2 && bytes[end] == '?'))) {
    ++end;
  }
  Check(end < bytes.size(), "control sequences are complete");
  ControlSequence(bytes.substr(2, end - 2), bytes[end]);
  return end + 1;
}

void TerminalModel::ControlSequence(std::string_view parameters, char final) {
  if (final == 'H') {
    const std::size_t semicolon = parameters.find(';');
    const bool home = parameters.empty();
    Check(home || semicolon != std::string_view::npos, "a cursor position has a row and a column");
    // Rows and columns are sent counting from 1 and kept from 0: "5;10" gives y_ 4 and x_ 9.
    // Without parameters the cursor goes to the top left.
    y_ = home ? 0 : Number(parameters.substr(0, semicolon)) - 1;
    x_ = home ? 0 : Number(parameters.substr(semicolon + 1)) - 1;
    Check(x_ >= 0 && y_ >= 0 && x_ < size_.cols && y_ < size_.rows, "the cursor is moved onto the screen");
    pendingWrap_ = false;
  } else if (final == 'J') {
    Check(parameters == "2", "only the whole screen is cleared");
    // Clearing forgets the cells but leaves position, colours and a pending wrap as they were.
    cells_.assign(cells_.size(), kUnknown);
  } else if (final == 'm') {
    SelectGraphicRendition(parameters);
  } else {
    Check(final == 'l' || final == 'h', "only known control sequences are sent");
    Check(parameters == "?25", "only the cursor is shown and hidden");
    visible_ = final == 'h';
  }
}

void TerminalModel::SelectGraphicRendition(std::string_view parameters) {
  while (!parameters.empty()) {
    // The last parameter has no semicolon; taking the minimum turns npos into the text's length,
    // and the one below keeps the removal within the text.
    const std::size_t semicolon = std::min(parameters.find(';'), parameters.size());
    const int code = Number(parameters.substr(0, semicolon));
    parameters.remove_prefix(std::min(semicolon + 1, parameters.size()));
    if (code == 0) {
      // A reset makes both colours unknown, so both must be set again before the next glyph.
      foreground_ = background_ = -1;
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
      // The last digit is the colour and the 90s add the bright bit: 97 gives 7 | 8 = 15.
      // Background 44 gives CgaColour(4) = 1, and Draw joins the two as 1Fh.
      foreground_ = CgaColour(code % 10) | (code >= 90 ? 8 : 0);
    } else {
      Check((code >= 40 && code <= 47) || (code >= 100 && code <= 107), "colours are CGA colours");
      background_ = CgaColour(code % 10) | (code >= 100 ? 8 : 0);
    }
  }
}

void TerminalModel::Draw(char32_t glyph) {
  Check(foreground_ >= 0 && background_ >= 0, "glyphs are drawn in known colours");
  Check(x_ >= 0 && y_ >= 0, "glyphs are drawn at a known position");
  Check(!pendingWrap_, "no glyph relies on how the terminal wraps at the last column");
  cells_[static_cast<std::size_t>(y_) * size_.cols + x_] =
      host::Cell{glyph, static_cast<std::uint8_t>(background_ << 4 | foreground_)};
  if (x_ + 1 < size_.cols) {
    ++x_;
  } else {
    // After a glyph in the last column x_ stays there, and only a cursor move or a resize allows
    // another glyph.
    pendingWrap_ = true;
  }
}

}  // namespace fuzz
