#include "app/OpeningBatch.h"

#include "host/dos/Descriptors.h"
#include "textview/LoadingNotice.h"
#include "tv/Keys.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "tv/Screen.h"

namespace app {

namespace {

// Left for what the program opens itself: its configuration, pictures, unpackers.
constexpr int kReservedDescriptors = 32;

}  // namespace

TOpeningBatch::TOpeningBatch() : modalRunsSeen_(tv::TProgram::modalRuns()) {
  notice_.emplace(textview::kLoadingNoticeWidth, textview::kLoadingNoticeHeight, textview::kLoadingNotice,
                  services::Removal::WithNextPaint);
}

TOpeningBatch::~TOpeningBatch() {
  for (tv::TView* window : inserted_) window->options |= tv::ofSelectable;
  if (!inserted_.empty()) {
    inserted_.back()->select();
    tv::TProgram::deskTop->cascade(tv::TProgram::deskTop->getExtent());
  }
  notice_.reset();
  for (const auto& action : whenShown_) action();
  if (runOut_) tv::MessageBox(kNoDescriptorsText, tv::mfError | tv::mfOKButton);
}

void TOpeningBatch::Insert(std::unique_ptr<tv::TView> window, std::function<void()> whenShown) {
  window->options &= ~tv::ofSelectable;
  inserted_.push_back(tv::TProgram::deskTop->insert(std::move(window)));
  if (whenShown) whenShown_.push_back(std::move(whenShown));
}

bool TOpeningBatch::MayOpenNext() {
  PaintAfterMessages();
  LookAtTyped();
  if (quitTyped_ || runOut_) return false;
  runOut_ = host::dos::DescriptorsRunningOut(kReservedDescriptors);
  return !runOut_;
}

// A message box for a name before leaves the screen due: the next name's message may be
// a line of its own that paints nothing else.
void TOpeningBatch::PaintAfterMessages() {
  if (tv::TProgram::modalRuns() == modalRunsSeen_) return;
  modalRunsSeen_ = tv::TProgram::modalRuns();
  tv::TProgram::application->paint();
}

// What was typed stays queued in its order, for the message boxes of names that fail.
void TOpeningBatch::LookAtTyped() {
  host::EventQueue typed;
  while (const auto event = tv::TScreen::pollNow()) {
    if (event->kind == host::InputEvent::Kind::Key && event->keyCode == tv::kbAltX) quitTyped_ = true;
    typed.push_back(*event);
  }
  tv::TScreen::giveBack(typed);
}

}  // namespace app
