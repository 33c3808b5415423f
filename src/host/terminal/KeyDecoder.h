// Turns the bytes a terminal sends into key and mouse events. Pure: bytes and the time
// they arrived go in, events come out. Bytes that may begin a longer sequence wait for
// more; when none follow within kEscapeWait they are taken as they stand, so a lone ESC
// becomes the Esc key and ESC x becomes Alt-X.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/MouseTracker.h"
#include "host/cells/TerminalBackend.h"
#include "host/terminal/TerminalCharset.h"

namespace host {

class KeyDecoder {
 public:
  using Millis = std::chrono::milliseconds;
  static constexpr Millis kEscapeWait{50};

  // A key string of the terminal's description, used for sequences the built-in
  // grammar does not know.
  void addKeyString(std::string sequence, const InputEvent& key);
  // The terminal's character set (UTF-8 unless set).
  void setCharset(TerminalCharset charset) { charset_ = std::move(charset); }

  // Decodes bytes that arrived at `now` (on any steady clock).
  std::vector<InputEvent> feed(std::string_view bytes, Millis now);
  // Takes the waiting bytes as they stand once their wait has ended by `now`.
  std::vector<InputEvent> expire(Millis now);
  // When the waiting bytes will be taken as they stand; nothing when none wait.
  std::optional<Millis> deadline() const;
  // Drops waiting bytes and the mouse state.
  void reset();

 private:
  struct KeyString {
    std::string sequence;
    InputEvent key;
  };

  void decode(std::vector<InputEvent>& out, bool final);
  const KeyString* matchKeyString(std::string_view bytes) const;
  bool startsKeyString(std::string_view bytes) const;

  std::string pending_;
  Millis lastArrival_{};
  std::vector<KeyString> keyStrings_;
  MouseTracker mouse_;
  TerminalCharset charset_;
};

}  // namespace host
