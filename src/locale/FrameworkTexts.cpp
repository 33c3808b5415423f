/*
 * Hands the text functions of this namespace to the framework as a table of callbacks;
 * InstallFrameworkTexts fills the six entries before it passes the table on with tv::SetTexts.
 */
#include "locale/FrameworkTexts.h"

#include "locale/CriticalErrorLine.h"
#include "locale/CriticalErrorTexts.h"
#include "locale/FileDialogTexts.h"
#include "locale/MessageBoxTexts.h"
#include "tv/Texts.h"

namespace locale {

void InstallFrameworkTexts() {
  tv::TTexts texts;
  texts.messageBoxTitle = MessageBoxTitle;
  texts.messageBoxButton = MessageBoxButton;
  texts.fileDialogText = FileDialogText;
  texts.fileInfoLine = FileInfoLine;
  texts.criticalErrorMessage = CriticalErrorMessage;
  texts.criticalErrorLine = CriticalErrorLine;
  tv::SetTexts(texts);
}

}  // namespace locale
