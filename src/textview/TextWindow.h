// A desktop window showing one text: a file, or any other source of bytes.
//
// From a file to a drawn line:
// 1. A TTextSource (FileTextSource, StreamTextSource) reads the bytes at an offset.
// 2. TTextLines opens them (TextOpening: judged UTF-8 or not, a short text read whole) or
//    counts them into an index of line starts (IndexedText), its phase in TextPhase.
// 3. A line of a long text is found from the nearest start noted and read through the
//    caches of TextReads (near bytes, kept lines); its end may be read back (TextEnd).
// 4. TTextScroller draws the rows in view: each line shaped into cells (LineShaping).
// 5. The program paints the tree into the screen grid; the terminal gets what changed.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "host/dos/FileNames.h"
#include "textview/TextScroller.h"
#include "textview/TextSource.h"
#include "tv/Window.h"

namespace textview {

class TFilteredTextSource;

class TTextWindow : public tv::TWindow {
 public:
  // Covers the whole desktop, titled with the name as shown. When the file cannot be
  // opened, Loaded() and valid() answer false.
  explicit TTextWindow(const host::dos::UserFileName& fileName);
  // The text of a byte source (standard input, a pipe) under the given title.
  TTextWindow(const std::string& title, std::unique_ptr<TTextSource> source);

  // The text could be opened (the message why not has been shown).
  bool Loaded() const { return Scroller->Loaded; }

  // The search commands, the view's switches and less's keys; the commands the window
  // handles are on while it is selected.
  void handleEvent(tv::TEvent& event) override;
  // While the text is followed, or filtered, the title says so.
  std::string getTitle(int maxSize) override;
  void setState(tv::ushort aState, bool enable) override;
  static std::set<tv::ushort> HandledCommands();

  TTextScroller* Scroller = nullptr;

 private:
  // The window with its frame and scroll bars, the interior still to come.
  struct WithoutInterior {};
  TTextWindow(const std::string& title, WithoutInterior);
  tv::TRect Interior() const;
  bool HandleViewCommand(tv::ushort command);
  // The filter whose lines the window shows; none for another text.
  TFilteredTextSource* Filter() const;
  bool StopFilterOn(const tv::TEvent& event);

  tv::TScrollBar* hBar_ = nullptr;
  tv::TScrollBar* vBar_ = nullptr;
};

}  // namespace textview
