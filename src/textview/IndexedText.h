// The lines of a long text through the sparse index of their starts: counted a slice at a
// time (read ahead on threads over a long way), each found again from the nearest start
// noted, and read through the text's caches. A line longer than what is kept of it (no
// cut) is read in part, where its columns shown lie.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "textview/LineForm.h"
#include "textview/LineIndex.h"
#include "textview/ReadAhead.h"
#include "textview/TextReads.h"

namespace textview {

class TIndexedText {
 public:
  // A line of up to this many bytes is kept whole without the cut; of a longer one its
  // start only.
  static constexpr std::size_t kLongLine = TTextReads::kNearBytes;

  // `form` is the text's, as it is judged.
  TIndexedText(TTextReads& reads, const TLineForm& form) : reads_(reads), form_(form) {}

  // A new index, from the text's start.
  void Start();
  // Takes over an index counted elsewhere.
  void Adopt(std::unique_ptr<TLineIndex> index) { index_ = std::move(index); }
  std::unique_ptr<TLineIndex> MakeIndex();
  // The index goes, and with it what counting found.
  void Drop();
  void ForgetCounting();
  TLineIndex& Index() const { return *index_; }

  // Counts the head's lines up to `lines` of them, within its first `bytes`.
  void CountHead(std::uint64_t bytes, std::uint64_t lines);
  // Counts on through up to `bytes` bytes; true when every line has been found.
  bool CountOn(std::uint64_t bytes);
  void StopReadingAhead() { ahead_.reset(); }

  // The offset where line n starts, and the line that holds an offset (counted lines).
  std::uint64_t StartOf(std::uint64_t n);
  std::uint64_t LineOf(std::uint64_t offset);
  // The line at `start` as kept; valid until the next call.
  const std::string& LineAt(std::uint64_t start);
  // The cells of a line longer than kLongLine, from `column` on, at most `count`.
  std::u32string LongLineCells(std::uint64_t start, bool utf8, std::size_t column, std::size_t count);

 private:
  std::size_t WidthAt(std::uint64_t start, std::uint64_t bytes);
  void StartReadingAhead();

  TTextReads& reads_;
  const TLineForm& form_;
  std::unique_ptr<TLineIndex> index_;
  std::unique_ptr<TReadAhead> ahead_;  // while a long way is being counted
  TLineStart recent_;                  // the last line start looked up
  // Where a column of a long UTF-8 line was last found.
  struct TColumnAt {
    std::uint64_t start = 0;
    std::size_t column = 0;
    std::uint64_t offset = 0;
  } column_;
};

}  // namespace textview
