/*
 * Runs the Hex-Open command from file dialog to inserted window, and holds the viewer's shared
 * state. The window number is taken from the counter before the dialog appears.
 */
#include "hexview/HexViewState.h"
#include "hexview/HexWindow.h"
#include "tv/FileDialog.h"
#include "tv/Program.h"

using namespace tv;

namespace hexview {

THexViewState& State() {
  static THexViewState state;
  return state;
}

namespace {

constexpr ushort kHexHistory = 0;

}  // namespace

std::unique_ptr<THexWindow> OpenHexWindow(std::uint16_t number) {
  TProgram* app = TProgram::application;
  auto dialog =
      app->validView(std::make_unique<TFileDialog>("*.*", "Hexadezimal öffnen", "Dateiname", fdOpenButton, kHexHistory));
  if (!dialog || app->execView(dialog.get()) == cmCancel) return nullptr;
  // The shown window is not on the desktop yet; the caller inserts it.
  auto window = THexWindow::Create(TRect(0, 0, 80, 23), dialog->GetUserFileName(), number);
  if (window) window->options |= ofCentered;
  return window;
}

void HexOpen() {
  std::uint8_t& count = State().HexWindowCount;
  // Raised first because the new value is the window's number; a cancelled dialog or failed window
  // gives it back below. From 255 it wraps to 0.
  ++count;
  if (auto window = TProgram::application->validView(OpenHexWindow(count)))
    TProgram::deskTop->insert(std::move(window));
  else
    --count;
}

}  // namespace hexview
