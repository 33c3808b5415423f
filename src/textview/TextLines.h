// The lines of a text window over its bytes. A text of up to 1 MiB is read whole into
// memory, as the DOS program did (and stops where memory runs low); of a larger one only
// an index of line positions is kept, found a slice at a time, and lines are read again
// when they are wanted, through bounded caches. The end of a text not yet counted is
// read back from its end and numbered from an estimate until counting reaches it. Where
// the lines stand is one phase (TextPhase.h); each step from one to the next goes
// through Go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "textview/IndexedText.h"
#include "textview/LineForm.h"
#include "textview/LineList.h"
#include "textview/LineShaping.h"
#include "textview/LongLineShapes.h"
#include "textview/TextEnd.h"
#include "textview/TextOpening.h"
#include "textview/TextPhase.h"
#include "textview/TextReads.h"
#include "textview/TextSource.h"

namespace textview {

class TTextLines {
 public:
  // Texts of up to this size are read whole; larger ones are judged UTF-8 on this much.
  static constexpr std::uint64_t kWholeText = TTextReads::kBlockBytes;

  // `form` gives the Write conversion and the cut; the UTF-8 decision is taken here.
  // Texts of up to `wholeText` bytes (at most kWholeText) are read whole.
  TTextLines(std::unique_ptr<TTextSource> source, TLineForm form, std::uint64_t wholeText = kWholeText);
  TTextLines(const TTextLines&) = delete;
  TTextLines& operator=(const TTextLines&) = delete;

  // Looks at the source and reads the start of its text again: a short text whole, a
  // long one as far as the UTF-8 decision needs. Of a short text whose first block shows
  // alike however the whole is judged (printable ASCII), only that block may be judged
  // and counted: its first lines show as they will, the rest waits for FinishOpening.
  void Open();
  bool OpeningPending() const { return phase_ == TTextPhase::Opening; }
  // Judges and counts the rest of such a text (the first slice does it too).
  void FinishOpening();
  TTextPhase Phase() const { return phase_; }

  // The lines known so far (with an end read back: up to the estimated end).
  std::uint64_t Count() const;
  // Every line has been found.
  bool Counted() const { return phase_ == TTextPhase::Whole || phase_ == TTextPhase::Counted; }
  bool Utf8Text() const { return form_.utf8; }
  const TLineForm& Form() const { return form_; }
  // The widest line found so far, in cells.
  std::size_t Widest();

  // Finds lines for a slice of a few milliseconds; true while some remain to be found.
  bool CountSlice();
  // Finds lines until `lines` are known or the text ends; progress(done, total) is told
  // the bytes counted and answers false to stop, and then CountTo answers false. Where a
  // text still coming has nothing more yet, waitForData(fd) is asked to sleep until its
  // descriptor has data (or a key comes), instead of asking again at once.
  bool CountTo(std::uint64_t lines, const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
               const std::function<void(int)>& waitForData = {});

  // Line n as kept (n < Count()); valid until the next call.
  std::string_view Line(std::uint64_t n);
  // Whether line n shows as UTF-8 characters (else byte by byte).
  bool ShowsUtf8(std::uint64_t n);
  // The cells of line n from `column` on, at most `count` of them.
  std::u32string Cells(std::uint64_t n, std::size_t column, std::size_t count);
  // Line n as shown, whole; nothing for a line longer than what is kept of it (not cut),
  // whose part shown is read by ShapedPart.
  std::optional<TShapedLine> Shaped(std::uint64_t n, TLineColors colors);
  // The cells of such a line from shown column `column` on, at most `count` of them,
  // shaped as the whole line would be.
  std::vector<host::Cell> ShapedPart(std::uint64_t n, std::uint64_t column, std::size_t count, TLineColors colors);
  // The cells such a line shows as.
  std::uint64_t ShapedWidth(std::uint64_t n);
  // Such a line wrapped at `width` cells: its rows, where they start from row `row` on
  // (at most `count` of them), and the row that shows `column`.
  TLongLineShapes::TRows ShapedRows(std::uint64_t n, std::size_t width);
  std::vector<std::uint64_t> ShapedRowStarts(std::uint64_t n, std::size_t width, std::uint64_t row, std::size_t count);
  std::uint64_t ShapedRowOf(std::uint64_t n, std::size_t width, std::uint64_t column);
  // Whether line n is such a line.
  bool IsLongLine(std::uint64_t n) { return LongLine(Line(n)); }
  // Of such a line of a long text, the shown column at which the byte at text offset
  // `offset` (at a character) stands.
  std::uint64_t LongColumnAt(std::uint64_t n, std::uint64_t offset);

