/*
 * Collects the configuration's lines from text that may arrive in pieces of any size. Feed returns
 * false once the last entry or the end mark is reached, so the caller can stop reading; Result
 * then gives the entries in line order.
 */
#include "archive/ListerConfig.h"

namespace archive {
namespace {

constexpr char kEndOfText = 0x1A;

}  // namespace

bool ConfigTextReader::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (ended_) break;
    Take(byte);
  }
  return !ended_;
}

void ConfigTextReader::Take(char byte) {
  // Remembered across calls, so a CR LF pair counts as one line end even when split between two
  // pieces; two LFs count as two.
  const bool lineFeedOfLineEnd = afterCarriageReturn_ && byte == '\n';
  afterCarriageReturn_ = false;
  if (lineFeedOfLineEnd) return;
  if (byte == kEndOfText) {
    ended_ = true;
  } else if (byte == '\r' || byte == '\n') {
    afterCarriageReturn_ = byte == '\r';
    // Ending at the last entry also keeps line_ from indexing past the entries.
    ended_ = ++line_ == kEntries;
  } else if (entries_[line_].size() < kMaxEntryLength) {
    entries_[line_] += byte;
  }
}

TListerConfig ConfigTextReader::Result() const {
  return {entries_[0], entries_[1], entries_[2], entries_[3], entries_[4]};
}

}  // namespace archive
