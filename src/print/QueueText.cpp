/*
 * Reads a file's text in pieces and prepares it for a UTF-8 queue. ReadText drives both the check
 * in IsUtf8Text and the caller's copying, so both stop at the same Ctrl-Z.
 */
#include "print/QueueText.h"

#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "utf8/TextCheck.h"

namespace print {
namespace {

constexpr char kEndOfText = 0x1A;
constexpr std::size_t kChunk = 4096;

bool IsPrinterControl(unsigned char byte) {
  return byte == '\b' || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

}  // namespace

bool ReadText(host::dos::File& file, const std::function<bool(std::string_view)>& take) {
  char buffer[kChunk];
  for (;;) {
    const std::int64_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    const std::size_t end = chunk.find(kEndOfText);
    // For "ab", 1Ah, "cd" end is 2 and take gets "ab". Without a Ctrl-Z end is npos, and substr
    // hands over the whole chunk.
    if (!take(chunk.substr(0, end)) || end != std::string_view::npos) return true;
  }
}

bool IsUtf8Text(host::dos::File& file) {
  const std::int64_t start = file.Position();
  utf8::TextCheck check;
  (void)ReadText(file, [&check](std::string_view text) {
    check.Feed(text);
    return check.MayBeUtf8Text();
  });
  // The check has moved the position, and the caller still has to read the same text.
  file.Seek(start);
  return check.IsUtf8Text();
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // 7Fh is left out of the plain range and goes through the glyph table.
    if ((byte >= 0x20 && byte < 0x7F) || IsPrinterControl(byte)) {
      out += c;
    } else {
      utf8::Append(out, utf8::Cp437Glyph(byte));
    }
  }
}

}  // namespace print
