/*
 * Fills, reads and empties the one picture in the shared state: opening puts it there, closing
 * takes it away. In between, the byte reader and the line decoder draw on the same buffer and
 * index, so each goes on where the other stopped. The line decoder also needs a pixel writer
 * installed beforehand, and all reading needs a picture open.
 */
#include "picture/PcxReader.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "host/dos/File.h"
#include "picture/PictureState.h"

namespace picture {

namespace {

// What a short or failed read leaves is zeroed. A zero is a plain byte to the line decoder and
// moves it one column on, so a file cut short still ends each line.
void FillStreamBuffer(TOpenPcx& picture) {
  const std::int64_t read = picture.file.Read(picture.stream.get(), kStreamBufferSize);
  const std::size_t filled = read > 0 ? static_cast<std::size_t>(read) : 0;
  std::fill(picture.stream.get() + filled, picture.stream.get() + kStreamBufferSize, 0);
  picture.index = 0;
}

void GreyRamp(std::span<std::uint8_t, kPcx256PaletteSize> destination) {
  for (std::size_t i = 0; i < destination.size(); ++i) destination[i] = static_cast<std::uint8_t>(i / 3);
}

}  // namespace

void DropPixel(std::uint16_t, std::uint16_t, std::uint8_t) {}

bool OpenPcxFile(const std::string& fileName, PictureHost& host) {
  ClosePcxFile();
  std::optional<host::dos::File> file = host::dos::File::OpenRead(fileName);
  if (file) {
    // Built aside and moved into the state only when the header is complete; until then the state
    // stays empty.
    TOpenPcx picture{std::move(*file), std::make_unique<PcxHeader>(),
                        std::make_unique<std::uint8_t[]>(kStreamBufferSize)};
    if (picture.file.Read(picture.header->bytes.data(), kPcxHeaderSize) == static_cast<std::int64_t>(kPcxHeaderSize)) {
      State().OpenPcx = std::move(picture);
      return true;
    }
  }
  host.MessageBox(kReadErrorText, kErrorBox);
  return false;
}

bool PcxFileIsOpen() { return State().OpenPcx.has_value(); }

const PcxHeader& CurrentPcxHeader() { return *State().OpenPcx->header; }

void ClosePcxFile() { State().OpenPcx.reset(); }

void ResetPcxReader() { State().OpenPcx->index = kStreamBufferSize; }

std::uint8_t ReadPcxByte() {
  TOpenPcx& picture = *State().OpenPcx;
  if (picture.index >= kStreamBufferSize) FillStreamBuffer(picture);
  return picture.stream[picture.index++];
}

void DecodePcxLine(std::uint16_t line) {
  TOpenPcx& picture = *State().OpenPcx;
  const std::uint32_t bytesPerLine = picture.header->BytesPerLine();
  const PixelWriterProc writer = State().PixelWriter;
  // Bytes straight from the stream buffer, refilled where it runs out.
  const auto next = [&picture] {
    if (picture.index >= kStreamBufferSize) FillStreamBuffer(picture);
    return picture.stream[picture.index++];
  };
  std::uint32_t column = 0;
  while (column < bytesPerLine) {
    const std::uint8_t code = next();
    // 0xC5 0x07 gives five bytes of 7. A value of 0xC0 or more needs a run even when single: 0xC1
    // 0xFF. 0xC0 itself takes two bytes and writes none.
    const unsigned count = code >= 0xC0 ? code & 0x3Fu : 1;
    const std::uint8_t value = code >= 0xC0 ? next() : code;
    // Columns beyond 16 bits (a run that overshoots a plane-line of nearly 65536 bytes)
    // are off every screen and buffer; they are dropped instead of wrapping round.
    for (const std::uint32_t end = column + count; column < end; ++column)
      if (column <= 0xFFFF) writer(static_cast<std::uint16_t>(column), line, value);
  }
}

bool ReadPcx256Palette(std::span<std::uint8_t, kPcx256PaletteSize> destination) {
  host::dos::File& file = State().OpenPcx->file;
  const std::int64_t size = file.Size();
  // The size is checked first so that the offset cannot be negative: 1000 bytes give 232.
  const bool read = size >= static_cast<std::int64_t>(kPcx256PaletteSize) &&
                    file.ReadAt(size - static_cast<std::int64_t>(kPcx256PaletteSize), destination.data(),
                                destination.size()) == static_cast<std::int64_t>(destination.size());
  // Overwrites whatever a partial read left.
  if (!read) GreyRamp(destination);
  return read;
}

}  // namespace picture
