// The arrow at the right of an input line ("▐↓▌"). A click on it, or the Down arrow in
// the focused input line, opens the line's history list; the entry chosen there becomes
// the line's text. cmRecordHistory adds the line's text to the list.
#pragma once

#include "tv/View.h"

namespace tv {

class TInputLine;

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* link, uchar historyId);

  void draw() override;
  void handleEvent(TEvent& event) override;

  TInputLine* link;
  const uchar historyId;

 private:
  void showList();
};

}  // namespace tv
