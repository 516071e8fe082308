/*
 * Tests for TOxCreateProcess, which starts a child from a command line, passes its output to
 * OnRead in pieces flagged by whether they start and end a line, and reports its end once through
 * OnTerminate with the exit code. The fixture sets up one runner with redirected output and
 * written input, then records every read report, each completed line and each exit code. A test
 * starts a child with Run, then waits with WaitEnd, PumpUntil or PumpFor until those records
 * settle before comparing them. The tests cover writing to the child, terminating, interrupting,
 * detaching, failed starts, loading a runner from a stored form, and freeing it mid-run.
 */
#include "process/TOxCreateProcess.h"

#include "RunnerTestUtils.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TReader.h"
#include "platform/vcl/TypInfo.h"
#include "process/OxUtils.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// Counts the names in a directory that do not start with a dot, so "." and ".." are left out; on
// /proc/self/fd and /proc/self/task this gives the test process's open descriptors and threads.
int CountEntries(const char* dir)
{
    int n = 0;
    DIR* d = opendir(dir);
    while (dirent* e = readdir(d)) {
        // The comparison is a bool, so each visible name adds exactly 1.
        n += e->d_name[0] != '.';
    }
    closedir(d);
    return n;
}

// One OnRead call as recorded; the defaulted == lets whole sequences of reports be compared with
// EXPECT_EQ.
struct TReport {
    std::string text;
    bool startsOnNewLine;
    bool endsLine;
    bool operator==(const TReport&) const = default;
};

// Lets gtest print a report in failure messages as {"text", starts, ends}, with the flags shown as
// 0 or 1.
std::ostream& operator<<(std::ostream& os, const TReport& r)
{
    return os << "{\"" << r.text << "\", " << r.startsOnNewLine << ", " << r.endsLine << "}";
}

// A runner set up as the converter's preview: redirected, its input written, no lines kept; it
// records what it reports.
class TOxCreateProcessTest : public ::testing::Test {
protected:
    TOxCreateProcessTest()
    {
        runner.SetConsoleOptions({coOwnerData, coRedirect, coInput});
        // Every report is kept, but only reports that end a line go into lines, so a line
        // delivered as a start piece and then an end piece appears in lines once.
        runner.OnRead = [this](TObject*, const std::string& s, bool starts, bool ends) {
            reports.push_back({s, starts, ends});
            if (ends) {
                lines.push_back(s);
            }
        };
        // Checking the sender ties the event to this runner; keeping every code lets tests prove
        // OnTerminate fired exactly once.
        runner.OnTerminate = [this](TObject* sender, DWORD code) {
            EXPECT_EQ(sender, &runner);
            exitCodes.push_back(code);
        };
    }
    void Run(const std::string& commandLine)
    {
        // Run can throw when the child cannot start (see the missing-program test); nothing is
        // recorded then.
        runner.SetCommandLine(commandLine);
        runner.Run();
    }
    bool WaitEnd(int ms = 10000)
    {
        // True once an exit code is recorded within ms milliseconds (10 s by default); tests wrap
        // it in ASSERT_TRUE so a time-out stops the test.
        return PumpUntil([this] { return !exitCodes.empty(); }, ms);
    }
    // Complete lines that are not empty.
    std::vector<std::string> Text() const
    {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (!l.empty()) {
                out.push_back(l);
            }
        }
        return out;
    }

    // No owner, so the runner lives and dies with the fixture.
    TOxCreateProcess runner{nullptr};
    std::vector<TReport> reports;
    std::vector<std::string> lines;
    std::vector<DWORD> exitCodes;
};

} // namespace

TEST_F(TOxCreateProcessTest, LinesThenOneTerminateWithExitCode)
{
    // The child writes "abc" ended by CR LF, then "def" with no line end, and exits with 3.
    Run("sh -c \"printf 'abc\\r\\ndef'; exit 3\"");
    ASSERT_TRUE(WaitEnd());
    // The extra 100 ms catches any report that arrives after the end.
    PumpFor(100);
    // "abc" comes once as a whole line without its CR LF; the unfinished "def" comes first as a
    // start piece and again as an end when the output closes.
    EXPECT_EQ(reports, (std::vector<TReport>{{"abc", true, true}, {"def", true, false}, {"def", false, true}}));
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{3}));
    EXPECT_FALSE(runner.Waiting());
}

TEST_F(TOxCreateProcessTest, ChildWithoutOutputGivesOnlyTheEnd)
{
    // The child prints nothing, so only the end with code 0 is expected.
    Run("true");
    ASSERT_TRUE(WaitEnd());
    PumpFor(50);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{0}));
}

