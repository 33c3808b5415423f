/*
 * Runs a line filter in short slices and shows the lines found so far as a growing text. The
 * background task and a view's want both go through RunFor, which advances the filter, drops it at
 * its end and reports progress. The lines lie in a spool shared with the filter and with twins,
 * and this source shows them up to the size Refresh last took. An empty filter_ means that
 * filtering is over, whether done, failed, capped or stopped.
 */
#include "textview/FilteredTextSource.h"

#include "services/ProgressNotice.h"

namespace textview {

namespace {

// A slice of the loop's task, and the time a view's want may take at once.
constexpr std::chrono::milliseconds kSlice{8};
constexpr std::chrono::milliseconds kWantTime{30};

// The lines a filter had found, read again.
class TFoundLines final : public TTextSource {
 public:
  // The size is fixed here, so lines spooled later stay out of this reader's text.
  TFoundLines(std::shared_ptr<TFilterSpool> spool, std::uint64_t size) : spool_(std::move(spool)), size_(size) {}
  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override { return spool_->ReadAt(offset, into, size_); }
  bool Refresh() override { return false; }
  bool Complete() const override { return true; }
  std::unique_ptr<TTextSource> Twin() const override { return std::make_unique<TFoundLines>(spool_, size_); }
  std::uint64_t NumberOf(std::uint64_t line) const override { return spool_->NumberOf(line); }

 private:
  std::shared_ptr<TFilterSpool> spool_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<TFilteredTextSource> TFilteredTextSource::Open(std::unique_ptr<TTextSource> text, TLineForm form,
                                                               TTextQuery query, std::uint64_t cap) {
  std::shared_ptr<TFilterSpool> spool = TFilterSpool::Open(cap);
  if (!spool) return nullptr;
  auto filter = std::make_unique<TLineFilter>(std::move(text), form, std::move(query), spool);
  return std::make_unique<TFilteredTextSource>(std::move(filter), std::move(spool));
}

TFilteredTextSource::TFilteredTextSource(std::unique_ptr<TLineFilter> filter, std::shared_ptr<TFilterSpool> spool)
    : filter_(std::move(filter)), spool_(std::move(spool)), task_([this] { return Step(); }) {}

std::size_t TFilteredTextSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  return spool_->ReadAt(offset, into, size_);
}

bool TFilteredTextSource::Refresh() {
  const bool grew = size_ != spool_->Size();
  size_ = spool_->Size();
  return grew;
}

void TFilteredTextSource::Want(std::uint64_t offset) {
  const auto deadline = std::chrono::steady_clock::now() + kWantTime;
  const std::uint64_t before = spool_->Size();
  // Ends when the filter is over, the offset is reached, any new bytes were spooled or the time is
  // up. Without a hit that is about four slices of 8 ms against the 30 ms allowed.
  while (filter_ && spool_->Size() < offset && spool_->Size() == before && std::chrono::steady_clock::now() < deadline)
    RunFor(kSlice);
}

std::unique_ptr<TTextSource> TFilteredTextSource::Twin() const { return std::make_unique<TFoundLines>(spool_, size_); }

void TFilteredTextSource::Stop() {
  if (!filter_) return;
  // The filter is gone and the end set before the handlers run, so they find the final state. A
  // second call returns above and tells nothing.
  filter_.reset();
  end_ = End::stopped;
  if (onGrowth_) onGrowth_();
  if (onProgress_) onProgress_(end_);
}

bool TFilteredTextSource::Step() {
  const std::uint64_t before = spool_->Size();
  RunFor(kSlice);
  // The end counts as growth even when the last slice found no line.
  if ((spool_->Size() != before || !filter_) && onGrowth_) onGrowth_();
  return filter_ != nullptr;
}

// A slice of filtering; the end, or a new percentage, is told.
void TFilteredTextSource::RunFor(std::chrono::milliseconds time) {
  if (!filter_) return;
  const bool more = filter_->Slice(std::chrono::steady_clock::now() + time);
  // Taken before the reset below, which destroys the filter and its counts.
  const int percent = services::Percent(filter_->Looked(), filter_->Total());
  // A failure outranks the cap when both hold.
  end_ = more ? End::going : filter_->Failed() ? End::failed : filter_->Capped() ? End::capped : End::done;
  if (!more) filter_.reset();
  // A slice that stays at 41 % is not reported, but the end is, even at an unchanged percentage.
  if (percent == percent_ && filter_) return;
  percent_ = percent;
  if (onProgress_) onProgress_(end_);
}

}  // namespace textview
