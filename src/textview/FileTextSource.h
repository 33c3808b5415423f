// A file on disk as a text window's bytes, read with pread. A file that shrinks gives
// short reads; one whose size reads as 0 (as many under /proc) is read to its end.
#pragma once

#include <cstdint>
#include <string>

#include "host/dos/File.h"
#include "textview/TextSource.h"

namespace textview {

class TFileTextSource : public TTextSource {
 public:
  // Takes the size the file reports; Refresh() finds the real end of one that reports 0.
  // `name` is the one the file was opened by, if it is to be followed under it.
  explicit TFileTextSource(host::dos::File file, const std::string& name = {});

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  bool Refresh() override;
  bool Complete() const override { return true; }
  // Nothing more is read after a failed read.
  bool ReadFailed() const override { return failed_; }
  int ReadAheadDescriptor() const override { return failed_ ? -1 : file_.Descriptor(); }
  std::optional<TNamedFile> NamedFile() const override;
  // The same file opened again (under its descriptor, wherever its name went).
  std::unique_ptr<TTextSource> Twin() const override;

 private:
  std::uint64_t MeasuredSize();

  host::dos::File file_;
  std::string name_;  // absolute; empty for none
  std::uint64_t size_ = 0;
  bool failed_ = false;
};

}  // namespace textview
