// The text of a compressed file in a format without access points: decompressed whole on
// a thread of its own into an unlinked spool file, up to the spool cap, and read by
// position as it grows, so that its lines are counted as a file's are.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "decompress/DecodeThread.h"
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
  int ArrivalDescriptor() const override { return thread_->ArrivalDescriptor(); }
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }

 private:
  TDecodedFileSource(host::dos::File file, host::dos::UniqueFd spool, std::string subject);
  struct Taken {
    bool grew = false;
    bool ended = false;  // just now
  };
  Taken Take();
  void OnArrival();
  void TellEnd();

  host::dos::File file_;
  host::dos::UniqueFd spool_;
  std::string subject_;
  std::uint64_t size_ = 0;
  bool ended_ = false;
  std::function<void()> onGrowth_;
  TLaterMessages later_;
  std::unique_ptr<decompress::TDecodeThread> thread_;  // goes before the descriptors it uses
  tv::TDescriptorWatch watch_;
};

}  // namespace textview
