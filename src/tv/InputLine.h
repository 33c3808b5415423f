// A one-line text editor. The text is kept as the bytes it was given (a host file name
// need not be valid UTF-8); a character is one valid UTF-8 sequence or one other byte,
// shown as its CP437 glyph. Selecting the line selects its whole text, so typing
// replaces it; arrows at the sides show that the text goes on beyond the view.
#pragma once

#include <string>
#include <vector>

#include "tv/View.h"

namespace tv {

class TInputLine : public TView {
 public:
  // maxBytes: the longest text the line takes, in bytes.
  TInputLine(const TRect& bounds, std::size_t maxBytes);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

  const std::string& getData() const { return data_; }
  // Replaces the text, cut at a character boundary to the maximum length, and selects it.
  void setData(std::string text);
  void selectAll(bool enable);

 private:
  int length() const { return static_cast<int>(starts_.size()) - 1; }
  void reindex();
  int indexAtByte(std::size_t offset) const;
  bool isSeparator(int index) const;
  int previousWord(int from) const;
  int nextWord(int from) const;
  bool handleKey(const KeyDownEvent& key);
  void trackMouse(TEvent& event);
  int indexAtColumn(int x) const;
  // The cells characters from..to-1 take.
  int cellsBetween(int from, int to) const;
  void moveCursor(int to, bool extend);
  void replace(int from, int to, const std::string& bytes);
  void type(char32_t ch);
  void eraseBack();
  void eraseForward();
  bool hasSelection() const { return selStart_ != selEnd_; }
  bool canScroll(int delta) const;
  void keepCursorVisible();

  std::string data_;
  std::vector<std::size_t> starts_{0};  // byte offset of every character, then the end
  std::vector<int> columns_{0};         // the cells before every character, then in all
  std::size_t maxBytes_;
  int curPos_ = 0, firstPos_ = 0, selStart_ = 0, selEnd_ = 0;  // in characters, shown in cells
};

}  // namespace tv
