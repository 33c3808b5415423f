// Where a text's lines stand, from its opening until every line is known. A short text
// is read whole; a long one is counted through an index of its lines:
//   short: Opening (shown from its first block) -> Judged (counted whole) -> Whole
//   long:  Judging (shown as its first block judges it) -> Counting -> Counted
// A short text may also be read whole at once, a long one judged at once, and a counted
// text that grows counts on. A text opened again starts over from Closed.
#pragma once

#include <optional>

namespace textview {

enum class TTextPhase {
  Closed,    // not opened, or to be opened again
  Opening,   // a short text shown from its first block: the rest is judged next
  Judged,    // a short text judged and counted through the index: read whole next
  Whole,     // read whole into memory
  Judging,   // a long text shown as its first block judges it: judged on its first MiB
  Counting,  // a long text judged: its lines are being counted
  Counted,   // a long text whose every line is known
};

enum class TTextStep {
  ShownEarly,     // a short text is shown from its first block
  CountedWhole,   // a short text is judged and counted whole through the index
  ReadWhole,      // the text is read whole
  ShownFromHead,  // a long text is shown as its first block judges it
  JudgedFinal,    // a long text's judgement is final
  EndFound,       // counting found the last line
  Grown,          // bytes came after those counted
  FormChanged,    // the form of the first line end, found late, changes the lines: counted again
  Reopened,       // the text is to be opened again
};

// The phase that `step` leads to from `phase`; nothing where the step cannot happen.
std::optional<TTextPhase> NextPhase(TTextPhase phase, TTextStep step);

}  // namespace textview
