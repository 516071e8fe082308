// What a job writes on its way, where a session ends or overlaps another: the window closed, the
// program told to end (a logout's SIGTERM and SIGHUP, a closed terminal's hang-up, the display gone) or
// killed in the middle of a job
// never leaves a cut file under the final name, nor scratch files after a close or a signal; the next
// run sets a killed run's working file aside and takes the final name; two copies converting at once
// each make their own whole file.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "E2eJourney.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below Folder, named from there.
std::vector<std::string> Below(const std::string& Folder)
{
    // The program's files come and go while it runs (the judge's scratch): a name is taken as it was
    // listed, never looked up again, and a walk that meets a vanished folder ends there.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(Folder, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().lexically_relative(Folder).string());
    return names;
}

// What ends the program besides a signal or its close button.
enum class TEndedBy { Signals, DisplayEnds, TerminalHangsUp };

struct TEnding {
    int Device;       // its place in the device box: 0 iPhone (two steps), 6 Windows Mobile (one)
    const char* Step; // the tool that runs when the program ends
    int Signal;       // what ends the program: 0 its window closed, else this signal (SIGKILL: with its tools)
    int Then = 0;     // a second signal right after the first (a logout sends SIGTERM and SIGHUP at once)
    TEndedBy By = TEndedBy::Signals;
};

class TWorkFilesJourney : public TJourney {
protected:
    void EndMidJob(const TEnding& Ending);
};

void TWorkFilesJourney::EndMidJob(const TEnding& Ending)
{
    // Long enough that the step still runs when the program ends; the killed run's file is converted
    // again, whole, by the next run.
    const bool killed = Ending.Signal == SIGKILL;
    PlaceClip(TestClip(killed ? 120 : 300, false), ClipFolder, "long.avi");
    ASSERT_NO_FATAL_FAILURE(StartProgram(false, Ending.By == TEndedBy::TerminalHangsUp));
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_NO_FATAL_FAILURE(StartConverting(Ending.Device));
    const std::string final = Ending.Device == 0 ? "long.mp4" : "long.avi";
    const std::string dest = Home.DefaultDestination();
    // The step runs once the part's file grows (the second of two steps runs beside the first, reading
    // its scratch through a pipe, and writes the part's file as the first goes on).
    const auto grows = [&] {
        for (const std::string& file : Below(dest)) {
            std::error_code goneOrFolder;
            const auto size = fs::file_size(dest + "/" + file, goneOrFolder);
            if (fs::path(file).extension() != ".jpg" && !goneOrFolder && size > 100000)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return Program().RunsAnyOf({Ending.Step}) && grows(); }, 150s)) << Ending.Step << " never wrote";
    const std::string run = "run-" + std::to_string(Pid()) + "-";
    if (killed) {
        Program().Kill();
    } else if (Ending.By == TEndedBy::DisplayEnds) {
        D().EndServer();
        ASSERT_EQ(Program().WaitForExit(60s), 0) << "the display's end did not close the program";
    } else if (Ending.By == TEndedBy::TerminalHangsUp) {
        Program().HangUpTerminal();
        ASSERT_EQ(Program().WaitForExit(60s), 0) << "the terminal's hang-up did not close the program";
    } else if (Ending.Signal != 0) {
        ASSERT_EQ(::kill(Pid(), Ending.Signal), 0);
        if (Ending.Then != 0) {
            ASSERT_EQ(::kill(Pid(), Ending.Then), 0);
        }
        // Ended by the close path, not by the signal's default action.
        ASSERT_EQ(Program().WaitForExit(60s), 0) << "signal " << Ending.Signal << " did not close the program";
    } else {
        ClickCaptionButton(Main.Window, 0);
        ASSERT_TRUE(Program().WaitForExit(30s).has_value()) << "closing the window did not end the program";
    }
    std::vector<std::string> left = FilesIn(dest);
    EXPECT_EQ(std::count(left.begin(), left.end(), final), 0) << "the cut file has the final name";
    const std::string incomplete = fs::path(final).stem().string() + " (incomplete)" + fs::path(final).extension().string();
    // What Stop leaves: the cut file set aside (nothing when it was empty), no scratch file; a second
    // start finds nothing to change.
    if (!killed) {
        for (const std::string& file : left)
            EXPECT_EQ(file, incomplete);
        for (const std::string& file : Below(Home.WorkFolder() + "/temp"))
            EXPECT_EQ(fs::path(file).extension(), ".jpg") << "left in the work folder: " << file;
        EXPECT_TRUE(fs::exists(Home.SettingsFile())) << "the settings (the device chosen) were not saved for the next session";
        if (Ending.By == TEndedBy::DisplayEnds) {
            ASSERT_EQ(left, std::vector<std::string>{incomplete});
            EXPECT_GT(Probe(dest + "/" + incomplete).Duration, 0.5) << "the file set aside does not play";
            return;
        }
        if (Ending.Signal == 0 && Ending.By == TEndedBy::Signals)
            return;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        EXPECT_EQ(FilesIn(dest), left);
        if (!left.empty()) {
            EXPECT_GT(Probe(dest + "/" + incomplete).Duration, 0.5) << "the file set aside does not play";
        }
        return;
    }
    // The next run removes the killed run's scratch, sets its working file aside and writes the final
    // name, whole.
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (const std::string& file : Below(Home.WorkFolder() + "/temp"))
        EXPECT_EQ(file.rfind(run, 0), std::string::npos) << "the killed run's scratch is still there: " << file;
    EXPECT_EQ(FilesIn(dest), std::vector<std::string>{incomplete}) << "the killed run's working file was not set aside";
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_NO_FATAL_FAILURE(StartConverting(Ending.Device));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(dest + "/" + final) && !Program().RunsAnyOf({"mencoder", "ffmpeg"}); }, 150s))
        << "the next run did not write " << final;
    EXPECT_NEAR(Probe(dest + "/" + final).Duration, 120, 1);
}

