// The text viewer's lines of any text, read whole or counted through the sparse index
// in reads of any size, with and without the conversion of Windows Write umlauts: every
// line must follow the line rules, each line start and the line of each offset must
// agree with a plain list of the starts, and the end read back must show the last
// lines (of a text without Ctrl-Z) and get its real numbers once counted. The first
// byte of an input sets the read size, the conversion and the way of
// reading; the rest is the text. Read whole with the largest read size, the text follows a
// head of plain lines longer than a first block, so that it is shown from that block
// before it is judged whole.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "textview/LineForm.h"
#include "textview/TextLines.h"
#include "textview/TextSource.h"

namespace {

using fuzz::Check;
using Lines = std::vector<std::string>;

constexpr unsigned char kAnsi[] = {0xE4, 0xF6, 0xFC, 0xC4, 0xD6, 0xDC, 0xDF};
constexpr unsigned char kCp437[] = {0x84, 0x94, 0x81, 0x8E, 0x99, 0x9A, 0xE1};

char Converted(char byte) {
  const auto* at = std::find(std::begin(kAnsi), std::end(kAnsi), static_cast<unsigned char>(byte));
  return at == std::end(kAnsi) ? byte : static_cast<char>(kCp437[at - std::begin(kAnsi)]);
}

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first 255 characters of a line (a byte that continues no UTF-8 sequence and the
// bytes that do after it), at most 1,020 bytes.
std::string Kept(std::string_view line) {
  std::size_t characters = 0, pos = 0;
  for (; pos < line.size() && pos < textview::kMaxLineBytes; ++pos) {
    if (!Continues(line[pos]) && characters++ == textview::kMaxLineLength) break;
  }
  return std::string(line.substr(0, pos));
}

struct ModelLine {
  std::uint64_t start;
  std::string kept;
};

// The rules read directly: the text ends at Ctrl-Z; a line ends at CR, LF or CR LF; a
// text whose first line ends in LF alone keeps every character of its lines (counted
// through the index: as many bytes as a line keeps).
std::vector<ModelLine> ExpectedLines(std::string_view text, bool convertWri, bool whole) {
  text = text.substr(0, text.find('\x1A'));
  const std::size_t firstEnd = text.find_first_of("\r\n");
  const bool linuxForm = firstEnd != std::string_view::npos && text[firstEnd] == '\n';
  std::vector<ModelLine> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view bytes = text.substr(pos, end - pos);
    std::string line = linuxForm ? std::string(bytes.substr(0, whole ? bytes.size() : textview::TIndexedText::kKeptStart))
                                 : Kept(bytes);
    if (convertWri) std::transform(line.begin(), line.end(), line.begin(), Converted);
    lines.push_back({pos, std::move(line)});
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

class ChunkedSource : public textview::TTextSource {
 public:
  ChunkedSource(std::string_view bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min({into.size(), chunk_, bytes_.size() - static_cast<std::size_t>(offset)});
    std::memcpy(into.data(), bytes_.data() + offset, n);
    return n;
  }
  bool Refresh() override { return false; }
  bool Complete() const override { return true; }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + (data[0] & 0x1F);
  const bool convertWri = (data[0] & 0x40) != 0;
  const bool whole = (data[0] & 0x80) != 0;
  const bool readEnd = (data[0] & 0x20) != 0;
  std::string text;
  if (whole && chunk == 32)
    for (int n = 0; text.size() <= 40000; ++n) text += "Kopfzeile " + std::to_string(n) + "\r\n";
  text.append(reinterpret_cast<const char*>(data + 1), size - 1);
  textview::TLineForm form;
  form.convertWri = convertWri;
  textview::TTextLines lines(std::make_unique<ChunkedSource>(text, chunk), form, whole ? textview::TTextLines::kWholeText : 0);
  lines.Open();
  // The BOM of UTF-8 text is not part of its first line: only texts without one compare.
  if (lines.Utf8Text() && text.starts_with("\xEF\xBB\xBF")) return 0;
  const std::vector<ModelLine> expected = ExpectedLines(text, convertWri, whole);
  if (lines.OpeningPending())
    for (std::size_t n = 0; n < 30; ++n) Check(lines.Line(n) == expected[n].kept, "the first lines show before the rest is judged");
  // Read back from the end, a Ctrl-Z is not seen until counting reaches it.
  if (readEnd && !lines.Counted() && text.find('\x1A') == std::string_view::npos) {
    lines.ReadEnd(3);
    const std::uint64_t count = lines.Count();
    for (std::uint64_t k = 0; k < std::min<std::uint64_t>(3, expected.size()); ++k)
      Check(lines.Line(count - 1 - k) == expected[expected.size() - 1 - k].kept, "the end read back shows the last lines");
  }
  while (lines.CountSlice()) {
  }
  if (readEnd) lines.TakeRenumbering();
  Check(lines.Count() == expected.size(), "every line is counted");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    Check(lines.Line(n) == expected[n].kept, "each line follows the line rules");
    if (whole) continue;
    Check(lines.StartOf(n) == expected[n].start, "each line starts where the rules say");
    Check(lines.LineOf(expected[n].start) == n, "a line's start lies in that line");
  }
  return 0;
}
