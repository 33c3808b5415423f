// The text of a compressed file in a format without access points: decompressed whole on
// a thread of its own into an unlinked spool file, up to the spool cap, and read by
// position as it grows, so that its lines are counted as a file's are.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "codecs/DecodeThread.h"
#include "host/dos/File.h"
#include "host/dos/UniqueFd.h"
#include "textview/LaterMessages.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"

namespace textview {

class TDecodedFileSource final : public TTextSource {
 public:
  // Takes the file; `subject` names it in messages, in the genitive ("der Datei X.XZ").
  // Nothing, with errno set and the file left, when no spool file can be made.
  static std::unique_ptr<TDecodedFileSource> Open(host::dos::File& file, std::string subject);

  // What the thread had spooled when last looked at.
  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  bool Refresh() override { return Take().grew; }
  bool Complete() const override { return ended_; }
  int ArrivalDescriptor() const override { return decoding_->thread->ArrivalDescriptor(); }
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  // A second reader of the spool, as far as the thread has come, which outlives this.
  std::unique_ptr<TTextSource> Twin() const override;
  bool TwinReadsOn() const override { return false; }

 private:
  // The file, its spool and the thread between them, kept while any reader lives; the
  // thread goes first.
  struct TDecoding {
    host::dos::File file;
    host::dos::UniqueFd spool;
    std::unique_ptr<codecs::TDecodeThread> thread;
  };
  static std::shared_ptr<TDecoding> Decode(host::dos::File file, host::dos::UniqueFd spool);
  TDecodedFileSource(host::dos::File file, host::dos::UniqueFd spool, std::string subject);
  struct Taken {
    bool grew = false;
    bool ended = false;  // just now
  };
  Taken Take();
  void OnArrival();
  void TellEnd();

  std::shared_ptr<TDecoding> decoding_;
  std::string subject_;
  std::uint64_t size_ = 0;
  bool ended_ = false;
  std::function<void()> onGrowth_;
  TLaterMessages later_;
  tv::TDescriptorWatch watch_;
};

}  // namespace textview
