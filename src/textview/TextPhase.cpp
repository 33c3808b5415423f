/*
 * Answers which phase follows a given one, by searching a constant table for the pair of phase and
 * step. It keeps no state: the current phase is passed in, and the answer is only returned.
 */
#include "textview/TextPhase.h"

#include <algorithm>
#include <iterator>

namespace textview {

namespace {

using P = TTextPhase;
using S = TTextStep;

// One row for each pair of from and step: the search takes the first match.
struct TTransition {
  P from;
  S step;
  P to;
};

// Besides these, Reopened leads from every phase to Closed.
constexpr TTransition kTransitions[] = {
    {P::Closed, S::ShownEarly, P::Opening},    {P::Closed, S::ReadWhole, P::Whole},
    {P::Closed, S::ShownFromHead, P::Judging}, {P::Closed, S::JudgedFinal, P::Counting},
    {P::Opening, S::CountedWhole, P::Judged},  {P::Opening, S::ReadWhole, P::Whole},
    {P::Opening, S::Grown, P::Opening},        {P::Judged, S::ReadWhole, P::Whole},
    {P::Judged, S::Grown, P::Judged},          {P::Judging, S::JudgedFinal, P::Counting},
    {P::Judging, S::Grown, P::Judging},        {P::Counting, S::EndFound, P::Counted},
    {P::Counting, S::Grown, P::Counting},      {P::Counted, S::Grown, P::Counting},
    {P::Judging, S::FormChanged, P::Judging},  {P::Counting, S::FormChanged, P::Counting},
    {P::Counted, S::FormChanged, P::Counting},
};

}  // namespace

std::optional<TTextPhase> NextPhase(TTextPhase phase, TTextStep step) {
  if (step == S::Reopened) return P::Closed;
  const auto* found = std::find_if(std::begin(kTransitions), std::end(kTransitions),
                                   [&](const TTransition& t) { return t.from == phase && t.step == step; });
  // Whole with Grown has no row and gives nothing; a step that keeps the phase, as Judging with
  // Grown, needs its own.
  if (found == std::end(kTransitions)) return std::nullopt;
  return found->to;
}

}  // namespace textview
