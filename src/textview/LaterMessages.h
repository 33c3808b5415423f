// Error boxes told by the event loop once the work on the stack has returned, so that a
// source that finds a fault in the middle of a read tells it after the read.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "tv/BackgroundWork.h"

namespace textview {

class TLaterMessages {
 public:
  void Tell(std::string text);

 private:
  bool ShowOne();

  std::deque<std::string> texts_;
  std::unique_ptr<tv::TBackgroundTask> task_;
};

}  // namespace textview
