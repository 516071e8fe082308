/*
 * Tests how the form queues sources: dropped names, files and folders picked through substituted
 * dialogs, and optical volumes that arrive or leave. The fixtures build on each other. Intake uses
 * the form alone. Discs adds a folder holding an IFO file, disc titles in the source table and a
 * record of every selection change. Window adds the headless screen and a recorded tool report.
 * Watched points the real volume watcher at a mount table the test writes. Volume changes posted
 * from other threads must take effect only when the window takes its messages, in the order they
 * were posted, and never once its handle is gone.
 */
#include "app/om_intake.h"

#include "om_testing.h"

#include "app/om_tables.h"
#include "tests/support/THeadlessDriver.h"
#include "platform/win/MessageQueue.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TTimer.h"

#include <chrono>
#include <thread>

using namespace omtest;

namespace {

class TAnsweredOpenDialog : public IOmOpenDialog {
public:
    std::vector<std::string> Answer;
    bool Confirm = true;
    std::string Title, InitialDir;
    void SetTitle(const std::string& Value) override { Title = Value; }
    void SetFileName(const std::string&) override {}
    void SetInitialDir(const std::string& Value) override { InitialDir = Value; }
    bool Execute() override { return Confirm; }
    std::vector<std::string> Files() const override { return Answer; }
};

class TAnsweredFolderDialog : public IOmSelectDirectory {
public:
    std::string Answer;
    std::string Dir;
    void SetTitle(const std::string&) override {}
    std::string Directory() const override { return Dir; }
    void SetDirectory(const std::string& Value) override { Dir = Value; }
    // Execute fails while Answer is empty, which leaves Dir as the form set it; otherwise Dir
    // becomes Answer.
    bool Execute() override
    {
        if (Answer.empty())
            return false;
        Dir = Answer;
        return true;
    }
};

using Intake = FormTest;

TEST_F(Intake, DropOfThreeWhileTwoPending_CountsAllPendingNames)
{
    Form->Session().Tables.ListBox1->Add("/v/a.avi");
    Form->Session().Tables.ListBox1->Add("/v/b.avi");
    // The whitespace-only entry is not counted: the two pending names plus three real drops give
    // 5, not 6, so the status counts the whole pending list and not only this drop.
    Form->DropFiles({"/v/c.avi", "  ", "/v/d.avi", "/v/e.avi"});
    EXPECT_EQ(Form->Session().Tables.ListBox1->Count(), 5);
    EXPECT_EQ(Form->status->ProgressText(), "5 items added");
    EXPECT_TRUE(Form->ScanTimer->Enabled());
}

TEST_F(Intake, DropOfOneIntoEmptyList_SaysOneItem)
{
    // A 300-character name must be stored whole, and a single item takes the singular wording.
    const std::string longName = "/v/" + std::string(300, 'n') + ".avi";
    Form->DropFiles({longName});
    EXPECT_EQ(Form->status->ProgressText(), "1 item added");
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), longName);
}

TEST_F(Intake, AddFiles_QueuesTheChosenFilesAndRemembersTheirFolder)
{
    TAnsweredOpenDialog open;
    TAnsweredFolderDialog folder;
    open.Answer = {"/films/one.avi", "/films/two.mkv"};
    Form->oxOpenDialog1 = &open;
    Form->OxSelectDirectory1 = &folder;
    // Called with a null sender, as a click with no source control; the folder dialog's Directory
    // afterwards holds the chosen files' folder with one trailing slash.
    Form->skSkinSpeedButton5Click(nullptr);
    EXPECT_EQ(open.Title, "Select File(s)");
    EXPECT_EQ(open.InitialDir, Home.Path.string() + "/Documents/");
    // Text ends every entry with CR LF, the last one included.
    EXPECT_EQ(Form->Session().Tables.ListBox1->Text(), "/films/one.avi\r\n/films/two.mkv\r\n");
    EXPECT_EQ(folder.Directory(), "/films/");
    EXPECT_TRUE(Form->ScanTimer->Enabled());
    EXPECT_EQ(Form->status->ProgressText(), "");
}

