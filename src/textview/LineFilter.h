// Finds the lines of a text that a query matches, as the text window shows them, a
// slice at a time, and adds each to a spool with the number it carries in the text. The
// text is counted as the filter goes; a long one is searched in large blocks for the
// query's bytes, a short one (or where an expression has no such bytes) line by line.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "textview/FilterSpool.h"
#include "textview/LineForm.h"
#include "textview/TextLines.h"
#include "textview/TextQuery.h"
#include "textview/TextSource.h"

namespace textview {

class TLineFilter {
 public:
  TLineFilter(std::unique_ptr<TTextSource> text, TLineForm form, TTextQuery query, std::shared_ptr<TFilterSpool> spool);

  // Filters until `deadline`; false once every line has been looked at, the spool is
  // full (Capped()), or writing it failed (Failed()).
  bool Slice(std::chrono::steady_clock::time_point deadline);
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  bool Capped() const { return spool_->Full(); }
  // The bytes of the text looked at, of all.
  std::uint64_t Looked();
  std::uint64_t Total() { return lines_.Source().Size(); }

 private:
  // The lines [next_, end) are complete: counted, and not the last while counting goes.
  std::uint64_t CompleteLines();
  void TakeGrowth();
  void FilterEachLine(std::uint64_t end, std::chrono::steady_clock::time_point deadline);
  void FilterBytes(std::uint64_t end);
  void CheckLine(std::uint64_t n);
  void AddLine(std::uint64_t n);
  void CopyBytes(std::uint64_t begin, std::uint64_t end);

  TTextLines lines_;
  TTextQuery query_;
  std::shared_ptr<TFilterSpool> spool_;
  std::uint64_t next_ = 0;  // the first line not yet looked at
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace textview
