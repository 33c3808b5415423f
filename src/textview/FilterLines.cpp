#include "textview/FilterLines.h"

#include <memory>

#include "host/dos/SpoolCap.h"
#include "host/dos/UnlinkedTempFile.h"
#include "search/SearchDialogs.h"
#include "textview/CompressedTexts.h"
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

// The window tells how far the filter has come in its title; once it ended without a
// line, on a full disk or at the spool cap, the user is told.
void TellProgress(TTextWindow& window, const TFilteredTextSource& source, TFilteredTextSource::End end) {
  using End = TFilteredTextSource::End;
  window.frame->drawView();
  if (end == End::failed)
    tv::MessageBox("Kein Platz mehr für die gefundenen Zeilen in " + host::dos::TemporaryDirectory() + "!",
                   tv::mfError | tv::mfOKButton);
  else if (end == End::capped)
    tv::MessageBox(CappedText("der gefundenen Zeilen", host::dos::CurrentSpoolCap()), tv::mfInformation | tv::mfOKButton);
  else if (end == End::done && source.LinesFound() == 0)
    tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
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
  // A stream, or a text still being decoded, is read on to its end first, as a forward
  // search reads it (Esc stops that): the filter then sees the whole text and never waits.
  if (!lines.Source().TwinReadsOn() && !lines.Source().Complete()) window.Scroller->ReadStreamOn();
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
  filter->OnProgress([shown, filter](TFilteredTextSource::End end) { TellProgress(*shown, *filter, end); });
  if (!filter->Filtering()) TellProgress(*shown, *filter, filter->Ending());
}

}  // namespace textview
