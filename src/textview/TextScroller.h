// The interior of a text window: draws the lines of its text from the scroll offsets.
// A short text is read whole when the window is made (or shown from its first block and
// judged whole in the loop's slice after the first frame); of a long one the first screen
// is read, and the rest of its lines are counted on the event loop while the user reads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/dos/FileNames.h"
#include "search/LineMatcher.h"
#include "search/SearchRequest.h"
#include "search/Searchable.h"
#include "textview/TextFind.h"
#include "textview/TextLines.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"
#include "tv/DrawBuffer.h"
#include "tv/Scroller.h"

namespace textview {

class TTextScroller : public tv::TScroller, public search::TSearchable {
 public:
  // Opens the file. One that cannot be opened is reported, and valid() then answers
  // false. Reading a short text stops early when memory runs low, and on a read error
  // (with a message, keeping what was read).
  TTextScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                const host::dos::UserFileName& fileName);
  // The text of any byte source, named `shown` in messages.
  TTextScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                const std::string& shown, std::unique_ptr<TTextSource> source);
  ~TTextScroller() override;

  void draw() override;
  void handleEvent(tv::TEvent& event) override;
  void changeBounds(const tv::TRect& bounds) override;
  bool valid(tv::ushort command) override;

  void Find(const search::TSearchRequest& request) override;
  const std::optional<search::TSearchRequest>& PreviousSearch() const override { return LastSearch; }
  void RememberSearch(const search::TSearchRequest& request) override { LastSearch = request; }
  void GoTo(std::string_view typed) override;

  // One slice of counting lines (the event loop's task); true while more remains.
  bool CountStep();
  // Shows the last screen: the end read back at once when lines are still being counted,
  // after looking for lines appended meanwhile.
  void ShowEnd();
  // Takes the lines found so far into the limits and the view.
  void UpdateLimits();

  std::unique_ptr<TTextLines> Lines;  // null when the file could not be opened
  bool Loaded = true;
  // The match shown highlighted, and the search that found it (for "Weitersuchen"), whose
  // matcher marks every match in view.
  std::optional<TTextMatch> Match;
  std::optional<search::TSearchRequest> LastSearch;
  std::shared_ptr<const search::TLineMatcher> Marker;

  // The colours of the text: normal, and bright for overstruck bold.
  TLineColors TextColors();

 private:
  void Start(const std::string& shown, std::unique_ptr<TTextSource> source, bool convertWri);
  // Looks for lines appended to the text; true when some came.
  bool TakeGrowth();
  bool WaitingForStream() const;
  void ReadStreamOn();
  // The line's cells from the horizontal offset on; its shaping, when it has one.
  std::optional<TShapedLine> DrawLine(tv::TDrawBuffer& b, std::uint64_t n, tv::uchar color);
  void HighlightMatch(tv::TDrawBuffer& b, const std::optional<TShapedLine>& line);
  // Judges the rest of a short text shown before it was judged whole (TTextLines::Open):
  // after the first frame, or before the first input.
  void FinishOpening();
  void FinishOpeningIfTooShort();
  void TellReadError();
  bool AtEnd() const;

  std::string shown_;  // the text's name in messages
  bool readErrorTold_ = false;
  std::unique_ptr<tv::TBackgroundTask> counting_;
};

}  // namespace textview
