/*
 * Takes an open PCX picture through choice, drawing and waiting, and back to the earlier screen
 * mode. Picture kind and adapter select a DisplayPath, whose writer goes into the shared State()
 * before its set-up and draw loop run. Refusals come while the framework is still up, since they
 * use its message box, and they close the file as the normal course does. The screen image is
 * rendered from the emulated adapter, so that happens before the saved mode is set again.
 */
#include "picture/PictureState.h"
#include "picture/ShowPicture.h"

#include <optional>

#include "host/bios/Machine.h"
#include "host/bios/VideoBios.h"
#include "host/video/ScreenImage.h"
#include "host/video/Snapshot.h"
#include "picture/Adapters.h"
#include "picture/DrawLoops.h"
#include "picture/PcxReader.h"
#include "picture/PixelWriters.h"
#include "picture/SetUps.h"
#include "picture/SnapshotNotice.h"

namespace picture {

namespace {

constexpr std::uint8_t kMonochromeText = 7;

struct DisplayPath {
  PixelWriterProc writer;
  void (*setUp)();
  void (*draw)();
};

constexpr DisplayPath kVga256{PutLinearByte, SetUpVga256, DrawSinglePlane};
constexpr DisplayPath kHercules256{PlotDithered, SetUpHercules256, DrawSinglePlane};
constexpr DisplayPath kVga16{PutPlanarByte, SetUpVga16, DrawPlanar};
constexpr DisplayPath kEga16{PutPlanarByte, SetUpEga16, DrawPlanar};
constexpr DisplayPath kHercules16{CollectPlaneBits, SetUpHercules16, DrawHercules16};

// Either path is set, or it is null and refusal holds the message to show.
struct Choice {
  const DisplayPath* path = nullptr;
  std::string_view refusal;
};

// The first path whose condition holds: VGA before EGA before mode 7.
Choice ChoosePath(PcxPictureKind kind) {
  const bool monochromeText = State().SavedVideoMode == kMonochromeText;
  if (kind == PcxPictureKind::Colors256) {
    if (HasVga()) return {&kVga256, {}};
    if (HasEga()) return {nullptr, kNoVgaForFormatText};
    if (monochromeText) return {&kHercules256, {}};
  } else {
    if (HasVga()) return {&kVga16, {}};
    if (HasEga()) return {&kEga16, {}};
    if (monochromeText) return {&kHercules16, {}};
  }
  return {nullptr, kUnsupportedAdapterText};
}

void Refuse(PictureHost& host, std::string_view text) {
  host.MessageBox(text, kErrorBox);
  ClosePcxFile();
}

void SetVideoMode(std::uint8_t mode) {
  host::bios::Registers regs;
  // AH stays zero, which selects the BIOS set-mode function: mode 3 gives AX = 0003h.
  regs.ax = mode;
  host::bios::Int10h(regs);
}

// True unless the copy for VELUTIX_SNAPSHOT failed.
bool ShowScreenUntilKey(PictureHost& host) {
  const std::optional<host::video::RgbImage> screen = host::video::RenderScreen(host::bios::VideoAdapter());
  // With no rendered screen there is nothing to copy, which counts as success, so no failure is
  // reported.
  const bool copied = !screen || host::video::WriteSnapshotIfRequested(*screen);
  host.WaitForKey(screen.value_or(host::video::RgbImage{}), host::video::PictureShape::Monitor);
  return copied;
}

}  // namespace


void ShowPicture(PictureHost& host) {
  if (!PcxFileIsOpen()) return;
  ResetPcxReader();
  const PcxPictureKind kind = PcxKind(CurrentPcxHeader());
  if (kind == PcxPictureKind::Unsupported) return Refuse(host, kUnsupportedFormatText);
  // Read before setUp changes the mode; ChoosePath also needs it to recognise mode 7.
  State().SavedVideoMode = host::bios::PeekByte(host::bios::kBiosDataSegment, host::bios::kVideoModeByte);
  const Choice choice = ChoosePath(kind);
  if (choice.path == nullptr) return Refuse(host, choice.refusal);
  State().PixelWriter = choice.path->writer;
  ShutDownFramework(host);
  choice.path->setUp();
  choice.path->draw();
  ClosePcxFile();
  const bool copied = ShowScreenUntilKey(host);
  SetVideoMode(State().SavedVideoMode);
  StartFramework(host);
  TellSnapshotFailure(host, copied);
}

}  // namespace picture
