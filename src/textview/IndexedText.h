// The lines of a long text through the sparse index of their starts: counted a slice at a
// time (read ahead on threads over a long way), each found again from the nearest start
// noted, and read through the text's caches. A line longer than what is kept of it (no
// cut) is shaped a piece at a time (TLongLineShapes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "textview/LineForm.h"
#include "textview/LineIndex.h"
#include "textview/LongLineShapes.h"
#include "textview/ReadAhead.h"
#include "textview/TextReads.h"

namespace textview {

class TIndexedText {
 public:
  // A line of up to this many bytes is kept whole without the cut; of a longer one, which
  // is shaped a piece at a time, its first kKeptStart bytes (what a search looks at),
  // where memory allows.
  static constexpr std::size_t kLongLine = TTextReads::kNearBytes;
  static constexpr std::size_t kKeptStart = TTextReads::kBlockBytes;

  // `form` is the text's, as it is judged.
  TIndexedText(TTextReads& reads, const TLineForm& form, TLongLineShapes& longLines)
      : reads_(reads), form_(form), longLines_(longLines) {}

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
  // The line at `start`, longer than kLongLine, to be shaped a piece at a time.
  TLongLineShapes::TLine LongLine(std::uint64_t start);
  // The shown column at which the byte at text offset `offset` of that line stands.
  std::uint64_t LongColumnAt(std::uint64_t start, std::uint64_t offset);

 private:
  std::string_view BytesOfLine(std::uint64_t start, std::size_t most);
  std::size_t WidthAt(std::uint64_t start, std::uint64_t bytes);
  void StartReadingAhead();

  TTextReads& reads_;
  const TLineForm& form_;
  TLongLineShapes& longLines_;
  std::unique_ptr<TLineIndex> index_;
  std::unique_ptr<TReadAhead> ahead_;  // while a long way is being counted
  TLineStart recent_;                  // the last line start looked up
};

}  // namespace textview