TEST_F(TOxCreateProcessTest, ProgramNamedWithExeIsTheLinuxTool)
{
    // The test expects the ".exe" suffix to resolve to the printf tool, each double-quoted
    // argument to stay whole with \" turned into a quote, and $HOME to reach the tool literally.
    // Because printf ends no line, two reports come: a start piece and a closing piece holding the
    // whole text.
    Run("printf.exe \"%s|\" \"a b\" \"say \\\"hi\\\"\" $HOME");
    ASSERT_TRUE(WaitEnd());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back().text, "a b|say \"hi\"|$HOME|");
}

TEST_F(TOxCreateProcessTest, WriteLnIsEchoedByCat)
{
    // cat echoes its input, so each WriteLn is expected to come back as exactly one line.
    Run("cat");
    EXPECT_TRUE(runner.WriteLn("seek 10 2"));
    EXPECT_TRUE(runner.WriteLn("switch_audio 128"));
    ASSERT_TRUE(PumpUntil([this] { return lines.size() >= 2; }));
    EXPECT_EQ(lines, (std::vector<std::string>{"seek 10 2", "switch_audio 128"}));
    // Terminate so that cat, which would otherwise wait for more input, does not outlive the test.
    runner.Terminate();
    ASSERT_TRUE(WaitEnd());
}

TEST_F(TOxCreateProcessTest, MegabyteArrivesIntactAndInOrder)
{
    // Lines of 1 to 6 digits plus a newline add up to 938,895 bytes; every line must arrive once,
    // unsplit and in order.
    Run("seq 1 150000");
    ASSERT_TRUE(WaitEnd());
    ASSERT_EQ(lines.size(), 150000u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], std::to_string(i + 1));
    }
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{0}));
}

TEST_F(TOxCreateProcessTest, TwoHundredMegabytesUnderALaggingGuiLoseNothing)
{
    // 2,621,440 numbered lines of 80 bytes; the handler stalls now and then, as a busy GUI would.
    const std::size_t count = 2621440;
    // seen counts completed lines; ordered turns false at the first line whose number is not its
    // position.
    std::size_t seen = 0;
    bool ordered = true;
    runner.OnRead = [&](TObject*, const std::string& s, bool, bool ends) {
        if (!ends) {
            return;
        }
        ++seen;
        // strtoull reads the zero-padded number, so "000…042" gives 42 and must equal the 42nd
        // line.
        if (ordered && std::strtoull(s.c_str(), nullptr, 10) != seen) {
            ordered = false;
        }
        if (seen % 500000 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    };
    // %079.0f gives 79 zero-padded digits plus a newline, 80 bytes a line; 2,621,440 × 80 =
    // 209,715,200 bytes.
    Run("seq -f %079.0f 1 2621440");
    ASSERT_TRUE(WaitEnd(120000));
    EXPECT_EQ(seen, count);
    EXPECT_TRUE(ordered);
}

TEST_F(TOxCreateProcessTest, MissingProgramRaisesAndLeavesNothingBehind)
{
    const int fds = CountEntries("/proc/self/fd");
    const int threads = CountEntries("/proc/self/task");
    // A missing program named with .exe, a missing absolute path and an empty command line must
    // each make Run throw EOSError with ENOENT.
    for (const char* cmd : {"no-such-tool.exe -identify", "/nonexistent/tool", ""}) {
        try {
            Run(cmd);
            // Reached only if Run did not throw.
            FAIL() << "started: " << cmd;
        } catch (const EOSError& e) {
            EXPECT_EQ(e.ErrorCode, ENOENT);
        }
    }
    // A working folder that does not exist also makes Run throw, with the error code left
    // unchecked.
    runner.SetCurrentDirectory("/nonexistent/folder");
    EXPECT_THROW(Run("true"), EOSError);
    EXPECT_FALSE(runner.Waiting());
    // Equal counts show that the failed starts left no descriptor or thread behind.
    EXPECT_EQ(CountEntries("/proc/self/fd"), fds);
    EXPECT_EQ(CountEntries("/proc/self/task"), threads);
    PumpFor(50);
    // After a failed start there must be no OnTerminate either.
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(TOxCreateProcessTest, TerminateReportsExitCodeZeroOnce)
{
    // exec makes sleep replace the shell, so the process that prints "started" is the one
    // Terminate ends.
    Run("sh -c \"echo started; exec sleep 30\"");
    ASSERT_TRUE(PumpUntil([this] { return !lines.empty(); }));
    runner.Terminate();
    ASSERT_TRUE(WaitEnd());
    PumpFor(100);
    // The test expects a terminated child to be reported once, with code 0.
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{0}));
    EXPECT_EQ(lines, (std::vector<std::string>{"started"}));
    // A second Terminate finds nothing running and throws.
    EXPECT_THROW(runner.Terminate(), EOxException);
}

