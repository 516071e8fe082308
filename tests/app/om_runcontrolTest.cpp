/*
 * Checks how TRunControl starts tools through a TOxCreateProcess runner and keeps the ToolRunning
 * flag, stop and skip requests of a shared TRunState. The tests start real children (sh, sleep,
 * pwd) or a program that does not exist, then check the flag, the exit code, the running kind and
 * the status text. Timings are measured with SecondsFor against wide bounds, so a loaded machine
 * does not fail them. The fixture's destructor ends any child a failed assertion left behind.
 */
#include "app/om_runcontrol.h"
#include "app/om_runstate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include "platform/sys/Spawn.h"
#include "process/TOxCreateProcess.h"

namespace {

// Control is declared after Runner and State because it is built from them, and members are
// initialized in declaration order.
struct RunControlFixture : ::testing::Test {
    TRunState State;
    TOxCreateProcess Runner{nullptr};
    TRunControl Control{Runner, State};
    std::string Status;

    RunControlFixture()
    {
        // Redirected output reaches Runner.OnRead, which the folder test relies on to read what
        // pwd prints.
        Runner.SetConsoleOptions({coOwnerData, coRedirect});
        // Status keeps only the latest message, so each check sees the last thing the control
        // reported.
        Control.OnStatus = [this](const std::string& s) { Status = s; };
    }
    ~RunControlFixture() override
    {
        // Runs only while a child is still waited on, ending it with a 500 ms bound so no sleep
        // outlives the test.
        if (Runner.Waiting())
            Control.KillTools(500);
    }

