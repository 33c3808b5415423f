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
  int ArrivalDescriptor() const override { return spool_.StreamDescriptor(); }
  // Sets how far the stream is read: to `offset` plus the read-ahead. A lower offset
  // than before stops reading sooner (after Esc on a long read).
  void Want(std::uint64_t offset) override;
  // Called on the loop after bytes arrived, and once when the stream ended.
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  // The bytes spooled so far, as a text of their own.
  std::unique_ptr<TTextSource> Twin() const override;
  bool TwinReadsOn() const override { return false; }

  // Called once when reading or spooling failed (with its errno value): the stream has
  // ended there, what came before stays readable.
  void OnError(std::function<void(int)> handler) { onError_ = std::move(handler); }
  // Called once when reading stopped at the spool cap (given in bytes).
  void OnCapped(std::function<void(std::uint64_t)> handler) { onCapped_ = std::move(handler); }

 private:
  struct Taken {
    bool grew = false;
    bool ended = false;  // the stream ended just now
  };
  Taken Take();
  // A failure that ended the stream just now goes to the error handler, a stop at the
  // cap to its handler.
  void TellFailure(const Taken& taken);
  void OnReadable();
  void WatchWhileWanting() { watch_.Enable(spool_.Wanting()); }

  host::dos::StreamSpool spool_;
  tv::TDescriptorWatch watch_;
  std::function<void()> onGrowth_;
  std::function<void(int)> onError_;
  std::function<void(std::uint64_t)> onCapped_;
};

}  // namespace textview
