/*
 * Checks how a print job reaches the default queue: judging the queue's options, converting CP437
 * to UTF-8 and handing the text to lp. The fixture puts shell scripts named lpoptions and lp at
 * the front of the PATH. A test sets the files these scripts read, prints a page, and then
 * compares the outcome and the text that lp stored. Tests that print are skipped where /dev/lp0
 * exists, as they expect a machine without a parallel port.
 */
#include "print/CupsQueue.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "EnvironmentVariable.h"
#include "print/PrintFile.h"
#include "print/QueueText.h"

namespace print {
namespace {

using archive::testing::EnvironmentVariable;

// The quoted value contains spaces and comes before printer-state, which must still be found.
constexpr const char* kIdle =
    "copies=1 device-uri=socket://drucker printer-info=Büro printer-is-accepting-jobs=true "
    "printer-make-and-model='Local Raw Printer' printer-state=3 printer-state-reasons=none\n";

TEST(QueueOptionsSayReady, AcceptingAndNotStopped) {
  struct Case {
    const char* options;
    bool ready;
  };
  // Readiness needs both options, with state 3 or 4. The last two rows require whole names and
  // values to match: a plain substring search would accept "truer" and "x-printer-state".
  const Case cases[] = {
      {kIdle, true},
      {"printer-is-accepting-jobs=true printer-state=4", true},  // printing
      {"printer-is-accepting-jobs=true printer-state=5 printer-state-reasons=paused", false},
      {"printer-is-accepting-jobs=false printer-state=3", false},
      {"printer-state=3", false},
      {"", false},  // lpoptions names no queue: no default destination
      {"printer-is-accepting-jobs=truer printer-state=3", false},
      {"x-printer-state=3 printer-is-accepting-jobs=true", false},
  };
  for (const Case& c : cases) EXPECT_EQ(QueueOptionsSayReady(c.options), c.ready) << c.options;
}

TEST(AppendCp437AsUtf8, GlyphsAsTheWindowShowsThemAndThePrintersControlsKept) {
  std::string out;
  // The literal is split before the e because a hex escape takes in every hex digit that follows,
  // and e is one.
  AppendCp437AsUtf8(out, "Gr\x81\xE1" "e\x01\x1B[2J\x7F\b\t\n\f\r\xC9\xCD");
  // ESC comes out as a visible arrow, so an escape sequence in the text is printed rather than
  // obeyed; the layout controls pass through.
  EXPECT_EQ(out, "Grüße☺←[2J⌂\b\t\n\f\r╔═");
}

// lp and lpoptions stand-ins on the PATH: lpoptions prints the file "optionen", lp
// copies its input to "auftrag" and ends with the status in "status".
class DefaultQueueTest : public ::testing::Test {
 protected:
  DefaultQueueTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "velutix-queue-test-XXXXXX";
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    Script("lpoptions", "cat '" + dir_ + "optionen'");
    // Exits with 9 unless -s is the only argument, so a changed call shows up as a failed job. The
    // input is stored before the status is returned, so a failing lp still leaves its "auftrag".
    Script("lp", "[ \"$*\" = -s ] || exit 9; cat > '" + dir_ + "auftrag'; exit $(cat '" + dir_ + "status')");
    Write("optionen", kIdle);
    Write("status", "0");
    // The old PATH stays behind the scripts, which need cat from it.
    path_.emplace("PATH", (dir_ + ":" + getenv("PATH")).c_str());
  }
  ~DefaultQueueTest() override { std::filesystem::remove_all(dir_); }

  void Script(const std::string& name, const std::string& body) {
    Write(name, "#!/bin/sh\n" + body + "\n");
    chmod((dir_ + name).c_str(), 0755);
  }
  std::string Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ + name, std::ios::binary) << content;
    return dir_ + name;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  PrintOutcome Print(const std::string& content) {
    // A new channel for each job keeps one print from affecting the next within a test.
    TPrinterChannel channel;
    channel.Open("");
    return PrintFile(Write("seite.txt", content), channel);
  }

