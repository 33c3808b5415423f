// The video adapter, emulated in memory: EGA/VGA planes at A000h with the sequencer's
// map-mask register, mode 13h linear memory, the DAC and the palette registers, and the
// Hercules card's memory at B000h with its mode, configuration and CRTC ports. Programs
// reach it through ports and memory as they would the real card; the BIOS services set
// modes and palettes through the register accessors.
#pragma once

#include <array>
#include <cstdint>

#include "host/video/AdapterKind.h"
#include "host/video/DefaultPalettes.h"
#include "host/video/VideoMemory.h"

namespace host::video {

inline constexpr std::uint16_t kGraphicsSegment = 0xA000;
inline constexpr std::uint16_t kHerculesSegment = 0xB000;

inline constexpr std::uint16_t kSequencerIndexPort = 0x3C4;
inline constexpr std::uint16_t kSequencerDataPort = 0x3C5;
inline constexpr std::uint8_t kMapMaskRegister = 2;

inline constexpr std::uint16_t kHerculesCrtcIndexPort = 0x3B4;
inline constexpr std::uint16_t kHerculesCrtcDataPort = 0x3B5;
inline constexpr std::uint16_t kHerculesModePort = 0x3B8;
inline constexpr std::uint16_t kHerculesConfigPort = 0x3BF;

// Hercules mode-control bits.
inline constexpr std::uint8_t kHerculesGraphics = 0x02;
inline constexpr std::uint8_t kHerculesVideoOn = 0x08;
inline constexpr std::uint8_t kHerculesSecondPage = 0x80;
// Configuration-switch bits.
inline constexpr std::uint8_t kHerculesAllowGraphics = 0x01;
inline constexpr std::uint8_t kHerculesAllowSecondPage = 0x02;

inline constexpr std::size_t kPlaneSize = 0x10000;
inline constexpr std::size_t kHerculesPageSize = 0x8000;
inline constexpr unsigned kHerculesCrtcRegisters = 18;

class EmulatedAdapter {
 public:
  explicit EmulatedAdapter(AdapterKind kind);
  // window_ points into the adapter's own memory.
  EmulatedAdapter(const EmulatedAdapter&) = delete;
  EmulatedAdapter& operator=(const EmulatedAdapter&) = delete;

  AdapterKind Kind() const { return kind_; }
  bool HasVgaFunctions() const { return kind_ == AdapterKind::Vga || kind_ == AdapterKind::VgaMono; }
  bool HasEgaFunctions() const { return HasVgaFunctions() || kind_ == AdapterKind::Ega; }

  // What a BIOS mode set does to the card: registers for the mode, default palette
  // registers and DAC, memory cleared unless `clearMemory` is false. False (and nothing
  // changed) when the card has no such mode.
  bool ProgramMode(std::uint8_t mode, bool clearMemory = true);
  std::uint8_t Mode() const { return mode_; }

  void WritePort(std::uint16_t port, std::uint8_t value);
  void WriteMemory(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    if (segment == kGraphicsSegment && window_ != nullptr)
      window_[offset] = value;  // the picture's hot path
    else
      WriteOtherMemory(segment, offset, value);
  }
  std::uint8_t ReadMemory(std::uint16_t segment, std::uint16_t offset) const;

  std::uint8_t PaletteRegister(unsigned index) const { return palette_[index & 0x0F]; }
  void SetPaletteRegister(unsigned index, std::uint8_t value) { palette_[index & 0x0F] = value & 0x3F; }
  std::uint8_t Overscan() const { return overscan_; }
  DacColor Dac(unsigned index) const { return dac_[index & 0xFF]; }
  void SetDac(unsigned index, DacColor color);

  // What the display logic reads.
  std::uint8_t PlaneByte(unsigned plane, std::size_t offset) const { return Plane(plane & 3)[offset]; }
  std::uint8_t LinearByte(std::size_t offset) const { return Linear()[offset]; }
  std::uint8_t MapMask() const { return sequencer_[kMapMaskRegister] & 0x0F; }
  std::uint8_t HerculesModeControl() const { return herculesMode_; }
  std::uint8_t HerculesConfig() const { return herculesConfig_; }
  std::uint8_t HerculesCrtc(unsigned index) const { return crtc_[index % kHerculesCrtcRegisters]; }
  // The Hercules page the display shows (0 or 1).
  unsigned HerculesDisplayedPage() const;
  std::uint8_t HerculesByte(std::size_t offset) const { return Hercules()[offset]; }

 private:
  enum class MemoryMap { None, Planar, Linear };

  bool SupportsMode(std::uint8_t mode) const;
  void ClearMemory();
  // The Hercules text page: blanks in the normal attribute.
  void BlankHerculesText();

  // The memory in one piece: four planes, the linear memory, the Hercules pages.
  static constexpr unsigned kPlanes = 4;
  std::uint8_t* Plane(unsigned plane) { return memory_.data() + plane * kPlaneSize; }
  const std::uint8_t* Plane(unsigned plane) const { return memory_.data() + plane * kPlaneSize; }
  std::uint8_t* Linear() { return Plane(kPlanes); }
  const std::uint8_t* Linear() const { return Plane(kPlanes); }
  std::uint8_t* Hercules() { return Plane(kPlanes + 1); }
  const std::uint8_t* Hercules() const { return Plane(kPlanes + 1); }
  void WriteVgaPort(std::uint16_t port, std::uint8_t value);
  void WriteHerculesPort(std::uint16_t port, std::uint8_t value);

  AdapterKind kind_;
  std::uint8_t mode_ = 0;
  void WriteOtherMemory(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
  // Where a write to the graphics window lands when that is one array: the linear
  // memory, or the one plane the map mask selects; nothing otherwise. Kept up to date
  // by the mode set and the sequencer's ports.
  void UpdateWindow();
  std::uint8_t* window_ = nullptr;

  MemoryMap map_ = MemoryMap::None;

  VideoMemory memory_{(kPlanes + 2) * kPlaneSize};
  std::array<std::uint8_t, 5> sequencer_{};
  std::uint8_t sequencerIndex_ = 0;
  PaletteRegisters palette_ = kDefaultPaletteRegisters;
  std::uint8_t overscan_ = 0;
  DacTable dac_ = DefaultDac16();

  std::uint8_t herculesMode_ = 0;
  std::uint8_t herculesConfig_ = 0;
  std::array<std::uint8_t, kHerculesCrtcRegisters> crtc_{};
  std::uint8_t crtcIndex_ = 0;
};

}  // namespace host::video
