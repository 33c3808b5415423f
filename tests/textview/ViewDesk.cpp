/*
 * Gives viewer tests a desktop to drive: files go into a scratch directory, screen rows come back
 * as UTF-8 text cut at a column, and an idle callback that renews itself answers dialogs.
 */
#include "ViewDesk.h"

#include "tv/Dialog.h"
#include "tv/Keys.h"
#include "tv/StaticText.h"

using namespace tv;

namespace viewer_testing {
namespace {

std::string TextOf(TDialog* dialog) {
  std::string text;
  dialog->forEach([&](TView* view) {
    if (auto* s = dynamic_cast<TStaticText*>(view)) text += s->text;
  });
  return text;
}

std::size_t Utf8Length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

}  // namespace

ViewDesk::ViewDesk() : app(testing_support::MakePlainApplication()) {}

std::string ViewDesk::write(const std::string& name, const std::string& content) {
  dir.WriteFile(name, content);
  return dir / name;
}

std::string ViewDesk::row(int y, int x) {
  const std::string text = screen.row(y);
  std::size_t pos = 0;
  // Steps over whole UTF-8 characters, not bytes: in a row starting "║ab", x = 1 skips three bytes
  // and leaves "ab".
  for (int column = 0; column < x && pos < text.size(); ++column) pos += Utf8Length(text[pos]);
  return text.substr(pos);
}

void ViewDesk::answerDialogs() {
  screen.whenIdle([this] {
    auto* dialog = dynamic_cast<TDialog*>(TProgram::deskTop->current);
    if (dialog && dialog->getState(sfModal)) {
      messages.push_back(TextOf(dialog));
      screen.key(kbEnter);
    } else {
      screen.key(kbEsc);
    }
    // Registers the callback again, so that the next idle moment is answered too, such as a second
    // dialog.
    answerDialogs();
  });
}

std::string StartOf(const std::string& row, std::string_view expected) { return row.substr(0, expected.size()); }

}  // namespace viewer_testing
