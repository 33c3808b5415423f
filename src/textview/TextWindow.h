// A desktop window showing one text file, loaded whole when the window is made.
#pragma once

#include <cstdint>
#include <string>

#include "host/dos/FileNames.h"
#include "textview/TextScroller.h"
#include "tv/Window.h"

// The number the next text window takes; starts at 1 and only ever grows.
extern std::uint16_t TextWindowNo;

class TTextWindow : public tv::TWindow {
 public:
  // Covers the whole desktop, titled with the name as shown. When the file cannot be
  // opened, LoadFailed is set and valid() answers false.
  explicit TTextWindow(const host::dos::UserFileName& fileName);
  // The text of an opened file (standard input) under the given title.
  TTextWindow(const std::string& title, host::dos::File file);

  // The search commands are the window's while it is selected.
  void handleEvent(tv::TEvent& event) override;
  void setState(tv::ushort aState, bool enable) override;

  TTextScroller* Scroller = nullptr;

 private:
  // The window with its frame and scroll bars, the interior still to come.
  struct WithoutInterior {};
  TTextWindow(const std::string& title, WithoutInterior);
  tv::TRect Interior() const;

  tv::TScrollBar* hBar_ = nullptr;
  tv::TScrollBar* vBar_ = nullptr;
};
