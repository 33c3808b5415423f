// The interior of a text window: holds the whole file as lines and draws them from the
// scroll offsets.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/dos/File.h"
#include "host/dos/FileNames.h"
#include "search/SearchRequest.h"
#include "search/Searchable.h"
#include "textview/LineList.h"
#include "textview/LineShaping.h"
#include "textview/TextFind.h"
#include "tv/DrawBuffer.h"
#include "tv/Scroller.h"

// Set by a scroller whose file could not be opened; cleared by every new scroller.
extern bool LoadFailed;

class TTextScroller : public tv::TScroller, public search::TSearchable {
 public:
  // Loads the file. A file that cannot be opened is reported, and valid() then answers
  // false. Loading stops early when memory runs low, after the collection's 16,380
  // lines (with a notice) and on a read error (with a message, keeping what was read).
  TTextScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                const host::dos::UserFileName& fileName);
  // Loads an opened file (standard input), named `shown` in messages.
  TTextScroller(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                const std::string& shown, host::dos::File file);

  void draw() override;
  bool valid(tv::ushort command) override;

  void Find(const search::TSearchRequest& request) override { FindInText(*this, request); }
  const std::optional<search::TSearchRequest>& PreviousSearch() const override { return LastSearch; }
  void GoTo(std::string_view typed) override { GoToLine(*this, typed); }

  std::unique_ptr<TLineList> Lines;
  bool Loaded = true;
  // The file is UTF-8 text (decided once, for the whole file, while loading); otherwise
  // every byte is shown as its CP437 glyph.
  bool Utf8Text = false;
  // The file is in Linux form (its first line ends in a line feed alone): tabs and
  // overstrike are shown as Linux tools show them.
  bool LinuxForm = false;
  // The match shown highlighted, and the search that found it (for "Weitersuchen").
  std::optional<TTextMatch> Match;
  std::optional<search::TSearchRequest> LastSearch;

 private:
  enum class LoadEnd { complete, full, readError };

  void Load(const host::dos::UserFileName& fileName);
  void LoadFrom(host::dos::File& file, const std::string& shown, bool convertWri);
  // Reads lines under the busy notice until the text ends, memory runs low, the list is
  // full or a read fails, and decides whether it is UTF-8 text; `longest` receives the
  // widest line's width as shown.
  LoadEnd ReadLines(host::dos::File& file, bool convertWri, std::size_t& longest);
  void DrawLine(tv::TDrawBuffer& b, const TShapedLine& line) const;
  void HighlightMatch(tv::TDrawBuffer& b, const TShapedLine& line);
};
