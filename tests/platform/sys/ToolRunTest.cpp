// One run of a tool with real children: its end (a child that ignores SIGTERM is killed after the
// grace, with what it started), its bound, its lines, and its exit report.
#include "platform/sys/ToolRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every run goes through sh -c, so a script can trap signals, start background children and print
// their pids. OutputPipe gives ReadLines something to read.
TToolRunRequest Shell(const std::string& Script, int LimitMs = 0)
{
    TToolRunRequest request;
    request.Args = {"sh", "-c", Script};
    request.OutputPipe = true;
    request.LimitMs = LimitMs;
    return request;
}

// The run's lines; ToTheEnd: read until the output ended, not until the bound passed.
std::vector<std::string> LinesOf(TToolRun& Run, bool ToTheEnd = true)
{
    std::vector<std::string> lines;
    // ReadLines returns true when the output reached its end and false when reading stopped early.
    // The other test shows this with a keep-going predicate, which is passed as nullptr here.
    EXPECT_EQ(Run.ReadLines([&lines](const std::string& Line) { lines.push_back(Line); }, nullptr), ToTheEnd);
    return lines;
}

// Gone, or a zombie waiting for whoever adopted it: it runs no more.
bool Gone(pid_t Pid)
{
    // /proc/<pid>/stat starts with the pid, the command name and a one-letter state. A process
    // fully gone has no file, so the read fails. Z or X means it has already exited.
    std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
    std::string pid, name, state;
    return !(stat >> pid >> name >> state) || state == "Z" || state == "X";
}

bool WaitFor(const std::function<bool()>& Done)
{
    // Polls every 10 ms for up to 30 s, then checks Done once more, so a condition met during the
    // last sleep still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Done();
}

TEST(ToolRunEnd, ChildIgnoringTerm_KilledAfterTheGrace_WithItsGrandchild)
{
    TToolRun run;
    // The grandchild inherits the ignored SIGTERM; its id is the first line.
    ASSERT_TRUE(run.Start(Shell("trap '' TERM; sleep 300 & echo $!; while :; do sleep 1; done")));
    std::string first;
    // The predicate keeps reading only while no line has come. Reading stops after the first line,
    // so ReadLines returns false while the run goes on.
    ASSERT_FALSE(run.ReadLines([&first](const std::string& Line) { first = Line; }, [&first] { return first.empty(); }));
    const pid_t grandchild = std::stoi(first);

    const auto before = std::chrono::steady_clock::now();
    // The shell ignores TERM, so the whole 300 ms grace elapses before SIGKILL. That is why the
    // elapsed time is at least 300 ms, Cut is set and Signal() reports SIGKILL.
    const TToolExit& exit = run.End(300);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(exit.Ended);
    EXPECT_TRUE(exit.Cut);
    EXPECT_EQ(exit.Signal(), SIGKILL);
    // The grandchild was adopted elsewhere, so this test cannot reap it. Gone therefore also
    // accepts a zombie.
    EXPECT_TRUE(WaitFor([grandchild] { return Gone(grandchild); }));
}

TEST(ToolRunEnd, KeepBound_GivesUpARunPastItsBound_ThenKillsIt)
{
    TToolRun run;
    // A 100 ms bound on a shell that ignores TERM, so only a kill can end it.
    ASSERT_TRUE(run.Start(Shell("trap '' TERM; while :; do sleep 1; done", 100)));
    // Never blocks: it is looked at until nothing is left to watch.
    EXPECT_TRUE(WaitFor([&run] { return !run.KeepBound(); }));
    EXPECT_TRUE(run.WaitForEnd(30000));
    const TToolExit& exit = run.Finish();
    EXPECT_TRUE(exit.GaveUp);
    EXPECT_TRUE(exit.Cut);
    EXPECT_EQ(exit.Signal(), SIGKILL);
}

TEST(ToolRunBound, RunBlockingOnItsOutput_GivenUpWhenTheBoundPasses)
{
    TToolRun run;
    // sleep 300 keeps the output open, so the read returns only because the 300 ms bound passes.
    ASSERT_TRUE(run.Start(Shell("echo started; sleep 300", 300)));
    EXPECT_EQ(LinesOf(run, false), std::vector<std::string>{"started"});
    EXPECT_TRUE(run.Exit().GaveUp);
    // This shell does not ignore TERM, so End stops it with SIGTERM and needs no kill.
    EXPECT_EQ(run.End().Signal(), SIGTERM);
}

TEST(ToolRunLines, SplitOnCarriageReturnAndNewLine_LastLineWithoutEndKept)
{
    TToolRun run;
    // Both \r and \n end a line, so "second\r\n" yields "second" and then an empty line. The
    // unterminated "last" is still delivered.
    ASSERT_TRUE(run.Start(Shell("printf 'frame 1\\rframe 2\\rdone\\nsecond\\r\\nlast'")));
    EXPECT_EQ(LinesOf(run), (std::vector<std::string>{"frame 1", "frame 2", "done", "second", "", "last"}));
    EXPECT_TRUE(run.Finish().Succeeded());
}

TEST(ToolRunLines, InputIsNothingUnlessGiven_ErrorsJoinTheOutputWhenAsked)
{
    TToolRun run;
    // Without InputPipe, cat finds its input empty and ends at once. Only "read" appears, which
    // shows stderr was joined to the output pipe.
    TToolRunRequest request = Shell("cat; echo read >&2");
    request.Errors = TToolErrors::WithOutput;
    ASSERT_TRUE(run.Start(request));
    EXPECT_EQ(LinesOf(run), std::vector<std::string>{"read"});

    // The same TToolRun is started again once its previous run has ended.
    request = Shell("cat");
    request.InputPipe = true;
    ASSERT_TRUE(run.Start(request));
    const std::string text = "given\n";
    ASSERT_EQ(::write(run.Input().Get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Closing the input gives cat end of file. Otherwise both cat and the reading of lines would
    // wait.
    run.Input().Close();
    EXPECT_EQ(LinesOf(run), std::vector<std::string>{"given"});
}

TEST(ToolRunExit, ReportsExitCodeSignalAndFailedStart)
{
    TToolRun run;
    ASSERT_TRUE(run.Start(Shell("exit 3")));
    const TToolExit& exited = run.Finish();
    EXPECT_TRUE(exited.Ended);
    EXPECT_EQ(exited.ExitCode(), 3u);
    EXPECT_EQ(exited.Signal(), 0);
    EXPECT_FALSE(exited.Cut);
    EXPECT_FALSE(exited.Succeeded());

    // The shell kills itself, so the exit code is 128 + 9, and Cut stays false because the run did
    // not end it.
    ASSERT_TRUE(run.Start(Shell("kill -9 $$")));
    EXPECT_EQ(run.Finish().ExitCode(), 128u + SIGKILL);
    EXPECT_FALSE(run.Exit().Cut);

    TToolRunRequest missing;
    missing.Args = {"no-such-tool-of-ombrix"};
    missing.OutputPipe = true;
    // A missing program makes Start return false, records StartFailed with ENOENT, and leaves no
    // output descriptor (-1).
    EXPECT_FALSE(run.Start(missing));
    EXPECT_TRUE(run.Exit().StartFailed);
    EXPECT_EQ(run.Exit().StartError, ENOENT);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(run.Output().Get(), -1);
}

} // namespace
