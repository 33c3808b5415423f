/*
 * Reads files in binary mode, so line ends and 1Ah reach the parser unchanged, and parses the
 * configuration at VELUTIX_SOURCE_CONFIG with ConfigTextReader.
 */
#include "ConfigFiles.h"

#include <fstream>
#include <sstream>

namespace archive::testing {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TListerConfig DefaultConfig() {
  ConfigTextReader reader;
  reader.Feed(ReadFile(VELUTIX_SOURCE_CONFIG));
  return reader.Result();
}

}  // namespace archive::testing
