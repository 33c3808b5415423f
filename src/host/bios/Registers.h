// The CPU registers a BIOS call takes and gives back. ES:DX, where a service uses it,
// is the buffer it points at.
#pragma once

#include <cstdint>
#include <span>

namespace host::bios {

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  std::span<std::uint8_t> esDx;

  [[nodiscard]] std::uint8_t ah() const { return High(ax); }
  [[nodiscard]] std::uint8_t al() const { return Low(ax); }
  [[nodiscard]] std::uint8_t bh() const { return High(bx); }
  [[nodiscard]] std::uint8_t bl() const { return Low(bx); }
  [[nodiscard]] std::uint8_t ch() const { return High(cx); }
  [[nodiscard]] std::uint8_t cl() const { return Low(cx); }
  [[nodiscard]] std::uint8_t dh() const { return High(dx); }
  void SetAl(std::uint8_t value) { ax = Word(ah(), value); }
  void SetBh(std::uint8_t value) { bx = Word(value, bl()); }
  void SetBl(std::uint8_t value) { bx = Word(bh(), value); }

  [[nodiscard]] static std::uint16_t Word(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>(high << 8 | low); }

 private:
  [[nodiscard]] static std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
  [[nodiscard]] static std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word); }
};

}  // namespace host::bios
