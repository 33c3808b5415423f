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

TOpeningBatch::TOpeningBatch() {
  notice_.emplace(textview::kLoadingNoticeWidth, textview::kLoadingNoticeHeight, textview::kLoadingNotice,
                  services::Removal::WithNextPaint);
}

TOpeningBatch::~TOpeningBatch() {
  for (tv::TView* window : inserted_) window->show();
  if (!inserted_.empty()) {
    inserted_.back()->select();
    tv::TProgram::deskTop->cascade(tv::TProgram::deskTop->getExtent());
  }
  notice_.reset();
  if (runOut_) tv::MessageBox(kNoDescriptorsText, tv::mfError | tv::mfOKButton);
  tv::TScreen::giveBack(typed_);
}

void TOpeningBatch::Insert(std::unique_ptr<tv::TView> window) {
  window->hide();
  inserted_.push_back(tv::TProgram::deskTop->insert(std::move(window)));
}

bool TOpeningBatch::MayOpenNext() {
  TakeTyped();
  if (quitTyped_ || runOut_) return false;
  runOut_ = host::dos::DescriptorsRunningOut(kReservedDescriptors);
  return !runOut_;
}

void TOpeningBatch::TakeTyped() {
  while (const auto event = tv::TScreen::pollNow()) {
    if (event->kind == host::InputEvent::Kind::Key && event->keyCode == tv::kbAltX) quitTyped_ = true;
    typed_.push_back(*event);
  }
}

}  // namespace app
