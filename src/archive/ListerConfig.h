// The five entries of VELUTIX.CFG and the rules by which its text is read.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace archive {

struct TListerConfig {
  std::string TempDirSpec;  // line 1: the temporary directory, or "$TEMP" / "$TMP"
  std::string ZipCommand;   // line 2
  std::string ArjCommand;   // line 3
  std::string LzhCommand;   // line 4
  std::string HypCommand;   // line 5
  bool operator==(const TListerConfig&) const = default;
};

// Takes the text of the file piece by piece as it is read. A line ends at CR, at LF or
// at the pair CR LF (an LF right after a CR belongs to that line end), so DOS and Linux
// files read alike. 1Ah ends the text, as does the end of the file. Of a line only its first 255 bytes count;
// lines after the fifth are ignored.
class ConfigTextReader {
 public:
  static constexpr std::size_t kEntries = 5;
  static constexpr std::size_t kMaxEntryLength = 255;

  // False once the text has ended (1Ah, or five lines complete): nothing more is needed.
  bool Feed(std::string_view bytes);
  [[nodiscard]] TListerConfig Result() const;

 private:
  void Take(char byte);

  std::array<std::string, kEntries> entries_;
  std::size_t line_ = 0;
  bool afterCarriageReturn_ = false;
  bool ended_ = false;
};

}  // namespace archive
