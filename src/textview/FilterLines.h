// "Zeilen filtern...": the lines of a text window that match a pattern, in a new text
// window titled "Filter: PATTERN – NAME", each with its number in the text. The window
// opens at once and fills as the lines are found; Esc in it stops the filter.
#pragma once

namespace textview {

class TTextWindow;

// Asks for the pattern and opens the window. An expression that is not valid gives the
// search's error box; a text that cannot be read twice (a stream) is told.
void FilterLines(TTextWindow& window);

}  // namespace textview
