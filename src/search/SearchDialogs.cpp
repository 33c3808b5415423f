/*
 * Builds the search, filter and go-to dialogs, runs them modally and reads their fields back after
 * OK. Cancelling returns nothing and adds nothing to a history. Search and filter share
 * RunPatternDialog, which knows its boxes only as bits in their order; each caller turns its flags
 * into bits before and back into a request after.
 */
#include "search/SearchDialogs.h"

#include <memory>
#include <utility>
#include <vector>

#include "tv/Button.h"
#include "tv/CheckBoxes.h"
#include "tv/Dialog.h"
#include "tv/History.h"
#include "tv/HistoryList.h"
#include "tv/InputLine.h"
#include "tv/Label.h"
#include "tv/Program.h"

namespace search {
namespace {

using tv::TRect;

// The filter dialog shares the history of the search, as both go through RunPatternDialog.
constexpr tv::uchar kSearchHistory = 110, kGoToHistory = 112;
constexpr std::size_t kMaxInput = 255;
constexpr int kButtonWidth = 10;
// The third box: "Hex-Bytes" in hex windows, "Reguläre Ausdrücke" in text windows.
constexpr unsigned kCaseBox = 1, kBackwardsBox = 2, kThirdBox = 4;
constexpr const char* kCaseText = "~G~roß-/Kleinschreibung beachten";
constexpr const char* kRegexText = "Reguläre ~A~usdrücke";


// A label over an input line with its history arrow, from row y on; the dialog's width.
tv::TInputLine* InsertInput(tv::TDialog& dialog, int y, const char* label, tv::uchar history) {
  // In a dialog 44 wide, right is 41: the input line covers columns 3 to 37 and the arrow 38 to
  // 40. The line goes in first because the label and the history need its pointer. The dialog owns
  // it, so the returned pointer is good only while the dialog lives.
  const int right = dialog.size.x - 3;
  auto* line = dialog.insert(std::make_unique<tv::TInputLine>(TRect(3, y + 1, right - 3, y + 2), kMaxInput));
  dialog.insert(std::make_unique<tv::TLabel>(TRect(2, y, right, y + 1), label, line));
  dialog.insert(std::make_unique<tv::THistory>(TRect(right - 3, y + 1, right, y + 2), line, history));
  return line;
}

// "O~K~" (default) and "Abbruch", centred on row y.
void InsertButtons(tv::TDialog& dialog, int y) {
  // Two buttons and a gap of 2 take 22 columns: a width of 44 puts them at 11 and 23, a width of
  // 36 at 7 and 19.
  const int left = (dialog.size.x - 2 * kButtonWidth - 2) / 2;
  dialog.insert(std::make_unique<tv::TButton>(TRect(left, y, left + kButtonWidth, y + 2), "O~K~", tv::cmOK,
                                              tv::bfDefault));
  const int second = left + kButtonWidth + 2;
  dialog.insert(std::make_unique<tv::TButton>(TRect(second, y, second + kButtonWidth, y + 2), "Abbruch",
                                              tv::cmCancel, tv::bfNormal));
}

// Runs the dialog; true for OK.
bool Run(tv::TDialog& dialog, tv::TView* first) {
  // Done after all inserts, so the dialog opens on the given view and not on whichever went in
  // last.
  dialog.setCurrent(first, tv::SelectMode::normal);
  // Any command other than cmOK that ends the dialog counts as cancelling. The caller still owns
  // the dialog and can read its fields afterwards.
  return tv::TProgram::application->execView(&dialog) == tv::cmOK;
}

std::unique_ptr<tv::TDialog> MakeDialog(int width, int height, const char* title) {
  // Only the size matters here; ofCentered sets the place on insertion.
  auto dialog = std::make_unique<tv::TDialog>(TRect(0, 0, width, height), title);
  dialog->options |= tv::ofCentered;
  return dialog;
}

// The dialog of a pattern and its option boxes, filled in with the text and the boxes'
// value; both as the user left them, or nothing when cancelled.
std::optional<std::pair<std::string, unsigned>> RunPatternDialog(const char* title, std::vector<std::string> boxes,
                                                                 const std::string& text, unsigned value) {
  // Counted before the boxes are moved away below. Three boxes give a height of 12, with the boxes
  // on rows 5 to 7 and the buttons from row 9.
  const int rows = static_cast<int>(boxes.size());
  const auto dialog = MakeDialog(44, 9 + rows, title);
  tv::TInputLine* input = InsertInput(*dialog, 2, "~S~uchtext", kSearchHistory);
  input->setData(text);
  auto* options = dialog->insert(std::make_unique<tv::TCheckBoxes>(TRect(3, 5, 41, 5 + rows), std::move(boxes)));
  // Bit 0 is the first box, so the order of the labels must agree with the caller's constants.
  options->value = value;
  InsertButtons(*dialog, 6 + rows);
  if (!Run(*dialog, input)) return std::nullopt;
  tv::HistoryAdd(kSearchHistory, input->getData());
  return std::pair(input->getData(), options->value);
}

}  // namespace

std::optional<TSearchRequest> RunSearchDialog(WindowKind kind, const TSearchRequest& last) {
  const bool hex = kind == WindowKind::Hex;
  // The kind of window decides which flag the third box stands for; the other flag of `last` is
  // not offered.
  const unsigned value = (last.caseSensitive ? kCaseBox : 0) | (last.backwards ? kBackwardsBox : 0) |
                         ((hex ? last.hexBytes : last.regex) ? kThirdBox : 0);
  const auto typed = RunPatternDialog(
      "Suchen", {kCaseText, "~R~ückwärts suchen", hex ? "~H~ex-Bytes" : kRegexText}, last.text, value);
  if (!typed) return std::nullopt;
  const auto& [text, boxes] = *typed;
  // Filled by position: text, caseSensitive, backwards. Reordering the members of TSearchRequest
  // would silently swap the two flags.
  TSearchRequest request{text, (boxes & kCaseBox) != 0, (boxes & kBackwardsBox) != 0};
  // Goes only to the flag of this kind of window; the other one stays false.
  const bool third = (boxes & kThirdBox) != 0;
  (hex ? request.hexBytes : request.regex) = third;
  return request;
}

std::optional<TSearchRequest> RunFilterDialog(const TSearchRequest& last) {
  // Without a box for the direction, the regex box comes second and has bit 2, not the 4 of the
  // search dialog. A value of 3 means both are ticked.
  constexpr unsigned kFilterCaseBox = 1, kFilterRegexBox = 2;
  const unsigned value = (last.caseSensitive ? kFilterCaseBox : 0) | (last.regex ? kFilterRegexBox : 0);
  const auto typed = RunPatternDialog("Zeilen filtern", {kCaseText, kRegexText}, last.text, value);
  if (!typed) return std::nullopt;
  TSearchRequest request{typed->first, (typed->second & kFilterCaseBox) != 0};
  request.regex = (typed->second & kFilterRegexBox) != 0;
  return request;
}

std::optional<std::string> RunGoToDialog(WindowKind kind) {
  const auto dialog = MakeDialog(36, 8, "Gehe zu");
  tv::TInputLine* input = InsertInput(*dialog, 2, kind == WindowKind::Text ? "~Z~eile" : "~P~osition", kGoToHistory);
  InsertButtons(*dialog, 5);
  if (!Run(*dialog, input)) return std::nullopt;
  tv::HistoryAdd(kGoToHistory, input->getData());
  // Returned as typed, without a check that it is a number; an empty input after OK is an empty
  // string, not nothing.
  return input->getData();
}

}  // namespace search
