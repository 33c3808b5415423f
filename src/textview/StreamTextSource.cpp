#include "textview/StreamTextSource.h"

#include "host/dos/UnlinkedTempFile.h"

namespace textview {

std::unique_ptr<TStreamTextSource> TStreamTextSource::Open(host::dos::UniqueFd stream) {
  std::optional<host::dos::StreamSpool> spool =
      host::dos::StreamSpool::Open(std::move(stream), host::dos::TemporaryDirectory());
  if (!spool) return nullptr;
  return std::make_unique<TStreamTextSource>(std::move(*spool));
}

TStreamTextSource::TStreamTextSource(host::dos::StreamSpool spool)
    : spool_(std::move(spool)), watch_(spool_.StreamDescriptor(), [this] { TakeData(); }) {
  WatchWhileWanting();
}

bool TStreamTextSource::Refresh() {
  const bool grew = spool_.Pump() > 0;
  WatchWhileWanting();
  return grew;
}

void TStreamTextSource::Want(std::uint64_t offset) {
  spool_.Want(offset);
  WatchWhileWanting();
}

void TStreamTextSource::TakeData() {
  const bool wasEnded = spool_.Ended();
  const bool grew = spool_.Pump() > 0;
  WatchWhileWanting();
  if ((grew || spool_.Ended() != wasEnded) && onGrowth_) onGrowth_();
}

}  // namespace textview
