// The terminal key decoder on any bytes arriving at any times: the events must not
// depend on how the bytes of one moment were cut into reads, mouse positions are never
// negative, and once the escape wait is over no byte is left waiting.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "host/terminal/BiosKeys.h"
#include "host/terminal/KeyDecoder.h"

namespace host {
namespace {

using fuzz::Check;
using Millis = KeyDecoder::Millis;
using Events = std::vector<InputEvent>;

InputEvent KeyEvent(std::uint16_t keyCode, std::uint8_t shiftState = 0) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.keyCode = keyCode;
  event.shiftState = shiftState;
  return event;
}

// Key strings of a terminal description: one the grammar also knows, one it does not,
// and one that takes an Alt key's place.
void AddKeyStrings(KeyDecoder& decoder) {
  decoder.addKeyString("\x1B[11~", KeyEvent(NamedKeyCode(NamedKey::F1, 0)));
  decoder.addKeyString("\x1B[1;9P", KeyEvent(NamedKeyCode(NamedKey::F1, kAltDown), kAltDown));
  decoder.addKeyString("\x1Bq", KeyEvent(NamedKeyCode(NamedKey::F10, 0)));
}

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.keyCode == b.keyCode && a.text == b.text && a.shiftState == b.shiftState &&
         a.x == b.x && a.y == b.y && a.buttons == b.buttons && a.doubleClick == b.doubleClick;
}

bool SameEvents(const Events& a, const Events& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameEvent);
}

void Append(Events& to, const Events& events) {
  for (const InputEvent& event : events) {
    Check(event.kind != InputEvent::Kind::None, "every event has a kind");
    Check(event.x >= 0 && event.y >= 0, "mouse positions are not negative");
    to.push_back(event);
  }
}

// Two decoders get the same bytes at the same times: one a read at a time, the other
// byte by byte.
class DecoderPair {
 public:
  DecoderPair() {
    AddKeyStrings(whole_);
    AddKeyStrings(byByte_);
  }

  void Feed(const std::string& bytes, Millis now) {
    Append(wholeEvents_, whole_.feed(bytes, now));
    if (bytes.empty()) Append(byByteEvents_, byByte_.feed(bytes, now));
    for (const char byte : bytes) Append(byByteEvents_, byByte_.feed(std::string_view(&byte, 1), now));
    Compare();
  }

  void Expire(Millis now) {
    Append(wholeEvents_, whole_.expire(now));
    Append(byByteEvents_, byByte_.expire(now));
    Compare();
  }

  void CheckNothingWaits() const { Check(!whole_.deadline() && !byByte_.deadline(), "no byte waits past the wait"); }

 private:
  void Compare() const {
    Check(SameEvents(wholeEvents_, byByteEvents_), "the events do not depend on how a read is cut");
    Check(whole_.deadline() == byByte_.deadline(), "the wait does not depend on how a read is cut");
  }

  KeyDecoder whole_, byByte_;
  Events wholeEvents_, byByteEvents_;
};

}  // namespace
}  // namespace host

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  host::DecoderPair decoders;
  host::Millis now{0};
  while (input.remaining_bytes() > 0) {
    now += host::Millis{input.ConsumeIntegralInRange<int>(0, 120)};
    if (input.ConsumeBool()) decoders.Expire(now);
    decoders.Feed(input.ConsumeRandomLengthString(24), now);
  }
  now += host::KeyDecoder::kEscapeWait;
  decoders.Expire(now);
  decoders.CheckNothingWaits();
  return 0;
}
