// The gzip reader by position over any bytes: whatever it inflates in order, a read at
// any place gives the same bytes again, inflated from its access points; the points stay
// within their bound. The first bytes choose the spacing and the bound, so that small
// inputs have many points.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "decompress/GzipAccess.h"

namespace decompress {
namespace {

using fuzz::Check;

// Inflating stops after this much text (a small input may claim a great deal).
constexpr std::uint64_t kMostText = 4 << 20;

class TBytes final : public TPositionedInput {
 public:
  explicit TBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(into.size(), bytes_.size() - offset);
    std::memcpy(into.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::string bytes_;
};

std::string Read(TGzipAccess& access, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(access.ReadAt(offset, bytes));
  return bytes;
}

}  // namespace
}  // namespace decompress

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace decompress;
  FuzzedDataProvider provider(data, size);
  const auto spacing = provider.ConsumeIntegralInRange<std::uint64_t>(1, 256 * 1024);
  const auto maxPoints = provider.ConsumeIntegralInRange<std::size_t>(2, 16);
  const auto reads = provider.ConsumeIntegralInRange<int>(0, 16);
  std::vector<std::uint64_t> places;
  for (int k = 0; k < reads; ++k) places.push_back(provider.ConsumeIntegral<std::uint64_t>());
  TBytes input(provider.ConsumeRemainingBytesAsString());
  TGzipAccess access(input, spacing, maxPoints);
  std::string text;
  while (access.Known() < kMostText) {
    const std::uint64_t before = access.Known();
    if (access.Advance(64 * 1024) == 0) break;
    text += Read(access, before, static_cast<std::size_t>(access.Known() - before));
    Check(text.size() == access.Known(), "the text inflated in order can be read back at once");
    Check(access.Points() <= maxPoints, "the access points stay within their bound");
  }
  Check(!access.Damaged() || access.Ended(), "damage ends the text");
  for (const std::uint64_t place : places) {
    if (text.empty()) break;
    const std::uint64_t offset = place % text.size();
    const std::size_t count = 1 + static_cast<std::size_t>(place >> 40) % 100000;
    Check(Read(access, offset, count) == text.substr(offset, count), "a read by position gives the text again");
  }
  return 0;
}
