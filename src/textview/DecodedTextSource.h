// The text of a stream that may be compressed (standard input), decompressed on a thread
// of its own when its first bytes say so and spooled as a stream, as far as wanted and
// within the spool cap.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "codecs/DecodeThread.h"
#include "host/dos/UniqueFd.h"
#include "textview/LaterMessages.h"
#include "textview/StreamTextSource.h"
#include "textview/TextSource.h"

namespace textview {

class TDecodedTextSource final : public TTextSource {
 public:
  // `subject` names the stream in messages, in the genitive ("der Standardeingabe").
  // Nothing, with errno set, when no spool file or pipe can be made.
  static std::unique_ptr<TDecodedTextSource> Open(host::dos::UniqueFd input, std::string subject);

  std::uint64_t Size() const override { return stream_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override { return stream_->ReadAt(offset, into); }
  bool Refresh() override;
  bool Complete() const override { return stream_->Complete(); }
  void Want(std::uint64_t offset) override { stream_->Want(offset); }
  int ArrivalDescriptor() const override { return stream_->ArrivalDescriptor(); }
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  std::unique_ptr<TTextSource> Twin() const override { return stream_->Twin(); }
  bool TwinReadsOn() const override { return false; }
  // Reading or spooling failed (with its errno value); see TStreamTextSource.
  void OnError(std::function<void(int)> handler) { stream_->OnError(std::move(handler)); }

 private:
  TDecodedTextSource(host::dos::UniqueFd input, std::unique_ptr<codecs::TDecodeThread> thread,
                     std::unique_ptr<TStreamTextSource> stream, std::string subject);
  void TellDamage();

  host::dos::UniqueFd input_;
  std::unique_ptr<codecs::TDecodeThread> thread_;
  std::unique_ptr<TStreamTextSource> stream_;  // goes first: its end of the pipe closes
  std::string subject_;
  bool damageTold_ = false;
  std::function<void()> onGrowth_;
  TLaterMessages later_;
};

}  // namespace textview
