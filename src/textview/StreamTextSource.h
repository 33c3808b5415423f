// The bytes of a stream (standard input, a pipe) as a text source: spooled into an
// unlinked temporary file as far as the view wants, read on by the event loop whenever
// the stream has data, never waiting for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host/dos/StreamSpool.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"

namespace textview {

class TStreamTextSource final : public TTextSource {
 public:
  // Nothing, with errno set, when no spool file can be made in the temporary directory.
  static std::unique_ptr<TStreamTextSource> Open(host::dos::UniqueFd stream);
  explicit TStreamTextSource(host::dos::StreamSpool spool);

  std::uint64_t Size() const override { return spool_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override { return spool_.ReadAt(offset, into); }
  // Takes what the stream has now, without waiting (for a caller that cannot wait for
  // the event loop); true when bytes came.
  bool Refresh() override;
  bool Complete() const override { return spool_.Ended(); }
  // Sets how far the stream is read: to `offset` plus the read-ahead. A lower offset
  // than before stops reading sooner (after Esc on a long read).
  void Want(std::uint64_t offset) override;
  // Called after bytes arrived, and once when the stream ended.
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }

  // The errno value that ended the stream, 0 for its writer's end or while it is open.
  int Error() const { return spool_.Error(); }

 private:
  void TakeData();
  void WatchWhileWanting() { watch_.Enable(spool_.Wanting()); }

  host::dos::StreamSpool spool_;
  tv::TDescriptorWatch watch_;
  std::function<void()> onGrowth_;
};

}  // namespace textview
