// The run buttons of the main window, headless: the destination dialog and the buttons are doubles,
// and the encoder is the fake one of om_testing.h, so a queue runs in a moment and can be held running
// for as long as a test needs.
#include "app/om_buttons.h"

#include <optional>

#include "om_queueTesting.h"
#include "om_recordsTesting.h"
#include "om_testing.h"

#include "app/om_codecs.h"
#include "app/om_convert.h"
#include "app/om_jobplan.h"
#include "app/om_runcontrol.h"
#include "app/om_queue.h"
#include "app/om_tables.h"
#include "app/om_thumbs.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TTimer.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinGauge.h"

#include <tuple>

using namespace omtest;

namespace {

// FakeButton keeps whatever caption, enabled state, glyph name and hint the run code sets so that
// tests can read them back. It starts enabled with an empty caption.
struct FakeButton : IOmButton {
    std::string FCaption;
    bool FEnabled = true;
    std::string Glyph;
    std::string Hint;
    bool ShowHint = false;
    std::string Caption() const override { return FCaption; }
    void SetCaption(const std::string& Value) override { FCaption = Value; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override { FEnabled = Value; }
    void SetGlyph(const std::string& Name) override { Glyph = Name; }
    void SetHint(const std::string& Value) override { Hint = Value; }
    void SetShowHint(bool Value) override { ShowHint = Value; }
};

// Execute counts each showing and records in StartedAt the folder it opened on. When Ok, it
// replaces the folder with Answer and returns true; otherwise it leaves the folder and returns
// false, like a cancel.
struct FakeFolderDialog : IOmSelectDirectory {
    std::string Title;
    std::string Folder;
    std::string StartedAt;
    std::string Answer;
    bool Ok = true;
    int Shown = 0;
    void SetTitle(const std::string& Value) override { Title = Value; }
    std::string Directory() const override { return Folder; }
    void SetDirectory(const std::string& Value) override { Folder = Value; }
    bool Execute() override
    {
        ++Shown;
        StartedAt = Folder;
        if (Ok)
            Folder = Answer;
        return Ok;
    }
};

// Each folder the run asks to open is recorded, in order.
struct RecordingLauncher : ILauncher {
    std::vector<std::string> Opened;
    void OpenFolder(const std::string& Folder) override { Opened.push_back(Folder); }
};

// Each root path asked to eject is recorded, and every eject reports success.
struct RecordingEjector : IEjector {
    std::vector<std::string> Ejected;
    bool Eject(const std::string& RootPath) override
    {
        Ejected.push_back(RootPath);
        return true;
    }
};

// RunButtons wires the main form's buttons, destination dialog, playlist, launcher and ejector to
// recorders. Tests can then press Start, Stop, Skip or Destination and check what changed. Each
// run's commands and a snapshot of the buttons at that moment collect in Commands and
// CaptionWhileRunning.
struct RunButtons : FormTest {
    TempFolder Dir;
    FakeButton StartButton, Go, SkipButton, FileButton, FolderButton;
    FakeFolderDialog Dialog;
    RecordingLauncher Launcher;
    RecordingEjector Ejector;
    TStringList Produced;
    std::string Dest;
    std::vector<std::string> Commands;
    std::vector<std::string> CaptionWhileRunning;

    void SetUp() override
    {
        FormTest::SetUp();
        // The encoder goes into the work folder; Hold makes it keep running, and the Skip test
        // deletes the work folder's "hold" file to let it go.
        InstallFakeEncoder(Form->Session().WorkFolder);

        StartButton.FCaption = "Start";
        Form->skSkinSpeedButton1 = &StartButton;
        Form->go_button = &Go;
        Form->skip_button = &SkipButton;
        Form->file_button = &FileButton;
        Form->folder_button = &FolderButton;
        Form->OxSelectDirectory1 = &Dialog;
        Form->playlist = &Produced;
        // Dest ends in a slash, so tests join file names straight onto it, as in Dest +
        // "Clip.avi".
        Dest = Dir / "out/";
        Dialog.Answer = Dest;
        // OnConvertOptions is called with each run's options. Its ShowCommand records the command
        // with "caption/glyph/skip/add" of the buttons, for example "Stop/stop_glyph/skip/noadd".
        Form->OnConvertOptions = [this](TConvertOptions& Options) {
            Options.Launcher = &Launcher;
            Options.Ejector = &Ejector;
            Options.ShowCommand = [this](const std::string& c) {
                Commands.push_back(c);
                CaptionWhileRunning.push_back(StartButton.Caption() + "/" + Go.Glyph + "/" +
                                              (SkipButton.Enabled() ? "skip" : "noskip") + "/" +
                                              (FileButton.Enabled() ? "add" : "noadd"));
            };
        };

        // One mencoder run a job.
        ASSERT_GT(ChooseDeviceProfile(Form->Session().Tables, "Windows Mobile"), 0);
    }

