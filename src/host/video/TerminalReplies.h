// Telling keys from what else a terminal sends while a picture is shown: mouse reports
// and the answers to the graphics queries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::video {

enum class InputPieceKind {
  Key,         // a character, an Esc, or a key's escape sequence
  Mouse,       // an SGR (CSI < ... M/m) or X10 (CSI M b x y) mouse report
  Reply,       // a device-attributes answer (CSI ? ... c), or an APC, DCS or OSC string
  Incomplete,  // the start of a sequence whose end has not come yet
};

struct InputPiece {
  InputPieceKind kind = InputPieceKind::Key;
  std::size_t length = 0;
};

// The first piece of `bytes`, which must not be empty.
InputPiece NextInputPiece(std::string_view bytes);

struct InputScan {
  bool keyPressed = false;
  std::size_t consumed = 0;  // the bytes of complete mouse reports and replies before it
};

// Looks through the bytes for a key press; stops at the first key or at an incomplete
// sequence (which a later read may finish).
InputScan ScanInput(std::string_view bytes);

// The keys among the bytes, in order, as typed: mouse reports and answers left out; an
// incomplete sequence at the end is kept (it may be a key whose rest comes later).
std::string KeysIn(std::string_view bytes);

// The keys after the first key of bytes (the one that ends a picture), as KeysIn.
std::string KeysAfterFirstKey(std::string_view bytes);

// What the answers to the kitty graphics query and the DA1 request say.
struct ProbeAnswer {
  bool complete = false;    // the DA1 answer has come (every terminal gives one)
  bool sixel = false;       // DA1 lists attribute 4
  bool kitty = false;       // the kitty query (id 31) was answered
  bool keyPressed = false;  // a key came in among the answers
};

ProbeAnswer ReadProbeAnswer(std::string_view bytes);

}  // namespace host::video
