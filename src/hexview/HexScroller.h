// The interior of a hex window: a dump of the file, 16 bytes a row, read through a
// buffer of at most 8 KB that follows the rows on screen. The file stays open for the
// scroller's lifetime.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hexview/HexFind.h"
#include "hexview/HexFormat.h"
#include "host/dos/File.h"
#include "search/BlockSearch.h"
#include "search/Searchable.h"
#include "services/ViewPosition.h"
#include "tv/DrawBuffer.h"
#include "tv/ScrollBar.h"
#include "tv/Scroller.h"

namespace hexview {

// The largest buffer, in KB.
inline constexpr std::uint16_t HexBufferKB = 8;

class THexScroller : public tv::TScroller, public search::TSearchable, public services::TPositioned {
 public:
  // Under the DOS limits files above this length are refused; above half of it two rows
  // make one scroll step, whatever the limits.
  static constexpr std::int64_t kMaxFileLen = 0x100000;
  static constexpr std::int64_t kMaxUnscaledLen = 0x80000;
  using ScrollValue = decltype(tv::TScrollBar::value);
  // The most vertical steps: half the scroll bar's range, so that a value plus a step or
  // a page stays in it. Rows beyond that make more rows a step.
  static constexpr std::int64_t kMaxSteps = std::numeric_limits<ScrollValue>::max() / 2;

  // The scroller for `fileName`, or nothing when the file cannot be opened, is too long
  // (both reported), is empty, or its buffer cannot be had (the out-of-memory path).
  static std::unique_ptr<THexScroller> Create(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar,
                                              tv::TScrollBar* aVScrollBar, const std::string& fileName);

  void draw() override;
  void scrollDraw() override;
  void changeBounds(const tv::TRect& bounds) override;

  void Find(const search::TSearchRequest& request) override { FindInHex(*this, request); }
  const std::optional<search::TSearchRequest>& PreviousSearch() const override { return LastSearch; }
  void RememberSearch(const search::TSearchRequest& request) override { LastSearch = request; }
  void GoTo(std::string_view typed) override { GoToOffset(*this, typed); }
  // The offsets of the first and the last byte in view.
  services::TViewPosition Position() override {
    return {services::TViewPosition::Unit::Byte, static_cast<std::uint64_t>(TopPos), static_cast<std::uint64_t>(EndPos + 1),
            static_cast<std::uint64_t>(FileLen), true, OffsetDigits};
  }
  // The bytes shown highlighted, and the search that found them, whose bytes mark every
  // other match in view.
  std::optional<THexMatch> Match;
  std::optional<search::TSearchRequest> LastSearch;
  std::optional<search::TBytePattern> MarkPattern;

  // Brings the row holding `offset` to the top of the view (at a scale above 1 the
  // step holding it).
  void ShowAtTop(std::int64_t offset);

  virtual void OpenFile(const std::string& fileName);
  // Moves the top row by `lines` rows (negative moves up) and refills the buffer when
  // the rows on screen leave it.
  virtual void ScrollLines(std::int64_t lines);
  // Fills the buffer from file offset pos.
  virtual void ReadBlock(std::int64_t pos);

  std::int64_t TopPos = 0;    // offset of the top row, a multiple of 16
  std::int64_t EndPos = 0;    // offset of the last byte on screen
  std::int64_t BufStart = 0;  // offset of the buffer's first byte
  std::int64_t BufEnd = 0;    // offset just past the buffer's block
  std::int64_t FileLen = 0;   // 0 marks a scroller without a usable file
  std::int64_t Scale = 1;     // rows per vertical scroll step
  ScrollValue RowCount = 0;
  std::uint16_t BufSize = 0;
  int OffsetDigits = kHexOffsetDigits;
  std::unique_ptr<unsigned char[]> Buffer;
  std::optional<host::dos::File> DataFile;
  // Offset just past the bytes the last read delivered. Below BufEnd only after a read
  // error or when the file shrank; the bytes up to BufEnd then show as blanks.
  std::int64_t ReadEnd = 0;
  // Block reads so far.
  std::uint64_t BlockReads = 0;

 private:
  THexScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar);

  // The file's length: its size, or for a file whose size reads as 0 what reading it to
  // its end gives (stopped once past the limit); nothing when the user stopped that
  // reading, -1 when the file cannot be opened or read.
  std::optional<std::int64_t> Length(const std::string& fileName);
  // Fills the buffer for the top of the file and sets the scroll limits.
  void Start();
  bool AllocateBuffer();
  // At a scale above 1 the vertical range goes on to RowCount - height div Scale, so
  // that the last row can be reached at every view height.
  void ApplyScaledRange();
  HexRowBytes RowBytes(std::int64_t offset) const;
  // The matches in the bytes held for the view, the current one among them.
  std::vector<THexMatch> MatchesInView() const;
  // The bytes of the matches in the row at offset, in both columns; the current match's
  // in its own colour.
  void HighlightMatches(tv::TDrawBuffer& b, std::int64_t offset, const std::vector<THexMatch>& matches);
};

}  // namespace hexview
