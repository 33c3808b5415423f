#include "host/terminal/TerminalCaps.h"

#include <string_view>

#include "host/terminal/BiosKeys.h"

// term.h defines a macro for every capability name (bell, lines, ...): included last.
#include <curses.h>
#include <term.h>

namespace host {
namespace {

constexpr std::string_view kMouseOn = "\x1B[?1000h\x1B[?1002h\x1B[?1006h";
constexpr std::string_view kMouseOff = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";
// Alt+key as Esc and the key (xterm sends 8-bit characters otherwise: "ø" for Alt-X);
// the user's own setting is saved before and restored after.
constexpr std::string_view kEscapeAltOn = "\x1B[?1036s\x1B[?1036h";
constexpr std::string_view kEscapeAltOff = "\x1B[?1036r";

// The strings of a terminal that terminfo does not know: xterm's.
struct Strings {
  std::string altScreenOn = "\x1B[?1049h", altScreenOff = "\x1B[?1049l";
  std::string keypadOn = "\x1B[?1h\x1B=", keypadOff = "\x1B[?1l\x1B>";
  std::string wrapOff = "\x1B[?7l", wrapOn = "\x1B[?7h";
  std::string cursorOff = "\x1B[?25l", cursorOn = "\x1B[?25h";
  std::string plain = "\x1B[0m";
  std::string alert = "\a";
  TerminalCharset::AlternateSet alternate = {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1B(0", "\x1B(B"};
  std::string enableAlternate;
};

// A string capability without its padding ("$<5>"); empty when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text;
  for (std::string_view rest = value; !rest.empty();) {
    const std::size_t close = rest.find('>');
    if (rest.starts_with("$<") && close != std::string_view::npos) {
      rest.remove_prefix(close + 1);
    } else {
      text += rest.front();
      rest.remove_prefix(1);
    }
  }
  return text;
}

std::string CapabilityOr(const char* name, const std::string& fallback) {
  std::string value = Capability(name);
  return value.empty() ? fallback : value;
}

// Margins and attributes are reset with the standard strings where the description does
// not name them (tmux's has no margin strings), so the last column never wraps.
Strings TerminfoStrings() {
  const Strings xterm;
  Strings s{Capability("smcup"), Capability("rmcup"), Capability("smkx"),  Capability("rmkx"),
            CapabilityOr("rmam", xterm.wrapOff), CapabilityOr("smam", xterm.wrapOn),
            Capability("civis"), Capability("cnorm"), CapabilityOr("sgr0", xterm.plain), Capability("bel"),
            {Capability("acsc"), Capability("smacs"), Capability("rmacs")}, Capability("enacs")};
  // Without an alternate screen the program's screen is cleared when it ends.
  if (s.altScreenOff.empty()) s.altScreenOff = Capability("clear");
  return s;
}

struct KeyCapability {
  const char* name;
  NamedKey key;
  std::uint8_t shiftState;
};

constexpr KeyCapability kEditKeys[] = {
    {"kcuu1", NamedKey::Up, 0},   {"kcud1", NamedKey::Down, 0}, {"kcub1", NamedKey::Left, 0},
    {"kcuf1", NamedKey::Right, 0}, {"khome", NamedKey::Home, 0}, {"kend", NamedKey::End, 0},
    {"kpp", NamedKey::PgUp, 0},   {"knp", NamedKey::PgDn, 0},   {"kich1", NamedKey::Ins, 0},
    {"kdch1", NamedKey::Del, 0},  {"kLFT", NamedKey::Left, kShiftDown}, {"kRIT", NamedKey::Right, kShiftDown},
};

InputEvent KeyEvent(std::uint16_t keyCode, std::uint8_t shiftState) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.keyCode = keyCode;
  event.shiftState = shiftState;
  return event;
}

void AddKey(TerminalCaps& caps, const std::string& name, std::uint16_t keyCode, std::uint8_t shiftState) {
  std::string sequence = Capability(name.c_str());
  if (sequence.starts_with('\x1B')) caps.keys.emplace_back(std::move(sequence), KeyEvent(keyCode, shiftState));
}

// kf1-kf12 plain, kf13-kf24 with Shift, kf25-kf36 with Ctrl, kf49-kf60 with Alt (the
// layout of ncurses' xterm descriptions).
void AddFunctionKeys(TerminalCaps& caps) {
  constexpr std::pair<int, std::uint8_t> kBanks[] = {{0, 0}, {12, kShiftDown}, {24, kCtrlDown}, {48, kAltDown}};
  for (const auto& [offset, state] : kBanks) {
    for (int n = 0; n < 12; ++n) {
      AddKey(caps, "kf" + std::to_string(offset + n + 1), NamedKeyCode(static_cast<NamedKey>(n), state), state);
    }
  }
}

void AddKeys(TerminalCaps& caps) {
  for (const KeyCapability& entry : kEditKeys) {
    AddKey(caps, entry.name, NamedKeyCode(entry.key, entry.shiftState), entry.shiftState);
  }
  AddKey(caps, "kcbt", 0x0F00, kShiftDown);
  AddFunctionKeys(caps);
}

// Under a codeset other than UTF-8 the alternate character set is enabled where the
// terminal needs that, and the terminal is always left in its normal set.
TerminalCaps Compose(const Strings& s) {
  TerminalCaps caps;
  caps.charset = TerminalCharset::ForCodeset(TerminalCharset::LocaleCodeset(), s.alternate);
  const std::string alternateOn = caps.charset.utf8() ? "" : s.enableAlternate;
  const std::string alternateOff = caps.charset.utf8() ? "" : caps.charset.leaveAlternate();
  caps.enter = s.altScreenOn + s.keypadOn + s.wrapOff + s.cursorOff + std::string(kMouseOn) + std::string(kEscapeAltOn) +
               alternateOn;
  caps.leave = alternateOff + std::string(kEscapeAltOff) + std::string(kMouseOff) + s.plain + s.cursorOn + s.wrapOn +
               s.keypadOff + s.altScreenOff;
  caps.cursor = {s.cursorOff, s.cursorOn};
  caps.alert = s.alert;
  return caps;
}

}  // namespace

// The writer's features where the description has them in their ANSI forms.
WriterFeatures TerminfoFeatures() {
  const auto is = [](const char* name, std::string_view ansi) { return Capability(name) == ansi; };
  WriterFeatures features;
  features.scrollRegion =
      is("csr", "\x1B[%i%p1%d;%p2%dr") && is("indn", "\x1B[%p1%dS") && is("rin", "\x1B[%p1%dT");
  features.columnMotion = is("hpa", "\x1B[%i%p1%dG");
  features.backColorErase = tigetflag("bce") > 0 && is("el", "\x1B[K") && is("ech", "\x1B[%p1%dX");
  // The enter string switches automatic margins off (rmam, or xterm's string).
  features.lastColumnStays = is("rmam", "\x1B[?7l");
  features.repeatCharacter = is("rep", "%p1%c\x1B[%p2%{1}%-%db");
  return features;
}

TerminalCaps LoadTerminalCaps(const char* termType, int outFd) {
  int error = 0;
  if (setupterm(termType, outFd, &error) != OK) return Compose(Strings{});
  TerminalCaps caps = Compose(TerminfoStrings());
  caps.features = TerminfoFeatures();
  AddKeys(caps);
  del_curterm(cur_term);
  return caps;
}

}  // namespace host
