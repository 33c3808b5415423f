/*
 * Buffers bytes in pending_ and cuts tokens off the front. The built-in grammar is asked first,
 * the registered key strings only when it finds no key or mouse report. A possible beginning stays
 * buffered until feed extends it or expire forces it.
 */
#include "host/terminal/KeyDecoder.h"

#include <algorithm>

#include "host/terminal/KeyGrammar.h"

namespace host {

// An empty sequence would match any input and consume nothing, so decode would loop forever.
void KeyDecoder::addKeyString(std::string sequence, const InputEvent& key) {
  if (!sequence.empty()) keyStrings_.push_back({std::move(sequence), key});
}

std::vector<InputEvent> KeyDecoder::feed(std::string_view bytes, Millis now) {
  // Overdue bytes are settled before new ones join them: with ESC at 0 ms, an x at 30 ms gives
  // Alt-X, at 60 ms Esc and then x.
  std::vector<InputEvent> out = expire(now);
  pending_.append(bytes);
  lastArrival_ = now;
  decode(out, false);
  return out;
}

std::vector<InputEvent> KeyDecoder::expire(Millis now) {
  std::vector<InputEvent> out;
  if (!pending_.empty() && now - lastArrival_ >= kEscapeWait) decode(out, true);
  return out;
}

std::optional<KeyDecoder::Millis> KeyDecoder::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastArrival_ + kEscapeWait;
}

void KeyDecoder::reset() {
  pending_.clear();
  mouse_.reset();
}

void KeyDecoder::decode(std::vector<InputEvent>& out, bool final) {
  std::string_view rest = pending_;
  while (!rest.empty()) {
    const KeyToken token = ScanKey(rest, final, charset_);
    if (token.kind == KeyToken::Kind::Key) {
      out.push_back(token.key);
    } else if (token.kind == KeyToken::Kind::Mouse) {
      if (const auto event = mouse_.translate(token.mouse, lastArrival_)) out.push_back(*event);
    } else if (const KeyString* known = matchKeyString(rest)) {
      out.push_back(known->key);
      rest.remove_prefix(known->sequence.size());
      continue;
    } else if (token.kind == KeyToken::Kind::Incomplete || (!final && startsKeyString(rest))) {
      break;
    }
    rest.remove_prefix(token.length);
  }
  pending_.erase(0, pending_.size() - rest.size());
}

// The first match in order of registration wins, so a short string added earlier hides a longer
// one that begins with it.
const KeyDecoder::KeyString* KeyDecoder::matchKeyString(std::string_view bytes) const {
  for (const KeyString& entry : keyStrings_) {
    if (bytes.starts_with(entry.sequence)) return &entry;
  }
  return nullptr;
}

bool KeyDecoder::startsKeyString(std::string_view bytes) const {
  return std::any_of(keyStrings_.begin(), keyStrings_.end(),
                     [&](const KeyString& entry) { return entry.sequence.starts_with(bytes); });
}

}  // namespace host
