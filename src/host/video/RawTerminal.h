// The terminal taken over for a picture: input raw (no echo, no line editing, no signal
// keys), the alternate screen, the cursor hidden. Everything is restored on destruction;
// input not read by then stays for whoever reads next.
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace host::video {

class RawTerminal {
 public:
  // The controlling terminal on standard input and output, or /dev/tty; nothing when
  // there is none.
  static std::optional<RawTerminal> Take();

  RawTerminal(RawTerminal&& other) noexcept;
  RawTerminal& operator=(RawTerminal&&) = delete;
  RawTerminal(const RawTerminal&) = delete;
  ~RawTerminal();

  void Write(std::string_view bytes);
  // The bytes that arrive within `timeout` (empty when none did); nothing once input has
  // ended (the terminal is gone).
  std::optional<std::string> Read(std::chrono::milliseconds timeout);
  // Reads whatever input comes until it has been quiet for a moment (late answers to
  // queries); the bytes read.
  std::string Drain();

  struct Size {
    int columns = 0, rows = 0, cellWidth = 0, cellHeight = 0;
    bool operator==(const Size&) const = default;
  };
  Size CurrentSize() const;
  // A terminal that does not tell its size is taken to be 80 x 25 with cells of unknown size.
  static constexpr Size kUnknownSize{80, 25, 0, 0};
  static std::optional<Size> SizeOf(int fd);

  // Sent just before the terminal is given back (to remove graphics, for example).
  void SetFarewell(std::string bytes) { farewell_ = std::move(bytes); }

 private:
  RawTerminal(int in, int out, int owned, const termios& saved);

  int in_ = -1;
  int out_ = -1;
  int owned_ = -1;  // a descriptor of /dev/tty opened for this session
  termios saved_{};
  std::string farewell_;
};

// The terminal's size now, without taking it (standard output's, or /dev/tty's).
RawTerminal::Size TerminalSizeNow();

}  // namespace host::video
