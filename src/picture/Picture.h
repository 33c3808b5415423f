// The picture viewer as the application calls it: open a ".PCX" or ".PCC" file, then
// show it, or show a picture of today's formats; afterwards the application redraws
// itself.
#pragma once

#include <string>
#include <string_view>

namespace picture {

// Opens the picture and reads its header; on failure the read-error message has been
// shown and nothing is left open.
bool OpenPcxFile(const std::string& fullName);

// Shows the opened picture until a key is pressed (or refuses it with a message), with
// the framework shut down meanwhile; always closes the picture.
void ShowPicture();

// Shows a file named ".PNG", ".JPG", ".JPEG", ".GIF", ".BMP" or ".WEBP" (the upper-cased
// `extension`) until a key, or refuses it with a message, and redraws the application;
// false, doing nothing, for a file of any other name.
bool ShowPhotoFile(const std::string& fullName, std::string_view extension);

}  // namespace picture
