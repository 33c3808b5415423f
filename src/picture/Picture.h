// The picture viewer as the application calls it: open a ".PCX" or ".PCC" file, then
// show it; afterwards the application redraws itself.
#pragma once

#include <string>

namespace picture {

// Opens the picture and reads its header; on failure the read-error message has been
// shown and nothing is left open.
bool OpenPcxFile(const std::string& fullName);

// Shows the opened picture until a key is pressed (or refuses it with a message), with
// the framework shut down meanwhile; always closes the picture.
void ShowPicture();

}  // namespace picture