TEST_F(Intake, CancelledDialog_ChangesNothing)
{
    TAnsweredOpenDialog open;
    open.Confirm = false;
    TAnsweredFolderDialog folder;
    Form->oxOpenDialog1 = &open;
    Form->OxSelectDirectory1 = &folder;
    // Both actions run against the cancelled open dialog and the folder dialog's empty Answer, so
    // neither may queue a name or start the timer.
    Form->skSkinSpeedButton5Click(nullptr);
    Form->skSkinSpeedButton4Click(nullptr);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Count(), 0);
    EXPECT_FALSE(Form->ScanTimer->Enabled());
}

TEST_F(Intake, AddFolder_DoubledSlashesCollapsedAndOneTrailingSlash)
{
    TAnsweredFolderDialog folder;
    // Every doubled slash collapses, the leading pair included, and exactly one trailing slash is
    // added: "//srv//videos" gives "/srv/videos/".
    folder.Answer = "//srv//videos";
    Form->OxSelectDirectory1 = &folder;
    Form->skSkinSpeedButton4Click(nullptr);
    ASSERT_EQ(Form->Session().Tables.ListBox1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), "/srv/videos/");
}

TEST(RepairFolderPath, CollapsesEverywhereAndEndsWithSlash)
{
    EXPECT_EQ(RepairFolderPath("/home//u/films"), "/home/u/films/");
    // A path that already ends in a slash keeps just that one.
    EXPECT_EQ(RepairFolderPath("/home/u/films/"), "/home/u/films/");
}

// --- discs --------------------------------------------------------------------------------------

struct Discs : FormTest {
    // Holds VIDEO_TS/VIDEO_TS.IFO, so the volume rooted here counts as a disc.
    TempFolder Media;
    TOpticalVolume Volume;
    // Each entry pairs the row with the selection read back from the table when the callback runs,
    // not the value the callback was passed.
    std::vector<std::pair<int, TSelection>> Boxes;

    void SetUp() override
    {
        FormTest::SetUp();
        Media.Write("VIDEO_TS/VIDEO_TS.IFO");
        Volume.Device = "/dev/sr0";
        Volume.RootPath = Media.Path.string() + "/";
        Volume.Label = "HOLIDAY";
        Volume.Ready = true;
        System.OnListVolumes = [this] { return std::vector<TOpticalVolume>{Volume}; };
        Form->Session().OnSelectionChanged = [this](int Row, TSelection) {
            Boxes.emplace_back(Row, Source(Row).Selected());
        };
    }
    // A title of the disc in the source table.
    int Title(TSelection Selected)
    {
        // Row r gets the title "Holiday_" plus r + 1, and its source path is the media folder
        // without the trailing slash that Volume.RootPath carries.
        const int r = AppendRow(*Form->Session().Tables.StringGrid1);
        TSourceRow title = Source(r);
        title.SetRowId();
        title.SetKind(TScanKind::Dvd);
        title.SetTitle("Holiday_" + std::to_string(r + 1));
        title.SetSourcePath(Media.Path.string());
        title.SetSelected(Selected);
        return r;
    }
};

TEST_F(Discs, SearchAtStart_QueuesADiscWithIfoFiles)
{
    TOpticalVolume empty;
    empty.Device = "/dev/sr1";
    // The first volume has a device but is not ready and has no root, so only the disc's root may
    // be queued.
    System.OnListVolumes = [&] { return std::vector<TOpticalVolume>{empty, Volume}; };
    Form->ScanDVDs();
    ASSERT_EQ(Form->Session().Tables.ListBox1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), Volume.RootPath);
    EXPECT_TRUE(Form->ScanTimer->Enabled());
    EXPECT_EQ(Form->status->ProgressText(), "");
}

TEST_F(Discs, Removal_MarksTitlesNoButLeavesDoneAndBlanksPendingEntries)
{
    const int a = Title(TSelection::Chosen);
    const int b = Title(TSelection::Done);
    Form->Session().Tables.ListBox1->Add(Volume.RootPath);
    Form->Session().Tables.dvdbox->Add(Media.Path.string());
    // A removal moves Chosen to GivenUp but never touches Done. Pending entries on the volume are
    // blanked in place, not deleted, which is why Strings(0) still exists and reads "".
    Form->DeviceChange(Volume, false);
    EXPECT_EQ(Source(a).Selected(), TSelection::GivenUp);
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), "");
    EXPECT_EQ(Form->Session().Tables.dvdbox->Strings(0), "");
    EXPECT_EQ(Form->status->ProgressText(), "Drive " + Volume.RootPath + " removed");
    // Only row a is recorded: a row whose state does not change raises no selection change.
    EXPECT_EQ(Boxes, (std::vector<std::pair<int, TSelection>>{{a, TSelection::GivenUp}}));
}

