// Hex windows: the Hex-Open command, its file dialog, and the window around a hex dump.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/dos/FileNames.h"
#include "search/Searchable.h"
#include "tv/Window.h"

namespace hexview {

class THexWindow : public tv::TWindow {
 public:
  // Titled "Hexadezimal: " + the name (cut to 80 characters), with the dump of the
  // file inside; nothing when the file gives no dump or memory is low.
  static std::unique_ptr<THexWindow> Create(const tv::TRect& bounds, const host::dos::UserFileName& fileName,
                                            std::uint16_t number);

  // The search commands and less's keys; the search commands are on while the window is
  // selected.
  void handleEvent(tv::TEvent& event) override;
  void setState(tv::ushort aState, bool enable) override;

 private:
  THexWindow(const tv::TRect& bounds, std::string title, std::uint16_t number);
  search::TSearchable* searchable_ = nullptr;
};

// Asks for a file and builds its 80 x 23 hex window, centred when inserted; nothing when
// the dialog is cancelled or the window cannot be built.
std::unique_ptr<THexWindow> OpenHexWindow(std::uint16_t number);

// The Hex-Open command: the next numbered hex window onto the desktop.
void HexOpen();

}  // namespace hexview
