/*
 * Runs shell scripts on a pseudo-terminal and checks what a user at that terminal would see, from
 * line ends and size to echoed keys. StartShell launches a script, ReadUntil waits for a prompt,
 * Send types, and ReadToEnd collects the rest until the terminal closes. Other tests cover file
 * names passed as arguments, destruction of a stubborn child and programs that cannot start.
 */
#include "host/pty/PtyChild.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>

#include "host/pty/Interpreter.h"

namespace host::pty {
namespace {

using namespace std::chrono_literals;

// Everything the child writes until the terminal closes.
std::string ReadToEnd(PtyChild& child) {
  std::string out;
  while (child.Read(out) != PtyChild::ReadResult::Closed) child.WaitForOutput(1s);
  return out;
}

// Reads until text has arrived; the output so far.
std::string ReadUntil(PtyChild& child, std::string_view text) {
  std::string out;
  // The whole output is searched each time, since the text may arrive split over two reads; a
  // closed terminal ends the loop even if it never came.
  while (out.find(text) == std::string::npos) {
    child.WaitForOutput(1s);
    if (child.Read(out) == PtyChild::ReadResult::Closed) break;
  }
  return out;
}

std::unique_ptr<PtyChild> StartShell(const std::string& script, PtySize size = {}) {
  auto child = PtyChild::Start({"/bin/sh", "-c", script}, size);
  EXPECT_NE(child, nullptr);
  return child;
}

TEST(PtyChild, OutputArrivesWithLineEndsOfATerminal) {
  auto child = StartShell("printf 'eins\\nzwei\\tdrei'");
  // The terminal turns "\n" into "\r\n" and expands the tab to column 8, so "zwei" gets four
  // spaces.
  EXPECT_EQ(ReadToEnd(*child), "eins\r\nzwei    drei");
  EXPECT_EQ(child->Process().Wait(), 0);
}

TEST(PtyChild, TerminalHasTheSizeAndTypeGiven) {
  auto child = StartShell("stty size; printf '%s' \"$TERM\"", {.cols = 78, .rows = 21});
  // stty prints rows before columns, the reverse of the order in PtySize.
  EXPECT_EQ(ReadToEnd(*child), "21 78\r\ndumb");
}

TEST(PtyChild, KeysReachTheChildAndAreEchoed) {
  auto child = StartShell("printf 'Antwort? '; read answer; printf '<%s>' \"$answer\"");
  // Takes the prompt out of the way, so the output compared below starts with the echo.
  ReadUntil(*child, "Antwort? ");
  // Enter sends "\r"; the terminal hands it to read as a newline and echoes "\r\n".
  child->Send("ja\r");
  EXPECT_EQ(ReadToEnd(*child), "ja\r\n<ja>");
}

TEST(PtyChild, AChildThatIgnoresHangupAndTerminateIsKilledAndReaped) {
  auto child = StartShell("trap '' HUP TERM; echo bereit; while :; do sleep 1; done");
  // The trap is set before "bereit" is printed, so from here on the child surely ignores both
  // signals.
  ReadUntil(*child, "bereit");
  const pid_t pid = child->Process().Pid();
  child.reset();
  // Signal 0 only tests for existence. An unreaped child would still be found, so ESRCH shows that
  // it was reaped too.
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

TEST(PtyChild, NamesReachTheShellAsData) {
  const std::vector<std::string> names = {"-n; touch PWNED", "$(touch PWNED) 'a' \"b\" `c` *"};
  auto child = PtyChild::Start(InterpreterArguments("printf '[%s]'", names), {});
  ASSERT_NE(child, nullptr);
  // printf repeats its format for each argument, hence one pair of brackets per name.
  EXPECT_EQ(ReadToEnd(*child), "[" + names[0] + "][" + names[1] + "]");
}

TEST(PtyChild, AProgramThatCannotBeStartedYieldsNothing) {
  int error = 0;
  EXPECT_EQ(PtyChild::Start({"/nonexistent/velutix-test"}, {}, &error), nullptr);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(PtyChild::Start({"/etc/passwd"}, {}, &error), nullptr);
  EXPECT_EQ(error, EACCES);
}

}  // namespace
}  // namespace host::pty
