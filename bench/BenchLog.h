// A log of about 10 million lines, 1 GB, written under /tmp for a run of benchmarks and
// removed after it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

// Owns the file for its lifetime: the constructor writes it and the destructor unlinks it. Copies
// are barred because the first one destroyed would remove the file under the other.
class BenchLog {
 public:
  static constexpr std::uint64_t kBytes = std::uint64_t{1} << 30;

  explicit BenchLog(std::string path) : path_(std::move(path)) { Write(); }
  ~BenchLog() { unlink(path_.c_str()); }
  BenchLog(const BenchLog&) = delete;
  BenchLog& operator=(const BenchLog&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Write() const {
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    std::string chunk;
    std::uint64_t written = 0;
    for (std::uint64_t line = 0; written < kBytes; ++line) {
      chunk += "2026-12-25 19:" + std::to_string(10 + line % 50) + ":" + std::to_string(10 + line % 47) +
               " INFO  [worker-" + std::to_string(line % 32) + "] request " + std::to_string(line) +
               " served in " + std::to_string(line % 997) + " ms from 10.0.0." + std::to_string(line % 251) + "\n";
      // Lines gather into writes of about 1 MiB; the second test flushes the remainder, which the
      // resize cuts so that a full log ends at kBytes exactly, even in mid-line.
      if (chunk.size() >= (1 << 20) || written + chunk.size() >= kBytes) {
        chunk.resize(std::min<std::uint64_t>(chunk.size(), kBytes - written));
        if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
        written += chunk.size();
        chunk.clear();
      }
    }
    close(fd);
  }

  std::string path_;
};

// The main of a benchmark program over such a log.
inline int RunBenchmarksOverLog(int argc, char** argv, const char* path) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built after the arguments are checked, so a mistyped option does not cost a 1 GB write, and
  // alive until the benchmarks have run.
  const BenchLog log(path);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
