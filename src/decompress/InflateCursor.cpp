/*
 * Inflates gzip data forward from an access point, refilling a 64 KiB buffer from the positioned
 * input and running on through members that follow directly. StartAt must come before any other
 * use, as it sets up the zlib stream and the input position. Inflate then moves text and input on
 * together until the state turns to ended or damaged. At a block start, Point captures what a
 * later StartAt needs to resume there: offsets, leftover bits and the preceding window.
 */
#include "decompress/InflateCursor.h"

#include <new>

namespace decompress {

namespace {

constexpr std::size_t kInputBuffer = 64 * 1024;
// Negative: raw deflate data with a 32 KiB window, with no header or trailer expected.
constexpr int kRawWindowBits = -15;
constexpr int kGzipWindowBits = 15 + 16;
// A member's trailer: its CRC-32 and size, after the deflate data.
constexpr std::uint64_t kTrailer = 8;
// data_type after Z_BLOCK: the end of a block was just decoded; the block is the last.
constexpr int kBlockEnd = 128;
constexpr int kLastBlock = 64;

}  // namespace

TInflateCursor::TInflateCursor(TPositionedInput& input)
    : input_(input), buffer_(std::make_unique_for_overwrite<unsigned char[]>(kInputBuffer)) {}

TInflateCursor::~TInflateCursor() {
  if (initialised_) inflateEnd(&stream_);
}

bool TInflateCursor::StartAt(const TAccessPoint& point) {
  if (initialised_) inflateEnd(&stream_);
  // Clears the input pointer too, so SetInput has to come after this.
  stream_ = {};
  raw_ = !point.member;
  initialised_ = inflateInit2(&stream_, raw_ ? kRawWindowBits : kGzipWindowBits) == Z_OK;
  if (!initialised_) throw std::bad_alloc();
  text_ = point.text;
  memberStart_ = point.member;
  state_ = State::inflating;
  // A block can start inside a byte; `input` is then the byte after it, so reading begins one
  // earlier.
  SetInput(point.input - (point.bits > 0 ? 1 : 0));
  bool good = true;
  if (point.bits > 0) {
    good = Refill();
    if (good) {
      // Deflate fills bytes from the low bit up, so the unread bits are the high ones. With 3 bits
      // and the byte 0xB2 (10110010), the shift by 5 gives 101, which inflatePrime puts ahead of
      // the next byte.
      const int partial = *stream_.next_in >> (8 - point.bits);
      ++stream_.next_in;
      --stream_.avail_in;
      good = inflatePrime(&stream_, point.bits, partial) == Z_OK;
    }
  }
  // Raw data may refer back up to 32 KiB, to text this stream never made, so the window is
  // supplied as its dictionary.
  if (good && point.windowSize > 0) {
    unsigned char window[kWindow];
    good = InflateWindow(point, window) &&
           inflateSetDictionary(&stream_, window, static_cast<uInt>(point.windowSize)) == Z_OK;
  }
  if (!good) state_ = State::damaged;
  return good;
}

std::uint64_t TInflateCursor::InputAt() const {
  return bufferAt_ + static_cast<std::uint64_t>(stream_.next_in - buffer_.get());
}

void TInflateCursor::SetInput(std::uint64_t offset) {
  bufferAt_ = offset;
  stream_.next_in = buffer_.get();
  stream_.avail_in = 0;
  inputEnded_ = false;
}

bool TInflateCursor::Refill() {
  // Must be worked out before `next_in` is reset, since InputAt depends on both.
  bufferAt_ = InputAt();
  stream_.next_in = buffer_.get();
  const std::size_t got = input_.ReadAt(bufferAt_, {reinterpret_cast<char*>(buffer_.get()), kInputBuffer});
  stream_.avail_in = static_cast<uInt>(got);
  inputEnded_ = got == 0;
  return got > 0;
}

std::size_t TInflateCursor::Inflate(std::span<char> into, bool toBlock) {
  // Kept here: a member that follows may start the stream over.
  std::size_t given = 0;
  while (given < into.size() && state_ == State::inflating) {
    // A failed refill does not end the loop: zlib may still hold text to give out. Once it has
    // none, it reports Z_BUF_ERROR.
    if (stream_.avail_in == 0) Refill();
    stream_.next_out = reinterpret_cast<Bytef*>(into.data() + given);
    stream_.avail_out = static_cast<uInt>(into.size() - given);
    const int result = inflate(&stream_, toBlock ? Z_BLOCK : Z_NO_FLUSH);
    const std::size_t made = into.size() - given - stream_.avail_out;
    given += made;
    text_ += made;
    if (made > 0) memberStart_ = false;
    if (result == Z_STREAM_END) {
      NextMember();
    } else if (result == Z_BUF_ERROR) {
      // No progress: more input is needed, and there is none.
      if (inputEnded_ || stream_.avail_in > 0) state_ = State::damaged;
    } else if (result != Z_OK) {
      state_ = State::damaged;
    }
    if (toBlock && AtBlockStart()) break;
  }
  return given;
}

bool TInflateCursor::AtBlockStart() const {
  // A `data_type` of 131 is 128 + 3: a block ended with 3 bits of its last byte unread, so another
  // block starts here. 195 adds 64: that was the last block, and none follows.
  return state_ == State::inflating && !memberStart_ && (stream_.data_type & kBlockEnd) != 0 &&
         (stream_.data_type & kLastBlock) == 0;
}

TAccessPoint TInflateCursor::Point() const {
  TAccessPoint point;
  point.text = text_;
  point.input = InputAt();
  point.bits = stream_.data_type & 7;
  unsigned char window[kWindow];
  uInt size = 0;
  // The call only reads the stream; the cast is there because its parameter is not const.
  if (inflateGetDictionary(const_cast<z_stream*>(&stream_), window, &size) == Z_OK) {
    point.windowSize = size;
    point.window = DeflateWindow({window, size});
  }
  return point;
}

void TInflateCursor::NextMember() {
  // In gzip mode zlib has already consumed the trailer. In raw mode it stops at the end of the
  // deflate data, so the 8 bytes are stepped over here, unchecked.
  const std::uint64_t next = InputAt() + (raw_ ? kTrailer : 0);
  if (!GzipAt(next)) {
    state_ = State::ended;
    return;
  }
  if (raw_) {
    // A raw stream cannot read a gzip header, so it is set up anew in gzip mode, carrying the text
    // offset on.
    TAccessPoint start;
    start.text = text_;
    start.input = next;
    start.member = true;
    StartAt(start);
    return;
  }
  inflateReset(&stream_);
  memberStart_ = true;
  SetInput(next);
}

bool TInflateCursor::GzipAt(std::uint64_t offset) {
  // Read straight from the input, which leaves the buffer and its position untouched.
  char magic[3] = {};
  return input_.ReadAt(offset, magic) == sizeof magic && magic[0] == '\x1F' && magic[1] == '\x8B' && magic[2] == '\x08';
}

std::vector<unsigned char> DeflateWindow(std::span<const unsigned char> window) {
  uLongf size = compressBound(static_cast<uLong>(window.size()));
  std::vector<unsigned char> deflated(size);
  // Level 1 favours speed. On failure the result is empty, and InflateWindow then fails on it.
  if (compress2(deflated.data(), &size, window.data(), static_cast<uLong>(window.size()), 1) != Z_OK) return {};
  deflated.resize(size);
  deflated.shrink_to_fit();
  return deflated;
}

bool InflateWindow(const TAccessPoint& point, unsigned char* into) {
  // Goes in as the room at `into` and comes out as the length written; a window of another length
  // is refused.
  uLongf size = static_cast<uLongf>(point.windowSize);
  return uncompress(into, &size, point.window.data(), static_cast<uLong>(point.window.size())) == Z_OK &&
         size == point.windowSize;
}

}  // namespace decompress
