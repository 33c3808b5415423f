// Runs an application's event loop over the input queued on the headless screen, until
// the queue runs dry.
#pragma once

#include "HeadlessApp.h"
#include "tv/Program.h"

namespace app_testing {

inline void RunQueued(testing_support::HeadlessScreen& screen, tv::TProgram& app) {
  screen.whenIdle([&app] {
    tv::TEvent quit;
    quit.what = tv::evCommand;
    quit.message.command = tv::cmQuit;
    app.putEvent(quit);
  });
  app.run();
}

}  // namespace app_testing
