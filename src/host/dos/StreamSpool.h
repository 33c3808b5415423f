// A stream (a pipe) copied into an unlinked temporary file, so that its bytes can be read
// again by position. The stream is read without ever blocking and only as far as wanted
// plus a bounded read-ahead, and never past the spool cap: an endless writer fills
// neither memory nor the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/dos/SpoolCap.h"
#include "host/dos/UniqueFd.h"

namespace host::dos {

class StreamSpool {
 public:
  static constexpr std::uint64_t kReadAhead = 1 << 20;
  // At most this much is taken from the stream by one Pump, so that its caller, the
  // event loop, gets back to the keyboard soon.
  static constexpr std::uint64_t kPumpLimit = 1 << 20;

  // Takes the stream (made non-blocking) and a new spool file in `directory`, which
  // takes at most `cap` bytes; nothing, with errno set, when the file cannot be made.
  static std::optional<StreamSpool> Open(UniqueFd stream, const std::string& directory,
                                         std::uint64_t readAhead = kReadAhead, std::uint64_t cap = CurrentSpoolCap());

  StreamSpool(StreamSpool&&) noexcept = default;
  StreamSpool& operator=(StreamSpool&&) noexcept = default;
  // The stream's blocking mode is given back (others may share its open description).
  ~StreamSpool();

  // The bytes spooled so far.
  std::uint64_t Size() const { return size_; }
  // The stream has ended: its writer closed it, or reading or spooling failed (Error()
  // tells the errno value, 0 for a plain end). What was spooled stays readable.
  bool Ended() const { return ended_; }
  int Error() const { return error_; }
  // Reading stopped at the cap (the stream has ended there, without an error).
  bool Capped() const { return capped_; }
  std::uint64_t Cap() const { return cap_; }

  // The bytes up to `offset` are wanted: the stream is read up to there plus the
  // read-ahead. A lower offset than before stops reading sooner.
  void Want(std::uint64_t offset) { wanted_ = offset; }
  // More should be read from the stream now (it has not ended and the wanted size plus
  // the read-ahead is not yet spooled): the stream's descriptor is worth watching.
  bool Wanting() const { return !ended_ && size_ < Limit(); }
  // Takes what the stream has now, without waiting, up to what is wanted (at most
  // kPumpLimit); answers the bytes added.
  std::uint64_t Pump();

  // Reads spooled bytes at `offset`; fewer (or none) past Size().
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) const;

  int StreamDescriptor() const { return stream_.Get(); }
  int SpoolDescriptor() const { return spool_.Get(); }

 private:
  StreamSpool(UniqueFd stream, UniqueFd spool, std::uint64_t readAhead, std::uint64_t cap);
  std::uint64_t Limit() const;
  // Appends to the spool file; false (and the stream ended) when that fails.
  bool Append(const char* bytes, std::size_t count);
  void End(int error);

  UniqueFd stream_;
  int streamFlags_ = -1;  // the stream's status flags before it was made non-blocking
  UniqueFd spool_;
  std::uint64_t readAhead_;
  std::uint64_t cap_;
  std::uint64_t size_ = 0;
  std::uint64_t wanted_ = 0;
  bool ended_ = false;
  int error_ = 0;
  bool capped_ = false;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace host::dos