  // Reads the last `lines` lines back from the end of a text still being counted.
  void ReadEnd(std::size_t lines);
  // How far line numbers moved since the last call: the end read back gets its real
  // numbers once counting reaches it.
  std::int64_t TakeRenumbering() { return end_.TakeRenumbering(); }

  // Looks at the source again (a file that grew, shrank or was replaced); true when
  // the lines may have changed.
  bool Reread();

  // The offset where line n starts, and the line that holds an offset (counted lines).
  std::uint64_t StartOf(std::uint64_t n) { return indexed_.StartOf(n); }
  std::uint64_t LineOf(std::uint64_t offset) { return indexed_.LineOf(offset); }
  // The lines counted so far of a long text (not those of the end read back).
  std::uint64_t CountedLines() const { return phase_ == TTextPhase::Whole ? 0 : indexed_.Index().Lines(); }
  // Where the text known so far ends (a Ctrl-Z, or the bytes counted).
  std::uint64_t CountedBytes() const { return phase_ == TTextPhase::Whole ? 0 : indexed_.Index().Scanned(); }
  bool Whole() const { return phase_ == TTextPhase::Whole; }
  TTextSource& Source() { return *source_; }

 private:
  // A short text judged and counted as far as its first block.
  struct TOpening {
    THeadJudgement judgement;
    std::size_t size = 0;  // the whole text's
  };

  // Takes the step to the phase it leads to.
  void Go(TTextStep step);
  // Drops what counting found: the lines cached, the end read back, the widest line.
  void ForgetCounting();
  // Opens the text; a short one is read whole now or with the next slice.
  void Load(bool wholeNow);
  // Reads whole the short text that was counted at its opening.
  void ReadWholeLater();
  void ReadWhole(std::size_t size, std::optional<TWholeKnown> known = std::nullopt);
  // Reads whole a text judged and counted through the index, which goes.
  void ReadWholeAsCounted(std::size_t size, const TWholeKnown& known);
  // Takes the judgement of a long text's head, and counts what the first screen needs.
  void ReadHead(const THeadForm& judged);
  void TakeJudgement(const THeadForm& judged);
  // A long text is judged once its first MiB or its end is there (a stream's may come
  // later, or its end before). True when that changes the judgement, and it is counted
  // again from its start.
  bool JudgeOnFirstMiB(bool ended);
  std::optional<std::uint64_t> StartFor(std::uint64_t n);
  void CheckEndReached();
  void DecideLinuxForm();
  void ReadOn();
  bool LongLine(std::string_view line) const;
  std::optional<TLongLineShapes::TLine> LongLineOf(std::uint64_t n);

  std::unique_ptr<TTextSource> source_;
  TTextReads reads_;
  TLineForm form_;
  std::uint64_t wholeText_;
  TTextPhase phase_ = TTextPhase::Closed;
  std::unique_ptr<TOpening> opening_;  // in the phase Opening
  // Data, not phase: the form of the first line end is known (a stream's may come after
  // many slices, in any phase).
  bool lineEndSeen_ = false;
  // A short text's lines.
  TLineList list_;
  std::size_t widest_ = 0;
  // A long text's, and of its lines those too long to be kept whole.
  TLongLineShapes longLines_;
  TIndexedText indexed_;
  TTextEnd end_;
};

}  // namespace textview
