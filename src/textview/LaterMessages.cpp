/*
 * Queues messages and shows one box per turn of a background task, made for the first message and
 * resumed for later ones.
 */
#include "textview/LaterMessages.h"

#include "tv/MessageBox.h"

namespace textview {

void TLaterMessages::Tell(std::string text) {
  texts_.push_back(std::move(text));
  if (task_)
    task_->Resume();
  else
    task_ = std::make_unique<tv::TBackgroundTask>([this] { return ShowOne(); });
}

bool TLaterMessages::ShowOne() {
  if (texts_.empty()) return false;
  const std::string text = std::move(texts_.front());
  // Removed before the box opens, so another turn meanwhile cannot repeat it.
  texts_.pop_front();
  tv::MessageBox(text, tv::mfError | tv::mfOKButton);
  return !texts_.empty();
}

}  // namespace textview