TEST_F(TOxCreateProcessTest, TerminateWhenReadyRaises)
{
    try {
        runner.Terminate();
        FAIL();
    } catch (const EOxException& e) {
        EXPECT_EQ(e.Message(), "Process is not running");
    }
}

TEST_F(TOxCreateProcessTest, InterruptEndsSleep)
{
    Run("sleep 30");
    auto start = std::chrono::steady_clock::now();
    // Interrupt returns true while a child runs; sleep must end within 5 s with 128 + SIGINT, the
    // shell's code for death by that signal (130 on Linux).
    EXPECT_TRUE(runner.Interrupt());
    ASSERT_TRUE(WaitEnd());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{128 + SIGINT}));
    // With the child gone, Interrupt returns false.
    EXPECT_FALSE(runner.Interrupt());
}

TEST_F(TOxCreateProcessTest, StopWaitingGivesNoMoreEventsAndLeavesChildRunning)
{
    Run("sh -c \"sleep 0.3; echo late\"");
    const pid_t pid = runner.ProcessId();
    // StopWaiting detaches: Waiting turns false at once while the child lives on.
    runner.StopWaiting();
    EXPECT_FALSE(runner.Waiting());
    // Signal 0 sends nothing; kill returns 0 only if the process still exists.
    EXPECT_EQ(kill(pid, 0), 0) << "the child keeps running";
    // 700 ms is past the child's 0.3 s echo, so a "late" report would have shown by then.
    PumpFor(700);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(exitCodes.empty());
    // The runner is ready for the next tool at once.
    Run("true");
    ASSERT_TRUE(WaitEnd());
}

TEST_F(TOxCreateProcessTest, RunWhileWatchingRaisesAndKeepsTheChild)
{
    // The child blocks on read, so it is still running when the second Run comes.
    Run("sh -c \"read x; echo got $x\"");
    try {
        Run("true");
        FAIL();
    } catch (const EOxException& e) {
        EXPECT_EQ(e.Message(), "Cannot perform this operation when process is running");
    }
    // The wait setting cannot be changed while the child is watched either.
    EXPECT_THROW(runner.SetWaitForTerminate(false), EOxException);
    // Feeding the pending read lets the first child finish normally, which shows the refused Run
    // did not disturb it.
    EXPECT_TRUE(runner.WriteLn("it"));
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(Text(), (std::vector<std::string>{"got it"}));
}

TEST_F(TOxCreateProcessTest, ChildSeesOnlyDescriptorsZeroOneTwo)
{
    // $$ is the shell's own pid, so ls lists the child's descriptors; only 0, 1 and 2 may be
    // there, with none inherited from the test process.
    Run("sh -c \"ls /proc/$$/fd\"");
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(Text(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(TOxCreateProcessTest, GrandchildHoldingThePipeDelaysTheEndOnlyByTheDrainTime)
{
    // The background sleep inherits the output pipe and keeps it open after the shell exits with
    // 5, so the output never reaches end-of-file while sleep lives.
    Run("sh -c \"sleep 30 & echo $!; exit 5\"");
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitEnd(10000));
    auto took = std::chrono::steady_clock::now() - start;
    // The end must still be reported within 3,500 ms, with the shell's code.
    EXPECT_LT(took, std::chrono::milliseconds(2000 + 1500));
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{5}));
    ASSERT_EQ(Text().size(), 1u);
    // The one line is the background sleep's pid; kill it so it does not outlive the test.
    kill(static_cast<pid_t>(std::atoi(Text()[0].c_str())), SIGKILL);
}

TEST_F(TOxCreateProcessTest, StandardErrorMixedInOrSeparate)
{
    // Without a separate error option, standard error arrives through OnRead in order after
    // standard output.
    Run("sh -c \"echo out; echo err >&2\"");
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(Text(), (std::vector<std::string>{"out", "err"}));

    std::vector<std::string> errors;
    runner.OnErrorRead = [&](TObject*, const std::string& s, bool, bool ends) {
        if (ends && !s.empty()) {
            errors.push_back(s);
        }
    };
    // With coSeparateError, standard error goes to OnErrorRead instead.
    runner.SetConsoleOptions({coOwnerData, coRedirect, coSeparateError, coInput});
    // Clearing makes the second run's records stand alone; reports is not compared again.
    lines.clear();
    exitCodes.clear();
    Run("sh -c \"echo out; echo err >&2; exit 1\"");
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(Text(), (std::vector<std::string>{"out"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"err"}));
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{1}));
}

