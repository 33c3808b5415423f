// The lines of a text that a filter finds, as a text window's bytes: found a slice at a
// time on the event loop (and as far as the view wants, at once), they arrive as a
// stream's bytes do, each line carrying its number in the text it was taken from.
#pragma once

#include <functional>
#include <memory>

#include "host/dos/SpoolCap.h"
#include "textview/FilterSpool.h"
#include "textview/LineFilter.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"

namespace textview {

class TFilteredTextSource final : public TTextSource {
 public:
  // Nothing, with errno set, when the spool cannot be made.
  static std::unique_ptr<TFilteredTextSource> Open(std::unique_ptr<TTextSource> text, TLineForm form, TTextQuery query,
                                                   std::uint64_t cap = host::dos::CurrentSpoolCap());
  TFilteredTextSource(std::unique_ptr<TLineFilter> filter, std::shared_ptr<TFilterSpool> spool);

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  bool Refresh() override;
  bool Complete() const override { return !filter_ && size_ == spool_->Size(); }
  // Filters at once, for a moment, until lines are found (or those found reach `offset`).
  void Want(std::uint64_t offset) override;
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  // The lines found so far, as a text of their own.
  std::unique_ptr<TTextSource> Twin() const override;
  std::uint64_t NumberOf(std::uint64_t line) const override { return spool_->NumberOf(line); }

  // Still filtering; Stop ends it, keeping what was found.
  bool Filtering() const { return filter_ != nullptr; }
  void Stop();
  // How far the filter has come, in percent.
  int Percent() const { return percent_; }
  // How filtering ended: every line looked at, Esc, a full disk, the spool cap.
  enum class End { going, done, stopped, failed, capped };
  End Ending() const { return end_; }
  // Called on the loop when the percentage changed and once when filtering ended.
  void OnProgress(std::function<void(End)> handler) { onProgress_ = std::move(handler); }
  std::uint64_t LinesFound() const { return spool_->Lines(); }

 private:
  bool Step();
  void RunFor(std::chrono::milliseconds time);

  std::unique_ptr<TLineFilter> filter_;  // none once it ended
  std::shared_ptr<TFilterSpool> spool_;
  std::uint64_t size_ = 0;  // the bytes taken by Refresh
  int percent_ = 0;
  End end_ = End::going;
  std::function<void()> onGrowth_;
  std::function<void(End)> onProgress_;
  tv::TBackgroundTask task_;
};

}  // namespace textview
