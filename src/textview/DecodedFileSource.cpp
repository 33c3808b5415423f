/*
 * Decodes a whole file into an unlinked spool on a thread and serves the spool's bytes by position
 * while it still grows. Arrivals from the thread wake the watch, whose handler takes over the new
 * size and end, passes growth on and has damage, write errors or the cap told. Reads go no further
 * than the size last taken, which changes only in Take, reached through Refresh or the watch.
 * File, spool and thread sit in one shared block that twins hold as well.
 */
#include "textview/DecodedFileSource.h"

#include <algorithm>
#include <cerrno>

#include "host/dos/PositionedIo.h"
#include "host/dos/SpoolCap.h"
#include "host/dos/UnlinkedTempFile.h"
#include "textview/CompressedTexts.h"
#include "textview/SpoolReader.h"

namespace textview {

std::unique_ptr<TDecodedFileSource> TDecodedFileSource::Open(host::dos::File& file, std::string subject) {
  // The spool is made before the file is moved from, so that on failure the caller still has its
  // file.
  host::dos::UniqueFd spool = host::dos::OpenUnlinkedTempFile(host::dos::TemporaryDirectory());
  if (!spool.Valid()) return nullptr;
  return std::unique_ptr<TDecodedFileSource>(new TDecodedFileSource(std::move(file), std::move(spool), std::move(subject)));
}

TDecodedFileSource::TDecodedFileSource(host::dos::File file, host::dos::UniqueFd spool, std::string subject)
    : decoding_(Decode(std::move(file), std::move(spool))), subject_(std::move(subject)),
      watch_(decoding_->thread->ArrivalDescriptor(), [this] { OnArrival(); }) {}

std::shared_ptr<TDecodedFileSource::TDecoding> TDecodedFileSource::Decode(host::dos::File file, host::dos::UniqueFd spool) {
  auto decoding = std::make_shared<TDecoding>(TDecoding{std::move(file), std::move(spool), nullptr});
  // Started only once file and spool lie in the block, because the thread is given their bare
  // descriptors.
  decoding->thread =
      codecs::TDecodeThread::ToSpool(decoding->file.Descriptor(), decoding->spool.Get(), host::dos::CurrentSpoolCap());
  return decoding;
}

std::unique_ptr<TTextSource> TDecodedFileSource::Twin() const {
  const TDecoding* decoding = decoding_.get();
  // The bare pointer is good as long as the reader, which is handed the shared block beside it.
  return std::make_unique<TSpoolReader>(decoding->spool.Get(), decoding_, [decoding] {
    // End before size, as in Take: the other order could pair an old size with a true end and lose
    // the last bytes.
    const bool ended = decoding->thread->Ended();
    return TSpoolReader::TProgress{decoding->thread->Spooled(), ended};
  });
}

std::size_t TDecodedFileSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (offset >= size_) return 0;
  // Clipped to the size last taken: with size_ 100, offset 90 and room for 64 bytes, 10 are read.
  return host::dos::ReadFullyAt(decoding_->spool.Get(), offset,
                                into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset))));
}

// The thread's end is looked at before its size: once it ended, the size is final.
TDecodedFileSource::Taken TDecodedFileSource::Take() {
  decoding_->thread->TakeArrival();
  const bool ended = decoding_->thread->Ended();
  const std::uint64_t size = decoding_->thread->Spooled();
  // Compared while size_ and ended_ still hold the old values: the end is news once, so TellEnd
  // runs a single time however often Take is called.
  const Taken taken{size != size_, ended && !ended_};
  size_ = size;
  ended_ = ended;
  if (taken.ended) TellEnd();
  return taken;
}

void TDecodedFileSource::OnArrival() {
  const Taken taken = Take();
  // An end without new bytes is passed on too, since it changes what Complete() answers.
  if ((taken.grew || taken.ended) && onGrowth_) onGrowth_();
  if (ended_) watch_.Enable(false);
}

void TDecodedFileSource::TellEnd() {
  if (decoding_->thread->Damaged()) later_.Tell(DamagedText(subject_));
  // Damage does not rule out a second message here, but the cap is told only when no write error
  // occurred.
  if (const int error = decoding_->thread->WriteError())
    later_.Tell(error == ENOSPC || error == EDQUOT || error == EFBIG
                    ? "Kein Platz mehr für den Text " + subject_ + " in " + host::dos::TemporaryDirectory() + "!"
                    : "Fehler beim Schreiben des Textes " + subject_ + " in " + host::dos::TemporaryDirectory() + "!");
  else if (decoding_->thread->Capped())
    later_.Tell(CappedText(subject_, host::dos::CurrentSpoolCap()));
}

}  // namespace textview
