/*
 * Chains a decode thread to a stream source: the thread reads the input and feeds a pipe, and the
 * stream spools and serves what comes out of it. Sizes, reads and wants are the stream's own;
 * added here are the messages about damaged data and the cap.
 */
#include "textview/DecodedTextSource.h"

#include "textview/CompressedTexts.h"

namespace textview {

std::unique_ptr<TDecodedTextSource> TDecodedTextSource::Open(host::dos::UniqueFd input, std::string subject) {
  host::dos::UniqueFd output;
  std::unique_ptr<codecs::TDecodeThread> thread = codecs::TDecodeThread::ToPipe(input.Get(), output);
  if (!thread) return nullptr;
  std::unique_ptr<TStreamTextSource> stream = TStreamTextSource::Open(std::move(output));
  if (!stream) return nullptr;
  return std::unique_ptr<TDecodedTextSource>(
      new TDecodedTextSource(std::move(input), std::move(thread), std::move(stream), std::move(subject)));
}

TDecodedTextSource::TDecodedTextSource(host::dos::UniqueFd input, std::unique_ptr<codecs::TDecodeThread> thread,
                                       std::unique_ptr<TStreamTextSource> stream, std::string subject)
    : input_(std::move(input)), thread_(std::move(thread)), stream_(std::move(stream)), subject_(std::move(subject)) {
  stream_->OnGrowth([this] {
    TellDamage();
    if (onGrowth_) onGrowth_();
  });
  stream_->OnCapped([this](std::uint64_t cap) { later_.Tell(CappedText(subject_, cap)); });
}

bool TDecodedTextSource::Refresh() {
  const bool grew = stream_->Refresh();
  TellDamage();
  return grew;
}

void TDecodedTextSource::TellDamage() {
  // Both Refresh and the growth handler come here, so the flag keeps it to one message. Waiting
  // for the stream to be complete puts that message after all text before the damage has arrived.
  if (damageTold_ || !stream_->Complete() || !thread_->Damaged()) return;
  damageTold_ = true;
  later_.Tell(DamagedText(subject_));
}

}  // namespace textview
