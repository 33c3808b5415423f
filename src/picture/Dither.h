// The random numbers of the Hercules dithering: a linear congruential generator.
#pragma once

#include <cstdint>

namespace picture {

class DitherGenerator {
 public:
  explicit DitherGenerator(std::uint32_t state = 0) : state_(state) {}

  // Advances the state to state * 134775813 + 1 (mod 2^32) and yields its upper 16 bits
  // modulo n; 0 for n = 0.
  std::uint16_t DrawBelow(std::uint16_t n) {
    state_ = state_ * 134775813u + 1u;
    return n == 0 ? 0 : static_cast<std::uint16_t>((state_ >> 16) % n);
  }

  std::uint32_t State() const { return state_; }

 private:
  std::uint32_t state_;
};

// The program's generator: 0 when the program starts and never reseeded, so that it
// runs on from picture to picture.
DitherGenerator& Dither();

}  // namespace picture
