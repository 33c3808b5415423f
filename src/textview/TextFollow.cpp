/*
 * Turns change notices for a named file into view moves: a file that has taken over the name is
 * opened first, then the view goes to its end.
 */
#include "textview/TextFollow.h"

#include "textview/TextScroller.h"

namespace textview {

std::unique_ptr<TTextFollow> TTextFollow::Start(TTextScroller& scroller) {
  const std::optional<TTextSource::TNamedFile> named = scroller.Lines->Source().NamedFile();
  // Without a name there is nothing to watch, yet the result is not null: null means only that the
  // watch failed.
  if (!named) return std::unique_ptr<TTextFollow>(new TTextFollow(scroller, std::nullopt));
  std::optional<host::watch::FileWatch> watch = host::watch::FileWatch::Open(named->name);
  if (!watch) return nullptr;
  auto follow = std::unique_ptr<TTextFollow>(new TTextFollow(scroller, std::move(watch)));
  follow->TakeRenamed();
  return follow;
}

TTextFollow::TTextFollow(TTextScroller& scroller, std::optional<host::watch::FileWatch> watch)
    : scroller_(scroller), watch_(std::move(watch)) {
  // The callback holds this, so the object must not move; loopWatch_, declared after watch_, is
  // destroyed before it.
  if (watch_) loopWatch_ = std::make_unique<tv::TDescriptorWatch>(watch_->Descriptor(), [this] { OnChange(); });
}

void TTextFollow::OnChange() {
  if (!watch_->Take()) return;
  // Before GoToEnd, so that the end is the new file's.
  TakeRenamed();
  scroller_.GoToEnd();
}

// A file that cannot be opened (yet) is tried again with its next change: the watch is on it.
void TTextFollow::TakeRenamed() {
  const std::optional<TTextSource::TNamedFile> named = scroller_.Lines->Source().NamedFile();
  if (!named || !watch_->NamesOtherThan(named->fd)) return;
  watch_->Rewatch();
  scroller_.Reopen(watch_->Path());
}

}  // namespace textview