    // Hold keeps each job of the encoder running for up to Seconds, so a test can press buttons
    // mid-run.
    void Hold(int Seconds) { HoldFakeEncoder(Form->Session().WorkFolder, Seconds); }

    int AddSource(const std::string& Name, const std::string& Location = std::string())
    {
        // The row's file is written in the temp folder and named after the source.
        const int r = AddVideoSource(Form->Session().Tables, Dir.Write(Name + ".avi", 10), Name);
        // A disc's title stands for the disc's location.
        if (!Location.empty())
            Source(r).SetSourcePath(Location);
        return r;
    }
};

} // namespace

// --- Start ------------------------------------------------------------------------------------------

TEST_F(RunButtons, Start_AsksForTheDestination_ConvertsIntoIt_AndIsIdleAgainAfterwards)
{
    AddSource("Clip");
    fs::create_directories(Dest);
    // The destination already exists, so the launcher opening Dest afterwards shows a finished
    // queue, not a folder made on the way.
    Form->skSkinSpeedButton1Click(nullptr);
    EXPECT_EQ(Dialog.Shown, 1);
    EXPECT_EQ(Dialog.Title, "Select destination folder");
    EXPECT_EQ(Form->skskinlabel1->ProgressText(), Dest);
    EXPECT_EQ(Source().Selected(), TSelection::Done) << Form->status->ProgressText();
    EXPECT_TRUE(fs::exists(Dest + "Clip.avi"));
    // One job ran, so one snapshot shows: Stop caption, stop glyph, Skip enabled, adding off.
    EXPECT_EQ(CaptionWhileRunning, std::vector<std::string>{"Stop/stop_glyph/skip/noadd"});
    EXPECT_EQ(StartButton.Caption(), "Start");
    EXPECT_EQ(Go.Glyph, "go_glyph");
    EXPECT_EQ(Go.Hint, "Start conversion");
    EXPECT_FALSE(Go.ShowHint);
    EXPECT_EQ(SkipButton.Glyph, "no_glyph");
    EXPECT_FALSE(SkipButton.Enabled());
    EXPECT_TRUE(FileButton.Enabled());
    EXPECT_TRUE(FolderButton.Enabled());
    EXPECT_EQ(Launcher.Opened, std::vector<std::string>{Dest});
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Conversion));
}

TEST_F(RunButtons, Start_CancelledDialog_StillConvertsIntoTheDestinationThereWas)
{
    AddSource("Clip");
    // The old destination is never created; the cancelled run has to make it.
    const std::string before = Dir / "before/";
    Form->skskinlabel1->SetProgressText(before);
    Dialog.Ok = false;
    Form->skSkinSpeedButton1Click(nullptr);
    // The dialog opens on the destination the label already showed.
    EXPECT_EQ(Dialog.StartedAt, before);
    EXPECT_EQ(Source().Selected(), TSelection::Done);
    // A destination that went away is made again rather than failing every job.
    EXPECT_TRUE(fs::exists(before + "Clip.avi"));
}

TEST_F(RunButtons, Start_WhileAQueueStillUnwinds_IsIgnored)
{
    AddSource("Clip");
    // The guard holds the Conversion activity until the test ends, as a queue that is still
    // unwinding would.
    const TActivityGuard unwinding = Form->Session().RunState.Begin(TActivity::Conversion);
    Form->skSkinSpeedButton1Click(nullptr);
    EXPECT_EQ(Dialog.Shown, 0);
    EXPECT_TRUE(Commands.empty());
    EXPECT_EQ(StartButton.Caption(), "Start");
    EXPECT_EQ(Source().Selected(), TSelection::Chosen);
}

