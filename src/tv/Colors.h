// Attributes of the classic look. Windows choose a scheme by their palette (blue text
// windows, grey dialogs); views inside a window take their colours from its scheme.
#pragma once

#include "tv/Objects.h"

namespace tv {

struct TColorScheme {
  uchar framePassive, frameActive, frameIcons;
  uchar scrollBar, scrollBarControls;
  uchar scrollerNormal, scrollerSelected, scrollerMatch;  // the last: text found, beside the selected
  uchar staticText;
  uchar labelNormal, labelSelected, labelHotKey;
  uchar buttonNormal, buttonDefault, buttonSelected, buttonDisabled, buttonHotKey, buttonShadow;
  uchar inputNormal, inputSelected, inputArrows;
  uchar historyArrow, historySides;
  uchar listNormal, listFocused, listSelected, listDivider;
  uchar infoPane;
  uchar clusterNormal, clusterSelected, clusterHotKey;
};

const TColorScheme& ColorScheme(short palette);

namespace colors {
inline constexpr uchar kDesktop = 0x71;
inline constexpr char32_t kDesktopPattern = U'\u2591';  // CP437 B0h
inline constexpr uchar kMenuNormal = 0x70, kMenuDisabled = 0x78, kMenuHotKey = 0x74;
inline constexpr uchar kMenuSelected = 0x20, kMenuSelectedHotKey = 0x24, kMenuSelectedDisabled = 0x28;
inline constexpr uchar kShadow = 0x08;
}  // namespace colors

}  // namespace tv
