// The text of a gzip file, read by position through access points: nothing is spooled,
// and memory does not grow with the file. It is inflated on by the event loop as far
// as the view reads or wants plus a read-ahead, a slice at a time, so that the lines
// are counted as in a file; going back inflates again from the nearest point.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "codecs/GzipText.h"
#include "host/dos/File.h"
#include "textview/LaterMessages.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"

namespace textview {

class TGzipTextSource final : public TTextSource {
 public:
  // The text inflated at most ahead of what is read or wanted, and in one slice.
  static constexpr std::uint64_t kAhead = 1 << 20;
  static constexpr std::uint64_t kSlice = 1 << 20;
  // The first slice: what the first screen needs, and a short text whole.
  static constexpr std::uint64_t kFirstSlice = 64 << 10;

  // `subject` names the file in messages, in the genitive ("der Datei X.GZ").
  TGzipTextSource(host::dos::File file, std::string subject);

  std::uint64_t Size() const override { return access_.Known(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  // Inflates a slice on, where more is wanted; true when the text grew.
  bool Refresh() override;
  // The end is unknown until the text has been inflated to it.
  bool Complete() const override { return access_.Ended(); }
  void Want(std::uint64_t offset) override;
  void OnGrowth(std::function<void()> handler) override { onGrowth_ = std::move(handler); }
  // The file opened again and inflated on by a reader of its own, with its own access
  // points.
  std::unique_ptr<TTextSource> Twin() const override;

 private:
  class TFileInput final : public decompress::TPositionedInput {
   public:
    explicit TFileInput(host::dos::File file) : file_(std::move(file)) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
    const host::dos::File& Opened() const { return file_; }

   private:
    host::dos::File file_;
  };

  TGzipTextSource(host::dos::File file, std::string subject, std::shared_ptr<bool> damageTold);
  bool Wanting() const;
  void WakeWhenWanting();
  bool Step();
  void TellDamage();

  TFileInput input_;
  codecs::TGzipText access_;
  std::function<void()> onGrowth_;
  // How far the view wants the text and has read it: the text is inflated that far on.
  std::uint64_t wanted_ = 0;
  std::uint64_t furthestRead_ = 0;
  std::string subject_;
  // Told once for the file: its twins share it.
  std::shared_ptr<bool> damageTold_;
  TLaterMessages later_;
  tv::TBackgroundTask task_;
};

}  // namespace textview
