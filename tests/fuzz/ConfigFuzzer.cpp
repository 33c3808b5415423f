// The configuration reader on arbitrary file contents: VELUTIX.CFG is written into the
// current directory and read as at start-up. Its entries must follow the line rules
// whatever the bytes, and must not depend on how the text was cut into reads.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "archive/LoadConfig.h"

namespace archive {
namespace {

using fuzz::Check;

const fuzz::ScratchFile& ConfigFile() {
  static const fuzz::ScratchFile file{std::string(kConfigFileName)};
  return file;
}

// The rules read directly: the text ends at 1Ah; lines end at CR or LF, an LF right
// after a CR belonging to its line end; the first five lines count, each its first 255
// bytes.
TListerConfig ExpectedConfig(std::string_view text) {
  text = text.substr(0, text.find('\x1A'));
  std::array<std::string, ConfigTextReader::kEntries> entries;
  std::size_t line = 0;
  for (std::size_t pos = 0; pos < text.size() && line < entries.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    entries[line++] = text.substr(pos, std::min(end - pos, ConfigTextReader::kMaxEntryLength));
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return {entries[0], entries[1], entries[2], entries[3], entries[4]};
}

// The text fed in pieces of 1 to 7 bytes, in an order fixed by the text's length.
TListerConfig ReadInPieces(std::string_view text) {
  ConfigTextReader reader;
  std::size_t piece = text.size() % 7;
  while (!text.empty()) {
    piece = piece % 7 + 1;
    const std::size_t length = std::min(piece, text.size());
    if (!reader.Feed(text.substr(0, length))) break;
    text.remove_prefix(length);
  }
  return reader.Result();
}

}  // namespace
}  // namespace archive

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Check(::chdir(archive::ConfigFile().Directory().c_str()) == 0, "the scratch directory can be entered");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace archive;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ConfigFile().Write(data, size);
  const ConfigLoad load = ReadConfig("/velutix-fuzz-no-such-directory/velutix", [] { return true; });
  fuzz::Check(load.message.empty(), "a configuration file that exists is read");
  fuzz::Check(load.config == ExpectedConfig(text), "the entries follow the line rules");
  fuzz::Check(ReadInPieces(text) == load.config, "the entries do not depend on the size of the reads");
  return 0;
}
