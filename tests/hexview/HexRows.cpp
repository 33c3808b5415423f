/*
 * Builds the screen text that a row of the hex dump should have, from two sources. XxdRows runs
 * xxd on a file and takes the offset and the byte pairs out of each output line, while ExpectedRow
 * formats them from an offset and bytes given by the caller. Both hand the pieces to Assemble,
 * which alone knows the column layout.
 */
#include "HexRows.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>

#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace hex_testing {
namespace {

std::string Glyphs(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) utf8::Append(out, utf8::Cp437Glyph(b));
  return out;
}

// The row from the pieces: the offset's digits and the byte pairs as given.
std::string Assemble(const std::string& offsetDigits, const std::vector<std::string>& pairs, const std::string& bytes) {
  std::string row = offsetDigits + "  ";
  for (std::size_t j = 0; j < 16; ++j) {
    if (j > 0 && j % 4 == 0) row += "│ ";
    // A missing pair still takes three blanks, so the glyph column of a short last row stays in
    // place.
    row += j < pairs.size() ? pairs[j] + " " : "   ";
  }
  // Needs at most 16 bytes: with more, the unsigned subtraction wraps round and the string
  // constructor throws.
  return row + " " + Glyphs(bytes) + std::string(16 - bytes.size(), ' ');
}

std::string Run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char chunk[4096];
  // If popen failed, pipe is null and the result is empty.
  for (std::size_t n; pipe && (n = fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) out.append(chunk, n);
  return out;
}

}  // namespace

std::vector<std::string> XxdRows(const std::string& path) {
  // "-u -g1 -c16": "0000abc0: 4F 1A ... " then the text column, which is not used.
  std::istringstream dump(Run("xxd -u -g1 -c16 '" + path + "'"));
  std::vector<std::string> rows;
  for (std::string line; std::getline(dump, line);) {
    // The pairs start after eight offset digits, a colon and a blank, hence column 10.
    std::istringstream fields(line.substr(10, 16 * 3));
    std::vector<std::string> pairs;
    std::string bytes;
    for (std::string pair; fields >> pair;) {
      pairs.push_back(pair);
      bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    // Of the eight digits the last five are kept: "0000abc0" gives "0abc0", then "0ABC0".
    std::string offset = line.substr(3, 5);  // xxd writes offsets in lower case
    for (char& c : offset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    rows.push_back(Assemble(offset, pairs, bytes));
  }
  return rows;
}

std::string ExpectedRow(unsigned offset, const std::string& bytes) {
  char digits[16];
  // The mask keeps the offset to five digits: 0x100010 would give 00010.
  std::snprintf(digits, sizeof digits, "%05X", offset & 0xFFFFF);
  std::vector<std::string> pairs;
  for (unsigned char b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", b);
    pairs.push_back(pair);
  }
  return Assemble(digits, pairs, bytes);
}

}  // namespace hex_testing
