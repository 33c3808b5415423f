/*
 * Builds a dialog from a text and a set of option bits, and runs it modally through the
 * application. The bits select the title and the buttons; the buttons are first laid out from
 * column 0, then moved together to the middle. The command that ends the modal run is the answer.
 */
#include "tv/MessageBox.h"

#include <vector>

#include "tv/Button.h"
#include "tv/Dialog.h"
#include "tv/Program.h"
#include "tv/StaticText.h"
#include "tv/Texts.h"

namespace tv {
namespace {

constexpr int kBoxWidth = 40, kBoxHeight = 9;
constexpr int kButtonWidth = 10, kButtonHeight = 2, kButtonGap = 2;

std::unique_ptr<TDialog> BuildMessageBox(std::string_view text, ushort options) {
  auto dialog = std::make_unique<TDialog>(TRect(0, 0, kBoxWidth, kBoxHeight),
                                          std::string(Texts().messageBoxTitle(options)));
  dialog->options |= ofCentered;
  // The text takes rows 2 to 5 and the buttons rows 6 and 7, so the two never overlap.
  dialog->insert(std::make_unique<TStaticText>(TRect(3, 2, kBoxWidth - 2, kBoxHeight - 3), std::string(text)));
  // Indexed together with kMessageBoxButtonBits, so both must keep the same order and length.
  static constexpr ushort kCommands[] = {cmYes, cmNo, cmOK, cmCancel};
  std::vector<TButton*> buttons;
  for (size_t i = 0; i < kMessageBoxButtonBits.size(); ++i) {
    if (!(options & kMessageBoxButtonBits[i])) continue;
    // Counts the buttons made so far, not the bits tested, so an option left out leaves no gap.
    const int x = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap);
    const int y = kBoxHeight - 3;
    buttons.push_back(dialog->insert(std::make_unique<TButton>(
        TRect(x, y, x + kButtonWidth, y + kButtonHeight),
        std::string(Texts().messageBoxButton(kMessageBoxButtonBits[i])), kCommands[i],
        buttons.empty() ? bfDefault : bfNormal)));
  }
  if (!buttons.empty()) {
    const int groupWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    // Two buttons make a group of 2 * 12 - 2 = 22 columns, shifted by (40 - 22) / 2 = 9, so they
    // start at columns 9 and 21.
    const int shift = (kBoxWidth - groupWidth) / 2;
    for (TButton* button : buttons) button->moveTo(button->origin.x + shift, button->origin.y);
    dialog->setCurrent(buttons.front(), SelectMode::normal);
  }
  return dialog;
}

}  // namespace

// The box is not passed through validView: it must be shown also when memory is low,
// the out-of-memory message among them.
ushort MessageBox(std::string_view text, ushort options) {
  TProgram* app = TProgram::application;
  // Without an application there is nothing to run the box in, and the caller gets the same answer
  // as for Esc.
  if (!app) return cmCancel;
  std::unique_ptr<TDialog> dialog = BuildMessageBox(text, options);
  return app->execView(dialog.get());
}

}  // namespace tv