TEST_F(TOxCreateProcessTest, WriteQueueTakesWholeTextsUpToItsLimit)
{
    // With nothing running, Write refuses at once.
    EXPECT_FALSE(runner.Write("x")) << "nothing runs";
    // A child that never reads: the pipe fills, then the queue.
    Run("sleep 30");
    // An empty text is accepted while the child runs.
    EXPECT_TRUE(runner.Write(""));
    const std::string kb(1000, 'x');
    int accepted = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
        // Write returns a bool, so each accepted text adds 1.
        accepted += runner.Write(kb);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The GUI thread never blocked on the full pipe.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_GT(accepted, 0);
    // Some texts fit in the pipe and the queue, but not all 200; texts are taken or refused whole.
    EXPECT_LT(accepted, 200);
    runner.Terminate();
    ASSERT_TRUE(WaitEnd());
    // Once the child has ended, writing is refused.
    EXPECT_FALSE(runner.WriteLn("after the end"));
}

TEST_F(TOxCreateProcessTest, QueueOfExactlyTheLimitIsAccepted)
{
    // The child closes its input, then prints "closed"; waiting for that line ensures the input is
    // already closed before writing.
    Run("sh -c \"exec 0<&-; echo closed; sleep 30\"");
    ASSERT_TRUE(PumpUntil([this] { return !lines.empty(); }));
    // One byte over the limit is refused whole, while a text of exactly 1,024 bytes is accepted.
    EXPECT_FALSE(runner.Write(std::string(1025, 'x')));
    EXPECT_TRUE(runner.Write(std::string(1024, 'x')));
    // The child has closed its input: the write fails once, and from then on Write says so.
    EXPECT_TRUE(PumpUntil([this] { return !runner.Write("y"); }, 5000));
    runner.Terminate();
    ASSERT_TRUE(WaitEnd());
}

TEST_F(TOxCreateProcessTest, HandlerExceptionLosesNoLinesAndStopsNothing)
{
    std::vector<std::string> reported;
    // Application is shared by all tests; this handler gathers the messages of exceptions that
    // reach it.
    Application->OnException = [&](TObject*, Exception& E) { reported.push_back(E.Message()); };
    runner.OnRead = [this](TObject*, const std::string& s, bool, bool ends) {
        if (ends && !s.empty()) {
            lines.push_back(s);
            if (s == "one") {
                // Thrown from inside OnRead on the first line.
                throw std::runtime_error("handler failed");
            }
        }
    };
    Run("sh -c \"echo one; echo two; echo three\"");
    ASSERT_TRUE(WaitEnd());
    // All three lines still arrive and the end is still reported once.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(exitCodes.size(), 1u);
    // Reset before the checks, since the handler holds a reference to the local vector and
    // Application outlives this test.
    Application->OnException = nullptr;
    EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
}

