// The key help ("Tasten", also h): a text window listing every key of the program.
#pragma once

namespace app {

// Opens the help window, or brings the one already open to the front.
void ShowKeyHelp();

}  // namespace app