    // Wall-clock seconds spent in F, measured with the monotonic clock.
    double SecondsFor(const std::function<void()>& F)
    {
        const auto t0 = std::chrono::steady_clock::now();
        F();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

} // namespace

// --- a start that fails -------------------------------------------------------------------------

TEST_F(RunControlFixture, RunTool_MissingTool_ClearsTheToolFlagAndSaysWhichTool_WhatRunsIsTheCallers)
{
    // The guard holds the Grab activity for the whole test; a failed start must clear only the
    // tool flag and leave this activity set.
    const TActivityGuard grabbing = State.Begin(TActivity::Grab);
    EXPECT_FALSE(Control.RunTool("\"ombrix-no-such-tool\" -i x", TToolKind::Encode));
    EXPECT_EQ(State.ToolRunning, 0);
    EXPECT_TRUE(State.Runs(TActivity::Grab));
    EXPECT_TRUE(Control.LastStartFailed());
    // The status names the program bare, without its quotes or arguments, as CommandTool derives
    // it.
    EXPECT_EQ(Status, "could not start ombrix-no-such-tool");
    EXPECT_EQ(Control.RunningKind(), TToolKind::None);
}

TEST_F(RunControlFixture, WaitForTool_AfterFailedStart_ReturnsAtOnce)
{
    Control.RunTool("\"ombrix-no-such-tool\"", TToolKind::Encode);
    EXPECT_LT(SecondsFor([this] { Control.WaitForTool(); }), 1.0);
}

TEST_F(RunControlFixture, WaitForTool_FlagHeldByAStandInWithoutChild_DoesNotHang_FlagGoesWithIt)
{
    {
        const TRunControl::TStandIn standIn = Control.StandIn();
        EXPECT_TRUE(State.ToolRunning);
        EXPECT_LT(SecondsFor([this] { Control.WaitForTool(); }), 1.0);
    }
    EXPECT_EQ(State.ToolRunning, 0);
}

// --- waiting for a real child --------------------------------------------------------------------

TEST_F(RunControlFixture, WaitForTool_ReturnsWhenTheChildEnds_WithItsExitCode)
{
    ASSERT_TRUE(Control.RunTool("\"sh\" -c \"sleep 0.3; exit 3\"", TToolKind::Identify));
    EXPECT_EQ(Control.RunningKind(), TToolKind::Identify);
    const double s = SecondsFor([this] { Control.WaitForTool(); });
    EXPECT_GE(s, 0.25);
    EXPECT_LT(s, 3.0);
    EXPECT_EQ(State.ToolRunning, 0);
    // The child's "exit 3" comes back as unsigned 3.
    EXPECT_EQ(Control.LastExitCode(), 3u);
    EXPECT_EQ(Control.RunningKind(), TToolKind::None);
}

TEST_F(RunControlFixture, RunTool_UsesTheGivenFolder)
{
    std::string out;
    Runner.OnRead = [&out](TObject*, const std::string& line, bool, bool) { out += line + "|"; };
    // The third argument is the working folder; the "|" after each line makes "/tmp|" match a
    // whole line of output.
    ASSERT_TRUE(Control.RunTool("\"pwd\"", TToolKind::Thumbnail, "/tmp"));
    Control.WaitForTool();
    EXPECT_NE(out.find("/tmp|"), std::string::npos) << out;
}

// --- ending tools ---------------------------------------------------------------------------------

TEST_F(RunControlFixture, KillTools_EndsOwnChildQuickly)
{
    ASSERT_TRUE(Control.RunTool("\"sleep\" 30", TToolKind::Encode));
    const double s = SecondsFor([this] { Control.KillTools(); Control.WaitForTool(); });
    EXPECT_LT(s, 3.0);
    EXPECT_FALSE(Runner.Waiting());
}

TEST_F(RunControlFixture, KillTools_IgnoringSigterm_EndsAfterTimeout)
{
    // The child ignores TERM, so only the step taken after the 300 ms timeout can end it.
    ASSERT_TRUE(Control.RunTool("\"sh\" -c \"trap '' TERM; sleep 30\"", TToolKind::Encode));
    const double s = SecondsFor([this] { Control.KillTools(300); Control.WaitForTool(); });
    EXPECT_LT(s, 3.0);
    EXPECT_FALSE(Runner.Waiting());
}

TEST_F(RunControlFixture, KillTools_LeavesOtherProcessesOfTheSameNameAlone)
{
    TSpawnRequest request;
    request.Program = "sleep";
    request.Args = {"sleep", "30"};
    // A separate sleep started outside the control must survive KillTools; the test kills and
    // reaps it itself.
    TChildProcess other = SpawnProcess(request);
    ASSERT_TRUE(Control.RunTool("\"sleep\" 30", TToolKind::Encode));
    Control.KillTools();
    Control.WaitForTool();
    EXPECT_FALSE(other.HasEnded());
    other.Signal(SIGKILL);
    other.PeekStatus(true);
    other.Reap();
}

TEST_F(RunControlFixture, KillTools_NothingRunning_DoesNothing)
{
    EXPECT_LT(SecondsFor([this] { Control.KillTools(); }), 0.5);
}

// --- stop and skip ----------------------------------------------------------------------------------

TEST_F(RunControlFixture, Skip_InterruptsTheToolAndSetsOnlySkip)
{
    ASSERT_TRUE(Control.RunTool("\"sleep\" 30", TToolKind::Encode));
    const double s = SecondsFor([this] { Control.Skip(); Control.WaitForTool(); });
    EXPECT_LT(s, 3.0);
    EXPECT_TRUE(State.SkipRequested);
    EXPECT_EQ(State.AbortRequested, 0);
    // 128 + SIGINT is the expected exit code, showing the child was interrupted rather than ending
    // on its own.
    EXPECT_EQ(Control.LastExitCode(), 128u + SIGINT);
}

TEST_F(RunControlFixture, Stop_SetsAbortAndEndsEvenAToolThatIgnoresInterrupt)
{
    // The child ignores INT, so the interrupt Skip sends would not end it; Stop must end it anyway
    // and sets both the abort and skip flags.
    ASSERT_TRUE(Control.RunTool("\"sh\" -c \"trap '' INT; sleep 30\"", TToolKind::Encode));
    const double s = SecondsFor([this] { Control.Stop(); Control.WaitForTool(); });
    EXPECT_LT(s, 5.0);
    EXPECT_TRUE(State.AbortRequested);
    EXPECT_TRUE(State.SkipRequested);
    EXPECT_FALSE(Runner.Waiting());
}

TEST(CommandToolTest, NamesTheProgramWithoutFolderAndExe)
{
    // The folder and the ".exe" are stripped, and an empty command gives an empty name.
    EXPECT_EQ(CommandTool("\"/w/Ombrix3/mencoder.exe\" -o x"), "mencoder");
    EXPECT_EQ(CommandTool("\"ffmpeg\" -i \"a b\""), "ffmpeg");
    EXPECT_EQ(CommandTool(""), "");
}

// --- the disc tray ------------------------------------------------------------------------------------

TEST(CdromEjectorTest, PathThatIsNoOpticalVolume_FailsCleanly)
{
    // Each path must fail: a plain folder, the root, an empty path, a missing path and a device
    // that is not an optical drive.
    TCdromEjector tray;
    EXPECT_FALSE(tray.Eject("/tmp"));
    EXPECT_FALSE(tray.Eject("/"));
    EXPECT_FALSE(tray.Eject(""));
    EXPECT_FALSE(tray.Eject("/nonexistent/media/cdrom0/"));
    EXPECT_FALSE(tray.Eject("/dev/null"));
}
