#include "picture/PcxReader.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "host/dos/File.h"

namespace picture {

namespace {

void DropPixel(std::uint16_t, std::uint16_t, std::uint8_t) {}

struct OpenPicture {
  host::dos::File file;
  std::unique_ptr<PcxHeader> header;
  std::unique_ptr<std::uint8_t[]> stream;
  std::uint16_t index = kStreamBufferSize;
};

std::optional<OpenPicture> thePicture;

void FillStreamBuffer(OpenPicture& picture) {
  const std::int64_t read = picture.file.Read(picture.stream.get(), kStreamBufferSize);
  const std::size_t filled = read > 0 ? static_cast<std::size_t>(read) : 0;
  std::fill(picture.stream.get() + filled, picture.stream.get() + kStreamBufferSize, 0);
  picture.index = 0;
}

// Hands on a decoded byte. Columns beyond 16 bits (a run that overshoots a plane-line
// of nearly 65536 bytes) are off every screen and buffer; they are dropped instead of
// wrapping round to the left edge.
void Hand(std::uint32_t column, std::uint16_t line, std::uint8_t value) {
  if (column <= 0xFFFF) PixelWriter(static_cast<std::uint16_t>(column), line, value);
}

void GreyRamp(std::span<std::uint8_t, kPcx256PaletteSize> destination) {
  for (std::size_t i = 0; i < destination.size(); ++i) destination[i] = static_cast<std::uint8_t>(i / 3);
}

}  // namespace

PixelWriterProc PixelWriter = DropPixel;

bool OpenPcxFile(const std::string& fileName, PictureHost& host) {
  ClosePcxFile();
  std::optional<host::dos::File> file = host::dos::File::OpenRead(fileName);
  if (file) {
    OpenPicture picture{std::move(*file), std::make_unique<PcxHeader>(),
                        std::make_unique<std::uint8_t[]>(kStreamBufferSize)};
    if (picture.file.Read(picture.header->bytes.data(), kPcxHeaderSize) == static_cast<std::int64_t>(kPcxHeaderSize)) {
      thePicture = std::move(picture);
      return true;
    }
  }
  host.MessageBox(kReadErrorText, kErrorBox);
  return false;
}

bool PcxFileIsOpen() { return thePicture.has_value(); }

const PcxHeader& CurrentPcxHeader() { return *thePicture->header; }

void ClosePcxFile() { thePicture.reset(); }

void ResetPcxReader() { thePicture->index = kStreamBufferSize; }

std::uint8_t ReadPcxByte() {
  OpenPicture& picture = *thePicture;
  if (picture.index >= kStreamBufferSize) FillStreamBuffer(picture);
  return picture.stream[picture.index++];
}

void DecodePcxLine(std::uint16_t line) {
  const std::uint32_t bytesPerLine = thePicture->header->BytesPerLine();
  std::uint32_t column = 0;
  while (column < bytesPerLine) {
    const std::uint8_t code = ReadPcxByte();
    if (code >= 0xC0) {
      const unsigned count = code & 0x3Fu;
      const std::uint8_t value = ReadPcxByte();
      for (unsigned i = 0; i < count; ++i) Hand(column++, line, value);
    } else {
      Hand(column++, line, code);
    }
  }
}

bool ReadPcx256Palette(std::span<std::uint8_t, kPcx256PaletteSize> destination) {
  host::dos::File& file = thePicture->file;
  const std::int64_t size = file.Size();
  const bool read = size >= static_cast<std::int64_t>(kPcx256PaletteSize) &&
                    file.ReadAt(size - static_cast<std::int64_t>(kPcx256PaletteSize), destination.data(),
                                destination.size()) == static_cast<std::int64_t>(destination.size());
  if (!read) GreyRamp(destination);
  return read;
}

}  // namespace picture
