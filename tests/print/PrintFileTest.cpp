/*
 * Sends small files through PrintFile to real targets in a temporary directory and compares both
 * the outcome and the bytes that arrive. Each test opens a TPrinterChannel on a setting, which may
 * be a plain file, a FIFO, a device or a shell command after "|", and then hands the channel to
 * PrintFile once per job. One channel may serve several jobs, so some tests print twice to see
 * what carries over. The fixture supplies the directory and resets the shared DOS state after each
 * test.
 */
#include "print/PrintFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/dos/CriticalError.h"
#include "host/dos/DosState.h"
#include "host/dos/UniqueFd.h"

namespace print {
namespace {

using host::dos::UniqueFd;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class PrintFileTest : public ::testing::Test {
 protected:
  PrintFileTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "velutix-print-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and afterwards pattern
    // holds the real directory name.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    // With SIGPIPE ignored, writing to a pipe without a reader returns EPIPE. Otherwise the signal
    // would kill the whole test process.
    signal(SIGPIPE, SIG_IGN);
  }
  ~PrintFileTest() override {
    host::dos::State().Reset();
    std::filesystem::remove_all(dir_);
  }

  std::string Write(const std::string& name, const std::string& content) {
    // The temporary stream is destroyed at the end of this statement, so the content is flushed
    // and the file closed before the path is returned. An existing file is replaced.
    std::ofstream(dir_ + name, std::ios::binary) << content;
    return dir_ + name;
  }

  std::string dir_;
};

TEST_F(PrintFileTest, TheFileUpToCtrlZThenCrLfUntranslatedAppendedToWhatIsThere) {
  struct Case {
    const char* name;
    std::string content;
    std::string printed;
  };
  // Literals are split after \x1a because a hex escape takes in every hex digit that follows, and
  // "def" would become part of it.
  const Case cases[] = {
      {"empty file", "", "\r\n"},
      {"Ctrl-Z ends the text", "abc\x1a" "def\x1a", "abc\r\n"},
      {"Ctrl-Z first", "\x1a" "abc", "\r\n"},
      {"no translation", "a\nb\r\n\f\tc\x1b\x7f\xff", "a\nb\r\n\f\tc\x1b\x7f\xff\r\n"},
      {"longer than one read", std::string(10000, 'x') + "\x1a" "y", std::string(10000, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string printer = Write("lpt1", "alt|");
    TPrinterChannel channel;
    channel.Open(printer);
    const std::string file = Write("file", c.content);
    // Two jobs through one channel must both append. In the Ctrl-Z case the printer file ends up
    // as "alt|abc\r\nabc\r\n".
    EXPECT_EQ(PrintFile(file, channel), PrintOutcome::Printed);
    EXPECT_EQ(PrintFile(file, channel), PrintOutcome::Printed);
    EXPECT_EQ(ReadFile(printer), "alt|" + c.printed + c.printed);
  }
}

TEST_F(PrintFileTest, TheNameIsFoundInAnyLetterCase) {
  const std::string printer = Write("lpt1", "");
  TPrinterChannel channel;
  channel.Open(printer);
  Write("notiz.txt", "Hallo");
  EXPECT_EQ(PrintFile(dir_ + "NOTIZ.TXT", channel), PrintOutcome::Printed);
  EXPECT_EQ(PrintFile(dir_ + "FEHLT.TXT", channel), PrintOutcome::FileNotFound);
  // A directory counts as a file that is not found.
  EXPECT_EQ(PrintFile(dir_, channel), PrintOutcome::FileNotFound);
  // The two failed jobs leave nothing behind, not even the closing CR LF.
  EXPECT_EQ(ReadFile(printer), "Hallo\r\n");
}

TEST_F(PrintFileTest, AFifoWithoutAReaderIsNoPrinterAndAReaderThatLeavesFailsTheJob) {
  const std::string fifo = dir_ + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string file = Write("file", "Seite");
  TPrinterChannel channel;
  channel.Open(fifo);  // no reader: fails at once, does not hang
  EXPECT_EQ(PrintFile(file, channel), PrintOutcome::PrinterUnavailable);

  // O_NONBLOCK lets the read end open without a writer. A blocking open would wait here forever.
  UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader.Valid());
  EXPECT_EQ(PrintFile(file, channel), PrintOutcome::Printed);  // opened again for this job
  char buffer[64];
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(read(reader.Get(), buffer, sizeof buffer))), "Seite\r\n");

  // Closing the only read end makes the next write fail. Incomplete instead of PrinterUnavailable
  // means the job got past opening the printer.
  reader = UniqueFd();
  EXPECT_EQ(PrintFile(file, channel), PrintOutcome::Incomplete);  // EPIPE, the program lives on
}

