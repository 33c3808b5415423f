// The text viewer's line reader on any file, through buffers of any size, with and
// without the conversion of Windows Write umlauts, into the line list: the lines must
// follow the line rules and come back from the list as they were stored. The first byte
// of an input sets the buffer size and the conversion; the rest is the file.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "host/dos/BufferedReader.h"
#include "host/dos/File.h"
#include "textview/LineList.h"
#include "textview/TextLineReader.h"
#include "textview/WriUmlauts.h"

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
  for (; pos < line.size() && pos < TLineList::kMaxLineBytes; ++pos) {
    if (!Continues(line[pos]) && characters++ == TTextLineReader::kMaxLineLength) break;
  }
  return std::string(line.substr(0, pos));
}

// The rules read directly: the text ends at Ctrl-Z; a line ends at CR, LF or CR LF.
Lines ExpectedLines(std::string_view text, bool convertWri) {
  text = text.substr(0, text.find('\x1A'));
  Lines lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    std::string line = Kept(text.substr(pos, end - pos));
    if (convertWri) std::transform(line.begin(), line.end(), line.begin(), Converted);
    lines.push_back(std::move(line));
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

Lines ReadLines(const std::string& path, std::size_t bufferSize, bool convertWri) {
  std::optional<host::dos::File> file = host::dos::File::OpenRead(path);
  Check(file.has_value(), "the scratch file opens");
  host::dos::BufferedReader input(*file, bufferSize);
  TTextLineReader reader(input);
  TLineList list;
  Lines lines;
  while (!reader.AtEnd() && !list.Full()) {
    std::string line(reader.ReadLine());
    if (convertWri) ConvertWriUmlauts(line);
    list.Append(line);
    lines.push_back(line);
  }
  Check(!input.Failed(), "a regular file reads without error");
  Check(list.Count() == lines.size(), "the list counts every line");
  for (std::size_t i = 0; i < lines.size(); ++i) Check(list.At(i) == lines[i], "the list gives back every line");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const fuzz::ScratchFile scratch("TEXT.TXT");
  const std::size_t bufferSize = 1 + (data[0] & 0x3F);
  const bool convertWri = (data[0] & 0x40) != 0;
  scratch.Write(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Check(ReadLines(scratch.Path(), bufferSize, convertWri) == ExpectedLines(text, convertWri),
        "the lines follow the line rules");
  return 0;
}
