/*
 * Asks on the bottom screen row whether to retry after a critical error. It writes cells to
 * TScreen and polls input itself, outside the view and event system, and puts the covered cells
 * back before returning.
 */
#include "tv/SystemError.h"

#include <vector>

#include "tv/Keys.h"
#include "tv/Managers.h"
#include "tv/Screen.h"
#include "tv/Texts.h"

namespace tv {

using namespace std::chrono_literals;

bool SystemErrorPrompt(const host::dos::CriticalError& error) {
  const int row = TScreen::height() - 1;
  const int width = std::min(TScreen::width(), kCriticalErrorLineWidth);
  std::vector<Cell> saved(width);
  for (int x = 0; x < width; ++x) saved[x] = TScreen::at(x, row);
  const auto line = Texts().criticalErrorLine(Texts().criticalErrorMessage(error.code, error.drive), TScreen::monochrome());
  for (int x = 0; x < width; ++x) TScreen::at(x, row) = line[x];
  TScreen::flush();
  // Drops keys typed before the prompt appeared, so that they cannot answer it.
  TScreen::flushInput();
  bool retry = false;
  for (;;) {
    const auto input = TScreen::poll(200ms);
    // Without an input source no answer can come, so the prompt ends as a failure, the same as
    // Esc.
    if (!TScreen::input()) break;
    if (!input || input->kind != host::InputEvent::Kind::Key) continue;
    if (input->keyCode == kbEnter) {
      retry = true;
      break;
    }
    if (input->keyCode == kbEsc) break;
  }
  for (int x = 0; x < width; ++x) TScreen::at(x, row) = saved[x];
  TScreen::flush();
  return retry;
}

void InitSysError() { host::dos::SetCriticalErrorHandler(SystemErrorPrompt); }

void DoneSysError() { host::dos::SetCriticalErrorHandler({}); }

}  // namespace tv
