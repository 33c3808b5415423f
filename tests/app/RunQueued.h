// Runs an application's event loop over the input queued on the headless screen, until
// the queue runs dry.
#pragma once

#include <functional>

#include "HeadlessApp.h"
#include "tv/Program.h"

namespace app_testing {

inline void QuitWhenIdle(testing_support::HeadlessScreen& screen, tv::TProgram& app) {
  screen.whenIdle([&app] {
    tv::TEvent quit;
    quit.what = tv::evCommand;
    quit.message.command = tv::cmQuit;
    app.putEvent(quit);
  });
}

inline void RunQueued(testing_support::HeadlessScreen& screen, tv::TProgram& app) {
  QuitWhenIdle(screen, app);
  app.run();
}

// The same, calling `look` when the loop first waits (a dialog open, say); `look` may
// queue more input.
inline void RunQueuedLookingOnce(testing_support::HeadlessScreen& screen, tv::TProgram& app,
                                 const std::function<void()>& look) {
  screen.whenIdle([&] {
    look();
    QuitWhenIdle(screen, app);
  });
  app.run();
}

}  // namespace app_testing
