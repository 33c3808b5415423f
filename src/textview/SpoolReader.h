// The bytes another source spooled into a file, read again by position as far as that
// source has come: a second reader of a stream's or a decompressed text's spool.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "textview/TextSource.h"

namespace textview {

class TSpoolReader final : public TTextSource {
 public:
  // How far the spool has come: its bytes, and whether more may follow.
  struct TProgress {
    std::uint64_t size = 0;
    bool ended = true;
  };
  // Reads `spool`, which `keep` holds open (with whatever writes it); `progress` is
  // asked by Refresh how far it has come, on this reader's thread.
  TSpoolReader(int spool, std::shared_ptr<const void> keep, std::function<TProgress()> progress);
  // The first `size` bytes of `spool`, read through a descriptor of their own; nothing
  // when none can be had.
  static std::unique_ptr<TTextSource> Snapshot(int spool, std::uint64_t size);

  std::uint64_t Size() const override { return taken_.size; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  bool Refresh() override;
  bool Complete() const override { return taken_.ended; }
  std::unique_ptr<TTextSource> Twin() const override;

 private:
  int spool_;
  std::shared_ptr<const void> keep_;
  std::function<TProgress()> progress_;
  TProgress taken_;
};

}  // namespace textview
