// One pass of inflating gzip data from a position: from the start of a member (its
// header read), or from an access point inside one (its deflate data taken raw, from a
// bit position, with the 32 KiB of text before it as the dictionary). Members that
// follow are inflated on; anything else after the last one ends the text.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "decompress/PositionedInput.h"

namespace decompress {

// A place to start inflating from.
struct TAccessPoint {
  std::uint64_t text = 0;   // the offset in the text
  std::uint64_t input = 0;  // the first input byte wholly after it
  int bits = 0;             // the bits of the byte before that belong to the block
  bool member = false;      // a member's header starts at `input` (then no window)
  std::vector<unsigned char> window;  // the text before it, deflated
  std::size_t windowSize = 0;         // its size inflated
};

class TInflateCursor {
 public:
  static constexpr std::size_t kWindow = 32 * 1024;

  explicit TInflateCursor(TPositionedInput& input);
  ~TInflateCursor();
  TInflateCursor(const TInflateCursor&) = delete;
  TInflateCursor& operator=(const TInflateCursor&) = delete;

  // Starts over at `point` (false, and damaged, when zlib takes none of it).
  bool StartAt(const TAccessPoint& point);
  // Inflates into `into`; with `toBlock`, stops early where a deflate block starts.
  // Answers the bytes written: fewer than asked at the end and where the data is damaged.
  std::size_t Inflate(std::span<char> into, bool toBlock);

  bool Ended() const { return state_ != State::inflating; }
  bool Damaged() const { return state_ == State::damaged; }
  // The offset in the text of the next byte inflated.
  std::uint64_t Text() const { return text_; }
  // Just at the start of a deflate block that is not a member's first: an access point
  // can be taken here (with its window deflated).
  bool AtBlockStart() const;
  TAccessPoint Point() const;

 private:
  enum class State { inflating, ended, damaged };
  std::uint64_t InputAt() const;
  void SetInput(std::uint64_t offset);
  bool Refill();
  // After a member's end: the next one, or the end of the text.
  void NextMember();
  bool GzipAt(std::uint64_t offset);

  TPositionedInput& input_;
  z_stream stream_{};
  bool initialised_ = false;
  bool raw_ = false;  // inflating deflate data without its member's header and trailer
  bool memberStart_ = false;  // nothing of the member's data inflated yet
  bool inputEnded_ = false;
  std::unique_ptr<unsigned char[]> buffer_;
  std::uint64_t bufferAt_ = 0;  // the input offset of buffer_[0]
  std::uint64_t text_ = 0;
  State state_ = State::inflating;
};

// Deflates and inflates an access point's window.
std::vector<unsigned char> DeflateWindow(std::span<const unsigned char> window);
bool InflateWindow(const TAccessPoint& point, unsigned char* into);

}  // namespace decompress
