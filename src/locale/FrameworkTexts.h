// The German texts of the framework's message box, file dialog and system-error
// handler, given to the framework at start-up.
#pragma once

namespace locale {

void InstallFrameworkTexts();

}  // namespace locale
