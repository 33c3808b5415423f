// A decoder over a library that takes input and gives output step by step, as most do:
// the input is buffered here, concatenated members follow one another, and data that
// ends inside a member is damaged.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "decompress/Decoder.h"

namespace decompress {

class TStepDecoder : public TDecoder {
 public:
  std::size_t Read(std::span<char> into) final;
  bool Damaged() const final { return state_ == State::damaged; }

 protected:
  TStepDecoder(TByteInput& input, Format format);

  enum class Status { more, memberEnd, damaged };
  struct TStep {
    std::size_t taken = 0;  // input bytes used
    std::size_t given = 0;  // output bytes written
    Status status = Status::more;
  };
  // Decodes from `in` into `out`; `last`: no input follows `in`.
  virtual TStep Decode(std::span<const char> in, std::span<char> out, bool last) = 0;
  // Makes the library ready for a member that follows the one that ended.
  virtual void NextMember() = 0;

 private:
  enum class State { decoding, ended, damaged };
  // Reads more input after what is buffered; false when none came.
  bool Refill();
  // Another member of the format follows (anything else after the last is ignored).
  bool MemberFollows();

  TByteInput& input_;
  Format format_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool inputEnded_ = false;
  State state_ = State::decoding;
};

}  // namespace decompress