TEST_F(TOxCreateProcessTest, UnwatchedChildCanBeTerminatedAndReplaced)
{
    // Without redirection and without waiting, nothing watches the child.
    runner.SetConsoleOptions({coOwnerData});
    runner.SetWaitForTerminate(false);
    Run("sleep 30");
    const pid_t pid = runner.ProcessId();
    // Waiting stays false right after Run.
    EXPECT_FALSE(runner.Waiting());
    // Terminate still works on an unwatched child, and Run may start a new one at once.
    runner.Terminate();
    Run("sleep 30");
    EXPECT_NE(runner.ProcessId(), pid);
    runner.Terminate();
    PumpFor(50);
    // Unwatched children never fire OnTerminate.
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(TOxCreateProcessTest, WaitThreadAloneReportsTheEnd)
{
    // Without redirection only the end is watched; it must still come with the child's code 4.
    runner.SetConsoleOptions({coOwnerData});
    Run("sh -c \"exit 4\"");
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(exitCodes, (std::vector<DWORD>{4}));
    // Write is refused, since no input was redirected.
    EXPECT_FALSE(runner.Write("x"));
}

TEST_F(TOxCreateProcessTest, EnvironmentAndFolderReachTheChild)
{
    // With this entry in the list, HOME is unset in the child (so "none" is printed): the list
    // replaces the inherited environment.
    runner.Environment()->Add("ONLY=one");
    // The spaces around the folder are expected to be trimmed, since pwd prints "/tmp".
    runner.SetCurrentDirectory("  /tmp  ");
    Run("/bin/sh -c \"echo $ONLY; pwd; echo ${HOME-none}\"");
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(Text(), (std::vector<std::string>{"one", "/tmp", "none"}));
    // An empty entry makes Run throw EOxBaseError, and nothing is left waiting.
    runner.Environment()->Add("");
    EXPECT_THROW(Run("true"), EOxBaseError);
    EXPECT_FALSE(runner.Waiting());
}

namespace {

// A form as the converter's main window stores it, with the runner and its two handlers.
class TRunnerHost : public TComponent {
public:
    using TComponent::TComponent;
    void OxCreateProcess1Read(TObject*, const std::string& S, bool, bool EndsLine)
    {
        // Keeps only complete, non-empty lines.
        if (EndsLine && !S.empty()) {
            Lines.push_back(S);
        }
    }
    void OxCreateProcess1Terminate(TObject*, DWORD ExitCode) { Codes.push_back(ExitCode); }

    // Filled in by the reader through the registered Field when the child object is created.
    TOxCreateProcess* OxCreateProcess1 = nullptr;
    std::vector<std::string> Lines;
    std::vector<DWORD> Codes;
};

} // namespace

TEST(TOxCreateProcessStored, FormDescriptionCreatesAndWiresTheRunner)
{
    // The host class is registered with its field and both handlers by name, so the text below can
    // refer to them.
    RegisterOxCreateProcess();
    RegisterClass<TRunnerHost, TComponent>("TRunnerHost")
        .Field("OxCreateProcess1", &TRunnerHost::OxCreateProcess1)
        .Handler("OxCreateProcess1Read", &TRunnerHost::OxCreateProcess1Read)
        .Handler("OxCreateProcess1Terminate", &TRunnerHost::OxCreateProcess1Terminate);
    TRunnerHost host(nullptr);
    ReadComponentFromText(&host, "object Host: TRunnerHost\n"
                                 "  object OxCreateProcess1: TOxCreateProcess\n"
                                 "    ConsoleOptions = [coOwnerData, coRedirect]\n"
                                 "    StartupInfo.ShowWindow = swHide\n"
                                 "    StartupInfo.DefaultWindowState = False\n"
                                 "    OnRead = OxCreateProcess1Read\n"
                                 "    OnTerminate = OxCreateProcess1Terminate\n"
                                 "  end\n"
                                 "end\n");
    // The reader must create the runner, store it in the field, and set the listed properties.
    ASSERT_NE(host.OxCreateProcess1, nullptr);
    TOxCreateProcess& runner = *host.OxCreateProcess1;
    EXPECT_EQ(runner.ConsoleOptions(), (TOxConsoleOptions{coOwnerData, coRedirect}));
    EXPECT_EQ(runner.StartupInfo()->ShowWindow(), swHide);
    EXPECT_FALSE(runner.StartupInfo()->DefaultWindowState());
    // WaitForTerminate is not in the text, so this checks its default.
    EXPECT_TRUE(runner.WaitForTerminate());
    runner.SetCommandLine("echo stored");
    runner.Run();
    // The wired handlers collect the output and the end.
    ASSERT_TRUE(PumpUntil([&] { return !host.Codes.empty(); }));
    EXPECT_EQ(host.Lines, (std::vector<std::string>{"stored"}));
}

TEST(TOxCreateProcessLifetime, FreeingWhileChildRunsLeavesItRunningAndFiresNothing)
{
    bool fired = false;
    auto* runner = new TOxCreateProcess(nullptr);
    runner->SetConsoleOptions({coOwnerData, coRedirect});
    runner->OnRead = [&](TObject*, const std::string&, bool, bool) { fired = true; };
    runner->OnTerminate = [&](TObject*, DWORD) { fired = true; };
    runner->SetCommandLine("sh -c \"echo early; sleep 0.5; echo late\"");
    // The child prints "early", then "late" after 0.5 s.
    runner->Run();
    const pid_t pid = runner->ProcessId();
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // "early" is on its way to the window
    // Freeing the runner while output is still pending.
    delete runner;
    // The child must outlive its runner.
    EXPECT_EQ(kill(pid, 0), 0);
    // 800 ms covers the child's second echo and its end; no handler may fire for either, nor for
    // the "early" already sent.
    PumpFor(800);
    EXPECT_FALSE(fired);
}
