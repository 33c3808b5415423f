#include "textview/TextPhase.h"

namespace textview {

std::optional<TTextPhase> NextPhase(TTextPhase phase, TTextStep step) {
  using P = TTextPhase;
  using S = TTextStep;
  if (step == S::Reopened) return P::Closed;
  switch (phase) {
    case P::Closed:
      if (step == S::ShownEarly) return P::Opening;
      if (step == S::ReadWhole) return P::Whole;
      if (step == S::ShownFromHead) return P::Judging;
      if (step == S::JudgedFinal) return P::Counting;
      break;
    case P::Opening:
      if (step == S::CountedWhole) return P::Judged;
      if (step == S::ReadWhole) return P::Whole;
      if (step == S::Grown) return P::Opening;
      break;
    case P::Judged:
      if (step == S::ReadWhole) return P::Whole;
      if (step == S::Grown) return P::Judged;
      break;
    case P::Judging:
      if (step == S::JudgedFinal) return P::Counting;
      if (step == S::Grown) return P::Judging;
      break;
    case P::Counting:
      if (step == S::EndFound) return P::Counted;
      if (step == S::Grown) return P::Counting;
      break;
    case P::Counted:
      if (step == S::Grown) return P::Counting;
      break;
    case P::Whole:
      break;
  }
  return std::nullopt;
}

}  // namespace textview
