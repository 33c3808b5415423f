/*
 * Checks when background tasks and descriptor watches get their turn beside the keyboard. Tests of
 * the order run a whole application through Loop: a view on the desktop logs each key, the slices
 * add their own marks to the same string, and so one string shows who came first. The other tests
 * mostly call RunBackgroundWork directly, where one call is one pass that gives a running task a
 * single slice. Pipe supplies a descriptor that a test can make readable or hang up at will.
 */
#include "tv/BackgroundWork.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "HeadlessApp.h"
#include "tv/Keys.h"
#include "tv/MessageBox.h"
#include "tv/Screen.h"
#include "tv/View.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

// Writes every key it sees into the log, as its character.
class KeyLog : public TView {
 public:
  // With ofPreProcess the view is offered keys ahead of the focused view, so it logs them without
  // having the focus.
  KeyLog(std::string& log) : TView(TRect(0, 0, 1, 1)), log_(log) { options |= ofPreProcess; }
  void handleEvent(TEvent& event) override {
    if (event.what != evKeyDown) return;
    log_ += static_cast<char>(event.keyDown.keyCode & 0xFF);
    clearEvent(event);
  }

 private:
  std::string& log_;
};

struct Loop {
  // Declared before app, so the screen is built first and outlives the application.
  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  std::string log;

  Loop() { TProgram::deskTop->insert(std::make_unique<KeyLog>(log)); }
  // Runs the application's loop until nothing is queued and no task has work.
  void run() {
    // Must be set before run(), which returns only once something ends the modal state.
    screen.whenIdle([this] { app->endModal(cmQuit); });
    app->run();
  }
};

struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    // O_NONBLOCK makes a read from an empty pipe return at once, so that Drain cannot hang a test.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) read = fds[0], write = fds[1];
  }
  ~Pipe() {
    CloseWriter();
    if (read >= 0) ::close(read);
  }
  void CloseWriter() {
    if (write >= 0) ::close(write);
    // Marks the end as closed, so the destructor does not close the same number a second time.
    write = -1;
  }
  std::string Drain() const {
    char buffer[64];
    const ssize_t got = ::read(read, buffer, sizeof buffer);
    // Data comes back as text, a closed writer as "<eof>", and an empty pipe or an error as an
    // empty string.
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : got == 0 ? "<eof>" : "";
  }
};

TEST(BackgroundWork, SlicesRunOnlyWhileNoKeyWaitsAndEachKeyComesBeforeTheNextSlice) {
  Loop loop;
  loop.screen.key('a', U'a');
  loop.screen.key('b', U'b');
  int slices = 0;
  TBackgroundTask task([&] {
    loop.log += '.';
    // A key typed during the third slice is handled before the fourth.
    if (++slices == 3) loop.screen.key('c', U'c');
    return slices < 5;
  });
  loop.run();
  // a and b were queued before the loop began; c arrives in slice 3 and precedes slice 4; slice 5
  // returns false and ends the task.
  EXPECT_EQ(loop.log, "ab...c..");
  EXPECT_FALSE(task.Running());
  // Idle again without work: the loop's last wait had no end.
  EXPECT_EQ(loop.screen.input().lastWait(), std::chrono::milliseconds::max());
}

TEST(BackgroundWork, KeysGivenBackComeBeforeTypedOnesAndBeforeTheNextSlice) {
  Loop loop;
  loop.screen.key('c', U'c');
  host::InputEvent given;
  given.kind = host::InputEvent::Kind::Key;
  given.keyCode = 'a';
  given.text = U'a';
  host::EventQueue back{given};
  given.keyCode = 'b';
  given.text = U'b';
  back.push_back(given);
  TScreen::giveBack(back);
  int slices = 0;
  TBackgroundTask task([&] {
    loop.log += '.';
    return ++slices < 2;
  });
  loop.run();
  // c was queued first, yet a and b, given back later, are read ahead of it.
  EXPECT_EQ(loop.log, "abc..");
}

