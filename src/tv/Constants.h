// Event classes, view states and options, and the standard commands.
#pragma once

#include "tv/Objects.h"

namespace tv {

// One bit for each class, so that masks can select several with a single test.
enum : ushort {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evKeyDown = 0x0010,
  evMouseWheel = 0x0020,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  // Covers the four bits 0x0001 to 0x0008; evMouseWheel (0x0020) lies outside it and must be
  // tested separately.
  evMouse = 0x000F,
  evKeyboard = 0x0010,
  // The whole high byte, which takes in evCommand and evBroadcast.
  evMessage = 0xFF00,
};

// Rows a view under the pointer scrolls for one notch of the mouse wheel.
inline constexpr int kWheelRows = 3;

enum : ushort {
  sfVisible = 0x0001,
  sfCursorVis = 0x0002,
  sfCursorIns = 0x0004,
  sfShadow = 0x0008,
  sfActive = 0x0010,
  sfSelected = 0x0020,
  sfFocused = 0x0040,
  sfDragging = 0x0080,
  sfDisabled = 0x0100,
  sfModal = 0x0200,
  sfDefault = 0x0400,
  sfExposed = 0x0800,
  // The view's cells are not final yet: a paint leaves them as the display shows them.
  sfUnfinished = 0x1000,
};

// Bits to be combined; ofCentered is ofCenterX and ofCenterY together.
enum : ushort {
  ofSelectable = 0x0001,
  ofTopSelect = 0x0002,
  ofFirstClick = 0x0004,
  ofFramed = 0x0008,
  ofPreProcess = 0x0010,
  ofPostProcess = 0x0020,
  ofBuffered = 0x0040,
  ofTileable = 0x0080,
  ofCenterX = 0x0100,
  ofCenterY = 0x0200,
  ofCentered = 0x0300,
  ofValidate = 0x0400,
};

// gfGrowAll joins the four edge bits, 1 + 2 + 4 + 8 = 0x0F, and leaves out gfGrowRel.
enum : uchar {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,
};

// The low four bits hold the kind of drag, the high four the limits, so both fit in one uchar.
enum : uchar {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

enum : uchar { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : short { wnNoNumber = 0 };
// Plain numbers, not bits: compare them with ==.
enum : short { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// Commands and broadcasts share this range of numbers, and the event class tells them apart:
// cmDefault, for one, is sent as a broadcast. Values must stay distinct, since handlers switch on
// them.
enum : ushort {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmTile = 25,
  cmCascade = 26,
  // Broadcasts of the framework.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  cmRecordHistory = 60,
  cmGrabDefault = 61,
  cmReleaseDefault = 62,
  // File dialog.
  cmFileOpen = 800,
  cmFileReplace = 801,
  cmFileClear = 802,
  cmFileInit = 803,
  cmFileFocused = 850,
  cmFileDoubleClicked = 851,
};

enum : ushort { hcNoContext = 0 };

// sbHorizontal is zero, so it means that sbVertical is not set and cannot be tested with &.
enum : ushort { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };

// Combined with |: a left-justified default button has 0x01 | 0x02 = 0x03. bfNormal adds nothing.
enum : ushort { bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04, bfGrabFocus = 0x08 };

}  // namespace tv
