// The framework's managers that an operation may shut down and start again around a
// time in which it owns the screen (a picture) or the memory (a child program).
#pragma once

namespace tv {

void DoneSysError();
void InitSysError();
void DoneEvents();
void InitEvents();
// DoneVideo gives the terminal back (main screen, modes as found); InitVideo takes it
// again and makes the next flush send every cell.
void DoneVideo();
void InitVideo();
void DoneMemory();
void InitMemory();
void HideMouse();
void ShowMouse();

}  // namespace tv
