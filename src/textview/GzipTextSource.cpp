/*
 * Moves marks when the view reads or wants text, and lets a background task inflate up to them.
 * Each turn of the task runs Refresh for one slice, then calls the growth handler. The task rests
 * once the known text lies kAhead past the further mark or has ended, and the next read or want
 * may wake it.
 */
#include "textview/GzipTextSource.h"

#include <algorithm>

#include "textview/CompressedTexts.h"

namespace textview {

std::size_t TGzipTextSource::TFileInput::ReadAt(std::uint64_t offset, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    // A read may come back short, so it is repeated until the span is full; end of file and an
    // error both just shorten the count.
    const std::int64_t got = file_.ReadAt(static_cast<std::int64_t>(offset + done), into.data() + done, into.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

TGzipTextSource::TGzipTextSource(host::dos::File file, std::string subject)
    : TGzipTextSource(std::move(file), std::move(subject), std::make_shared<bool>(false)) {}

TGzipTextSource::TGzipTextSource(host::dos::File file, std::string subject, std::shared_ptr<bool> damageTold)
    : input_(std::move(file)), access_(input_), subject_(std::move(subject)), damageTold_(std::move(damageTold)),
      task_([this] { return Step(); }) {}

std::size_t TGzipTextSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  const std::size_t got = access_.ReadAt(offset, into);
  // Reading back never lowers this mark, whereas wanted_ is simply overwritten.
  furthestRead_ = std::max(furthestRead_, offset + got);
  WakeWhenWanting();
  return got;
}

void TGzipTextSource::Want(std::uint64_t offset) {
  wanted_ = offset;
  WakeWhenWanting();
}

bool TGzipTextSource::Wanting() const {
  return !access_.Ended() && access_.Known() < std::max(wanted_, furthestRead_) + kAhead;
}

void TGzipTextSource::WakeWhenWanting() {
  if (Wanting() && !task_.Running()) task_.Resume();
}

std::unique_ptr<TTextSource> TGzipTextSource::Twin() const {
  std::optional<host::dos::File> again = input_.Opened().Reopened();
  if (!again) return nullptr;
  return std::unique_ptr<TTextSource>(new TGzipTextSource(std::move(*again), subject_, damageTold_));
}

bool TGzipTextSource::Refresh() {
  const std::uint64_t target = std::max(wanted_, furthestRead_) + kAhead;
  const std::uint64_t slice = access_.Known() == 0 ? kFirstSlice : kSlice;
  // Wanting() must be asked first: it ensures that target lies above Known(), so the unsigned
  // difference cannot wrap. With nothing known and no marks, 1 MB is wanted but 64 KB inflated.
  const bool grew = Wanting() && access_.Advance(std::min(target - access_.Known(), slice)) > 0;
  TellDamage();
  return grew;
}

// A slice of the loop: inflates on, and tells the growth (and the end).
bool TGzipTextSource::Step() {
  const bool wasEnded = access_.Ended();
  const bool grew = Refresh();
  // Reaching the end counts even without new bytes, because Complete() changes with it.
  if ((grew || access_.Ended() != wasEnded) && onGrowth_) onGrowth_();
  return Wanting();
}

void TGzipTextSource::TellDamage() {
  if (*damageTold_ || !access_.Damaged()) return;
  *damageTold_ = true;
  later_.Tell(DamagedText(subject_));
}

}  // namespace textview
