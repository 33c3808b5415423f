/*
 * Runs the loop shared by the step-wise decoders. Read hands the buffered bytes between begin_ and
 * end_ to Decode, moves on by what was taken and given, and refills when the buffer is empty or
 * the library is stuck. At the end of a member, MemberFollows decides whether to go on; once
 * state_ leaves decoding, further reads give nothing.
 */
#include "decompress/StepDecoder.h"

#include <cstring>

namespace decompress {

namespace {

constexpr std::size_t kInputBuffer = 64 * 1024;

}  // namespace

TStepDecoder::TStepDecoder(TByteInput& input, Format format)
    : input_(input), format_(format), buffer_(std::make_unique_for_overwrite<char[]>(kInputBuffer)) {}

std::size_t TStepDecoder::Read(std::span<char> into) {
  std::size_t given = 0;
  while (given < into.size() && state_ == State::decoding) {
    if (begin_ == end_ && !inputEnded_) Refill();
    // There is room for output here, so a step that neither takes nor gives lacks input. An empty
    // slice is still passed after the input ends, as the library may hold output back.
    const TStep step = Decode({buffer_.get() + begin_, end_ - begin_}, into.subspan(given), inputEnded_);
    begin_ += step.taken;
    given += step.given;
    if (step.status == Status::damaged) {
      state_ = State::damaged;
    } else if (step.status == Status::memberEnd) {
      if (MemberFollows())
        NextMember();
      else
        state_ = State::ended;
    } else if (step.taken == 0 && step.given == 0 && begin_ == end_ && inputEnded_) {
      state_ = State::damaged;  // the data ends inside a member
    } else if (step.taken == 0 && step.given == 0 && begin_ != end_ && !Refill()) {
      state_ = State::damaged;  // the library takes no more of what is there
    }
  }
  return given;
}

bool TStepDecoder::Refill() {
  // Moving the unused bytes to the front makes room behind them: with begin_ 65000 and end_ 65536,
  // 536 bytes move and 65000 become free.
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == kInputBuffer) return false;
  const std::size_t got = input_.Read({buffer_.get() + end_, kInputBuffer - end_});
  end_ += got;
  if (got == 0) inputEnded_ = true;
  return got > 0;
}

// The next member's head may be split by the buffer's end, so enough bytes are gathered before
// Recognize looks at them.
bool TStepDecoder::MemberFollows() {
  while (end_ - begin_ < kHeadBytes && !inputEnded_) Refill();
  return begin_ < end_ && Recognize({buffer_.get() + begin_, end_ - begin_}) == format_;
}

}  // namespace decompress