TEST_F(RunButtons, Start_AWorkFolderOrDestinationNoJobCouldWriteIn_IsSaidBeforeAnyJob)
{
    AddSource("Clip");
    const std::string file = Dir.Write("a file"), work = Form->Session().WorkFolder;
    // Three failures are checked: the destination is a file, the destination lies below a file,
    // and the work folder lies below a file. The chosen destination gets a slash appended, so the
    // file shows as file + "/".
    for (const auto& [destination, workFolder, said] :
         {std::tuple{file, work, "the destination " + file + "/ is not a folder"},
          {file + "/below/", work, "the destination folder " + file + "/below/ cannot be made"},
          {Dest, file + "/Ombrix3/", "the work folder " + file + "/Ombrix3/ cannot be made"}}) {
        Dialog.Answer = destination;
        Form->Session().WorkFolder = workFolder;
        Form->skSkinSpeedButton1Click(nullptr);
        EXPECT_EQ(Form->status->ProgressText(), "Not started: " + said);
        EXPECT_TRUE(Commands.empty());
    }
    // The loop changed the work folder; it is restored here.
    Form->Session().WorkFolder = work;
}

TEST_F(RunButtons, Start_ConvertsOnlyRecordsWhoseRowsShow_AndARowOfAScanRoundLeavesStartToItsEnd)
{
    // The queue is owned by the form. Only rows added to it show, so "Unseen" is never run.
    auto* queue = new TOmQueue(Form.get());
    queue->skSkinScrollpanel1 = QueueBox(*Form, 600, 260);
    const int shown = AddSource("Shown"), unseen = AddSource("Unseen");
    const fs::path picture = ScanThumbnailPath(*Form->Session().Tables.StringGrid1, shown, Form->Session().WorkFolder);
    fs::create_directories(picture.parent_path());
    std::ofstream{picture}; // a thumbnail there already: the row runs no tool
    for (const bool round : {true, false}) {
        // The guard lives for one turn of the loop, so the second turn runs with no scan round.
        std::optional<TActivityGuard> held;
        if (round)
            held.emplace(Form->Session().RunState.Begin(TActivity::ScanRound));
        Go.SetEnabled(false);
        queue->AddItem(shown);
        // Adding a row enables Go only when no scan round is held.
        EXPECT_EQ(Go.Enabled(), !round);
        Form->skSkinSpeedButton1Click(nullptr);
        // During the round Start does nothing: the queue is still being built.
        EXPECT_EQ(Commands.size(), round ? 0u : 1u);
        EXPECT_EQ(Source(shown).Selected(), round ? TSelection::Chosen : TSelection::Done);
    }
    EXPECT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Source(shown).Selected(), TSelection::Done);
    EXPECT_EQ(Source(unseen).Selected(), TSelection::Chosen);
}

TEST_F(RunButtons, Start_TheRowShowsItsJobsProgressAndOutcome)
{
    auto* queue = new TOmQueue(Form.get());
    queue->skSkinScrollpanel1 = QueueBox(*Form, 600, 260);
    const int made = AddSource("Made");
    // The thumbnail path is found from the row and the work folder; an existing file there means
    // the row runs no tool.
    const fs::path picture = ScanThumbnailPath(*Form->Session().Tables.StringGrid1, made, Form->Session().WorkFolder);
    fs::create_directories(picture.parent_path());
    std::ofstream{picture}; // a thumbnail there already: the row runs no tool
    queue->AddItem(made);
    Form->skSkinSpeedButton1Click(nullptr);
    ASSERT_EQ(Source(made).Selected(), TSelection::Done) << Form->status->ProgressText();
    // The gauge and check box are reached through the row's panel names; their values are the
    // row's outcome after its job.
    EXPECT_EQ(dynamic_cast<TskSkinGauge*>(queue->Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, made))->Value(), 20);
    EXPECT_FALSE(dynamic_cast<TskSkinCheckRadioBox*>(queue->Find({"pnl0_", "pnl7_", "chk0_"}, made))->Checked());
    EXPECT_EQ(Form->status->ProgressText(), "Completed");
}

