/*
 * Feeds a stream into a spool from two sides: the descriptor watch calls OnReadable, and a caller
 * may call Refresh. Both go through Take, which pumps the spool and then sets the watch by whether
 * the spool still wants bytes.
 */
#include "textview/StreamTextSource.h"

#include "host/dos/UnlinkedTempFile.h"
#include "textview/SpoolReader.h"

namespace textview {

std::unique_ptr<TStreamTextSource> TStreamTextSource::Open(host::dos::UniqueFd stream) {
  std::optional<host::dos::StreamSpool> spool =
      host::dos::StreamSpool::Open(std::move(stream), host::dos::TemporaryDirectory());
  if (!spool) return nullptr;
  return std::make_unique<TStreamTextSource>(std::move(*spool));
}

TStreamTextSource::TStreamTextSource(host::dos::StreamSpool spool)
    : spool_(std::move(spool)), watch_(spool_.StreamDescriptor(), [this] { OnReadable(); }) {
  WatchWhileWanting();
}

std::unique_ptr<TTextSource> TStreamTextSource::Twin() const {
  return TSpoolReader::Snapshot(spool_.SpoolDescriptor(), spool_.Size());
}

bool TStreamTextSource::Refresh() {
  const Taken taken = Take();
  TellFailure(taken);
  return taken.grew;
}

void TStreamTextSource::Want(std::uint64_t offset) {
  spool_.Want(offset);
  WatchWhileWanting();
}

TStreamTextSource::Taken TStreamTextSource::Take() {
  const bool wasEnded = spool_.Ended();
  // Ended is compared with its value before the pump, so `ended` is true just for the Take in
  // which the end came.
  const Taken taken{spool_.Pump() > 0, spool_.Ended() != wasEnded};
  WatchWhileWanting();
  return taken;
}

void TStreamTextSource::TellFailure(const Taken& taken) {
  if (taken.ended && spool_.Error() != 0 && onError_) onError_(spool_.Error());
  if (taken.ended && spool_.Capped() && onCapped_) onCapped_(spool_.Cap());
}

void TStreamTextSource::OnReadable() {
  const Taken taken = Take();
  // Growth is told before a failure, and also for an end without new bytes. Refresh leaves
  // onGrowth_ uncalled and returns the growth instead.
  if ((taken.grew || taken.ended) && onGrowth_) onGrowth_();
  TellFailure(taken);
}

}  // namespace textview
