// Opening a text: what its first bytes tell (UTF-8 or not, the form of its first line
// end, tabs or backspaces), judged a small block at a time, and a short text read whole
// into memory, as the DOS program read it (stopping where memory runs low).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "textview/LineForm.h"
#include "textview/LineIndex.h"
#include "textview/LineList.h"
#include "textview/TextReads.h"
#include "utf8/TextCheck.h"

namespace textview {

// A head is judged, and first counted, in blocks this small: each page of the block
// first used costs a fault before the first screen.
inline constexpr std::size_t kHeadBlock = 32 * 1024;

// What the first bytes of a text tell: UTF-8 or not, the form of its first line end when
// it has one, and for a whole text whether it holds tabs or backspaces.
struct THeadForm {
  std::size_t bytes = 0;  // read
  bool utf8 = false;
  bool lineEnd = false;
  bool linuxForm = false;
  bool tabOrBackspace = false;
};

// A head judged so far.
struct THeadJudgement {
  THeadForm form;
  utf8::TextCheck check;
  bool ended = false;  // at a Ctrl-Z or where the text ended early
};

// Judges on up to `upTo` bytes of the head, read into the block. wholeText: the head is
// the whole text, judged UTF-8 only when all of it is. Its lines are counted along into
// `countAlong` when it is given.
void JudgeOn(TTextReads& reads, THeadJudgement& judgement, std::size_t upTo, bool wholeText, TLineIndex* countAlong);
THeadForm Judged(const THeadJudgement& judgement, bool wholeText);
THeadForm JudgeHead(TTextReads& reads, std::size_t head, bool wholeText);

// Whether memory holds a text of `size` bytes and a line for each byte.
bool RoomToReadWhole(std::uint64_t size);

// What a text read whole is known to be, when it was judged and counted just before.
struct TWholeKnown {
  bool utf8 = false;
  bool linuxForm = false;
  std::uint64_t lines = 0;
};

struct TWholeText {
  TLineList lines;
  std::size_t widest = 0;  // in cells
};

// Reads the first `size` bytes of a text whole and takes its UTF-8 judgement and form
// into `form` (unless known).
TWholeText ReadWholeText(TTextReads& reads, std::size_t size, TLineForm& form, std::optional<TWholeKnown> known);

}  // namespace textview