TEST_P(TWorkFilesJourney, ClosedDuringTheOneStep_NoFinalNameAndNoScratch) { EndMidJob({6, "mencoder", 0}); }
TEST_P(TWorkFilesJourney, ClosedDuringTheFirstOfTwoSteps_NoFinalNameAndNoScratch) { EndMidJob({0, "mencoder", 0}); }
TEST_P(TWorkFilesJourney, ClosedDuringTheLastOfTwoSteps_NoFinalNameAndNoScratch) { EndMidJob({0, "ffmpeg", 0}); }
// The X server ends under the program (the session ended, the display was closed).
TEST_P(TWorkFilesJourney, DisplayEndedDuringTheFirstOfTwoSteps_EndsAsAClose) { EndMidJob({0, "mencoder", 0, 0, TEndedBy::DisplayEnds}); }
TEST_P(TWorkFilesJourney, KilledDuringTheOneStep_TheNextRunSetsItAsideAndTakesTheFinalName) { EndMidJob({6, "mencoder", SIGKILL}); }
TEST_P(TWorkFilesJourney, KilledDuringTheLastOfTwoSteps_TheNextRunSetsItAsideAndTakesTheFinalName) { EndMidJob({0, "ffmpeg", SIGKILL}); }

// A signal reaches the program alone, whatever window manager there is: these run on a bare display.
class TEndSignalJourney : public TWorkFilesJourney {};

TEST_P(TEndSignalJourney, TermDuringTheOneStep_EndsAsAClose) { EndMidJob({6, "mencoder", SIGTERM}); }
TEST_P(TEndSignalJourney, TermDuringTheFirstOfTwoSteps_EndsAsAClose) { EndMidJob({0, "mencoder", SIGTERM}); }
TEST_P(TEndSignalJourney, TermDuringTheLastOfTwoSteps_EndsAsAClose) { EndMidJob({0, "ffmpeg", SIGTERM}); }
TEST_P(TEndSignalJourney, HangUpDuringTheOneStep_EndsAsAClose) { EndMidJob({6, "mencoder", SIGHUP}); }
TEST_P(TEndSignalJourney, HangUpDuringTheFirstOfTwoSteps_EndsAsAClose) { EndMidJob({0, "mencoder", SIGHUP}); }
TEST_P(TEndSignalJourney, HangUpDuringTheLastOfTwoSteps_EndsAsAClose) { EndMidJob({0, "ffmpeg", SIGHUP}); }

// A logout: both signals at once; then any mix of the three within the grace.
TEST_P(TEndSignalJourney, TermAndHangUpAtOnce_EndAsOneClose) { EndMidJob({0, "mencoder", SIGTERM, SIGHUP}); }
TEST_P(TEndSignalJourney, HangUpAndInterruptAtOnce_EndAsOneClose) { EndMidJob({6, "mencoder", SIGHUP, SIGINT}); }
// The terminal emulator the program was started from ends: the system hangs its terminal up.
TEST_P(TEndSignalJourney, TerminalHungUp_EndsAsAClose) { EndMidJob({0, "ffmpeg", 0, 0, TEndedBy::TerminalHangsUp}); }

INSTANTIATE_TEST_SUITE_P(Desktop, TEndSignalJourney, ::testing::Values(std::string()), TJourney::ParamName);

