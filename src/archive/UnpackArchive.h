// Viewing an archive: it is unpacked into a directory of the run's own (by its unpacker
// in a shell window, or by the program itself), the user picks one of the unpacked
// files, the caller opens it, and the run's files are deleted on request.
#pragma once

#include <optional>
#include <string>

#include "archive/TempDirectory.h"
#include "host/dos/FileNames.h"

namespace archive {

class TArchiveRun {
 public:
  // Unpacks archiveName (the full name the file dialog gave) and offers the unpacked
  // files in the file dialog. An archive named .ZIP, .ARJ, .LZH or .HYP goes to the
  // unpacker configured for it; another, or one whose kind has no unpacker, is
  // recognised by its first bytes and unpacked by the program itself (a ZIP by the
  // configured ZIP unpacker, where there is one). Nothing when the run ends before the
  // unpacking; every failure is shown to the user here.
  [[nodiscard]] static std::optional<TArchiveRun> Unpack(const host::dos::UserFileName& archiveName);

  // The file chosen in the dialog, which exists until Finish; nothing when cancelled.
  [[nodiscard]] const std::optional<host::dos::UserFileName>& Chosen() const { return chosen_; }

  // Back in the directory that was current before the run, asks whether to delete the
  // run's files and deletes them on "Ja".
  void Finish();

 private:
  TArchiveRun(RunDirectory directory, std::string savedDir)
      : directory_(std::move(directory)), savedDir_(std::move(savedDir)) {}

  RunDirectory directory_;
  std::string savedDir_;
  std::optional<host::dos::UserFileName> chosen_;
};

// The Open command's question: is the file at `name` an archive by its first bytes?
[[nodiscard]] bool IsArchive(const std::string& name);

}  // namespace archive
