#include "textview/TextOfFile.h"

#include <unistd.h>

#include <cerrno>

#include "codecs/Codecs.h"
#include "decompress/Format.h"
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
  ssize_t got;
  do {
    got = ::pread(file.Descriptor(), head, sizeof head, 0);
  } while (got < 0 && errno == EINTR);
  return got > 0 ? decompress::Recognize({head, static_cast<std::size_t>(got)}) : decompress::Format::none;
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
