// The entries of the codec module (velutix-codecs.so): decompressing, gzip read by
// position, and the archives the program unpacks itself. The module holds the libraries
// for them, so that the program starts without loading any of them; it is loaded at the
// first compressed text or archive. A table of C functions: no C++ object and no
// exception crosses it, since the module has a C++ runtime of its own.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Input the program supplies, which outlives what is opened over it: bytes in order,
// or by position.
struct VelutixCodecInput {
  void* context;
  std::size_t (*read)(void* context, char* into, std::size_t size);
  std::size_t (*readAt)(void* context, std::uint64_t offset, char* into, std::size_t size);
};

// Told after each entry and block unpacked; 0 stops unpacking.
using VelutixUnpackProgress = int (*)(void* context, std::uint64_t entries, std::uint64_t bytes);

// Answers below 0 (a null handle for the openings) mean that memory ran out.
struct VelutixCodecTable {
  // A decoder of `format` (a decompress::Format) over input->read.
  void* (*openDecoder)(int format, const VelutixCodecInput* input);
  // The next decoded bytes; 0 at the end of the data or where it is damaged.
  std::ptrdiff_t (*decode)(void* decoder, char* into, std::size_t size);
  int (*decoderDamaged)(const void* decoder);
  void (*closeDecoder)(void* decoder);

  // gzip data over input->readAt, read by position (decompress::TGzipAccess).
  void* (*openGzip)(const VelutixCodecInput* input);
  std::int64_t (*advanceGzip)(void* gzip, std::uint64_t bytes);
  std::uint64_t (*gzipKnown)(const void* gzip);
  int (*gzipEnded)(const void* gzip);
  int (*gzipDamaged)(const void* gzip);
  std::ptrdiff_t (*readGzip)(void* gzip, std::uint64_t offset, char* into, std::size_t size);
  void (*closeGzip)(void* gzip);

  // The archive open at `fd` (an unpack::ArchiveKind), and unpacking it into the
  // directory held at directoryFd (an unpack::UnpackEnd).
  int (*recognizeArchive)(int fd);
  int (*unpackArchive)(int archiveFd, int directoryFd, VelutixUnpackProgress progress, void* context);
};

const VelutixCodecTable* VelutixCodecs();
}
