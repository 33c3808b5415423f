// The text of data that may be compressed, decompressed on a thread of its own and
// spooled as a stream (within the spool cap): a compressed file in a format without
// access points, or standard input, whose first bytes decide whether it is compressed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "decompress/DecodeThread.h"
#include "host/dos/UniqueFd.h"
#include "textview/LaterMessages.h"
#include "textview/StreamTextSource.h"
#include "textview/TextSource.h"

namespace textview {

class TDecodedTextSource final : public TTextSource {
 public:
  // Reads `input` with pread from its start when `positioned` (a file), else as a
  // stream. `subject` names it in messages, in the genitive ("der Standardeingabe").
  // Nothing, with errno set, when no spool file or pipe can be made.
  static std::unique_ptr<TDecodedTextSource> Open(host::dos::UniqueFd input, bool positioned, std::string subject);

  std::uint64_t Size() const override { return stream_->Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override { return stream_->ReadAt(offset, into); }
  bool Refresh() override;
  bool Complete() const override { return stream_->Complete(); }
  // A file is decompressed whole (within the cap), so that its lines are counted as a
  // file's are; a stream as far as wanted.
  void Want(std::uint64_t offset) override { stream_->Want(whole_ ? kWhole : offset); }
  int ArrivalDescriptor() const override { return stream_->ArrivalDescriptor(); }
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  // Reading or spooling failed (with its errno value); see TStreamTextSource.
  void OnError(std::function<void(int)> handler) { stream_->OnError(std::move(handler)); }

 private:
  static constexpr std::uint64_t kWhole = ~std::uint64_t{0} >> 1;

  TDecodedTextSource(host::dos::UniqueFd input, bool whole, std::unique_ptr<decompress::TDecodeThread> thread,
                     std::unique_ptr<TStreamTextSource> stream, std::string subject);
  void TellDamage();

  host::dos::UniqueFd input_;
  bool whole_;
  std::unique_ptr<decompress::TDecodeThread> thread_;
  std::unique_ptr<TStreamTextSource> stream_;  // goes first: its end of the pipe closes
  std::string subject_;
  bool damageTold_ = false;
  std::function<void()> onGrowth_;
  TLaterMessages later_;
};

}  // namespace textview
