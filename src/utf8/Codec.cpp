/*
 * Converts between code points and UTF-8, six payload bits to each continuation byte. Append and
 * Encode both go through EncodeInto. Decoding first has ValidSequenceLength check the bytes and
 * takes a single byte as a CP437 glyph when they form no sequence, so each step advances and the
 * loop over a string ends.
 */
#include "utf8/Codec.h"

#include "utf8/Cp437.h"
#include "utf8/Sequence.h"

namespace utf8 {
namespace {

// The payload bits of a lead byte, by sequence length.
constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};

}  // namespace

std::size_t EncodeInto(char32_t ch, char (&bytes)[4]) {
  const auto put = [&bytes](std::size_t at, unsigned value) { bytes[at] = static_cast<char>(value); };
  if (ch < 0x80) {
    put(0, ch);
    return 1;
  }
  if (ch < 0x800) {
    put(0, 0xC0 | (ch >> 6)), put(1, 0x80 | (ch & 0x3F));
    return 2;
  }
  if (ch < 0x10000) {
    // U+20AC becomes E2 82 AC: its top four bits are 2, the next six 02h, the last six 2Ch.
    put(0, 0xE0 | (ch >> 12)), put(1, 0x80 | ((ch >> 6) & 0x3F)), put(2, 0x80 | (ch & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (ch >> 18)), put(1, 0x80 | ((ch >> 12) & 0x3F)), put(2, 0x80 | ((ch >> 6) & 0x3F)),
      put(3, 0x80 | (ch & 0x3F));
  return 4;
}

void Append(std::string& out, char32_t ch) {
  char bytes[4];
  out.append(bytes, EncodeInto(ch, bytes));
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t ch : text) Append(out, ch);
  return out;
}

char32_t Decode(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const std::size_t length = ValidSequenceLength(text, pos);
  if (length == 0) {
    ++pos;
    return Cp437Glyph(lead);
  }
  // For C3 A4 the lead leaves 3, and 3 shifted by six bits plus 24h gives U+00E4.
  char32_t ch = lead & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) ch = (ch << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += length;
  return ch;
}

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // Enough for every case, as each character uses up at least one byte.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out += Decode(text, pos);
  return out;
}

}  // namespace utf8
