#include "picture/ShowPhoto.h"

#include <optional>

#include "host/video/PictureRenderer.h"
#include "host/video/RawTerminal.h"
#include "host/video/Snapshot.h"
#include "picture/PhotoModule.h"
#include "picture/SnapshotNotice.h"

namespace picture {

namespace {

// Without the cell size, block symbols resolve about 8 x 16 pixels a cell.
constexpr int kSymbolCellWidth = 8, kSymbolCellHeight = 16;

// The terminal's size in pixels. A snapshot takes the picture at its full size.
PhotoBound ShownBound() {
  if (host::video::SnapshotRequested()) return {};
  const host::video::RawTerminal::Size size = host::video::TerminalSizeNow();
  const bool cellsKnown = size.cellWidth > 0 && size.cellHeight > 0;
  return {size.columns * (cellsKnown ? size.cellWidth : kSymbolCellWidth),
          size.rows * (cellsKnown ? size.cellHeight : kSymbolCellHeight)};
}

}  // namespace

void ShowPhoto(PictureHost& host, const std::string& path, PhotoFormat format) {
  const std::optional<DecodedPhoto> photo = DecodeInModule(path, format, ShownBound());
  if (!photo) {
    host.MessageBox(host::video::RendererMissingText(), kErrorBox);
    return;
  }
  if (photo->status == DecodeStatus::OutOfMemory) return host.OutOfMemory();
  if (photo->status != DecodeStatus::Decoded) return host.MessageBox(kUnreadablePhotoText, kErrorBox);
  const bool copied = host::video::WriteSnapshotIfRequested(photo->image);
  ShutDownFramework(host);
  host.WaitForKey(photo->image, host::video::PictureShape::OwnProportions);
  StartFramework(host);
  TellSnapshotFailure(host, copied);
}

}  // namespace picture
