// Opening the files of a command line one after another in time linear in their number:
// one "Lade Datei..." notice for all of them (the windows open are not drawn again for
// each), the screen painted again only after a message box; the windows are inserted
// unselected, and cascaded and the last one selected once at the end (focusing each in
// turn would tell every window before it). The keyboard is looked at between files so
// that Alt-X ends the program at once, and the descriptors are watched so that running
// out of them is told once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/BusyNotice.h"
#include "tv/View.h"

namespace app {

inline constexpr const char* kNoDescriptorsText = "Zu viele offene Dateien! Die übrigen werden nicht geöffnet.";

class TOpeningBatch {
 public:
  TOpeningBatch();
  // Shows and cascades the windows inserted, and tells when descriptors ran out.
  ~TOpeningBatch();
  TOpeningBatch(const TOpeningBatch&) = delete;
  TOpeningBatch& operator=(const TOpeningBatch&) = delete;

  // Whether the next file may be opened: not once Alt-X was typed, nor once descriptors
  // run out.
  bool MayOpenNext();
  // Inserts the window into the desktop, selected only when the batch ends; `whenShown`
  // runs once every window is cascaded and the last one selected.
  void Insert(std::unique_ptr<tv::TView> window, std::function<void()> whenShown = {});
  bool QuitTyped() const { return quitTyped_; }

 private:
  void LookAtTyped();
  void PaintAfterMessages();

  std::optional<services::BusyScope> notice_;
  std::uint64_t modalRunsSeen_;
  bool quitTyped_ = false;
  bool runOut_ = false;
  std::vector<tv::TView*> inserted_;
  std::vector<std::function<void()>> whenShown_;
};

}  // namespace app
