#include "textview/FileTextSource.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/dos/Directories.h"
#include "host/dos/PathResolution.h"

namespace textview {

// The name is kept absolute, as the host spells it: the current directory may change.
TFileTextSource::TFileTextSource(host::dos::File file, const std::string& name) : file_(std::move(file)) {
  size_ = static_cast<std::uint64_t>(std::max<std::int64_t>(file_.Size(), 0));
  if (!name.empty()) name_ = host::dos::AbsolutePath(host::dos::ResolvePath(name).value_or(name));
}

std::optional<TTextSource::TNamedFile> TFileTextSource::NamedFile() const {
  if (name_.empty()) return std::nullopt;
  return TNamedFile{name_, file_.Descriptor()};
}

std::unique_ptr<TTextSource> TFileTextSource::Twin() const {
  std::optional<host::dos::File> again = file_.Reopened();
  if (!again) return nullptr;
  return std::make_unique<TFileTextSource>(std::move(*again));
}

std::size_t TFileTextSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  // After a failed read (the critical-error prompt answered) the file reads as ended.
  if (failed_) return 0;
  std::size_t done = 0;
  while (done < into.size()) {
    const std::int64_t got = file_.ReadAt(static_cast<std::int64_t>(offset + done), into.data() + done, into.size() - done);
    if (got < 0) failed_ = true;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool TFileTextSource::Refresh() {
  const std::uint64_t before = size_;
  size_ = MeasuredSize();
  return size_ != before;
}

// The size the file reports; a size of 0 is taken as "unknown": the file is read to its end.
std::uint64_t TFileTextSource::MeasuredSize() {
  const std::int64_t reported = file_.Size();
  if (reported > 0) return static_cast<std::uint64_t>(reported);
  std::vector<char> block(64 * 1024);
  std::uint64_t end = 0;
  while (const std::size_t got = ReadAt(end, block)) end += got;
  return end;
}

}  // namespace textview
