// The lines of a text window over its bytes. A text of up to 1 MiB is read whole into
// memory, as the DOS program did (and stops where memory runs low); of a larger one only
// an index of line positions is kept, found a slice at a time, and lines are read again
// when they are wanted, through a bounded cache. The end of a text not yet counted is
// read back from its end and numbered from an estimate until counting reaches it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "textview/LineForm.h"
#include "textview/LineIndex.h"
#include "textview/LineList.h"
#include "textview/LineShaping.h"
#include "textview/ReadAhead.h"
#include "textview/RecentBlock.h"
#include "textview/TextSource.h"
#include "utf8/TextCheck.h"

namespace textview {

class TTextLines {
 public:
  // Texts of up to this size are read whole; larger ones are judged UTF-8 on this much.
  static constexpr std::uint64_t kWholeText = 1 << 20;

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
  bool OpeningPending() const { return opening_ != nullptr; }
  // Judges and counts the rest of such a text (the first slice does it too).
  void FinishOpening();

  // The lines known so far (with an end read back: up to the estimated end).
  std::uint64_t Count() const;
  // Every line has been found.
  bool Counted() const { return whole_ || atEnd_; }
  bool Utf8Text() const { return form_.utf8; }
  const TLineForm& Form() const { return form_; }
  // The widest line found so far, in cells.
  std::size_t Widest();

  // Finds lines for a slice of a few milliseconds; true while some remain to be found.
  bool CountSlice();
  // Finds lines until `lines` are known or the text ends; progress(done, total) is told
  // the bytes counted and answers false to stop, and then CountTo answers false.
  bool CountTo(std::uint64_t lines, const std::function<bool(std::uint64_t, std::uint64_t)>& progress);

  // Line n as kept (n < Count()); valid until the next call.
  std::string_view Line(std::uint64_t n);
  // Whether line n shows as UTF-8 characters (else byte by byte).
  bool ShowsUtf8(std::uint64_t n);
  // The cells of line n from `column` on, at most `count` of them.
  std::u32string Cells(std::uint64_t n, std::size_t column, std::size_t count);
  // Line n as shown, whole; nothing for a line longer than what is kept of it (without
  // the limits), whose part shown is read by Cells.
  std::optional<TShapedLine> Shaped(std::uint64_t n, TLineColors colors);

  // Reads the last `lines` lines back from the end of a text still being counted.
  void ReadEnd(std::size_t lines);
  // How far line numbers moved since the last call: the end read back gets its real
  // numbers once counting reaches it.
  std::int64_t TakeRenumbering();

  // Looks at the source again (a file that grew, shrank or was replaced); true when
  // the lines may have changed.
  bool Reread();

  // The offset where line n starts, and the line that holds an offset (counted lines).
  std::uint64_t StartOf(std::uint64_t n);
  std::uint64_t LineOf(std::uint64_t offset);
  // Where the text known so far ends (a Ctrl-Z, or the bytes counted).
  std::uint64_t CountedBytes() const { return index_ ? index_->Scanned() : 0; }
  bool Whole() const { return whole_; }
  TTextSource& Source() { return *source_; }

 private:
  // What the first bytes of a text tell: UTF-8 or not, the form of its first line end
  // when it has one, and for a whole text whether it holds tabs or backspaces.
  struct THeadForm {
    std::size_t bytes = 0;  // read
    bool utf8 = false;
    bool lineEnd = false;
    bool linux = false;
    bool tabOrBackspace = false;
  };
  // Drops what counting found: the lines cached, the end read back, the widest line.
  void ForgetCounting();
  // Opens the text; a short one is read whole now or with the next slice.
  void Load(bool wholeNow);
  static bool RoomToReadWhole(std::uint64_t size);
  // Reads whole the short text that was counted at its opening.
  void ReadWholeLater();
  // What a text read whole is known to be, when it was judged and counted just before.
  struct TWholeKnown {
    bool utf8 = false;
    bool linux = false;
    std::uint64_t lines = 0;
  };
  void ReadWhole(std::size_t size, std::optional<TWholeKnown> known = std::nullopt);
  // Reads whole a text judged and counted through the index, which goes.
  void ReadWholeAsCounted(std::size_t size, const TWholeKnown& known);
  std::unique_ptr<TLineIndex> MakeIndex();
  // Takes the judgement, and the index when the head has been counted already.
  void ReadHead(const THeadForm& judged, std::unique_ptr<TLineIndex> counted = nullptr);
  // A head judged so far.
  struct THeadJudgement {
    THeadForm form;
    utf8::TextCheck check;
    bool ended = false;  // at a Ctrl-Z or where the text ended early
  };
  // wholeText: the head is the whole text, judged UTF-8 only when all of it is. Its lines
  // are counted along when countAlong is given.
  THeadForm JudgeHead(std::size_t head, bool wholeText, TLineIndex* countAlong = nullptr);
  // Judges on up to `upTo` bytes of the head.
  void JudgeOn(THeadJudgement& judgement, std::size_t upTo, bool wholeText, TLineIndex* countAlong);
  static THeadForm Judged(const THeadJudgement& judgement, bool wholeText);
  // A short text judged and counted as far as its first block.
  struct TOpening {
    THeadJudgement judgement;
    std::size_t size = 0;  // the whole text's
  };
  void DecideOnFirstMiB();
  const std::string& LineFrom(std::uint64_t start);
  std::optional<std::uint64_t> StartFor(std::uint64_t n);
  std::u32string LongLineCells(std::uint64_t n, bool utf8, std::size_t column, std::size_t count);
  std::size_t WidthAt(std::uint64_t start, std::uint64_t bytes);
  void ExtendEnd(std::size_t lines);
  void CheckEndReached();
  void StartReadingAhead();
  void DecideLinuxForm();
  // The bytes at offset, as many of count as the text has; small reads through the
  // recent block.
  std::uint64_t ReadBytes(std::uint64_t offset, std::size_t count, char* into);
  std::uint64_t ReadSource(std::uint64_t offset, std::size_t count, char* into);

  std::unique_ptr<TTextSource> source_;
  std::unique_ptr<TRecentBlock> recentBlock_;
  std::unique_ptr<TReadAhead> ahead_;  // while a long text is being counted
  TLineForm form_;
  std::uint64_t wholeText_;
  bool whole_ = false;
  std::unique_ptr<TOpening> opening_;  // while only a short text's first block is judged
  bool wholeLater_ = false;  // a short text counted so far, read whole with the next slice
  bool memoryRanOut_ = false;  // reading a short text stopped where memory ran low
  bool decided_ = true;  // the UTF-8 judgement is final
  // A short text's lines.
  TLineList list_;
  std::size_t widest_ = 0;
  bool formDecided_ = false;  // the first line end has been seen (or the text ended)
  // A long text's index, and whether it has found every line.
  std::unique_ptr<TLineIndex> index_;
  bool atEnd_ = false;
  TLineStart recent_;  // the last line start looked up
  std::unordered_map<std::uint64_t, std::string> cache_;  // kept lines by their start
  std::size_t cachedBytes_ = 0;
  // The end read back: line starts from the last line up, numbered from endTotal_.
  std::vector<std::uint64_t> endStarts_;
  std::uint64_t endFloor_ = 0;  // the end of the line above the first found
  bool endAtTop_ = false;       // the first line of the text was reached
  std::uint64_t endTotal_ = 0;
  std::int64_t renumbering_ = 0;
  // Where a column of a long UTF-8 line was last found.
  struct TColumnAt {
    std::uint64_t start = 0;
    std::size_t column = 0;
    std::uint64_t offset = 0;
  } column_;
};

}  // namespace textview
