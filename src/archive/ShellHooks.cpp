/*
 * Swaps the video and print-screen vectors in the shared state for the shell's handlers during the
 * lifetime of a ShellHooks object.
 */
#include "archive/ShellHooks.h"

#include "archive/ShellVideoHook.h"

namespace archive {
namespace {

enum : std::uint8_t { kSetCursor = 0x02, kScrollUp = 0x06 };

}  // namespace

ShellHooks::ShellHooks() {
  TArchiveState& state = State();
  // The old vector must be saved before it is replaced, or ShellVideoHook would pass requests on
  // to itself.
  state.ShellRegion.OldVideoVector = state.VideoVector;
  state.VideoVector = ShellVideoHook;
  state.ShellRegion.PrintScreenActive = false;
  state.ShellRegion.OldPrintScreenVector = state.PrintScreenVector;
  state.PrintScreenVector = ShellPrintScreenHook;
}

ShellHooks::~ShellHooks() {
  TArchiveState& state = State();
  state.VideoVector = state.ShellRegion.OldVideoVector;
  state.PrintScreenVector = state.ShellRegion.OldPrintScreenVector;
}

void ClearAndHomeRegion() {
  const VideoHandler& video = State().VideoVector;
  // No window is given, because the installed hook fills in the region's corners.
  VideoRegs clear{.ah = kScrollUp, .al = 0, .bh = State().ShellRegion.Attr};
  video(clear);
  VideoRegs home{.ah = kSetCursor, .bh = 0, .dh = 0, .dl = 0};
  video(home);
}

}  // namespace archive
