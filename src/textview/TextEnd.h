// The end of a text not yet counted, read back from its last byte: the starts of its
// last lines, numbered from an estimate of the count until counting reaches them, when
// they move to their real numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "textview/TextReads.h"

namespace textview {

class TTextEnd {
 public:
  explicit TTextEnd(TTextReads& reads) : reads_(reads) {}

  bool Empty() const { return starts_.empty(); }
  // Reads the last `lines` lines back, numbered after an estimate from the `counted`
  // lines found in the first `scanned` bytes.
  void Read(std::size_t lines, std::uint64_t counted, std::uint64_t scanned);
  // The starts read back, from the last line up.
  const std::vector<std::uint64_t>& Starts() const { return starts_; }
  // The lines as numbered from the estimate, up to the last.
  std::uint64_t Total() const { return total_; }
  // The start of line n as numbered from the estimate (n < Total()), read further back
  // when needed; nothing where no line is found.
  std::optional<std::uint64_t> StartOf(std::uint64_t n);
  // Counting has reached the lines read back: they number `total` lines up to the last.
  void Reached(std::uint64_t total);
  // How far line numbers moved since the last call.
  std::int64_t TakeRenumbering();
  void Forget() { starts_.clear(); }

 private:
  void Extend(std::size_t lines);
  char ByteAt(std::uint64_t at);

  TTextReads& reads_;
  std::vector<std::uint64_t> starts_;
  std::uint64_t floor_ = 0;  // the end of the line above the first found
  bool atTop_ = false;       // the first line of the text was reached
  std::uint64_t total_ = 0;
  std::int64_t renumbering_ = 0;
};

}  // namespace textview
