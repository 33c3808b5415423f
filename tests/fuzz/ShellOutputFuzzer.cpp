// A child's terminal output through the byte-to-service translation into the shell
// window's hook: whatever the bytes, the output stays inside the window's region, in
// its attribute, as printable glyphs, and the result does not depend on how the output
// was cut into reads. The first bytes of an input set up the screen; the rest is output.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "ShellScreen.h"
#include "archive/ChildOutputTranslator.h"

namespace {

using fuzz::Check;
using fuzz::ShellScreen;

struct ScreenState {
  std::vector<host::Cell> cells;
  std::uint16_t cursor = 0;
  bool operator==(const ScreenState&) const = default;
};

// Feeds the output in pieces of longestPiece bytes, then 1, 2, ... longestPiece bytes
// again; checks the cursor after every piece and the screen at the end.
ScreenState Run(std::string_view setUp, std::string_view output, std::size_t longestPiece) {
  const ShellScreen screen(setUp);
  archive::ChildOutputTranslator translator;
  for (std::size_t piece = longestPiece; !output.empty(); piece = piece % longestPiece + 1) {
    const std::size_t length = std::min(piece, output.size());
    translator.Feed(output.substr(0, length));
    output.remove_prefix(length);
    screen.CheckCursor();
  }
  translator.Finish();
  screen.CheckCursor();
  screen.CheckCells();
  screen.CheckRegionAttributes();
  return {screen.Cells(), screen.Cursor()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view setUp = input.substr(0, ShellScreen::kSetUpBytes);
  const std::string_view output = input.substr(setUp.size());
  const ScreenState whole = Run(setUp, output, output.size());
  Check(Run(setUp, output, 1 + size % 5) == whole, "the output does not depend on the size of the reads");
  return 0;
}
