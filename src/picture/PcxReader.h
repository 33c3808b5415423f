// The open picture: its file, header and stream buffer, and the run-length decoder that
// hands every decoded byte to the installed pixel writer. Only one picture is ever open.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/dos/File.h"
#include "picture/PcxHeader.h"
#include "picture/PictureHost.h"

namespace picture {

inline constexpr std::size_t kStreamBufferSize = 4097;
inline constexpr std::size_t kPcx256PaletteSize = 768;

// column: the byte's position in its plane-line, from 0; line: the picture line, from 0.
using PixelWriterProc = void (*)(std::uint16_t column, std::uint16_t line, std::uint8_t value);

// A writer that drops the bytes.
void DropPixel(std::uint16_t column, std::uint16_t line, std::uint8_t value);

// The picture open: its file, header and stream buffer, and the next byte to take from
// the buffer.
struct TOpenPcx {
  host::dos::File file;
  std::unique_ptr<PcxHeader> header;
  std::unique_ptr<std::uint8_t[]> stream;
  std::uint16_t index = kStreamBufferSize;
};

inline constexpr std::string_view kReadErrorText = "Lesefehler beim Lesen der Datei!";

// Opens the file and reads its header (the file position is then 128). When the file
// cannot be opened or read or is shorter than 128 bytes, shows the read-error message,
// leaves nothing open and answers false.
bool OpenPcxFile(const std::string& fileName, PictureHost& host);
bool PcxFileIsOpen();
// The header of the open picture.
const PcxHeader& CurrentPcxHeader();
// Closes the file and releases the buffers; nothing when no picture is open.
void ClosePcxFile();

// Marks the stream buffer empty, so that the next byte read fills it.
void ResetPcxReader();
// The next byte of the picture data; 0 past the end of the file or after a read error.
std::uint8_t ReadPcxByte();

// Decodes one plane-line of BytesPerLine bytes. A run is never cut at the end of the
// plane-line: its excess bytes go to the writer with columns of BytesPerLine and more.
void DecodePcxLine(std::uint16_t line);

// Reads the last 768 bytes of the file, leaving the file position where it was. When
// the file is too short or cannot be read, gives a grey ramp (entry i = i, i, i) and
// answers false.
bool ReadPcx256Palette(std::span<std::uint8_t, kPcx256PaletteSize> destination);

}  // namespace picture