TEST_F(Discs, Reinsertion_SelectsTheDiscsTitlesAgainButNotDoneOnes)
{
    const int a = Title(TSelection::GivenUp);
    const int b = Title(TSelection::Done);
    // The titles' source path is the root without its slash; that still counts as on the volume,
    // as IsOnVolume shows below.
    Form->DeviceChange(Volume, true);
    EXPECT_EQ(Source(a).Selected(), TSelection::Chosen);
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);
    EXPECT_EQ(Form->status->ProgressText(), "Holiday added");
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), Volume.RootPath);
    EXPECT_EQ(Boxes, (std::vector<std::pair<int, TSelection>>{{a, TSelection::Chosen}}));
}

TEST_F(Discs, OtherDiscInTheSameDrive_LeavesTheTitlesAlone)
{
    const int a = Title(TSelection::GivenUp);
    // Same device and root but another label: matching takes the label into account, so the
    // given-up title stays as it was.
    Volume.Label = "WEDDING";
    Form->DeviceChange(Volume, true);
    EXPECT_EQ(Source(a).Selected(), TSelection::GivenUp);
}

TEST_F(Discs, EmptyDriveLeavingTheList_IsNoRemoval)
{
    const int a = Title(TSelection::Chosen);
    TOpticalVolume drive;
    drive.Device = "/dev/sr0";
    Form->SetStatusText("ready");
    // A drive that is not ready leaving the list is ignored, so the status set just before
    // survives.
    Form->DeviceChange(drive, false);
    EXPECT_EQ(Form->status->ProgressText(), "ready");
    drive.Ready = true;
    Form->DeviceChange(drive, false);
    // With no root path, the message names the device. Row a is not under any root, so it stays
    // Chosen.
    EXPECT_EQ(Form->status->ProgressText(), "Drive /dev/sr0 removed");
    EXPECT_EQ(Source(a).Selected(), TSelection::Chosen);
}

TEST_F(Discs, VolumeWithoutIfoFiles_AddsNothing)
{
    TempFolder data;
    data.Write("notes.txt");
    // A ready volume whose root holds no IFO file queues nothing.
    Volume.RootPath = data.Path.string() + "/";
    Form->DeviceChange(Volume, true);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Count(), 0);
}

TEST(IsOnVolume, PathAtOrBelowTheRootOnly)
{
    // The root itself without its slash counts; "/media/cd2" shares the prefix but is not below
    // the root, and an empty path is never on a volume.
    EXPECT_TRUE(IsOnVolume("/media/cd", "/media/cd/"));
    EXPECT_TRUE(IsOnVolume("/media/cd/VIDEO_TS", "/media/cd/"));
    EXPECT_FALSE(IsOnVolume("/media/cd2", "/media/cd/"));
    EXPECT_FALSE(IsOnVolume("", "/media/cd/"));
}

// --- the window: drops and the volume watcher ----------------------------------------------------

// The window on the headless screen; the player is replaced by the recorded report of a clip.
struct Window : Discs {
    THeadlessDriver Driver;
    std::vector<std::string> Commands;

    void SetUp() override
    {
        Discs::SetUp();
        // Each command line the form runs is recorded, and the fixture's text is fed back as the
        // tool's output.
        System.OnRunTool = [this](const std::string& Command) {
            Commands.push_back(Command);
            FeedLines(ReadFixture("avi-clip.txt"));
        };
        Form->SetBounds(0, 0, 320, 240);
    }
    // From a thread of its own, as the watcher reports.
    bool PostFromThread(const TOpticalVolume& V, bool Arrived)
    {
        bool posted = false;
        // The join ends the thread before posted is read, so the captured references stay valid
        // for the whole run.
        std::thread([&] { posted = Form->PostVolumeChange(V, Arrived); }).join();
        return posted;
    }
};

