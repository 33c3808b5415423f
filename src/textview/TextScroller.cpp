#include "textview/TextScroller.h"

#include <poll.h>

#include <algorithm>
#include <climits>

#include "host/dos/File.h"
#include "host/dos/Limits.h"
#include "services/BusyNotice.h"
#include "services/ProgressNotice.h"
#include "textview/LoadingNotice.h"
#include "textview/TextCells.h"
#include "textview/TextOfFile.h"
#include "textview/WriUmlauts.h"
#include "tv/DrawBuffer.h"
#include "tv/Keys.h"
#include "tv/MessageBox.h"
#include "tv/ScrollBar.h"

using namespace tv;

namespace textview {

namespace {

constexpr std::string_view kReadingOn = "Lade Datei...";
// How far a stream is read on ahead of what has come, while Ctrl-PgDn waits for its end.
constexpr std::uint64_t kReadOnBytes = 1 << 20;

// The text of the file under `name` (named `shown` in messages); nothing when it cannot
// be opened.
std::unique_ptr<TTextSource> OpenFileSource(const std::string& name, const std::string& shown) {
  std::optional<host::dos::File> file = host::dos::File::OpenRead(name);
  if (!file) return nullptr;
  return TextOfFile(std::move(*file), shown, name);
}

}  // namespace

TTextScroller::TTextScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const host::dos::UserFileName& fileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = gfGrowHiX | gfGrowHiY;
  std::unique_ptr<TTextSource> source = OpenFileSource(fileName.spelled, fileName.shown);
  if (!source) {
    MessageBox("Kann Datei " + fileName.shown + " nicht öffnen!", mfError | mfOKButton);
    Loaded = false;
    return;
  }
  Start(fileName.shown, std::move(source), IsWriFileName(fileName.shown));
}

TTextScroller::TTextScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const std::string& shown, std::unique_ptr<TTextSource> source)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
  growMode = gfGrowHiX | gfGrowHiY;
  Start(shown, std::move(source), false);
}

TTextScroller::~TTextScroller() {
  follow_.reset();
  counting_.reset();
  if (Lines) Lines->Source().OnGrowth({});
}

void TTextScroller::Start(const std::string& shown, std::unique_ptr<TTextSource> source, bool convertWri) {
  TLineForm form;
  form.convertWri = convertWri;
  form.cut = host::dos::CurrentLimits() == host::dos::Limits::dos;
  // Opened before it is shown: the notice's paint draws the text there was before.
  auto lines = std::make_unique<TTextLines>(std::move(source), form);
  {
    // The window, drawn next, covers the notice.
    const services::BusyScope busy(kLoadingNoticeWidth, kLoadingNoticeHeight, kLoadingNotice, services::Removal::WithNextPaint);
    lines->Open();
  }
  Lines = std::move(lines);
  shown_ = shown;
  FinishOpeningIfTooShort();
  TellReadError();
  // Even data that brings no bytes (the stream's end) is for the counting to take.
  Lines->Source().OnGrowth([this] {
    Lines->Reread();
    if (counting_) counting_->Resume();
  });
  Lines->Source().Want(TTextLines::kWholeText);
  counting_ = std::make_unique<TBackgroundTask>([this] { return CountStep(); });
  UpdateLimits();
}

void TTextScroller::FinishOpening() {
  if (!Lines || !Lines->OpeningPending()) return;
  Lines->FinishOpening();
  UpdateLimits();
  TellReadError();
}

// A read that failed while the text was opened; later ones end the counting silently.
void TTextScroller::TellReadError() {
  if (readErrorTold_ || !Lines->Source().ReadFailed()) return;
  readErrorTold_ = true;
  MessageBox("Lesefehler in Datei " + shown_ + "; nur die bis dahin gelesenen Zeilen werden gezeigt.",
             mfError | mfOKButton);
}

// Shown before it is judged whole, a text must have more lines in its first block than
// the view has rows: those show as they will, and the vertical thumb stands at the top.
void TTextScroller::FinishOpeningIfTooShort() {
  if (Lines && Lines->OpeningPending() && Lines->Count() <= static_cast<std::uint64_t>(std::max(size.y, 0)))
    FinishOpening();
}

void TTextScroller::changeBounds(const TRect& bounds) {
  const std::size_t column = TopColumn();
  {
    // Wrapped, the bars' values are laid out again below.
    const TSettingTop setting(settingTop_);
    TScroller::changeBounds(bounds);
  }
  FinishOpeningIfTooShort();
  if (Lines && (wrapping_ || numbering_)) {
    UpdateLimits();
    KeepTop(column);
  }
}

void TTextScroller::Find(const search::TSearchRequest& request) { FindInText(*this, request); }

void TTextScroller::GoTo(std::string_view typed) { GoToLine(*this, typed); }

// The first slice after the first frame finishes the opening of a text shown before it
// was judged whole; counting goes on with the next.
bool TTextScroller::CountStep() {
  if (Lines->OpeningPending()) {
    FinishOpening();
    return true;
  }
  const bool more = Lines->CountSlice();
  UpdateLimits();
  return more && !WaitingForStream();
}

// A stream counted as far as it has come: its next data resumes the counting.
bool TTextScroller::WaitingForStream() const {
  return !Lines->Source().Complete() && Lines->CountedBytes() >= Lines->Source().Size();
}