TEST_F(PrintFileTest, AFullDeviceGoesToTheCriticalErrorHookUntilItGivesUp) {
  std::vector<host::dos::CriticalError> asked;
  // Returning true asks for another try and false gives up. The size is 1 at the first call and 2
  // at the second, so the job ends after two questions.
  host::dos::SetCriticalErrorHandler([&asked](const host::dos::CriticalError& error) {
    asked.push_back(error);
    return asked.size() < 2;  // Enter once, then Esc
  });
  TPrinterChannel channel;
  // On Linux, each write to /dev/full fails with ENOSPC, as on a full disk.
  channel.Open("/dev/full");
  EXPECT_EQ(PrintFile(Write("file", "x"), channel), PrintOutcome::Incomplete);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].code, 9);  // "Papier ist alle!"
  EXPECT_EQ(asked[0].drive, '\0');
}

TEST_F(PrintFileTest, ACommandGetsEachJobWhole) {
  const std::string out = dir_ + "out file";
  TPrinterChannel channel;
  // The quotes keep the blank in the file name, and >> is needed because each job starts the
  // command afresh: with > the second would wipe out the first.
  channel.Open("|cat >> '" + out + "'");
  EXPECT_FALSE(std::filesystem::exists(out));  // started per job, not at opening
  EXPECT_EQ(PrintFile(Write("a", "erste\x1a"), channel), PrintOutcome::Printed);
  // This is more than a Linux pipe holds by default (65536 bytes), so the job can finish only
  // while cat is reading.
  EXPECT_EQ(PrintFile(Write("b", std::string(200000, 'z')), channel), PrintOutcome::Printed);
  // Reading the file at once works only because PrintFile does not return before the command has
  // written everything.
  EXPECT_EQ(ReadFile(out), "erste\r\n" + std::string(200000, 'z') + "\r\n");
}

TEST_F(PrintFileTest, APrinterFileThatIsMissingIsCreatedAndAMissingDeviceIsNot) {
  const std::string file = Write("file", "abc");
  // The umask belongs to the whole process, so it is set to a known value here and put back
  // afterwards.
  const mode_t savedMask = umask(022);
  {
    TPrinterChannel channel;
    channel.Open(dir_ + "neu");
    EXPECT_EQ(PrintFile(file, channel), PrintOutcome::Printed);
  }
  umask(savedMask);
  EXPECT_EQ(ReadFile(dir_ + "neu"), "abc\r\n");
  struct stat info {};
  ASSERT_EQ(stat((dir_ + "neu").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u) << "0666 less the umask";
  TPrinterChannel again;
  again.Open(dir_ + "neu");
  EXPECT_EQ(PrintFile(file, again), PrintOutcome::Printed);
  EXPECT_EQ(ReadFile(dir_ + "neu"), "abc\r\nabc\r\n") << "never truncated";
  TPrinterChannel device;
  device.Open("/dev/velutix-no-such-printer");
  EXPECT_EQ(PrintFile(file, device), PrintOutcome::PrinterUnavailable);
  EXPECT_FALSE(std::filesystem::exists("/dev/velutix-no-such-printer"));
}

TEST_F(PrintFileTest, ACommandThatFailsOrIsMissingIsNoSuccess) {
  // The size matters for "|exit 3": a short text could fit into the pipe before the command
  // leaves, and no write would fail.
  const std::string file = Write("file", std::string(200000, 'z'));
  struct Case {
    const char* setting;
    PrintOutcome outcome;
  };
  // The second command reads everything and fails by its exit status alone. For the unknown
  // command the shell itself still starts, so the printer opens and the job ends as Incomplete.
  const Case cases[] = {
      {"|exit 3", PrintOutcome::Incomplete},          // leaves without reading: EPIPE
      {"|cat > /dev/null; exit 1", PrintOutcome::Incomplete},
      {"|velutix-no-such-command", PrintOutcome::Incomplete},
      {"|", PrintOutcome::PrinterUnavailable},
      {"/nonexistent/lp0", PrintOutcome::PrinterUnavailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TPrinterChannel channel;
    channel.Open(c.setting);
    EXPECT_EQ(PrintFile(file, channel), c.outcome);
  }
}

TEST(PrintOutcomeMessage, TextsAndBoxes) {
  struct Case {
    PrintOutcome outcome;
    std::string text;
    tv::ushort options;
  };
  // All options share 0x0400. The low digit is 2 for success, 0 for a missing file and 1 for both
  // printer failures.
  const Case cases[] = {
      {PrintOutcome::Printed, "Datei /A/B.TXT wurde gedruckt!", 0x0402},
      {PrintOutcome::FileNotFound, "Datei nicht gefunden!", 0x0400},
      {PrintOutcome::PrinterUnavailable, "Kann Drucker nicht öffnen!", 0x0401},
      {PrintOutcome::Incomplete, "Datei /A/B.TXT wurde nicht vollständig gedruckt!", 0x0401},
  };
  for (const Case& c : cases) {
    const PrintMessage message = PrintOutcomeMessage(c.outcome, "/A/B.TXT");
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.options, c.options);
  }
}

}  // namespace
}  // namespace print