TEST(BackgroundWork, AFinishedTaskSleepsUntilResumed) {
  int slices = 0;
  TBackgroundTask task([&] { return ++slices % 2 != 0; });
  // Slice 1 returns true, so work remains; slice 2 returns false and puts the task to sleep; the
  // third call runs no slice, which leaves the count at 2.
  EXPECT_TRUE(RunBackgroundWork());
  EXPECT_FALSE(RunBackgroundWork());
  EXPECT_FALSE(RunBackgroundWork());
  EXPECT_EQ(slices, 2);
  task.Resume();
  EXPECT_TRUE(task.Running());
  RunBackgroundWork();
  EXPECT_EQ(slices, 3);
}

TEST(BackgroundWork, AWatchRunsWhenItsPipeHasDataAndAtHangUpWhileEnabled) {
  Pipe pipe;
  std::string seen;
  TDescriptorWatch watch(pipe.read, [&] { seen += pipe.Drain() + "|"; });
  RunBackgroundWork();
  // Had the callback run on the empty pipe, seen would hold "|".
  EXPECT_EQ(seen, "");
  ASSERT_EQ(::write(pipe.write, "xy", 2), 2);
  RunBackgroundWork();
  EXPECT_EQ(seen, "xy|");
  watch.Enable(false);
  ASSERT_EQ(::write(pipe.write, "z", 1), 1);
  RunBackgroundWork();
  EXPECT_EQ(seen, "xy|");
  watch.Enable(true);
  pipe.CloseWriter();
  RunBackgroundWork();
  RunBackgroundWork();
  // The z written while the watch was off stayed in the pipe: the first pass reads it, the second
  // finds the end of file.
  EXPECT_EQ(seen, "xy|z|<eof>|");
}

TEST(BackgroundWork, TheLoopWakesForAWatchedPipe) {
  Loop loop;
  Pipe pipe;
  TDescriptorWatch watch(pipe.read, [&] { loop.log += pipe.Drain(); });
  ASSERT_EQ(::write(pipe.write, "p", 1), 1);
  loop.screen.key('k', U'k');
  loop.run();
  EXPECT_EQ(loop.log, "kp");
}

TEST(BackgroundWork, DestroyedTasksAndWatchesNoLongerRun) {
  Pipe pipe;
  int runs = 0;
  {
    TBackgroundTask task([&] { return ++runs, true; });
    TDescriptorWatch watch(pipe.read, [&] { ++runs; });
    ASSERT_EQ(::write(pipe.write, "x", 1), 1);
    EXPECT_TRUE(RunBackgroundWork());
    // One pass ran one slice and one watch call. The callback leaves the x unread, so the pipe is
    // still readable after the block, when nothing may run.
    EXPECT_EQ(runs, 2);
  }
  EXPECT_FALSE(RunBackgroundWork());
  EXPECT_FALSE(BackgroundTasksDue());
  EXPECT_TRUE(BackgroundDescriptors().empty());
  EXPECT_EQ(runs, 2);
}

TEST(BackgroundWork, ATaskMayEndItselfAndOthersDuringItsSlice) {
  int firstRuns = 0, secondRuns = 0;
  std::unique_ptr<TBackgroundTask> first, second;
  first = std::make_unique<TBackgroundTask>([&] {
    ++firstRuns;
    first.reset();
    second.reset();
    return true;
  });
  second = std::make_unique<TBackgroundTask>([&] { return ++secondRuns, true; });
  RunBackgroundWork();
  RunBackgroundWork();
  // The first task's slice destroys both tasks, so the second never gets a slice and the next pass
  // finds nothing to run.
  EXPECT_EQ(firstRuns + secondRuns, 1);
}

TEST(BackgroundWork, NothingRunsReentrantlyUnderADialogOfASlice) {
  Loop loop;
  int depth = 0, deepest = 0, slices = 0;
  TBackgroundTask other([&] {
    deepest = std::max(deepest, ++depth);
    --depth;
    return ++slices < 4;
  });
  bool asked = false;
  TBackgroundTask asking([&] {
    deepest = std::max(deepest, ++depth);
    if (!asked) {
      asked = true;
      // The dialog's own loop takes keys but runs no slice.
      loop.screen.key(kbEnter);
      MessageBox("Weiter?", mfConfirmation | mfYesButton | mfNoButton);
    }
    --depth;
    return false;
  });
  loop.run();
  EXPECT_TRUE(asked);
  // A slice started from inside the dialog's loop would raise depth to 2.
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(slices, 4);
}

}  // namespace
