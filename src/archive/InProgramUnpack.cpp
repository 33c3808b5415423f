/*
 * Runs the codec's unpacking with a progress notice as its callback and turns an early end into at
 * most one message box. The codec reports entries and bytes to the notice, which formats them at a
 * limited rate and answers whether to go on. The end code then selects the message, and an empty
 * text means no box. The notice is gone before a box opens.
 */
#include "archive/InProgramUnpack.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "services/ProgressNotice.h"
#include "tv/MessageBox.h"
#include "codecs/Archives.h"

namespace archive {
namespace {

using Clock = std::chrono::steady_clock;

// The notice is brought up to date, and Esc looked for, this often.
constexpr auto kNoticeInterval = std::chrono::milliseconds(50);

// 1234567 as "1.234.567".
std::string Grouped(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    // A dot goes before a digit when the digits left, itself included, are a multiple of three: in
    // 1234567 that is at 1 (6 left) and at 4 (3 left). The test on at keeps 123 from starting with
    // a dot.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += '.';
    grouped += digits[at];
  }
  return grouped;
}

// Rounds down: 1023 bytes give 0 KB, 1048575 give 1.023 KB and 1048576 give 1 MB.
std::string Amount(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024, kMiB = kKiB * 1024;
  return bytes < kMiB ? Grouped(bytes / kKiB) + " KB" : Grouped(bytes / kMiB) + " MB";
}

// The notice, brought up to date at most every kNoticeInterval.
class TUnpackNotice {
 public:
  bool operator()(std::uint64_t entries, std::uint64_t bytes) {
    const Clock::time_point now = Clock::now();
    // A call that comes too early answers true, so the unpacking goes on with the notice
    // untouched.
    if (now < next_) return true;
    next_ = now + kNoticeInterval;
    const std::array<std::string, 2> lines = {Grouped(entries) + (entries == 1 ? " Eintrag" : " Einträge"),
                                              Amount(bytes)};
    return notice_.UpdateLines(lines);
  }

 private:
  services::TProgressNotice notice_{"Entpacke..."};
  Clock::time_point next_ = Clock::now();
};

// The message for an unpacking that ended early; empty for one that did not, or that
// the user stopped.
std::string_view EndMessage(unpack::UnpackEnd end) {
  switch (end) {
    case unpack::UnpackEnd::damaged: return "Das Archiv ist beschädigt! Entpackt ist, was vor der beschädigten Stelle steht.";
    case unpack::UnpackEnd::tooMany: return "Das Archiv hat mehr als 100.000 Einträge! Entpackt sind die ersten 100.000.";
    case unpack::UnpackEnd::diskFull: return "Zu wenig Platz auf dem Datenträger! Das Entpacken wurde abgebrochen.";
    case unpack::UnpackEnd::writeFailed: return "Fehler beim Schreiben der entpackten Dateien! Das Entpacken wurde abgebrochen.";
    case unpack::UnpackEnd::whole:
    case unpack::UnpackEnd::stopped: break;
  }
  return {};
}

}  // namespace

void UnpackInProgram(int archiveFd, int directoryFd) {
  unpack::UnpackEnd end = unpack::UnpackEnd::whole;
  {
    TUnpackNotice notice;
    end = codecs::Unpack(archiveFd, directoryFd, std::ref(notice));
  }
  if (const std::string_view message = EndMessage(end); !message.empty())
    tv::MessageBox(message, tv::mfError | tv::mfOKButton);
}

}  // namespace archive
