// The event record that travels through the views.
#pragma once

#include "tv/Constants.h"

namespace tv {

struct MouseEventType {
  TPoint where;          // in screen coordinates as delivered; views use makeLocal
  uchar buttons = 0;     // 1 = left button
  bool doubleClick = false;
  int wheel = 0;         // evMouseWheel: -1 a notch up, +1 down
};

struct KeyDownEvent {
  ushort keyCode = 0;    // BIOS code: scan code high, character low
  char32_t text = 0;     // the printable character typed, 0 for none
  uchar shiftState = 0;
  uchar charCode() const { return static_cast<uchar>(keyCode & 0xFF); }
  uchar scanCode() const { return static_cast<uchar>(keyCode >> 8); }
};

struct MessageEvent {
  ushort command = 0;
  void* infoPtr = nullptr;
  long infoLong = 0;
};

struct TEvent {
  ushort what = evNothing;
  MouseEventType mouse;
  KeyDownEvent keyDown;
  MessageEvent message;
};

}  // namespace tv