TEST_F(Window, FilesDroppedOnTheWindow_AreQueuedAndBecomeRecordsAtTheNextTick)
{
    TempFolder dir;
    const std::string clip = dir.Write("Summer \"Trip\".avi", 65536);
    // The file is written with 65536 bytes and then grown to 3,000,000.
    fs::resize_file(clip, 3'000'000);
    // A path longer than the 255 characters the old drop query could hold.
    const std::string longName = dir.Write(std::string(120, 'a') + "/" + std::string(120, 'b') + "/clip.avi", 65536);
    fs::resize_file(longName, 3'000'000);
    // The window's start-up is not looked at here: its queue rows would take the recorded row seam.
    Form->OnCreate = nullptr;
    Form->Show();
    Driver.ProcessMessages();
    // The stored form centres the window on the screen.
    Driver.DropFiles(Form->ClientToScreen(TPoint{40, 40}), {clip, longName});
    EXPECT_EQ(Form->status->ProgressText(), "2 items added");
    EXPECT_TRUE(Form->ScanTimer->Enabled());
    // A drop only queues the names; records are made on a timer tick.
    EXPECT_TRUE(AddedRows.empty());

    // Advancing 2000 ms fires the scan timer. Both queued names are worked in that tick, and the
    // timer is off afterwards.
    Driver.AdvanceClock(2000);
    // Worked in sorted order: the long name ("aaa...") first.
    ASSERT_EQ(AddedRows.size(), 2u);
    ASSERT_GT(longName.size(), 255u);
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), longName);
    EXPECT_EQ(Source(AddedRows[1]).SourcePath(), clip);
    // The title drops the extension but keeps the quotes.
    EXPECT_EQ(Source(AddedRows[1]).Title(), "Summer \"Trip\"");
    EXPECT_FALSE(Form->ScanTimer->Enabled());
}

TEST_F(Window, VolumeChangeFromAnotherThread_IsHandledOnTheWindowsThreadOnly)
{
    const int a = Title(TSelection::Chosen);
    const int b = Title(TSelection::Done);
    // The handle must exist before posting, since a post without one is refused.
    Form->HandleNeeded();
    ASSERT_TRUE(PostFromThread(Volume, false));
    // Nothing happens before the window takes its messages.
    EXPECT_EQ(Source(a).Selected(), TSelection::Chosen);
    Driver.ProcessMessages();
    EXPECT_EQ(Source(a).Selected(), TSelection::GivenUp);
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);

    ASSERT_TRUE(PostFromThread(Volume, true));
    Driver.ProcessMessages();
    EXPECT_EQ(Source(a).Selected(), TSelection::Chosen);
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);
    // Row b never appears: a Done row is not touched by either change.
    EXPECT_EQ(Boxes, (std::vector<std::pair<int, TSelection>>{{a, TSelection::GivenUp}, {a, TSelection::Chosen}}));
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), Volume.RootPath);
}

TEST_F(Window, ChangesPostedInARow_AreTakenInTheOrderTheyCame)
{
    const int a = Title(TSelection::Chosen);
    Form->HandleNeeded();
    // All three posts are queued before any message is taken, so one ProcessMessages call must
    // handle them in posting order, ending on GivenUp.
    std::thread([&] {
        Form->PostVolumeChange(Volume, false);
        Form->PostVolumeChange(Volume, true);
        Form->PostVolumeChange(Volume, false);
    }).join();
    Driver.ProcessMessages();
    EXPECT_EQ(Source(a).Selected(), TSelection::GivenUp);
    EXPECT_EQ(Boxes, (std::vector<std::pair<int, TSelection>>{{a, TSelection::GivenUp}, {a, TSelection::Chosen}, {a, TSelection::GivenUp}}));
}

TEST_F(Window, WithoutAHandle_AVolumeChangeIsRefused)
{
    // The window has its handle from the moment its stored skins are read (they tell their form); it
    // loses it again on its way out, after its watcher has stopped.
    struct TGoingWindow : TForm1 {
        using TForm1::TForm1;
        using TForm1::DestroyHandle;
    };
    // The window has a handle straight after construction; DestroyHandle removes it so the post
    // that follows has no target.
    TGoingWindow going(nullptr, System);
    EXPECT_TRUE(going.HandleAllocated());
    going.DestroyHandle();
    bool posted = true;
    std::thread([&] { posted = going.PostVolumeChange(Volume, true); }).join();
    EXPECT_FALSE(posted);
    Driver.ProcessMessages();
    EXPECT_EQ(going.Session().Tables.ListBox1->Count(), 0);
}

