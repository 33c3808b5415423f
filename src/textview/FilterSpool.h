// The lines a filter found, kept in unlinked temporary files rather than in memory: each
// line's bytes ended by LF in one, the number it carries in its text (eight bytes a
// line) in the other, the text within the spool cap. What is added is buffered until Flush.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/dos/SpoolCap.h"
#include "host/dos/UniqueFd.h"

namespace textview {

class TFilterSpool {
 public:
  // Nothing, with errno set, when the files cannot be made in the temporary directory.
  static std::shared_ptr<TFilterSpool> Open(std::uint64_t cap = host::dos::CurrentSpoolCap());

  // A line is added in pieces: its bytes, then its end and number.
  void AddBytes(std::string_view bytes);
  void EndLine(std::uint64_t number);
  // Writes what was added; false when that failed (the disk is full).
  bool Flush();
  // The text added has reached the cap: nothing more is to be added.
  bool Full() const { return size_ + textBuffer_.size() >= cap_; }
  std::uint64_t Cap() const { return cap_; }

  // The bytes and lines written.
  std::uint64_t Size() const { return size_; }
  std::uint64_t Lines() const { return lines_; }
  // Of the bytes written, those before `end` (a reader's size taken earlier).
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into, std::uint64_t end) const;
  // The number of line n (n < Lines()).
  std::uint64_t NumberOf(std::uint64_t n) const;

 private:
  TFilterSpool(host::dos::UniqueFd text, host::dos::UniqueFd numbers, std::uint64_t cap);

  host::dos::UniqueFd text_;
  host::dos::UniqueFd numbers_;
  std::string textBuffer_;
  std::string numberBuffer_;
  std::uint64_t size_ = 0;
  std::uint64_t lines_ = 0;
  std::uint64_t cap_;
};

}  // namespace textview
