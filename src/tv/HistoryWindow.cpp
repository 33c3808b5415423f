/*
 * Shows one history list in a small window and reports the chosen entry. The viewer reads its
 * texts from the shared list by number, and ends the modal run with cmOK or cmCancel; the caller
 * then asks the window for the selection.
 */
#include "tv/HistoryWindow.h"

#include <algorithm>

#include "tv/HistoryList.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"
#include "utf8/Codec.h"
#include "utf8/Sequence.h"

namespace tv {
namespace {

// Measures in characters rather than bytes, since the entries are UTF-8. An empty list gives 0.
int WidestEntry(uchar historyId) {
  std::size_t widest = 0;
  for (std::size_t i = 0; i < HistoryCount(historyId); ++i)
    widest = std::max(widest, utf8::CharacterCount(HistoryStr(historyId, i)));
  return static_cast<int>(widest);
}

}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, uchar aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
  setRange(static_cast<int>(HistoryCount(historyId)));
  // Scrolls just far enough to show the widest entry with a small margin: 30 characters in a view
  // 20 wide give a range up to 13.
  if (hScrollBar) hScrollBar->setRange(0, std::max(WidestEntry(historyId) - size.x + 3, 0));
}

std::u32string THistoryViewer::getText(int item, int) {
  return utf8::Decode(HistoryStr(historyId, static_cast<std::size_t>(item)));
}

void THistoryViewer::handleEvent(TEvent& event) {
  const bool choose = (event.what == evMouseDown && event.mouse.doubleClick) ||
                      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter);
  const bool cancel = (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
                      (event.what == evCommand && event.message.command == cmCancel);
  // Tested before the base class sees the event, so Enter, Esc and a double click end the dialog
  // instead of acting on the list.
  if (choose || cancel) {
    endModal(choose ? cmOK : cmCancel);
    clearEvent(event);
  } else {
    TListViewer::handleEvent(event);
  }
}

THistoryWindow::THistoryWindow(const TRect& bounds, uchar historyId) : TWindow(bounds, {}, wnNoNumber) {
  flags = wfClose;
  palette = wpGrayWindow;
  TRect r = getExtent();
  // Keeps the viewer inside the border, where the scroll bars are.
  r.grow(-1, -1);
  viewer_ = insert(std::make_unique<THistoryViewer>(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                                                    standardScrollBar(sbVertical | sbHandleKeyboard), historyId));
}

std::optional<std::string> THistoryWindow::getSelection() const {
  // An empty list still has a focused index, so the range is checked first and the caller leaves
  // its line unchanged.
  if (viewer_->range == 0) return std::nullopt;
  return HistoryStr(viewer_->historyId, static_cast<std::size_t>(viewer_->focused));
}

}  // namespace tv
