#include "textview/TextOfFile.h"

#include "codecs/Codecs.h"
#include "decompress/Format.h"
#include "host/dos/PositionedIo.h"
#include "host/dos/UnlinkedTempFile.h"
#include "textview/DecodedFileSource.h"
#include "textview/FileTextSource.h"
#include "textview/GzipTextSource.h"
#include "tv/MessageBox.h"

namespace textview {

namespace {

// The first bytes are looked at without the critical-error prompt: a file that cannot be
// read is told once, by the reading of its text.
decompress::Format FormatOf(const host::dos::File& file) {
  char head[decompress::kHeadBytes];
  const std::size_t got = host::dos::ReadFullyAt(file.Descriptor(), 0, head);
  return got > 0 ? decompress::Recognize({head, got}) : decompress::Format::none;
}

}  // namespace

std::unique_ptr<TTextSource> TextOfFile(host::dos::File file, const std::string& shown, const std::string& name) {
  const decompress::Format format = FormatOf(file);
  const std::string subject = "der Datei " + shown;
  // Without the codec module the file's own bytes are shown.
  if (format != decompress::Format::none && codecs::Table() == nullptr) {
    tv::MessageBox(codecs::UnavailableText(), tv::mfError | tv::mfOKButton);
    return std::make_unique<TFileTextSource>(std::move(file), name);
  }
  if (format == decompress::Format::gzip) return std::make_unique<TGzipTextSource>(std::move(file), subject);
  if (format != decompress::Format::none) {
    if (auto decoded = TDecodedFileSource::Open(file, subject)) return decoded;
    // Without a spool the file's own bytes are shown.
    tv::MessageBox("Kann keine temporäre Datei in " + host::dos::TemporaryDirectory() + " anlegen!",
                   tv::mfError | tv::mfOKButton);
  }
  return std::make_unique<TFileTextSource>(std::move(file), name);
}

}  // namespace textview
