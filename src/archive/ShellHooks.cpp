#include "archive/ShellHooks.h"

#include "archive/ShellVideoHook.h"

namespace archive {
namespace {

enum : std::uint8_t { kSetCursor = 0x02, kScrollUp = 0x06 };

}  // namespace

ShellHooks::ShellHooks() {
  ShellRegion.OldVideoVector = VideoVector;
  VideoVector = ShellVideoHook;
  ShellRegion.PrintScreenActive = false;
  ShellRegion.OldPrintScreenVector = PrintScreenVector;
  PrintScreenVector = ShellPrintScreenHook;
}

ShellHooks::~ShellHooks() {
  VideoVector = ShellRegion.OldVideoVector;
  PrintScreenVector = ShellRegion.OldPrintScreenVector;
}

void ClearAndHomeRegion() {
  VideoRegs clear{.ah = kScrollUp, .al = 0, .bh = ShellRegion.Attr};
  VideoVector(clear);
  VideoRegs home{.ah = kSetCursor, .bh = 0, .dh = 0, .dl = 0};
  VideoVector(home);
}

}  // namespace archive
