// The application: the root group over the whole screen with menu bar, desktop and
// status line, and the event loop.
//
// The event loop guarantees:
// - One event at a time. getEvent answers a pending event first (putEvent), else it
//   paints the screen if anything changed, then waits for input. Background work
//   (tv/BackgroundWork.h) runs between events, never while input waits. A handler runs to its
//   end, including any modal view it executes, before the next event is taken.
// - Modal execution nests: execView inserts the view, makes it current and runs its own
//   loop (TGroup::execute) until endModal; events still come through TProgram::getEvent,
//   so the status line's key bindings and painting work at every depth.
// - Painting is whole-tree and bottom-up into the screen grid (later views cover earlier
//   ones, shadows darken what lies beneath); the display then sends only changed cells.
// - Keys reach the status line first (it turns bound keys into commands), then the views
//   of the pre-process phase, the focused chain, and those of the post-process phase.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "host/cells/TerminalBackend.h"
#include "tv/Desktop.h"
#include "tv/Group.h"

namespace tv {

class TMenuBar;
class TStatusLine;

class TProgram : public TGroup {
 public:
  using StatusLineFactory = std::function<std::unique_ptr<TStatusLine>(TRect)>;
  using MenuBarFactory = std::function<std::unique_ptr<TMenuBar>(TRect)>;
  using DeskTopFactory = std::function<std::unique_ptr<TDeskTop>(TRect)>;

  TProgram(StatusLineFactory statusLine, MenuBarFactory menuBar, DeskTopFactory deskTop);
  ~TProgram() override;

  void handleEvent(TEvent& event) override;
  void getEvent(TEvent& event) override;
  void putEvent(TEvent& event) override;
  ushort getHelpCtx() override;
  virtual void idle();
  virtual void outOfMemory();
  virtual void run();

  // Accepts a new view: nothing for nothing; on low memory the view is destroyed and
  // outOfMemory is called; a view whose valid(cmValid) answers false is destroyed.
  template <typename T>
  std::unique_ptr<T> validView(std::unique_ptr<T> view) {
    return std::unique_ptr<T>(static_cast<T*>(validViewRaw(std::unique_ptr<TView>(std::move(view))).release()));
  }
  std::unique_ptr<TView> validViewRaw(std::unique_ptr<TView> view);
  // Runs `view` modally on the desktop.
  ushort execView(TView* view);
  // How many views have been run modally so far: a caller that paints only where it must
  // sees from it that a dialog or message box has come and gone meanwhile.
  static std::uint64_t modalRuns() { return modalRuns_; }

  // Paints the whole tree into the screen grid and sends it to the display now, but for
  // the cells of views not final yet (sfUnfinished), which the display keeps as it shows them.
  void paint();
  static void invalidateScreen() { screenDirty_ = true; }
  static void commandSetChanged() { commandsChanged_ = true; }
  // Takes the screen's current size after a resize or a return from elsewhere.
  void takeScreenSize();

  static inline TProgram* application = nullptr;
  static inline TDeskTop* deskTop = nullptr;
  static inline TStatusLine* statusLine = nullptr;
  static inline TMenuBar* menuBar = nullptr;

 private:
  void takeInputOrWork(TEvent& event);
  void translateInput(const host::InputEvent& input, TEvent& event);
  void placeCursor();
  std::vector<TRect> unfinishedAreas();

  TEvent pending_;
  TPoint lastMouse_;
  uchar mouseButtons_ = 0;
  static inline bool screenDirty_ = true;
  static inline std::uint64_t modalRuns_ = 0;
  static inline bool commandsChanged_ = false;
};

class TApplication : public TProgram {
 public:
  using TProgram::TProgram;
  // Tile and cascade the desktop's tileable windows over its whole extent.
  void tile();
  void cascade();
};

}  // namespace tv
