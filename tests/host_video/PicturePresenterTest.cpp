// The presenter on a pseudo-terminal that plays the terminal's part: it answers the
// graphics queries, reads what is drawn and types the key.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host::video {
namespace {

// The limit applies to each wait for output, not to a whole test.
constexpr int kGuardMs = 20000;  // a presenter that hangs fails the test instead

// Ours, for an xterm outside tmux.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment{"TERM=xterm-256color"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // Drops the inherited TERM, which would clash with the entry above, and TMUX, which would tell
    // the child that it runs inside tmux.
    if (!text.starts_with("TERM=") && !text.starts_with("TMUX=")) environment.emplace_back(text);
  }
  return environment;
}

// Runs the picture program on a pseudo-terminal.
class FakeTerminal {
 public:
  FakeTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 24;
    // 800 x 480 pixels over 80 x 24 cells makes a cell 10 x 20.
    size.ws_xpixel = 800;
    size.ws_ypixel = 480;
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp;
    // The pointers refer into the strings of environment, so that vector must be complete before
    // this loop and stay alive until execve.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(VELUTIX_PICTURE_CHILD), nullptr};
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::execve(argv[0], argv, envp.data());
      ::_exit(127);
    }
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;
  // The master side is closed first: that hangs up the terminal, so a child still waiting for a
  // key is not waited for with its terminal open.
  ~FakeTerminal() {
    if (master_ >= 0) ::close(master_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  bool Started() const { return pid_ > 0 && master_ >= 0; }

  // Reads until `text` has come; false when the presenter stops writing first.
  bool ReadUntil(const std::string& text) {
    // The search restarts at seen_ after each read, so a text split over two reads is still found.
    while (output_.find(text, seen_) == std::string::npos) {
      pollfd request{master_, POLLIN, 0};
      if (::poll(&request, 1, kGuardMs) <= 0) return false;
      char buffer[4096];
      const ssize_t count = ::read(master_, buffer, sizeof buffer);
      if (count <= 0) return false;
      output_.append(buffer, static_cast<std::size_t>(count));
    }
    // Moving past the match makes successive calls demand their texts in that order, while output_
    // keeps everything for Output().
    seen_ = output_.find(text, seen_) + text.size();
    return true;
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  const std::string& Output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  std::size_t seen_ = 0;
};

const std::string kLeave = "\x1b[?1049l";

// The row (1-based) a sixel image is placed at and the rows of 20 pixels it takes, from the
// cursor position before it and its raster attributes ("Pan;Pad;Ph;Pv).
std::pair<int, int> SixelRows(const std::string& output) {
  const std::size_t image = output.find("\x1bP");
  const std::size_t place = output.rfind("\x1b[", image);
  const int row = std::stoi(output.substr(place + 2));
  const std::size_t raster = output.find('"', image);
  int aspectNumerator = 0, aspectDenominator = 0, width = 0, height = 0;
  std::sscanf(output.c_str() + raster + 1, "%d;%d;%d;%d", &aspectNumerator, &aspectDenominator, &width, &height);
  return {row, (height + 19) / 20};
}

TEST(PicturePresenterTest, ASixelTerminalGetsSixelsAndTheKeyEndsTheDisplay) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.ReadUntil("\x1b[?1049h"));
  ASSERT_TRUE(terminal.ReadUntil("\x1b[c"));
  terminal.Type("\x1b[?62;4;22c");
  ASSERT_TRUE(terminal.ReadUntil("\x1bP"));
  ASSERT_TRUE(terminal.ReadUntil("\x1b\\"));
  // The picture fills the height but keeps off the last row, where the terminal would
  // scroll it up after the image.
  const auto [row, rows] = SixelRows(terminal.Output());
  EXPECT_GE(rows, 22);
  EXPECT_LE(row + rows - 1, 23);
  terminal.Type("\x1b[<0;3;3M\x1b[<0;3;3m");  // a click does not count
  terminal.Type("x");
  ASSERT_TRUE(terminal.ReadUntil(kLeave));
  EXPECT_NE(terminal.Output().find("\x1b[?25h"), std::string::npos);
}

TEST(PicturePresenterTest, AKittyTerminalGetsKittyGraphicsRemovedAtTheEnd) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.ReadUntil("\x1b[c"));
  // The graphics answer comes ahead of the device attributes, which here lack the 4 for sixel.
  terminal.Type("\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
  ASSERT_TRUE(terminal.ReadUntil("\x1b_G"));
  terminal.Type("\r");
  ASSERT_TRUE(terminal.ReadUntil("\x1b_Ga=d\x1b\\"));
  ASSERT_TRUE(terminal.ReadUntil(kLeave));
}

TEST(PicturePresenterTest, OtherTerminalsGetSymbolsAndAKeyTypedEarlyEndsAtOnce) {
  FakeTerminal terminal;
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.ReadUntil("\x1b[c"));
  // The q arrives before the answer to the query, so it has to be remembered as the key that ends
  // the display.
  terminal.Type("q\x1b[?1;2c");
  ASSERT_TRUE(terminal.ReadUntil(kLeave));  // no second key needed
  // Neither graphics protocol was announced, so no sixel string may appear, only coloured text.
  EXPECT_EQ(terminal.Output().find("\x1bP"), std::string::npos);
  EXPECT_NE(terminal.Output().find("\x1b[38;"), std::string::npos);
}

}  // namespace
}  // namespace host::video
