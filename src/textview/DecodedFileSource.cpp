#include "textview/DecodedFileSource.h"

#include <unistd.h>

#include <cerrno>

#include "host/dos/SpoolCap.h"
#include "host/dos/UnlinkedTempFile.h"
#include "textview/CompressedTexts.h"

namespace textview {

std::unique_ptr<TDecodedFileSource> TDecodedFileSource::Open(host::dos::File& file, std::string subject) {
  host::dos::UniqueFd spool = host::dos::OpenUnlinkedTempFile(host::dos::TemporaryDirectory());
  if (!spool.Valid()) return nullptr;
  return std::unique_ptr<TDecodedFileSource>(new TDecodedFileSource(std::move(file), std::move(spool), std::move(subject)));
}

TDecodedFileSource::TDecodedFileSource(host::dos::File file, host::dos::UniqueFd spool, std::string subject)
    : file_(std::move(file)), spool_(std::move(spool)), subject_(std::move(subject)),
      thread_(decompress::TDecodeThread::ToSpool(file_.Descriptor(), spool_.Get(), host::dos::CurrentSpoolCap())),
      watch_(thread_->ArrivalDescriptor(), [this] { OnArrival(); }) {}

std::size_t TDecodedFileSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (offset >= size_) return 0;
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(spool_.Get(), into.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// The thread's end is looked at before its size: once it ended, the size is final.
TDecodedFileSource::Taken TDecodedFileSource::Take() {
  thread_->TakeArrival();
  const bool ended = thread_->Ended();
  const std::uint64_t size = thread_->Spooled();
  const Taken taken{size != size_, ended && !ended_};
  size_ = size;
  ended_ = ended;
  if (taken.ended) TellEnd();
  return taken;
}

void TDecodedFileSource::OnArrival() {
  const Taken taken = Take();
  if ((taken.grew || taken.ended) && onGrowth_) onGrowth_();
  if (ended_) watch_.Enable(false);
}

void TDecodedFileSource::TellEnd() {
  if (thread_->Damaged()) later_.Tell(DamagedText(subject_));
  if (const int error = thread_->WriteError())
    later_.Tell(error == ENOSPC || error == EDQUOT || error == EFBIG
                    ? "Kein Platz mehr für den Text " + subject_ + " in " + host::dos::TemporaryDirectory() + "!"
                    : "Fehler beim Schreiben des Textes " + subject_ + " in " + host::dos::TemporaryDirectory() + "!");
  else if (thread_->Capped())
    later_.Tell(CappedText(subject_, host::dos::CurrentSpoolCap()));
}

}  // namespace textview
