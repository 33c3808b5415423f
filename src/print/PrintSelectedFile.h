// The print command: a file chosen in the file dialog is copied to the printer.
#pragma once

namespace print {

// Asks for the file, starting from LastFileSpec, prints it under the busy notice and
// tells the user the outcome.
void PrintSelectedFile();

}  // namespace print
