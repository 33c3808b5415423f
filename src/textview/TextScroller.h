// The interior of a text window: draws the lines of its text from the scroll offsets.
// A short text is read whole when the window is made (or shown from its first block and
// judged whole in the loop's slice after the first frame); of a long one the first screen
// is read, and the rest of its lines are counted on the event loop while the user reads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/dos/FileNames.h"
#include "search/LineMatcher.h"
#include "search/SearchRequest.h"
#include "search/Searchable.h"
#include "services/ViewPosition.h"
#include "textview/MatchMarks.h"
#include "textview/RowMap.h"
#include "textview/TextFind.h"
#include "textview/TextFollow.h"
#include "textview/TextLines.h"
#include "textview/TextSource.h"
#include "tv/BackgroundWork.h"
#include "tv/DrawBuffer.h"
#include "tv/Scroller.h"

namespace textview {

class TTextScroller : public tv::TScroller, public search::TSearchable, public services::TPositioned {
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
  void setState(tv::ushort aState, bool enable) override;
  void scrollDraw() override;
  bool valid(tv::ushort command) override;

  void Find(const search::TSearchRequest& request) override;
  const std::optional<search::TSearchRequest>& PreviousSearch() const override { return LastSearch; }
  void RememberSearch(const search::TSearchRequest& request) override { LastSearch = request; }
  void GoTo(std::string_view typed) override;
  // The first line in view and the last, of the lines known.
  services::TViewPosition Position() override;

  // One slice of counting lines (the event loop's task); true while more remains.
  bool CountStep();
  // Shows the last screen: the end read back at once when lines are still being counted,
  // after looking for lines appended meanwhile.
  void ShowEnd();
  // Takes the lines found so far into the limits and the view.
  void UpdateLimits();
  // A text still coming (a stream, a decompressed text) is read on to its end under the
  // progress notice, until Esc (a search over all of it, the end shown).
  void ReadStreamOn();

  // Following the end (tail -F, see TTextFollow): the view stays at the end while lines
  // come. A file that cannot be watched is told, and not followed.
  void Follow(bool on);
  bool Following() const { return follow_ != nullptr; }
  // Any key ends following, and does nothing else; a mouse press or wheel ends it too.
  // True when the event was taken.
  bool EndFollowingOn(tv::TEvent& event);
  // Shows the last lines known, after looking for lines appended meanwhile; a stream is
  // not read on.
  void GoToEnd();
  // Shows the file now under `name` from its start in place of the text (a followed
  // file replaced under its name); nothing changes when it cannot be opened.
  void Reopen(const std::string& name);

  std::unique_ptr<TTextLines> Lines;  // null when the file could not be opened
  bool Loaded = true;
  // The match shown highlighted, and the search that found it (for "Weitersuchen"), whose
  // matcher marks every match in view.
  std::optional<TTextMatch> Match;
  std::optional<search::TSearchRequest> LastSearch;
  std::shared_ptr<const search::TLineMatcher> Marker;

  // The colours of the text: normal, and bright for overstruck bold.
  TLineColors TextColors();

  // The view's switches: long lines wrapped onto as many rows as they need (the top of
  // the view then a line and a row of it), and line numbers in a gutter at the left.
  // Either keeps the line at the top of the view.
  void SetWrapping(bool on);
  void SetNumbering(bool on);
  bool Wrapping() const { return wrapping_; }
  bool Numbering() const { return numbering_; }
  // The line of the view's last row (wrapped lines take several rows); the last line the
  // view would hold below the text's end.
  std::uint64_t LastLineInView();
  // Line n at the top from its first row, as far as the limits allow.
  void ShowLine(std::uint64_t n);
  // The match (in the columns where it is shown) in view, moving as little as possible.
  void ShowMatch(const TTextMatch& shown);

 private:
  void Start(const std::string& shown, std::unique_ptr<TTextSource> source, bool convertWri);
  // Looks for lines appended to the text; true when some came.
  bool TakeGrowth();
  bool WaitingForStream() const;
  // The columns [row.first, row.end) of a line at column x of the buffer, from its
  // shaping when it has one, wrapped from the map's.
  void DrawRow(tv::TDrawBuffer& b, int x, const TShownRow& row, const std::optional<TShapedLine>& line, TRowMap* map);
  // Every match of the last search in line n, the current one apart, in the columns its
  // shaping shows them.
  std::vector<TMatchMark> LineMarks(std::uint64_t n, const std::optional<TShapedLine>& line);
  // The marks that fall on the row, which stands from column x of the buffer.
  void PaintRowMarks(tv::TDrawBuffer& b, int x, const TShownRow& row, const std::vector<TMatchMark>& marks);
  // Unwrapped, each line in view is one row from the horizontal offset on.
  std::vector<TShownRow> UnwrappedRows(std::size_t gutter);
  void DrawGutter(tv::TDrawBuffer& b, std::size_t width, const TShownRow& row);
  // The lines laid out at the width the text has beside a gutter of `gutter` cells.
  TRowMap WrappedRows(std::size_t gutter);
  std::size_t Gutter();
  std::uint64_t LargestNumber(std::uint64_t lines);
  std::size_t EndGutter();
  TRowPosition Top() const;
  void SetTop(TRowPosition top);
  // Wrapped: the bar's value for the top (BarValue).
  void ShowTopOnBar();
  // While the bars follow a top set here, their moves are not the user's.
  struct TSettingTop {
    explicit TSettingTop(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TSettingTop() { flag_ = was_; }
    TSettingTop(const TSettingTop&) = delete;
    TSettingTop& operator=(const TSettingTop&) = delete;
    bool& flag_;
    bool was_;
  };
  // Wrapped, the bar's steps for its arrows and page areas, told apart from its thumb.
  static constexpr int kBarRow = 1;
  static constexpr int kBarPage = 2;
  // Wrapped: keys and the wheel move by rows, Home and End to the top line's first and
  // last rows; true when the key was taken.
  bool MoveByRows(tv::ushort key);
  void MoveRows(std::int64_t rows);
  void ShowEndOfTopLine();
  // Wrapped: the first column of the top row, and the top kept at it after the width for
  // the text changed.
  std::size_t TopColumn();
  void KeepTop(std::size_t column);
  void ShowLastScreen();
  void SetViewLimits();
  // Scroll values are ints: a text of more lines shows its first INT_MAX / 2.
  static int ScrollRange(std::uint64_t value);
  // Judges the rest of a short text shown before it was judged whole (TTextLines::Open):
  // after the first frame, or before the first input.
  void FinishOpening();
  void FinishOpeningIfTooShort();
  void TellReadError();
  // No row follows the view.
  bool AtEnd();

  std::string shown_;  // the text's name in messages
  bool readErrorTold_ = false;
  std::unique_ptr<tv::TBackgroundTask> counting_;
  bool wrapping_ = false;
  bool numbering_ = false;
  std::uint64_t topRow_ = 0;  // wrapped: the row of the top line at the top of the view
  bool settingTop_ = false;   // the vertical bar follows a top set here
  int barValue_ = 0;          // wrapped: the vertical bar's value for the top
  std::unique_ptr<TTextFollow> follow_;
};

}  // namespace textview
