#include "textview/FilterLines.h"

#include <memory>

#include "search/SearchDialogs.h"
#include "textview/FilteredTextSource.h"
#include "textview/TextQuery.h"
#include "textview/TextViewState.h"
#include "textview/TextWindow.h"
#include "tv/Frame.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"

namespace textview {

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";

// The window tells how far the filter has come in its title, and once it ended without a
// line, or on a full disk, the user is told.
void TellProgress(TTextWindow& window, const TFilteredTextSource& source, bool failed) {
  window.frame->drawView();
  if (failed) tv::MessageBox("Die temporäre Datei des Filters ist voll; der Filter endet hier.", tv::mfError | tv::mfOKButton);
  else if (!source.Filtering() && source.LinesFound() == 0) tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
}

}  // namespace

void FilterLines(TTextWindow& window) {
  TTextLines& lines = *window.Scroller->Lines;
  const std::optional<search::TSearchRequest> request = search::RunFilterDialog(State().LastFilter);
  if (!request || request->text.empty()) return;
  State().LastFilter = *request;
  auto query = QueryFor(*request, lines.Utf8Text());
  if (const auto* error = std::get_if<search::TRegexError>(&query)) {
    tv::MessageBox(search::RegexErrorText(*error), tv::mfError | tv::mfOKButton);
    return;
  }
  std::unique_ptr<TTextSource> twin = lines.Source().Twin();
  if (!twin) {
    tv::MessageBox("Dieser Text kann nicht gefiltert werden.", tv::mfError | tv::mfOKButton);
    return;
  }
  std::unique_ptr<TFilteredTextSource> source =
      TFilteredTextSource::Open(std::move(twin), lines.Form(), std::move(std::get<TTextQuery>(query)));
  if (!source) {
    tv::MessageBox("Kann keine temporäre Datei für den Filter anlegen!", tv::mfError | tv::mfOKButton);
    return;
  }
  // The first lines found are there when the window opens.
  source->Want(TTextLines::kWholeText);
  TFilteredTextSource* filter = source.get();
  auto filtered = std::make_unique<TTextWindow>("Filter: " + request->text + " – " + window.title, std::move(source));
  TTextWindow* shown = tv::TProgram::deskTop->insert(std::move(filtered));
  shown->Scroller->SetNumbering(true);
  filter->OnProgress([shown, filter](bool failed) { TellProgress(*shown, *filter, failed); });
  if (!filter->Filtering()) TellProgress(*shown, *filter, false);
}

}  // namespace textview
