#include "host/terminal/TerminalCharset.h"

#include <gtest/gtest.h>

#include <string>

#include "host/cells/PrintableGlyph.h"

namespace host {
namespace {

// Pairs as in terminfo's acsc: the VT100 line-drawing letter, then the byte this terminal wants
// for it. Here both are equal, so U+2500 goes out as q between the two switching strings.
const TerminalCharset::AlternateSet kXtermAlternate = {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0",
                                                       "\x1b(B"};

// The prefix tells a q that draws a line from the letter q.
std::string Sent(const TerminalCharset& charset, char32_t ch, int width = 1) {
  const TerminalCharset::Glyph glyph = charset.encode(ch, width);
  return (glyph.alternate ? "alt:" : "") + std::string(glyph.view());
}

TEST(TerminalCharset, Utf8SendsEveryCharacterAsItIs) {
  for (const char* name : {"UTF-8", "utf8"}) {
    const TerminalCharset charset = TerminalCharset::ForCodeset(name, kXtermAlternate);
    EXPECT_TRUE(charset.utf8());
    EXPECT_EQ(Sent(charset, U'═'), "═");
    EXPECT_EQ(Sent(charset, U'😀', 2), "😀");
    EXPECT_EQ(charset.decode(0xE4), 0u);
  }
}

TEST(TerminalCharset, OtherCodesetsSendWhatTheyHave) {
  struct Case {
    const char* codeset;
    bool alternate;
    char32_t ch;
    int width;
    std::string sent;
  };
  // A wide character gets two question marks, so the cells after it keep their columns.
  const Case cases[] = {
      {"ISO-8859-1", true, U'ü', 1, "\xfc"},     {"ISO-8859-1", true, U'ß', 1, "\xdf"},
      {"ISO-8859-1", true, U'€', 1, "?"},        {"ISO-8859-15", true, U'€', 1, "\xa4"},
      {"ISO-8859-15", true, U'¤', 1, "?"},       {"ISO-8859-1", true, U'─', 1, "alt:q"},
      {"ISO-8859-1", true, U'╝', 1, "alt:j"},    {"ISO-8859-1", true, U'▒', 1, "alt:a"},
      {"ISO-8859-1", true, U'日', 2, "??"},      {"ISO-8859-1", true, U'Σ', 1, "?"},
      {"ANSI_X3.4-1968", true, U'ü', 1, "?"},    {"ANSI_X3.4-1968", true, U'║', 1, "alt:x"},
      {"ANSI_X3.4-1968", false, U'─', 1, "-"},   {"ANSI_X3.4-1968", false, U'║', 1, "|"},
      {"ANSI_X3.4-1968", false, U'╔', 1, "+"},   {"ANSI_X3.4-1968", false, U'═', 1, "="},
      {"ANSI_X3.4-1968", false, U'░', 1, " "},   {"ANSI_X3.4-1968", false, U'■', 1, "#"},
      {"ANSI_X3.4-1968", false, U'▲', 1, "^"},   {"ANSI_X3.4-1968", false, U'A', 1, "A"},
  };
  for (const Case& c : cases) {
    const TerminalCharset charset = TerminalCharset::ForCodeset(c.codeset, c.alternate ? kXtermAlternate : TerminalCharset::AlternateSet{});
    EXPECT_EQ(Sent(charset, c.ch, c.width), c.sent) << c.codeset << " U+" << std::hex << static_cast<unsigned>(c.ch);
  }
}

// An 8-bit terminal takes bytes 80h-9Fh for control codes, an ASCII one anything above
// 7Fh: no character gives them one, whatever the terminal's alternate set holds.
TEST(TerminalCharset, NoByteAnEightBitTerminalReadsAsAControl) {
  // Several pairs map to control bytes such as 10h, 18h or 9Ch, which must not be sent. The
  // literal is split after \x19 and \x04 because a hex escape swallows following hex digits: \x190
  // would be one escape.
  const TerminalCharset::AlternateSet linuxConsole = {"+\x10,\x11-\x18.\x19" "0\xdb`\x04" "a\xb1q\xc4x\xb3}\x9c",
                                                      "\x1b[11m", "\x1b[10m"};
  for (const char* codeset : {"ISO-8859-1", "ISO-8859-15", "KOI8-R", "CP1252", "ANSI_X3.4-1968", "EUC-JP"}) {
    const TerminalCharset charset = TerminalCharset::ForCodeset(codeset, linuxConsole);
    // EUC-JP builds characters from several bytes above 7Fh, so a single one means nothing and
    // only ASCII is allowed.
    const bool ascii = std::string_view(codeset) == "ANSI_X3.4-1968" || std::string_view(codeset) == "EUC-JP";
    for (char32_t ch = 0; ch < 0x3000; ++ch) {
      const TerminalCharset::Glyph glyph = charset.encode(PrintableGlyph(ch), 1);
      for (const char byte : glyph.view()) {
        // Plain char may be signed, and a byte such as E4h would then compare as negative.
        const auto b = static_cast<unsigned char>(byte);
        ASSERT_TRUE(b >= 0x20 && b != 0x7F && (b < 0x80 || (!ascii && b >= 0xA0)))
            << codeset << " U+" << std::hex << static_cast<unsigned>(ch) << " byte " << static_cast<unsigned>(b);
      }
    }
  }
}

TEST(TerminalCharset, TypedBytesOfTheCodeset) {
  EXPECT_EQ(TerminalCharset::ForCodeset("ISO-8859-1").decode(0xE4), U'ä');
  EXPECT_EQ(TerminalCharset::ForCodeset("ISO-8859-15").decode(0xA4), U'€');
  EXPECT_EQ(TerminalCharset::ForCodeset("ANSI_X3.4-1968").decode(0xE4), 0u);
  EXPECT_EQ(TerminalCharset::ForCodeset("ISO-8859-1").decode(0x9B), 0u);
}

}  // namespace
}  // namespace host
