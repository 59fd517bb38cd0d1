// A test that cannot start the program it drives, or whose program ends
// before it gets going, fails at once and says why: the path and the
// reason, or the status and what the program wrote. Never a bare -1 after
// a bound of many seconds.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramRunner.h"
#include "platform/SaveTestSupport.h"

namespace { namespace VORLUMEN_UNIT {

namespace {

TEST(ProgramRunner, AProgramThatCannotStartIsNamedWithTheReasonAndOneThatRunsIsNot) {
  TempGameFolder folder;
  const std::string notRunnable = folder.File("not-runnable");
  std::ofstream(notRunnable) << "#!/bin/sh\n";
  ASSERT_EQ(chmod(notRunnable.c_str(), 0644), 0);
  const std::string missing = folder.File("missing/vorlumen");
  const struct {
    std::string Program;
    std::string Failure;
  } rows[] = {
      {missing, "cannot start " + missing + ": No such file or directory"},
      {notRunnable, "cannot start " + notRunnable + ": Permission denied"},
      {"/bin/true", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Program);
    RunningProgram program;
    const StartedChild child = StartChild({row.Program}, {}, {});
    program.Pid = child.Pid;
    EXPECT_EQ(child.Failure, row.Failure);
    EXPECT_EQ(child.Pid > 0, row.Failure.empty());
    EXPECT_EQ(WaitForExit(program, 20000), row.Failure.empty() ? 0 : -1);
  }
}

TEST(ProgramRunner, AProgramThatEndsBeforeItRunsFailsTheWaitWithItsStatusAndWords) {
  TempGameFolder folder;
  RunningProgram program;
  program.ErrPath = folder.File("stderr.txt");
  const int err = open(program.ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(err, 0);
  program.Pid = StartChild({"/bin/sh", "-c", "echo no display >&2; exit 3"}, {}, {.Err = err}).Pid;
  close(err);
  ASSERT_GT(program.Pid, 0);
  bool reached = true;
  EXPECT_NONFATAL_FAILURE(reached = WaitWhileItRuns(program, [] { return false; }, 60000, "shown its window"),
                          "ended with status 3 before it had shown its window; it wrote:\nno display\n");
  EXPECT_FALSE(reached);
  EXPECT_EQ(program.Pid, -1) << "reaped";
  // Never started: nothing to wait for, and nothing more to say.
  EXPECT_FALSE(WaitWhileItRuns(program, [] { return false; }, 60000, "shown its window"));
}

}  // namespace

} }  // namespace VORLUMEN_UNIT
