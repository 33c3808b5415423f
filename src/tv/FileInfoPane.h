// The two lines at the bottom of the file dialog: the current directory's full path
// followed by the wildcard, and a description of the focused entry of the file list
// (name, size or "Katalog", date and time).
#pragma once

#include <optional>
#include <string>

#include "host/dos/FindFiles.h"
#include "tv/View.h"

namespace tv {

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setPath(std::string directoryAndWildCard);

 private:
  std::string path_;
  std::optional<host::dos::DirEntry> entry_;
};

// The description of entry in at most width cells where that can be had: a long name
// is cut with "…" so that the date and time stay whole.
std::u32string FileInfoText(const host::dos::DirEntry& entry, int width);

// The path in at most width cells: whole, or its end after "…".
std::u32string PathText(const std::string& path, int width);

}  // namespace tv
