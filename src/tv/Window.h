// A movable, resizable, zoomable, closable framed group.
#pragma once

#include <string>

#include "tv/Group.h"

namespace tv {

class TFrame;
class TScrollBar;

inline constexpr TPoint kMinWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string title, short number);

  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  void sizeLimits(TPoint& min, TPoint& max) override;
  const TColorScheme& colors() override;
  virtual void close();
  virtual void zoom();
  // Moves (dmDragMove) and/or resizes (dmDragGrow) within the owner, by the mouse when
  // the event is a mouse press, else by the keyboard.
  void drag(TEvent& event, uchar mode);
  // The title to show in at most maxSize cells.
  virtual std::string getTitle(int maxSize);

  TScrollBar* standardScrollBar(ushort aOptions);

  uchar flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;
};

}  // namespace tv
