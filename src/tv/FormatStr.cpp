/*
 * Fills printf-like conversions in a text with arguments taken in order. Each argument carries its
 * own type, so one that does not fit its conversion is converted rather than misread. FormatStr()
 * walks the text and hands each '%' to ParseConversion(), then the argument to Convert() and the
 * result to Padded().
 */
#include "tv/FormatStr.h"

#include <algorithm>
#include <cstdint>

#include "utf8/Sequence.h"

namespace tv {
namespace {

// Strings hold at most 255 characters, so no field is wider.
constexpr int kMaxWidth = 255;

struct Conversion {
  bool left = false;
  bool zeros = false;
  int width = 0;
  char type = 0;
};

struct TextOf {
  std::string operator()(const std::string& s) const { return s; }
  std::string operator()(long n) const { return std::to_string(n); }
  std::string operator()(char c) const { return std::string(1, c); }
};

struct NumberOf {
  // Text has no numeric value here: "%d" with "12" gives "0".
  long operator()(const std::string&) const { return 0; }
  long operator()(long n) const { return n; }
  // Through unsigned char, a byte above 127 stays positive.
  long operator()(char c) const { return static_cast<unsigned char>(c); }
};

std::string Hexadecimal(long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Only the low 32 bits are kept, so -1 gives "FFFFFFFF". The loop runs at least once, which
  // makes zero "0" and not an empty text.
  auto bits = static_cast<std::uint32_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  return digits;
}

std::string Convert(const Conversion& c, const FormatArg& arg) {
  switch (c.type) {
    case 'd': return std::to_string(std::visit(NumberOf{}, arg));
    case 'x': return Hexadecimal(std::visit(NumberOf{}, arg));
    case 'c': return std::string(1, static_cast<char>(std::visit(NumberOf{}, arg)));
    default: return std::visit(TextOf{}, arg);
  }
}

std::string Padded(std::string body, const Conversion& c) {
  // The width counts characters, not bytes, so "ä" fills one place. A body longer than the width
  // is not cut.
  const int missing = c.width - static_cast<int>(utf8::CharacterCount(body));
  if (missing <= 0) return body;
  const auto fill = static_cast<std::size_t>(missing);
  if (c.left) return body + std::string(fill, ' ');
  if (c.zeros && (c.type == 'd' || c.type == 'x')) {
    // Zeros go behind the sign: -42 with "%05d" becomes "-0042". A '-' flag has already won over
    // '0' above.
    const std::size_t signLength = body.starts_with('-') ? 1 : 0;
    return body.insert(signLength, fill, '0');
  }
  return std::string(fill, ' ') + body;
}

// Parses the conversion after a '%' at format[pos]; answers false when the text there is
// no conversion. pos ends just past what was parsed.
bool ParseConversion(std::string_view format, std::size_t& pos, Conversion& c) {
  // Zeros ahead of the width are taken as flags, so "%-08d" sets both flags and the width 8.
  for (; pos < format.size() && (format[pos] == '-' || format[pos] == '0'); ++pos)
    (format[pos] == '-' ? c.left : c.zeros) = true;
  // Capping after each digit keeps a long row of digits from overflowing: "999" goes 9, 99, 255.
  for (; pos < format.size() && format[pos] >= '0' && format[pos] <= '9'; ++pos)
    c.width = std::min(kMaxWidth, c.width * 10 + (format[pos] - '0'));
  if (pos == format.size()) return false;
  c.type = format[pos];
  // The unfit character is not consumed. FormatStr() copies the text from '%' up to it and then
  // reads it afresh, so "100% of" comes through whole.
  if (c.type != 's' && c.type != 'd' && c.type != 'c' && c.type != 'x') return false;
  ++pos;
  return true;
}

}  // namespace

std::string FormatStr(std::string_view format, const FormatArgs& args) {
  // Without arguments nothing is interpreted, and even "%%" stays as two characters.
  if (args.empty()) return std::string(format);
  std::string out;
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < format.size()) {
    if (format[pos] != '%') {
      out += format[pos++];
      continue;
    }
    if (pos + 1 < format.size() && format[pos + 1] == '%') {
      out += '%';
      pos += 2;
      continue;
    }
    const std::size_t start = pos++;
    Conversion c;
    if (!ParseConversion(format, pos, c)) {
      out.append(format.substr(start, pos - start));
      continue;
    }
    // A conversion with no argument left vanishes together with its padding; surplus arguments are
    // ignored.
    if (next < args.size()) out += Padded(Convert(c, args[next++]), c);
  }
  return out;
}

}  // namespace tv
