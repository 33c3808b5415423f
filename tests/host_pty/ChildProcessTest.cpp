/*
 * Starts real programs and checks their streams, exit status, signal state, inherited descriptors
 * and starting directory. RunScript is the common path: it joins a shell to two pipes, sends the
 * input, collects the output to its end and then waits for the status. The remaining checks call
 * Spawn directly for starts that must fail, and look at the error code and at whether a child
 * process is left over.
 */
#include "host/pty/ChildProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TempDir.h"

namespace host::pty {
namespace {

using host::dos::UniqueFd;

struct Pipe {
  UniqueFd read, write;
};

Pipe MakePipe() {
  int fds[2];
  EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
  // Both ends are moved off descriptors 0 to 2, the numbers that the child's own streams will
  // take.
  return {AboveStandardStreams(UniqueFd(fds[0])), AboveStandardStreams(UniqueFd(fds[1]))};
}

// Returns at end of file or on an error; a pipe reaches its end only when each copy of its write
// end is closed.
std::string ReadAll(int fd) {
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

// Runs `sh -c script` with stdin from the given text (in the directory held open by
// directory); its standard output and status.
std::pair<std::string, int> RunScript(const std::string& script, const std::string& input = "", int directory = -1) {
  Pipe in = MakePipe(), out = MakePipe();
  const ExecImage image({"sh", "-c", script}, CurrentEnvironmentWithout({}));
  auto child = ChildProcess::Spawn(image, {in.read.Get(), out.write.Get(), out.write.Get(), false, directory});
  EXPECT_NE(child, nullptr);
  // The child has its own copies by now. If this process kept out.write open, ReadAll would wait
  // forever.
  in.read = UniqueFd();
  out.write = UniqueFd();
  // The input is written whole before any output is read, so it has to be small enough for the
  // pipes to hold.
  EXPECT_EQ(write(in.write.Get(), input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // Gives a script that reads its input, such as "cat", its end of file; without it both sides
  // would wait.
  in.write = UniqueFd();
  std::string output = ReadAll(out.read.Get());
  // Waiting comes after reading, because a child blocked on a full output pipe could not exit.
  return {output, child->Wait()};
}

TEST(ChildProcess, StreamsAreConnectedAndTheStatusIsKept) {
  const auto [output, status] = RunScript("cat; exit 3", "Druckauftrag\f");
  EXPECT_EQ(output, "Druckauftrag\f");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ChildProcess, StartsWithNoSignalIgnoredAndNoInheritedDescriptor) {
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  // An ignored signal stays ignored across exec, so the child would inherit this unless Spawn
  // resets it.
  sigaction(SIGPIPE, &ignore, &previous);
  // F_DUPFD picks the lowest free number from 50 up and leaves close-on-exec off, so a plain exec
  // would pass it on.
  const int leaked = fcntl(STDERR_FILENO, F_DUPFD, 50);  // without close-on-exec
  const auto [output, status] = RunScript("grep SigIgn /proc/self/status; ls /proc/self/fd");
  close(leaked);
  sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_NE(output.find("SigIgn:\t0000000000000000"), std::string::npos) << output;
  EXPECT_EQ(output.find("\n" + std::to_string(leaked) + "\n"), std::string::npos) << output;
}

// The child starts in the directory held open, not in whatever now bears its name.
TEST(ChildProcess, StartsInTheHeldDirectoryWhateverItsNameNowNames) {
  const testing_support::TempDir dir;
  dir.MakeDir("lauf");
  dir.MakeDir("anderswo");
  const UniqueFd held(open((dir / "lauf").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The held descriptor follows the directory to its new name, while the old name soon leads to
  // anderswo.
  ASSERT_EQ(rename((dir / "lauf").c_str(), (dir / "verschoben").c_str()), 0);
  ASSERT_EQ(symlink("anderswo", (dir / "lauf").c_str()), 0);
  // pwd -P prints the physical path, free of links, so it shows which directory the shell is
  // really in.
  const auto [output, status] = RunScript("echo x > ./datei && pwd -P", "", held.Get());
  EXPECT_EQ(output, dir / "verschoben\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(access((dir / "verschoben/datei").c_str(), F_OK), 0);
  EXPECT_NE(access((dir / "anderswo/datei").c_str(), F_OK), 0);

  const ExecImage shell({"sh", "-c", "true"}, {});
  int error = 0;
  EXPECT_EQ(ChildProcess::Spawn(shell, {0, 1, 2, false, 1000}, &error), nullptr) << "no such descriptor";
  EXPECT_EQ(error, EBADF);
}

TEST(ChildProcess, AFailedExecIsReportedAndNothingIsLeftRunning) {
  const ExecImage missing({"velutix-no-such-program"}, {});
  EXPECT_FALSE(missing.Found());
  int error = 0;
  EXPECT_EQ(ChildProcess::Spawn(missing, {0, 1, 2}, &error), nullptr);
  EXPECT_EQ(error, ENOENT);

  const ExecImage notExecutable({"/dev/null"}, {});
  EXPECT_EQ(ChildProcess::Spawn(notExecutable, {0, 1, 2}, &error), nullptr);
  EXPECT_EQ(error, EACCES);
  // With -1, waitpid looks for any child of this process, so ECHILD covers both failed starts
  // above.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // reaped: no child remains
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace host::pty
