// The window that a history arrow opens over its input line: the entries of one history
// list, the newest at the top. Enter or a double click chooses the focused entry (cmOK),
// Esc or the close icon chooses none (cmCancel).
#pragma once

#include <optional>
#include <string>

#include "tv/ListViewer.h"
#include "tv/Window.h"

namespace tv {

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uchar historyId);
  std::u32string getText(int item, int maxChars) override;
  void handleEvent(TEvent& event) override;

  const uchar historyId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uchar historyId);
  // The focused entry, when the list holds any.
  std::optional<std::string> getSelection() const;

 private:
  THistoryViewer* viewer_;
};

}  // namespace tv
