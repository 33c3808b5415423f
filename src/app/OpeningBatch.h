// Opening the files of a command line one after another: one "Lade Datei..." notice for
// all of them (no window is drawn again for each), the windows inserted hidden, then
// shown, cascaded and the last one selected once at the end (focusing each in turn would
// tell every window before it),
// the keyboard looked at between files so that Alt-X ends the program at once, and the
// descriptors watched so that running out of them is told once.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/cells/EventQueue.h"
#include "services/BusyNotice.h"
#include "tv/View.h"

namespace app {

inline constexpr const char* kNoDescriptorsText = "Zu viele offene Dateien! Die übrigen werden nicht geöffnet.";

class TOpeningBatch {
 public:
  TOpeningBatch();
  // Shows and cascades the windows inserted, tells when descriptors ran out, and gives
  // back what was typed meanwhile.
  ~TOpeningBatch();
  TOpeningBatch(const TOpeningBatch&) = delete;
  TOpeningBatch& operator=(const TOpeningBatch&) = delete;

  // Whether the next file may be opened: not once Alt-X was typed, nor once descriptors
  // run out.
  bool MayOpenNext();
  // Inserts the window into the desktop, hidden until the batch ends.
  void Insert(std::unique_ptr<tv::TView> window);
  bool QuitTyped() const { return quitTyped_; }

 private:
  void TakeTyped();

  std::optional<services::BusyScope> notice_;
  host::EventQueue typed_;
  bool quitTyped_ = false;
  bool runOut_ = false;
  std::vector<tv::TView*> inserted_;
};

}  // namespace app
