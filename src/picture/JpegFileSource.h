// A libjpeg source that reads a file in large blocks. libjpeg-turbo decodes the Huffman
// codes quickly only while enough bytes are buffered, which the stdio source's small
// buffer often lacks.
#pragma once

#include <cstdio>  // before jpeglib.h, which needs FILE and size_t
#include <jpeglib.h>
#include <vector>

namespace picture {

class JpegFileSource {
 public:
  explicit JpegFileSource(std::FILE* file);
  JpegFileSource(const JpegFileSource&) = delete;
  JpegFileSource& operator=(const JpegFileSource&) = delete;

  // Makes this the decompressor's source; it must outlive the decompression. Like the
  // stdio source, an empty file is an error and a file cut short a warning (JWRN_JPEG_EOF).
  void Attach(jpeg_decompress_struct* info);

 private:
  static void Start(j_decompress_ptr) {}
  static boolean Fill(j_decompress_ptr info);
  static void Skip(j_decompress_ptr info, long count);
  static void End(j_decompress_ptr) {}

  // First, so that libjpeg's pointer to it is also one to the whole source.
  jpeg_source_mgr manager_{};
  std::FILE* file_;
  std::vector<JOCTET> buffer_;
  bool started_ = false;
};

}  // namespace picture
