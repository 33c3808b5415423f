#include "tv/Managers.h"

#include "tv/Program.h"
#include "tv/Screen.h"

namespace tv {

// Keys typed meanwhile are kept: the picture that shuts the events down takes only the
// one that ends it.
void DoneEvents() {}
void InitEvents() {}

void DoneVideo() {
  if (TScreen::display()) TScreen::display()->suspend();
}

void InitVideo() {
  if (TScreen::display()) {
    TScreen::display()->resume();
    TScreen::display()->invalidate();
  }
  if (TProgram::application) TProgram::application->takeScreenSize();
  TProgram::invalidateScreen();
}

// The host's memory needs no shrinking for a child or a picture; the budget stays.
void DoneMemory() {}
void InitMemory() {}

// The terminal's pointer is its own; nothing to hide or show.
void HideMouse() {}
void ShowMouse() {}

}  // namespace tv
