#include "print/QueueText.h"

#include "host/terminal/Utf8.h"
#include "textview/Utf8Check.h"

namespace print {
namespace {

constexpr char kEndOfText = 0x1A;
constexpr std::size_t kChunk = 4096;

bool IsPrinterControl(unsigned char byte) {
  return byte == '\b' || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

}  // namespace

bool IsUtf8Text(host::dos::File& file) {
  const std::int64_t start = file.Position();
  TUtf8Check check;
  char buffer[kChunk];
  for (;;) {
    const std::int64_t n = file.Read(buffer, sizeof buffer);
    if (n <= 0) break;
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    const std::size_t end = chunk.find(kEndOfText);
    check.Feed(chunk.substr(0, end));
    if (end != std::string_view::npos || !check.MayBeUtf8Text()) break;
  }
  file.Seek(start);
  return check.IsUtf8Text();
}

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte < 0x7F) || IsPrinterControl(byte)) {
      out += c;
    } else {
      host::AppendUtf8(out, host::Cp437Glyph(byte));
    }
  }
}

}  // namespace print
