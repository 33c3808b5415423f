// How the bytes of a text are read, and what is kept of them between reads. Four stores
// remain, each for a job of its own:
// - the block: a block of the text being judged, counted or read whole. Lines of it are
//   measured while it is in use, through the near bytes, so the two cannot be one;
// - the near bytes: the bytes read last for a line, so that the lines of a screen, a
//   line end looked for byte by byte and the steps of a line's search come of one read;
// - the kept lines: lines as shown (cut, converted) by their start, so that a redraw
//   neither reads nor converts;
// - the read-ahead ring (ReadAhead.h): blocks read on threads ahead of the counting.
// The block and the near bytes lie outside the heap, so that memory running low is
// judged by the lines alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "textview/TextSource.h"

namespace textview {

// Pages of memory mapped for an object's lifetime, outside the heap.
class TOffHeapBytes {
 public:
  explicit TOffHeapBytes(std::size_t size);
  ~TOffHeapBytes();
  TOffHeapBytes(const TOffHeapBytes&) = delete;
  TOffHeapBytes& operator=(const TOffHeapBytes&) = delete;
  char* data() const { return data_; }

 private:
  char* data_;
  std::size_t size_;
};

class TTextReads {
 public:
  static constexpr std::size_t kBlockBytes = 1 << 20;
  static constexpr std::size_t kNearBytes = 64 * 1024;

  explicit TTextReads(TTextSource& source);

  TTextSource& Source() const { return source_; }
  // Reads into `into` at `offset`, fewer bytes only at the text's end; the bytes read.
  std::size_t Read(std::uint64_t offset, std::span<char> into);
  // The block, for one use at a time.
  std::span<char> Block() const { return {pages_.data(), kBlockBytes}; }
  // Up to `count` bytes (at most kNearBytes) at `offset`, fewer at the text's end; valid
  // until the next call.
  std::string_view Near(std::uint64_t offset, std::size_t count);
  // The bytes from `offset` on that the near bytes hold already (none where they do not);
  // valid until the next call.
  std::string_view Held(std::uint64_t offset) const;
  // The kept line that starts at `start`, if any.
  const std::string* KeptLine(std::uint64_t start) const;
  // Keeps a line (within a bound: past it, the lines kept before go).
  const std::string& Keep(std::uint64_t start, std::string line);
  void ForgetKeptLines();
  // The text may have changed: nothing read before serves again.
  void Forget();

 private:
  // A miss of the near bytes reads at least this much.
  static constexpr std::size_t kNearFill = 16 * 1024;
  // The kept lines' bound, and what a line costs besides its bytes.
  static constexpr std::size_t kKeptBytes = 1 << 20;
  static constexpr std::size_t kKeptLineCost = 32;

  TTextSource& source_;
  TOffHeapBytes pages_;  // the block, then the near bytes
  std::uint64_t nearOffset_ = 0;
  std::size_t nearSize_ = 0;
  std::unordered_map<std::uint64_t, std::string> kept_;
  std::size_t keptBytes_ = 0;
};

}  // namespace textview
