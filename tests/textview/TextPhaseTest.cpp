/*
 * Checks which phase of a text may follow which. One test puts every pair of phase and step to
 * NextPhase and compares the answers with a table written out by hand. The other runs TTextLines
 * slice by slice over strings in memory and compares the phases it reports, including those of a
 * text that grows after it was counted.
 */
#include "textview/TextPhase.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "MemorySource.h"
#include "textview/TextLines.h"

namespace {

using textview::NextPhase;
using textview::TTextLines;
using P = textview::TTextPhase;
using S = textview::TTextStep;

// Every step from every phase: the ones listed lead where they say, every other one
// cannot happen.
TEST(TextPhase, EachStepLeadsFromItsPhasesOnly) {
  const std::map<std::pair<P, S>, P> allowed = {
      {{P::Closed, S::ShownEarly}, P::Opening},    {{P::Closed, S::ReadWhole}, P::Whole},
      {{P::Closed, S::ShownFromHead}, P::Judging}, {{P::Closed, S::JudgedFinal}, P::Counting},
      {{P::Opening, S::CountedWhole}, P::Judged},  {{P::Opening, S::ReadWhole}, P::Whole},
      {{P::Opening, S::Grown}, P::Opening},        {{P::Judged, S::ReadWhole}, P::Whole},
      {{P::Judged, S::Grown}, P::Judged},          {{P::Judging, S::JudgedFinal}, P::Counting},
      {{P::Judging, S::Grown}, P::Judging},        {{P::Counting, S::EndFound}, P::Counted},
      {{P::Counting, S::Grown}, P::Counting},      {{P::Counted, S::Grown}, P::Counting},
      {{P::Judging, S::FormChanged}, P::Judging},  {{P::Counting, S::FormChanged}, P::Counting},
      {{P::Counted, S::FormChanged}, P::Counting},
  };
  // Both lists are kept by hand, so a phase or step missing here is never tried. Of the 7 x 9 = 63
  // pairs, 17 are in the table, 7 are Reopened, and the other 39 must answer nullopt.
  const P phases[] = {P::Closed, P::Opening, P::Judged, P::Whole, P::Judging, P::Counting, P::Counted};
  const S steps[] = {S::ShownEarly, S::CountedWhole, S::ReadWhole, S::ShownFromHead,
                     S::JudgedFinal, S::EndFound,     S::Grown,     S::FormChanged, S::Reopened};
  for (const P phase : phases) {
    for (const S step : steps) {
      SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(phase) << ", step " << static_cast<int>(step));
      const auto found = allowed.find({phase, step});
      if (step == S::Reopened)
        EXPECT_EQ(NextPhase(phase, step), P::Closed);
      else if (found != allowed.end())
        EXPECT_EQ(NextPhase(phase, step), found->second);
      else
        EXPECT_EQ(NextPhase(phase, step), std::nullopt);
    }
  }
}

// The phases real texts pass: a short plain one shown from its first block, a long one
// judged on its first MiB, and a counted one that grows.
TEST(TextPhase, TextsPassThePhasesInOrder) {
  std::string shortText;
  for (int n = 0; n < 4000; ++n) shortText += "Zeile " + std::to_string(n) + "\n";
  std::string longText = shortText + std::string(TTextLines::kWholeText, 'x') + "\n";
  const struct {
    std::string* text;
    std::vector<P> phases;  // after Open, then after each slice
  } kCases[] = {
      {&shortText, {P::Opening, P::Whole}},
      {&longText, {P::Judging, P::Counted}},
  };
  for (const auto& c : kCases) {
    TTextLines lines(std::make_unique<viewer_testing::MemorySource>(c.text, 1 << 20), {});
    lines.Open();
    std::vector<P> seen{lines.Phase()};
    while (lines.CountSlice()) seen.push_back(lines.Phase());
    // CountSlice can do work and still answer false: the slice that takes the short text from
    // Opening to Whole also ends the loop, so its phase is taken here.
    seen.push_back(lines.Phase());
    EXPECT_EQ(seen, c.phases);
  }
  std::string growing = longText;
  TTextLines lines(std::make_unique<viewer_testing::MemorySource>(&growing, 1 << 20), {});
  lines.Open();
  while (lines.CountSlice()) {
  }
  // The source was given a pointer to this string, so appending to it is a file growing under its
  // reader.
  growing += "mehr\n";
  EXPECT_TRUE(lines.Reread());
  EXPECT_EQ(lines.Phase(), P::Counting);
  // One slice takes in the added line and answers false, as nothing is left. The newline at the
  // end opens no empty line after it.
  EXPECT_FALSE(lines.CountSlice());
  EXPECT_EQ(lines.Phase(), P::Counted);
  EXPECT_EQ(lines.Line(lines.Count() - 1), "mehr");
}

}  // namespace