TEST_F(RunButtons, Start_ListsEveryProducedFileOnceInThePlaylist)
{
    AddSource("One");
    AddSource("Two");
    // One.avi is already on the list, so a count of 2 afterwards shows it was not added again.
    Produced.Add(Dest + "One.avi");
    Form->skSkinSpeedButton1Click(nullptr);
    ASSERT_EQ(Source(1).Selected(), TSelection::Done);
    EXPECT_EQ(Produced.Count(), 2);
    EXPECT_EQ(Produced.Strings(1), Dest + "Two.avi");
    // Converted again, the files get new names, and the list keeps growing.
    Form->SetSourceSelected(0, TSelection::Chosen);
    Form->SetSourceSelected(1, TSelection::Chosen);
    Form->skSkinSpeedButton1Click(nullptr);
    ASSERT_EQ(Produced.Count(), 4);
    // The files from the first run are still there, so the second run's outputs get "(1)" added to
    // their names.
    EXPECT_EQ(Produced.Strings(2), Dest + "One(1).avi");
    EXPECT_EQ(Produced.Strings(3), Dest + "Two(1).avi");
}

// --- Stop and Skip ------------------------------------------------------------------------------------

TEST_F(RunButtons, Stop_PressedDuringTheRun_EndsTheQueue_CaptionBackOnlyWhenItHasReturned)
{
    AddSource("One");
    AddSource("Two");
    // The first job would run for 30 seconds, so only Stop can end it quickly.
    Hold(30);
    std::vector<std::string> seen;
    WhileAToolRuns([&] {
        Form->skSkinSpeedButton1Click(nullptr); // "Stop"
        seen.push_back(StartButton.Caption());
        // A further click while the queue unwinds is Stop again, never a second queue.
        Form->skSkinSpeedButton1Click(nullptr);
    });
    const auto t0 = std::chrono::steady_clock::now();
    // This press starts the queue; the action above runs during its first job and presses Stop
    // twice. Returning in under 10 seconds shows the held job was ended.
    Form->skSkinSpeedButton1Click(nullptr);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 10.0);
    EXPECT_EQ(seen, std::vector<std::string>{"Stop"});
    EXPECT_EQ(StartButton.Caption(), "Start");
    // One command means the second job never started, so both rows stay Chosen and no folder
    // opens.
    EXPECT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Source().Selected(), TSelection::Chosen);
    EXPECT_EQ(Source(1).Selected(), TSelection::Chosen);
    EXPECT_TRUE(Launcher.Opened.empty());
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Conversion));
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
}

TEST_F(RunButtons, Skip_PressedDuringTheRun_EndsThatJobOnly)
{
    AddSource("One");
    AddSource("Two");
    Hold(30);
    WhileAToolRuns([this] {
        // The hold file is deleted so the encoder can end once Skip is pressed; only that job is
        // marked skipped.
        std::remove((Form->Session().WorkFolder + "hold").c_str());
        Form->skSkinSpeedButton2Click(nullptr);
    });
    Form->skSkinSpeedButton1Click(nullptr);
    EXPECT_EQ(Source().Selected(), TSelection::Chosen);
    EXPECT_EQ(Form->Session().Tables.Job(0).StatusText(), "Skipped Conversion");
    EXPECT_EQ(Source(1).Selected(), TSelection::Done);
    // The queue still finishes, so the destination opens once.
    EXPECT_EQ(Launcher.Opened, std::vector<std::string>{Dest});
}

TEST_F(RunButtons, Skip_WithoutAQueue_TouchesNothing)
{
    Form->skSkinSpeedButton2Click(nullptr);
    EXPECT_EQ(Form->Session().RunState.SkipRequested, 0);
    EXPECT_EQ(Form->Session().RunState.AbortRequested, 0);
}

// --- the disc tray ------------------------------------------------------------------------------------

TEST_F(RunButtons, Tray_OpensOnceAfterTheDiscsLastJob)
{
    // Two titles share one disc root; the third source is on no disc.
    const std::string disc = "/media/cdrom0/";
    AddSource("Title_1", disc);
    AddSource("Title_2", disc);
    AddSource("Other");
    std::vector<std::string> ejectedBefore;
    Form->OnConvertOptions = [this, disc, &ejectedBefore](TConvertOptions& Options) {
        Options.Launcher = &Launcher;
        Options.Ejector = &Ejector;
        Options.IsDiscRoot = [disc](const std::string& Path) { return Path == disc; };
        Options.ShowCommand = [this, &ejectedBefore](const std::string& c) {
            Commands.push_back(c);
            // The eject count seen as each command shows: "0", "0", "1" means the tray opened
            // after the second title and before "Other".
            ejectedBefore.push_back(std::to_string(Ejector.Ejected.size()));
        };
    };
    Form->skSkinSpeedButton1Click(nullptr);
    EXPECT_EQ(Ejector.Ejected, std::vector<std::string>{disc});
    // Not before the second title, and before the file that is on no disc.
    EXPECT_EQ(ejectedBefore, (std::vector<std::string>{"0", "0", "1"}));
}

