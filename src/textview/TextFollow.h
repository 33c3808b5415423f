// Following the end of a text window's text, as tail -F does: the view goes to the end
// and stays there while lines come. A file is watched under its name with inotify; a
// stream's data wakes the event loop by itself. Nothing runs while nothing arrives.
#pragma once

#include <memory>
#include <optional>

#include "host/watch/FileWatch.h"
#include "tv/BackgroundWork.h"

namespace textview {

class TTextScroller;

class TTextFollow {
 public:
  // Follows the scroller's text; nothing, with errno set, when its file cannot be
  // watched. A file that has been replaced under its name since is opened anew.
  static std::unique_ptr<TTextFollow> Start(TTextScroller& scroller);

 private:
  TTextFollow(TTextScroller& scroller, std::optional<host::watch::FileWatch> watch);
  // The file changed or its name went to another file: that one is shown from its start.
  void OnChange();
  void TakeRenamed();

  TTextScroller& scroller_;
  std::optional<host::watch::FileWatch> watch_;  // none for a stream
  std::unique_ptr<tv::TDescriptorWatch> loopWatch_;
};

}  // namespace textview