TEST_P(TWorkFilesJourney, TwoCopiesAtOnce_EachMakesItsOwnWholeFile)
{
    // Clips of one name and different lengths, one in each copy's folder, for the same destination.
    PlaceClip(TestClip(60, false), Home.Documents() + "/a clips", "clip.avi");
    PlaceClip(TestClip(3, true), Home.Documents() + "/b clips", "clip.avi");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_NO_FATAL_FAILURE(StartConverting());
    // The first copy's encoder is held while the second one starts converting, then both go on.
    const std::string program = std::to_string(Pid());
    ASSERT_TRUE(WaitUntil([&] { return Program().RunsAnyOf({"mencoder"}); }, 60s));
    RunTool({"pkill", "-STOP", "-P", program, "mencoder"});
    std::unique_ptr<TE2eProgram> first = std::make_unique<TE2eProgram>(D(), Home);
    TMainWindow firstMain;
    SwapProgram(first, firstMain);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_NE(Main.Window.Rect.Left, firstMain.Window.Rect.Left) << "the second window opened over the first";
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1, 2));
    ASSERT_NO_FATAL_FAILURE(StartConverting());
    const bool bothConvert = WaitUntil([&] { return Program().RunsAnyOf({"mencoder", "ffmpeg"}); }, 60s);
    RunTool({"pkill", "-CONT", "-P", program, "mencoder"});
    ASSERT_TRUE(bothConvert) << "the second copy did not convert";

    const std::string dest = Home.DefaultDestination();
    const std::vector<std::string> whole{"clip(1).mp4", "clip.mp4"};
    EXPECT_TRUE(WaitUntil([&] { return FilesIn(dest) == whole && !first->RunsAnyOf({"mencoder", "ffmpeg"}); }, 150s))
        << "the destination holds " << testing::PrintToString(FilesIn(dest));
    // Whichever finished first took the name, the other the next free one.
    std::vector<double> lengths{Probe(dest + "/clip.mp4").Duration, Probe(dest + "/clip(1).mp4").Duration};
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths[0], 3, 0.3);
    EXPECT_NEAR(lengths[1], 60, 0.5);
}

TEST_P(TWorkFilesJourney, ACopyThatCannotSeeTheFirst_LeavesItsLiveFilesAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a process-id namespace of its own needs root";
    PlaceClip(TestClip(60, false), ClipFolder, "long.avi");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_NO_FATAL_FAILURE(StartConverting(6));
    const std::string dest = Home.DefaultDestination();
    const std::string working = "long (converting " + std::to_string(Pid()) + ").avi";
    ASSERT_TRUE(WaitUntil([&] { return Program().RunsAnyOf({"mencoder"}) && fs::exists(dest + "/" + working); }, 60s));
    // The first copy's encoder is held while the second one starts and looks for what gone runs left.
    const std::string program = std::to_string(Pid());
    RunTool({"pkill", "-STOP", "-P", program, "mencoder"});
    std::vector<std::string> firstScratch;
    for (const std::string& name : Below(Home.WorkFolder() + "/temp"))
        if (name.rfind("run-" + program + "-", 0) == 0 && name.find('/') == std::string::npos)
            firstScratch.push_back(name);
    TE2eProgram hidden(D(), Home);
    ASSERT_TRUE(hidden.StartInOwnPidNamespace());
    const bool started = hidden.WaitForMainWindow().has_value();
    hidden.Kill();
    RunTool({"pkill", "-CONT", "-P", program, "mencoder"});
    ASSERT_TRUE(started) << "the copy in its own namespace did not start";
    EXPECT_EQ(FilesIn(dest), std::vector<std::string>{working}) << "the live working file was taken for a gone run's";
    ASSERT_EQ(firstScratch.size(), 1u);
    EXPECT_TRUE(fs::exists(Home.WorkFolder() + "/temp/" + firstScratch[0])) << "the live run's scratch was removed";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(dest + "/long.avi") && !Program().RunsAnyOf({"mencoder"}); }, 150s))
        << "the destination holds " << testing::PrintToString(FilesIn(dest));
    EXPECT_NEAR(Probe(dest + "/long.avi").Duration, 60, 1);
}

TEST_P(TWorkFilesJourney, KilledWhileConvertingIntoAFolderChosenAtStart_TheNextStartSetsItsFileAside)
{
    PlaceClip(TestClip(120, false), ClipFolder, "long.avi");
    // Chosen at Start, below the destination the program offers; a killed run saves no settings, so
    // the next start knows only the offered one.
    const std::string chosen = Home.DefaultDestination() + "/chosen";
    fs::create_directories(chosen);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(1));
    ASSERT_TRUE(ChooseFromCombo(Main.Device(), 6));
    Click(Main.Start());
    const std::optional<TScreenWindow> dialog = WaitForFolderDialog("Select destination folder");
    ASSERT_TRUE(dialog && PickTreeEntry(*dialog, 1) && ConfirmFolderDialog(*dialog));
    const std::string working = "long (converting " + std::to_string(Pid()) + ").avi";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(chosen + "/" + working) && fs::file_size(chosen + "/" + working) > 100000; }, 150s))
        << "nothing written in the chosen folder; it holds " << testing::PrintToString(FilesIn(chosen));
    Program().Kill();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(FilesIn(chosen), std::vector<std::string>{"long (incomplete).avi"}) << "the killed run's working file was not set aside";
}

E2E_JOURNEY(TWorkFilesJourney);

} // namespace
