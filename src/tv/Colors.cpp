/*
 * Holds two constant tables of screen attributes and picks one by palette number; the reference
 * handed out stays valid for the whole run.
 */
#include "tv/Colors.h"

#include "tv/Constants.h"

namespace tv {
namespace {

// The designators must stand in the field order of TColorScheme. A field left out would still
// compile and become 0, so a new field needs a value in both tables.
constexpr TColorScheme kBlue = {
    .framePassive = 0x17, .frameActive = 0x1F, .frameIcons = 0x1A,
    .scrollBar = 0x31, .scrollBarControls = 0x31,
    .scrollerNormal = 0x1E, .scrollerSelected = 0x71, .scrollerMatch = 0x30,
    .staticText = 0x1E,
    .labelNormal = 0x17, .labelSelected = 0x1F, .labelHotKey = 0x1E,
    .buttonNormal = 0x20, .buttonDefault = 0x2B, .buttonSelected = 0x2F, .buttonDisabled = 0x78,
    .buttonHotKey = 0x2E, .buttonShadow = 0x10,
    .inputNormal = 0x1F, .inputSelected = 0x2F, .inputArrows = 0x1A,
    .historyArrow = 0x20, .historySides = 0x12,
    .listNormal = 0x30, .listFocused = 0x2F, .listSelected = 0x3E, .listDivider = 0x31,
    .infoPane = 0x13,
    .clusterNormal = 0x30, .clusterSelected = 0x3F, .clusterHotKey = 0x3E,
};

// Input lines, lists, clusters and scroll bars are as in kBlue; the button shadow and history
// sides change only their high digit, from 1 to 7.
constexpr TColorScheme kGray = {
    .framePassive = 0x70, .frameActive = 0x7F, .frameIcons = 0x7A,
    .scrollBar = 0x31, .scrollBarControls = 0x31,
    .scrollerNormal = 0x30, .scrollerSelected = 0x2F, .scrollerMatch = 0x1F,
    .staticText = 0x70,
    .labelNormal = 0x70, .labelSelected = 0x7F, .labelHotKey = 0x7E,
    .buttonNormal = 0x20, .buttonDefault = 0x2B, .buttonSelected = 0x2F, .buttonDisabled = 0x78,
    .buttonHotKey = 0x2E, .buttonShadow = 0x70,
    .inputNormal = 0x1F, .inputSelected = 0x2F, .inputArrows = 0x1A,
    .historyArrow = 0x20, .historySides = 0x72,
    .listNormal = 0x30, .listFocused = 0x2F, .listSelected = 0x3E, .listDivider = 0x31,
    .infoPane = 0x13,
    .clusterNormal = 0x30, .clusterSelected = 0x3F, .clusterHotKey = 0x3E,
};

}  // namespace

// wpCyanWindow and unknown numbers get the blue table too.
const TColorScheme& ColorScheme(short palette) { return palette == wpGrayWindow ? kGray : kBlue; }

}  // namespace tv