void TTextScroller::UpdateLimits() {
  const std::int64_t moved = Lines->TakeRenumbering();
  const int top = ScrollRange(static_cast<std::uint64_t>(std::max<std::int64_t>(0, delta.y + moved)));
  SetViewLimits();
  if (moved != 0) SetTop({static_cast<std::uint64_t>(top), topRow_});
  // The widest line, and with it whether the horizontal scroll bar has a thumb, is known
  // once the opening is finished: until then the screen keeps the bar as it was.
  if (hScrollBar && hScrollBar->getState(sfUnfinished) != Lines->OpeningPending())
    hScrollBar->setState(sfUnfinished, Lines->OpeningPending());
  if (follow_) ShowLastScreen();
  drawView();
}

bool TTextScroller::TakeGrowth() {
  const std::uint64_t before = Lines->Count();
  if (Lines->Reread() && counting_) counting_->Resume();
  Lines->CountSlice();
  UpdateLimits();
  return Lines->Count() != before;
}

void TTextScroller::ShowEnd() {
  if (!Lines->Source().Complete()) ReadStreamOn();
  GoToEnd();
}

void TTextScroller::GoToEnd() {
  TakeGrowth();
  if (!Lines->Counted()) {
    Lines->ReadEnd(static_cast<std::size_t>(std::max(size.y, 1)));
    UpdateLimits();
  }
  ShowLastScreen();
}

// A stream is read on to its end under the progress notice, until Esc; then only as far
// as the view needs again.
void TTextScroller::ReadStreamOn() {
  TTextSource& source = Lines->Source();
  services::TProgressNotice notice(kReadingOn);
  while (!source.Complete()) {
    const std::uint64_t size = source.Size();
    source.Want(size + kReadOnBytes);
    if (!source.Refresh() && !source.Complete()) {
      pollfd arrival{source.ArrivalDescriptor(), POLLIN, 0};
      notice.WaitFor({&arrival, 1});
    }
    Lines->Reread();
    Lines->CountSlice();
    // Its end is not known: the notice claims no share.
    if (!notice.Update(size, 0)) break;
  }
  source.Want(Lines->CountedBytes());
}

void TTextScroller::Follow(bool on) {
  if (!on || !Lines) {
    follow_.reset();
    return;
  }
  if (follow_) return;
  follow_ = TTextFollow::Start(*this);
  if (!follow_) {
    MessageBox("Kann Datei " + shown_ + " nicht verfolgen!", mfError | mfOKButton);
    return;
  }
  FinishOpening();
  GoToEnd();
}

bool TTextScroller::EndFollowingOn(TEvent& event) {
  if (!follow_ || !(event.what & (evKeyDown | evMouseDown | evMouseWheel))) return false;
  Follow(false);
  if (event.what != evKeyDown) return false;
  clearEvent(event);
  return true;
}

void TTextScroller::Reopen(const std::string& name) {
  std::unique_ptr<TTextSource> source = OpenFileSource(name, shown_);
  if (!source) return;
  Match.reset();
  counting_.reset();
  Start(shown_, std::move(source), Lines->Form().convertWri);
  FinishOpening();
}

void TTextScroller::handleEvent(TEvent& event) {
  // Broadcasts (the command set's, before the first paint) need no more than drawing.
  if (event.what & (evMouse | evKeyboard | evCommand)) FinishOpening();
  if (event.what == evKeyDown && Lines) {
    const ushort key = event.keyDown.keyCode;
    if (key == kbCtrlPgDn || key == kbCtrlEnd) {
      ShowEnd();
      clearEvent(event);
      return;
    }
    // Down past the last line looks for lines appended meanwhile.
    if ((key == kbDown || key == kbPgDn) && AtEnd()) TakeGrowth();
    if (wrapping_ && MoveByRows(key)) {
      clearEvent(event);
      return;
    }
  }
  if (event.what == evMouseWheel && wrapping_) {
    MoveRows(static_cast<std::int64_t>(event.mouse.wheel) * kWheelRows);
    clearEvent(event);
    return;
  }
  TScroller::handleEvent(event);
}

void TTextScroller::draw() {
  const uchar color = getColor(1);
  const std::size_t gutter = Lines ? Gutter() : 0;
  std::optional<TRowMap> map;
  if (Lines && wrapping_) map.emplace(WrappedRows(gutter));
  const std::vector<TShownRow> rows =
      !Lines ? std::vector<TShownRow>() : map ? map->RowsFrom(Top(), static_cast<std::uint64_t>(size.y)) : UnwrappedRows(gutter);
  TDrawBuffer b(size.x);
  // The rows of a wrapped line share its marks.
  std::optional<std::uint64_t> markedLine;
  std::vector<TMatchMark> marks;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, U' ', color, size.x);
    if (static_cast<std::size_t>(y) < rows.size()) {
      const TShownRow& row = rows[static_cast<std::size_t>(y)];
      const std::optional<TShapedLine> line = map ? map->Shaped(row.line) : Lines->Shaped(row.line, TextColors());
      DrawGutter(b, gutter, row);
      DrawRow(b, static_cast<int>(gutter), row, line, map ? &*map : nullptr);
      if (markedLine != row.line) {
        marks = LineMarks(row.line, line);
        markedLine = row.line;
      }
      PaintRowMarks(b, static_cast<int>(gutter), row, marks);
    }
    writeLine(0, y, size.x, 1, b);
  }
  if (Lines && AtEnd()) Lines->Source().Want(Lines->CountedBytes() + 1);
}

TLineColors TTextScroller::TextColors() {
  const uchar color = getColor(1);
  return {color, static_cast<uchar>((color & 0xF0) | 0x0F)};
}

bool TTextScroller::valid(ushort) { return Loaded; }

}  // namespace textview
