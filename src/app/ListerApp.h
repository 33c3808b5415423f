// The application object: German menu bar and status line, and the dispatch of the
// program's commands.
#pragma once

#include <memory>

#include "tv/Program.h"

namespace app {

class TListerApp : public tv::TApplication {
 public:
  TListerApp();

  void handleEvent(tv::TEvent& event) override;
  // Ctrl-Z stops the program, as in other full-screen terminal programs.
  void getEvent(tv::TEvent& event) override;
  void outOfMemory() override;

  [[nodiscard]] static std::unique_ptr<tv::TMenuBar> InitMenuBar(tv::TRect r);
  [[nodiscard]] static std::unique_ptr<tv::TStatusLine> InitStatusLine(tv::TRect r);

  void TileWindows();
  void CascadeWindows();
  void ShowAboutBox();
};

}  // namespace app