TEST_F(Window, DestroyedWindow_TakesNoChangeLeftInTheQueue)
{
    Title(TSelection::Chosen);
    Form->HandleNeeded();
    // The handle is kept so that after the reset the test can check the window is really gone.
    const HWND handle = Form->Handle();
    ASSERT_TRUE(PostFromThread(Volume, false));
    Form.reset();
    EXPECT_FALSE(IsWindow(handle));
    Driver.ProcessMessages();
    // The change posted before destruction must not reach the destroyed form, so no selection is
    // recorded.
    EXPECT_TRUE(Boxes.empty());
}

// The real watcher over a mount table the test writes: a disc mounted and unmounted.
struct Watched : Window {
    TempFolder Sources;
    std::string MountInfo;

    void SetUp() override
    {
        Window::SetUp();
        // An empty mount table to start with: nothing is mounted until Mount writes a line.
        MountInfo = Sources.Write("mountinfo", 0);
        fs::create_directories(Sources.Path / "block");
        fs::create_directories(Sources.Path / "by-label");
        const std::string device = Sources.Write("sr0");
        // The by-label link named HOLIDAY is the only place these sources name the disc's label.
        fs::create_symlink(device, Sources.Path / "by-label" / "HOLIDAY");
        System.VolumeSources = {MountInfo, (Sources.Path / "block").string(), (Sources.Path / "by-label").string()};
        // The watcher rereads its sources every 20 ms, which keeps the waits below short.
        System.VolumeRescanMs = 20;
        // The window got its handle, and with it its watcher, while its stored skins were read: it is
        // made again, so that the watcher reads the test's mount table.
        Form->RecreateWnd();
    }
    void Mount(bool Mounted)
    {
        // One mountinfo line mounts the media folder read-only as iso9660 from the sr0 file;
        // writing an empty string unmounts it.
        std::ofstream(MountInfo) << (Mounted ? "36 25 11:0 / " + Media.Path.string() + " ro,relatime shared:1 - iso9660 " +
                                                   (Sources.Path / "sr0").string() + " ro\n"
                                             : std::string());
    }
    // Takes the window's messages until Done holds or five seconds have passed.
    template <typename F>
    bool WaitFor(F Done)
    {
        // Polls in 20 ms steps, taking messages each time, and returns Done() once more at the end
        // so a success on the last step still counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Done() && std::chrono::steady_clock::now() < end) {
            WaitMessage(20);
            Driver.ProcessMessages();
        }
        return Done();
    }
};

TEST_F(Watched, DiscMountedAndUnmounted_UpdatesTheRowsButLeavesDoneRows)
{
    const int a = Title(TSelection::GivenUp);
    const int b = Title(TSelection::Done);
    Form->HandleNeeded();
    Mount(true);
    // The watcher's own thread notices the mount and posts the change; row a only turns Chosen
    // once WaitFor has taken that message.
    ASSERT_TRUE(WaitFor([&] { return Source(a).Selected() == TSelection::Chosen; }));
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);
    EXPECT_EQ(Form->status->ProgressText(), "Holiday added");
    ASSERT_EQ(Form->Session().Tables.ListBox1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), Volume.RootPath);

    Mount(false);
    ASSERT_TRUE(WaitFor([&] { return Source(a).Selected() == TSelection::GivenUp; }));
    EXPECT_EQ(Source(b).Selected(), TSelection::Done);
    // After the unmount the queued root is blanked, just as a posted removal does.
    EXPECT_EQ(Form->Session().Tables.ListBox1->Strings(0), "");
}

TEST_F(Watched, DestroyedWindow_HearsNothingMore)
{
    Title(TSelection::GivenUp);
    Form->HandleNeeded();
    // The window is destroyed before the mount, so the watcher stops with it.
    Form.reset();
    Mount(true);
    // 100 ms covers five rescan periods, enough for a watcher that was still running to have
    // posted something.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Driver.ProcessMessages();
    EXPECT_TRUE(Boxes.empty());
}

} // namespace
