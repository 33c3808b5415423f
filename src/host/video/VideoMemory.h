// An adapter's memory: zeroed bytes from calloc, which leaves fresh pages untouched until
// they are used (a program that shows no picture never touches them), and which is the
// card's, outside the program's heap budget.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace host::video {

class VideoMemory {
 public:
  explicit VideoMemory(std::size_t size) : bytes_(static_cast<std::uint8_t*>(std::calloc(size, 1))), size_(size) {
    if (!bytes_) throw std::bad_alloc();
  }

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  void Clear() { std::memset(bytes_.get(), 0, size_); }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<std::uint8_t[], Free> bytes_;
  std::size_t size_;
};

}  // namespace host::video
