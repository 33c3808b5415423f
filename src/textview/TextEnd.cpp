#include "textview/TextEnd.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "textview/LineScanner.h"

namespace textview {

namespace {

constexpr std::size_t kEndLinesMax = 1 << 16;

// Where the last CR or LF of `bytes` stands, or npos.
std::size_t LastLineEndByte(std::string_view bytes) {
  const auto* lf = static_cast<const char*>(memrchr(bytes.data(), kLineFeed, bytes.size()));
  const auto* cr = static_cast<const char*>(memrchr(bytes.data(), kCarriageReturn, bytes.size()));
  const char* last = std::max(lf, cr, std::less<>());  // a null pointer orders first
  return last ? static_cast<std::size_t>(last - bytes.data()) : std::string_view::npos;
}

}  // namespace

void TTextEnd::Read(std::size_t lines, std::uint64_t counted, std::uint64_t scanned) {
  starts_.clear();
  atTop_ = false;
  const std::uint64_t size = reads_.Source().Size();
  floor_ = size;
  Extend(lines);
  if (starts_.empty()) return;
  scanned = std::max<std::uint64_t>(scanned, 1);
  const auto estimate = static_cast<std::uint64_t>(static_cast<double>(size) * static_cast<double>(counted) /
                                                   static_cast<double>(scanned));
  total_ = std::max(estimate, counted + starts_.size());
}

std::optional<std::uint64_t> TTextEnd::StartOf(std::uint64_t n) {
  const std::uint64_t fromEnd = total_ - 1 - n;
  if (fromEnd >= starts_.size()) Extend(static_cast<std::size_t>(std::min<std::uint64_t>(fromEnd + 1, kEndLinesMax)));
  if (fromEnd >= starts_.size()) return std::nullopt;
  return starts_[static_cast<std::size_t>(fromEnd)];
}

void TTextEnd::Reached(std::uint64_t total) {
  renumbering_ += static_cast<std::int64_t>(total) - static_cast<std::int64_t>(total_);
  starts_.clear();
}

std::int64_t TTextEnd::TakeRenumbering() { return std::exchange(renumbering_, 0); }

char TTextEnd::ByteAt(std::uint64_t at) {
  const std::string_view byte = reads_.Near(at, 1);
  return byte.empty() ? '\0' : byte[0];
}

// Line starts found going back from floor_: the last line end before a line's end starts
// it (a CR LF counts as one), a line end at the very end makes no empty line.
void TTextEnd::Extend(std::size_t lines) {
  const bool first = starts_.empty();
  std::uint64_t end = floor_;
  const auto skipLineEnd = [&](std::uint64_t at) {
    // `at` is just past a line end: back before it.
    if (at >= 2 && ByteAt(at - 1) == kLineFeed && ByteAt(at - 2) == kCarriageReturn) return at - 2;
    return at - 1;
  };
  if (first && end > 0 && (ByteAt(end - 1) == kLineFeed || ByteAt(end - 1) == kCarriageReturn)) end = skipLineEnd(end);
  if (first && reads_.Source().Size() == 0) atTop_ = true;
  while (!atTop_ && starts_.size() < lines) {
    std::uint64_t start = 0;
    for (std::uint64_t top = end; top > 0;) {
      const std::uint64_t from = top > TTextReads::kNearBytes ? top - TTextReads::kNearBytes : 0;
      const std::string_view block = reads_.Near(from, static_cast<std::size_t>(top - from));
      const std::size_t at = LastLineEndByte(block);
      if (at != std::string_view::npos) {
        start = from + at + 1;
        break;
      }
      if (block.empty()) break;
      top = from;
    }
    starts_.push_back(start);
    if (start == 0) {
      atTop_ = true;
      break;
    }
    end = skipLineEnd(start);
  }
  floor_ = end;
}

}  // namespace textview