  std::string dir_;
  std::optional<EnvironmentVariable> path_;
};

TEST_F(DefaultQueueTest, WithoutTheSettingOrAParallelPortAJobGoesToTheQueueAsUtf8Text) {
  if (access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "this machine has a parallel port";
  EXPECT_EQ(Print("Gr\x81\xE1" "e\r\n\x0C\x1A" "Rest"), PrintOutcome::Printed);
  // "Rest" follows 1Ah and must not be printed. The last CR LF is not in the input; it is added at
  // the end of the job.
  EXPECT_EQ(Read("auftrag"), "Grüße\r\n\f\r\n") << "CP437 converted, up to Ctrl-Z";
  EXPECT_EQ(Print("Grüße \xE2\x94\x80\n"), PrintOutcome::Printed);
  // The three box-drawing bytes would become three separate glyphs if they were converted as
  // CP437.
  EXPECT_EQ(Read("auftrag"), "Grüße \xE2\x94\x80\n\r\n") << "UTF-8 as it is";
}

TEST_F(DefaultQueueTest, AMissingStoppedOrRefusingQueueIsNoSuccess) {
  if (access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "this machine has a parallel port";
  struct Case {
    const char* name;
    std::string options;
    const char* lpStatus;
    PrintOutcome outcome;
    bool submitted;
  };
  const Case cases[] = {
      {"no default queue", "", "0", PrintOutcome::PrinterUnavailable, false},
      {"stopped", "printer-is-accepting-jobs=true printer-state=5", "0", PrintOutcome::PrinterUnavailable, false},
      {"refusing", "printer-is-accepting-jobs=false printer-state=3", "0", PrintOutcome::PrinterUnavailable, false},
      {"lp fails", kIdle, "1", PrintOutcome::Incomplete, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a job left by an earlier case would count as submitted in this one.
    std::filesystem::remove(dir_ + "auftrag");
    Write("optionen", c.options);
    Write("status", c.lpStatus);
    EXPECT_EQ(Print("Seite\n"), c.outcome);
    EXPECT_EQ(std::filesystem::exists(dir_ + "auftrag"), c.submitted);
  }
  // The printed options alone would say ready, so this shows that the exit status counts too.
  Script("lpoptions", "echo 'printer-is-accepting-jobs=true printer-state=3'; exit 1");
  EXPECT_EQ(Print("Seite\n"), PrintOutcome::PrinterUnavailable) << "lpoptions failed";
}

// lp is looked for at each job, not when the channel opens: without it LPT1 is the
// missing parallel port.
TEST_F(DefaultQueueTest, LpIsLookedForWhenAJobStarts) {
  if (access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "this machine has a parallel port";
  // The stand-ins alone on the PATH, with what they call.
  std::filesystem::create_symlink("/bin/cat", dir_ + "cat");
  // Drops the system's directories so that no other lp can be found. The scripts name /bin/sh by
  // its full path, so cat is the one program they still need.
  path_.emplace("PATH", dir_.c_str());
  // lp is absent while the channel opens and back before the first job, so a lookup made on
  // opening would fail that job.
  std::filesystem::rename(dir_ + "lp", dir_ + "lp-weg");
  TPrinterChannel channel;
  channel.Open("");
  std::filesystem::rename(dir_ + "lp-weg", dir_ + "lp");
  EXPECT_EQ(PrintFile(Write("seite.txt", "Seite\n"), channel), PrintOutcome::Printed);
  EXPECT_EQ(Read("auftrag"), "Seite\n\r\n");
  std::filesystem::remove(dir_ + "lp");
  // The same channel has just printed, so the earlier find must not be remembered once lp is gone.
  EXPECT_EQ(PrintFile(Write("seite.txt", "Seite\n"), channel), PrintOutcome::PrinterUnavailable);
}

}  // namespace
}  // namespace print
