// The real backend on a pseudo-terminal: the test holds the master side, the backend the
// slave side.
#include "host/terminal/TtyTerminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <locale.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/terminal/TerminalRestore.h"

namespace host {
namespace {

using Millis = std::chrono::milliseconds;

constexpr std::string_view kAltScreenOn = "\x1b[?1049h";
constexpr std::string_view kAltScreenOff = "\x1b[?1049l";
// 1000 reports button presses and releases, 1002 adds movement with a button held, and 1006
// selects the decimal form of the reports. They are switched off in the reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// The s form saves the user's setting of mode 1036 before h turns it on, so that r can bring it
// back whichever way it was.
constexpr std::string_view kEscapeAltSaveAndOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kEscapeAltRestore = "\x1b[?1036r";

// Owns one descriptor and closes it at the end of the scope. It cannot be copied, as two owners
// would close the same number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // For openpty to fill in. It is meant for an object that still holds -1, because a descriptor
  // held before would be overwritten without being closed.
  int* out() { return &fd_; }

 private:
  int fd_;
};

class TtyTerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    // winsize has the rows first, so this is 80 columns by 25 rows.
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(master_.out(), slave_.out(), nullptr, nullptr, &size), 0);
    // The modes have to be read before a test opens the backend, which changes them;
    // modesAreOriginal compares with this copy.
    ASSERT_EQ(tcgetattr(slave_.get(), &original_), 0);
  }

  Terminal open(const char* termType = "xterm") { return OpenTerminalOn(slave_.get(), slave_.get(), termType); }

  // What the backend wrote, read until the output has been quiet for a moment.
  std::string output() {
    std::string text;
    char buffer[4096];
    pollfd ready{master_.get(), POLLIN, 0};
    // Each round waits up to 100 ms for more, so a call that finds nothing takes that long. What
    // is read is gone, and tests also call this just to drop earlier output.
    while (::poll(&ready, 1, 100) > 0) {
      const ssize_t got = read(master_.get(), buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

  // Bytes written to the master arrive at the slave as if typed. ASSERT_EQ returns from this
  // helper alone, so the calling test goes on after a failed write.
  void type(std::string_view bytes) { ASSERT_EQ(write(master_.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  termios modes() {
    termios now{};
    tcgetattr(slave_.get(), &now);
    return now;
  }

  bool modesAreOriginal() {
    const termios now = modes();
    return now.c_iflag == original_.c_iflag && now.c_oflag == original_.c_oflag && now.c_lflag == original_.c_lflag &&
           now.c_cflag == original_.c_cflag;
  }

  // Without ICANON, ECHO and ISIG keys arrive at once, are not echoed, and Ctrl+C is a byte
  // instead of a signal. Without ICRNL Enter stays a carriage return, and without IXON Ctrl+S and
  // Ctrl+Q come through as keys.
  bool modesAreRaw() {
    const termios now = modes();
    return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (now.c_iflag & (ICRNL | IXON)) == 0;
  }

  FileDescriptor master_, slave_;
  termios original_{};
};

std::vector<Cell> FrameWith(ScreenSize size, char32_t ch) {
  return std::vector<Cell>(static_cast<std::size_t>(size.cols * size.rows), Cell{ch, 0x1E});
}

TEST(TtyTerminal, NothingWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const FileDescriptor in(fds[0]), out(fds[1]);
  // A pipe has no terminal modes to take, so both members stay null.
  const Terminal terminal = OpenTerminalOn(in.get(), out.get());
  EXPECT_EQ(terminal.display, nullptr);
  EXPECT_EQ(terminal.input, nullptr);
}

TEST_F(TtyTerminalTest, TakesTheTerminalAndGivesItBack) {
  {
    // The inner scope destroys the terminal before the output is read again. The read inside it
    // has taken the opening bytes, so what follows holds the closing ones alone.
    const Terminal terminal = open();
    ASSERT_NE(terminal.display, nullptr);
    ASSERT_NE(terminal.input, nullptr);
    const std::string entered = output();
    EXPECT_NE(entered.find(kAltScreenOn), std::string::npos);
    EXPECT_NE(entered.find(kMouseOn), std::string::npos);
    EXPECT_NE(entered.find(kEscapeAltSaveAndOn), std::string::npos) << "Alt keys as Esc prefixes in xterm";
    EXPECT_TRUE(modesAreRaw());
    EXPECT_EQ(terminal.display->size(), (ScreenSize{80, 25}));
  }
  const std::string left = output();
  EXPECT_NE(left.find(kMouseOff), std::string::npos);
  EXPECT_NE(left.find(kAltScreenOff), std::string::npos);
  EXPECT_NE(left.find(kEscapeAltRestore), std::string::npos) << "the user's own setting back";
  // Setting the mode again at the end would override a user who had it off.
  EXPECT_EQ(left.find("\x1b[?1036h"), std::string::npos);
  EXPECT_TRUE(modesAreOriginal());
}

TEST_F(TtyTerminalTest, UnknownTerminalTypeGetsXtermStrings) {
  const Terminal terminal = open("no-such-terminal-type");
  ASSERT_NE(terminal.display, nullptr);
  EXPECT_NE(output().find(kAltScreenOn), std::string::npos);
}

TEST_F(TtyTerminalTest, WithoutAnAlternateScreenTheScreenIsClearedAtTheEnd) {
  open("linux");  // taken and given back at once
  const std::string written = output();
  EXPECT_EQ(written.find(kAltScreenOn), std::string::npos);
  EXPECT_NE(written.find("\x1b[H\x1b[J"), std::string::npos);
}

TEST_F(TtyTerminalTest, PresentWritesTheFrameOnceAndUnchangedFramesNotAtAll) {
  const Terminal terminal = open();
  // Drops the bytes sent on opening, so that the next read holds the frame alone.
  output();
  const ScreenSize size = terminal.display->size();
  terminal.display->present(FrameWith(size, U'X'), 0, 0, false);
  const std::string frame = output();
  EXPECT_NE(frame.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(frame.find("X\x1b[79b"), std::string::npos);  // a row of one glyph, repeated
  terminal.display->present(FrameWith(size, U'X'), 0, 0, false);
  EXPECT_EQ(output(), "");
  terminal.display->bell();
  EXPECT_EQ(output(), "\a");
}

TEST_F(TtyTerminalTest, KeysAndMouseFromTheTerminal) {
  const Terminal terminal = open();
  // The first sequence is Ctrl+F3: R names the key and the modifier 5 is Ctrl plus 1. The second
  // is a press of button 0 at column 3, row 4, counted from 1, which becomes x 2, y 3.
  type("\x1b[1;5R\x1b[<0;3;4M");
  const auto key = terminal.input->poll(Millis{2000});
  ASSERT_TRUE(key);
  EXPECT_EQ(key->keyCode, 0x6000);
  const auto mouse = terminal.input->poll(Millis{2000});
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(mouse->x, 2);
  EXPECT_EQ(mouse->y, 3);

  // A lone Esc is also the start of the longer sequences, so it can count as a key once nothing
  // follows it. The poll with no wait then shows that it was delivered just once.
  type("\x1b");
  const auto esc = terminal.input->poll(Millis{2000});
  ASSERT_TRUE(esc);
  EXPECT_EQ(esc->keyCode, 0x011B);
  EXPECT_FALSE(terminal.input->poll(Millis{0}));
}

TEST_F(TtyTerminalTest, TerminfoKeysAreAFallback) {
  const Terminal terminal = open("sun");
  // This is what terminfo gives for F1 on this terminal type, a form xterm does not use.
  type("\x1b[224z");
  const auto key = terminal.input->poll(Millis{2000});
  ASSERT_TRUE(key);
  EXPECT_EQ(key->keyCode, 0x3B00);
}

TEST_F(TtyTerminalTest, FlushDropsKeysTypedSoFar) {
  const Terminal terminal = open();
  type("ab");
  // Takes the a, so the b is what flush has to drop.
  ASSERT_TRUE(terminal.input->poll(Millis{2000}));
  terminal.input->flush();
  EXPECT_FALSE(terminal.input->poll(Millis{0}));
}

TEST_F(TtyTerminalTest, AWatchedDescriptorEndsTheWaitAfterTheKeysWaiting) {
  const Terminal terminal = open();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const FileDescriptor readEnd(fds[0]), writeEnd(fds[1]);
  pollfd watched[1] = {{readEnd.get(), POLLIN, 0}};
  // The pipe is readable before the wait begins, yet the typed key has to be returned first. The
  // second call comes back empty with revents set, long before its minute is over. Nobody reads
  // the byte, so the descriptor stays ready.
  ASSERT_EQ(write(writeEnd.get(), "x", 1), 1);
  type("k");
  const auto key = terminal.input->pollWatching(Millis{60000}, watched);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->keyCode & 0xFF, 'k');
  EXPECT_FALSE(terminal.input->pollWatching(Millis{60000}, watched));
  EXPECT_TRUE(watched[0].revents & POLLIN);
}

TEST_F(TtyTerminalTest, WindowSizeChangeIsAResizeEvent) {
  const Terminal terminal = open();
  winsize size{30, 100, 0, 0};
  ASSERT_EQ(ioctl(master_.get(), TIOCSWINSZ, &size), 0);
  // The kernel signals the foreground process group of the terminal, and this pseudo-terminal does
  // not control the test, so the test raises the signal itself.
  raise(SIGWINCH);
  const auto event = terminal.input->poll(Millis{2000});
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, InputEvent::Kind::Resize);
  EXPECT_EQ(terminal.display->size(), (ScreenSize{100, 30}));
}

TEST_F(TtyTerminalTest, SuspendGivesTheTerminalBackUntilResume) {
  const Terminal terminal = open();
  const ScreenSize size = terminal.display->size();
  terminal.display->present(FrameWith(size, U'X'), 0, 0, false);
  output();

  terminal.display->suspend();
  EXPECT_NE(output().find(kAltScreenOff), std::string::npos);
  EXPECT_TRUE(modesAreOriginal());
  // While suspended the terminal belongs to someone else, so even a changed frame must write
  // nothing.
  terminal.display->present(FrameWith(size, U'Y'), 0, 0, false);
  EXPECT_EQ(output(), "");

  terminal.display->resume();
  EXPECT_TRUE(modesAreRaw());
  EXPECT_NE(output().find(kAltScreenOn), std::string::npos);
  // The screen was someone else's meanwhile: the same frame is drawn in full again.
  terminal.display->present(FrameWith(size, U'X'), 0, 0, false);
  EXPECT_NE(output().find("X\x1b[79b"), std::string::npos);
}

// Sets environment variables for a test and puts the old values back.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    // A variable that did not exist before is removed again instead of being left empty.
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  void set(const std::string& name, const std::string& value) {
    const char* old = getenv(name.c_str());
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Loads the locale as an object of its own and frees it at once, so the locale of the process
// stays as it was.
bool HasLocale(const char* name) {
  const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (locale) freelocale(locale);
  return locale != nullptr;
}

// A frame with text and lines that neither ASCII nor Latin-1 has all of.
std::vector<Cell> TextAndLines(ScreenSize size) {
  std::vector<Cell> frame = FrameWith(size, U'░');
  const std::u32string text = U"╔═ Grüße ═╗ │ ▲ € Σ";
  // The text is shorter than the first row of 80 cells; the cells after it keep the shade glyph.
  for (std::size_t i = 0; i < text.size(); ++i) frame[i].ch = text[i];
  return frame;
}

bool NoByteFrom(std::string_view bytes, unsigned char low, unsigned char high) {
  return std::none_of(bytes.begin(), bytes.end(), [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= low && b <= high;
  });
}

TEST_F(TtyTerminalTest, UnderTheCLocaleNothingButAsciiIsSent) {
  ScopedEnvironment environment;
  // LC_ALL overrides LC_CTYPE and LANG, so the result does not depend on the user's settings.
  environment.set("LC_ALL", "C");
  {
    // The scope ends before the output is read, so the bytes that give the terminal back are
    // checked as well.
    const Terminal terminal = open();
    terminal.display->present(TextAndLines(terminal.display->size()), 0, 0, false);
  }
  const std::string sent = output();
  EXPECT_NE(sent.find("Gr??e"), std::string::npos);
  EXPECT_TRUE(NoByteFrom(sent, 0x80, 0xFF));
}

// The locale is taken in a child of the test: glibc keeps what it allocates for a
// locale found through LOCPATH, which a leak check would report at the end.
TEST_F(TtyTerminalTest, UnderALatin1LocaleTextIsSentInLatin1) {
  // An exit status apart from 0 and 1, by which the parent tells a missing locale from a failed
  // check and skips the test.
  constexpr int kNoLocale = 77;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char* kLocale = "de_DE.ISO-8859-1";
    if (!HasLocale(kLocale)) {
      // The system lacks it: generated into a directory of the test's own.
      const std::string dir = testing::TempDir() + "velutix-locales";
      const std::string make = "mkdir -p " + dir + " && localedef -i de_DE -f ISO-8859-1 " + dir + "/" + kLocale;
      // A failing localedef is not noticed here, only a shell that could not be started; whether
      // the locale then loads decides.
      if (std::system((make + " >/dev/null 2>&1").c_str()) < 0) _exit(kNoLocale);
      setenv("LOCPATH", dir.c_str(), 1);
      if (!HasLocale(kLocale)) _exit(kNoLocale);
    }
    setenv("LC_ALL", kLocale, 1);
    const Terminal terminal = open();
    terminal.display->present(TextAndLines(terminal.display->size()), 0, 0, false);
    const auto key = terminal.input->poll(Millis{3000});
    // _exit ends the child without running destructors or the exit handlers it inherited from the
    // test program.
    _exit(key && key->text == U'ä' ? 0 : 1);
  }
  std::string sent;
  int status = 0;
  bool typed = false;
  // The parent keeps reading while the child runs, because a full terminal buffer would block the
  // child in its write and neither would finish.
  while (waitpid(child, &status, WNOHANG) == 0) {
    sent += output();
    // The key is typed once, after the first output has shown that the child's backend is at work
    // on the terminal.
    if (!typed && !sent.empty()) type("\xe4");
    typed = typed || !sent.empty();
  }
  // Picks up what the child wrote between the last read and its exit.
  sent += output();
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoLocale) GTEST_SKIP() << "no Latin-1 locale, and localedef could not make one";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "ä typed on the terminal";
  // The literal is split because the e would count as another hex digit of the escape before it.
  EXPECT_NE(sent.find("Gr\xfc\xdf" "e"), std::string::npos);
  // l is the upper left corner and q the horizontal line, so the double ╔═ comes out as single
  // lines.
  EXPECT_NE(sent.find("\x1b(0lq"), std::string::npos) << "lines through the alternate character set";
  EXPECT_TRUE(NoByteFrom(sent, 0x80, 0x9F));
}

TEST_F(TtyTerminalTest, RestoreTerminalNowGivesTheTerminalBackOnce) {
  const Terminal terminal = open();
  output();
  RestoreTerminalNow();
  const std::string left = output();
  EXPECT_NE(left.find(kMouseOff), std::string::npos);
  EXPECT_NE(left.find(kAltScreenOff), std::string::npos);
  EXPECT_NE(left.find(kEscapeAltRestore), std::string::npos) << "the user's own setting back";
  EXPECT_EQ(left.find("\x1b[?1036h"), std::string::npos);
  EXPECT_TRUE(modesAreOriginal());
  // The terminal is already given back, so a second call has to stay silent.
  RestoreTerminalNow();
  EXPECT_EQ(output(), "");
}

}  // namespace
}  // namespace host