TEST_F(RunButtons, Tray_StaysShutWhenTheDiscsLastJobFails)
{
    const std::string disc = "/media/cdrom0/";
    AddSource("Title_1", disc);
    // With the encoder removed and PATH pointed nowhere, the job cannot start; PATH is restored
    // right after the run.
    std::remove((Form->Session().WorkFolder + "mencoder").c_str());
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    Form->OnConvertOptions = [this, disc](TConvertOptions& Options) {
        Options.Launcher = &Launcher;
        Options.Ejector = &Ejector;
        Options.IsDiscRoot = [disc](const std::string& Path) { return Path == disc; };
    };
    Form->skSkinSpeedButton1Click(nullptr);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(Source().Selected(), TSelection::GivenUp);
    EXPECT_TRUE(Ejector.Ejected.empty());
}

// --- the destination ------------------------------------------------------------------------------------

TEST_F(RunButtons, Destination_ChosenFolderGetsOneTrailingSlashAndNoDoubledOne)
{
    // The leading double slash collapses to one, and one trailing slash is added:
    // "/media/usb/Films/".
    Dialog.Answer = "//media/usb/Films";
    Form->skSkinSpeedButton3Click(nullptr);
    EXPECT_EQ(Form->skskinlabel1->ProgressText(), "/media/usb/Films/");
}

TEST_F(RunButtons, Destination_EmptyAnswerOrCancel_KeepsTheOldOne)
{
    Form->skskinlabel1->SetProgressText("/home/u/Films/");
    // An empty answer is taken the same as a cancel, so the destination is kept.
    Dialog.Answer = "";
    Form->skSkinSpeedButton3Click(nullptr);
    EXPECT_EQ(Form->skskinlabel1->ProgressText(), "/home/u/Films/");
    Dialog.Ok = false;
    Form->skSkinSpeedButton3Click(nullptr);
    EXPECT_EQ(Form->skskinlabel1->ProgressText(), "/home/u/Films/");
}

// --- the row bars -----------------------------------------------------------------------------------

TEST_F(RunButtons, Start_EveryRowBarStartsEmpty_NotWhereAnEarlierRunLeftIt)
{
    // Both rows get a thumbnail already there, so only conversion jobs run, and each row's bar
    // shows its own progress.
    auto* queue = new TOmQueue(Form.get());
    queue->skSkinScrollpanel1 = QueueBox(*Form, 600, 260);
    const int first = AddSource("First");
    const int second = AddSource("Second");
    for (int r : {first, second}) {
        // A thumbnail already there: no tool runs for the rows.
        const std::string picture = ScanThumbnailPath(*Form->Session().Tables.StringGrid1, r, Form->Session().WorkFolder);
        fs::create_directories(fs::path(picture).parent_path());
        std::ofstream(picture) << "";
        queue->AddItem(r);
    }
    const auto bar = [&](int r) {
        return dynamic_cast<TskSkinGauge*>(queue->Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, r));
    };
    ASSERT_NE(bar(first), nullptr);
    fs::create_directories(Dest);
    Form->skSkinSpeedButton1Click(nullptr);
    ASSERT_EQ(Source(first).Selected(), TSelection::Done);
    // After the first run, the first row's bar is full.
    EXPECT_EQ(bar(first)->Value(), bar(first)->MaxValue());
    // The first row is left as it is; the second one is converted again.
    Form->SetSourceSelected(second, TSelection::Chosen);
    std::vector<int> firstBarWhileRunning;
    // The old hook is copied first so the new one can call it without calling itself.
    const auto options = Form->OnConvertOptions;
    Form->OnConvertOptions = [&](TConvertOptions& Options) {
        options(Options);
        Options.ShowCommand = [&](const std::string&) { firstBarWhileRunning.push_back(bar(first)->Value()); };
    };
    Form->skSkinSpeedButton1Click(nullptr);
    // The first row is not converted again, yet its bar reads 0 while the second row's job runs:
    // every bar is reset when Start runs.
    EXPECT_EQ(firstBarWhileRunning, std::vector<int>{0});
    EXPECT_EQ(bar(second)->Value(), bar(second)->MaxValue());
}
