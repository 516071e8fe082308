// A folder of many clips scanned with every processor, against the real tools: the rows come in the
// chain's order with what a scan of each clip alone gives them, a broken clip among good ones keeps
// its word, and Stop ends the round at once with no tool of ours left behind.
#include "app/om_scanahead.h"

#include "om_queueTesting.h"
#include "om_testing.h"

#include "app/om_functions.h"
#include "app/om_queue.h"
#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TTimer.h"
#include "tests/support/THeadlessDriver.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

using namespace omtest;

namespace {

constexpr int ClipCount = 12;
const std::string BrokenName = "c05 broken.avi";

// Twelve clips, the first ones longest (so they do not come back first when run side by side), and
// random bytes among them; all padded past the scan's size floor.
struct Folder {
    TempFolder Dir;
    bool Ok = true;
    Folder()
    {
        for (int i = 0; i < ClipCount; ++i) {
            const std::string path = Dir / Format("c%2.2d clip.avi", {static_cast<int64_t>(i)});
            Ok = Ok && RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=sample_rate=48000 -t " +
                                std::to_string(6 - i * 5 / ClipCount) + " -c:v mpeg4 -g 1 -c:a mp3 '" + path + "'");
            if (Ok && fs::file_size(path) < 1'100'000)
                fs::resize_file(path, 1'100'000);
        }
        std::ofstream(Dir / BrokenName, std::ios::binary) << RandomBytes(1'100'000, 33);
    }
    // The clips in the order the folder walk gives them.
    std::vector<std::string> Clips() const
    {
        TStringList found;
        FindFiles(Dir.Path.string(), "*.*", found);
        std::vector<std::string> clips;
        for (int i = 0; i < found.Count(); ++i)
            if (found.Strings(i).find("broken") == std::string::npos)
                clips.push_back(found.Strings(i));
        return clips;
    }
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

// The tools this process started that still run (not yet ended, zombies aside).
std::vector<std::string> OwnToolsRunning()
{
    std::vector<std::string> running;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat))
            continue;
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state != 'Z')
            running.push_back(stat.substr(0, close + 1));
    }
    return running;
}

// The status line, which runs Act when it first shows Trigger (the name of the file the chain waits for).
struct TStatusWatch : IOmGauge {
    std::string Trigger;
    std::function<void()> Act;
    std::string Text;
    TStatusWatch(std::string ATrigger, std::function<void()> AAct) : Trigger(std::move(ATrigger)), Act(std::move(AAct)) {}
    std::string ProgressText() const override { return Text; }
    void SetProgressText(const std::string& Value) override
    {
        Text = Value;
        if (Value == Trigger) {
            Trigger.clear();
            Act();
        }
    }
    int MaxValue() const override { return 100; }
    void SetMaxValue(int) override {}
    int Value() const override { return 0; }
    void SetValue(int) override {}
};

struct RealFolderScan : FormTest {
    THeadlessDriver Driver{false};
    TOmQueue* Queue = nullptr;

    void SetUp() override
    {
        FormTest::SetUp();
        if (!TheFolder().Ok)
            GTEST_SKIP() << "ffmpeg could not make the test clips";
        Queue = new TOmQueue(Form.get());
        Queue->skSkinScrollpanel1 = QueueBox(*Form, 600, 300);
    }
    void Scan(const std::string& Name)
    {
        Form->DropFiles({Name});
        Form->ScanTimerTimer(Form->ScanTimer);
    }
    // The same, with Status as the window's status line for the round.
    void Scan(const std::string& Name, TStatusWatch& Status)
    {
        IOmGauge* const ownStatus = Form->status;
        Form->status = &Status;
        Scan(Name);
        Form->status = ownStatus;
    }
    // Killed tools may take a moment to be gone from the process table.
    static void ExpectOwnToolsGone()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!OwnToolsRunning().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(OwnToolsRunning().empty()) << OwnToolsRunning().front();
    }
    int Rows() const
    {
        int n = 0;
        while (Queue->HasRow(n))
            ++n;
        return n;
    }
    bool HasPicture(int r) const
    {
        const TImage* picture = Queue->RowPicture(r);
        return picture && picture->Picture()->Width() > 0;
    }
};

} // namespace

TEST_F(RealFolderScan, ManyClips_RowsInTheChainsOrder_EachAsAScanOfItsOwnGivesIt_TheBrokenOneSaysWhy)
{
    const std::vector<std::string> clips = TheFolder().Clips();
    ASSERT_EQ(clips.size(), static_cast<std::size_t>(ClipCount));
    // The window answers all along: its timers keep firing while the clips are identified.
    int ticks = 0;
    auto* timer = new TTimer(Form.get());
    timer->SetInterval(20);
    timer->OnTimer = [&ticks](TObject*) { ++ticks; };
    timer->SetEnabled(true);
    Scan(TheFolder().Dir.Path.string());
    timer->SetEnabled(false);
    EXPECT_GT(ticks, 0);

    ASSERT_EQ(Rows(), ClipCount) << Form->status->ProgressText();
    EXPECT_EQ(Form->status->ProgressText(), IntToStr(ClipCount) + " videos added. Skipped " + BrokenName + " (no video found)");
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
    EXPECT_TRUE(OwnToolsRunning().empty());
    for (int r = 0; r < ClipCount; ++r) {
        EXPECT_EQ(Source(r).SourcePath(), clips[r]) << "row " << r;
        EXPECT_TRUE(HasPicture(r)) << "row " << r << " has no picture";
    }
    // No scratch video of the pictures is left (the run's scratch folder, with its lock, stays until
    // it ends).
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(Form->Session().WorkFolder) / "temp"))
        EXPECT_TRUE(entry.is_directory() || entry.path().extension() == ".jpg" || entry.path().filename() == "run.lock")
            << entry.path();

    // Each record is the one a scan of that clip alone makes with every tool run in turn through the
    // window's own runner and the probing tool read in place (the pictures made afresh, since their
    // framing is written when they are made).
    TskSkinStringGrid& folderTable = *Form->Session().Tables.StringGrid1;
    for (const int r : {0, ClipCount / 2, ClipCount - 1}) {
        fs::remove_all(fs::path(Form->Session().WorkFolder) / "temp");
        TTestSystemServices inTurn;
        TForm1 alone(nullptr, inTurn);
        inTurn.OnRunTool = [&alone](const std::string& CommandLine) {
            if (alone.Session().RunControl().RunTool(CommandLine, TToolKind::Identify, alone.Session().WorkFolder))
                alone.Session().RunControl().WaitForTool();
        };
        auto* queue = new TOmQueue(&alone);
        queue->skSkinScrollpanel1 = QueueBox(alone, 600, 300);
        alone.DropFiles({clips[r]});
        alone.ScanTimerTimer(alone.ScanTimer);
        ASSERT_TRUE(queue->HasRow(0)) << clips[r];
        for (int col = 1; col < 100; ++col)
            EXPECT_EQ(alone.Session().Tables.StringGrid1->Cells(col, 0), folderTable.Cells(col, r)) << "row " << r << ", column " << col;
    }
}

namespace {

// Three clips, the middle one "b growing.avi" about to be written.
void ThreeClips(const TempFolder& Dir)
{
    const std::vector<std::string> clips = TheFolder().Clips();
    fs::copy_file(clips[0], Dir / "a clip.avi");
    fs::copy_file(clips[1], Dir / "b growing.avi");
    fs::copy_file(clips[2], Dir / "c clip.avi");
}

} // namespace

TEST_F(RealFolderScan, FileBeingWritten_IsSkippedAtItsTurn_TheOthersGetTheirRows)
{
    // What the writer of "b growing.avi" does while the first clip is identified: one that keeps writing
    // or closes it had it open when the round started, one that opens it had not.
    enum TThen { KeepsWriting, Opens, Closes };
    const struct {
        const char* Name;
        TThen Then;
        std::vector<std::string> Rows;
        std::string Said;
    } cases[] = {
        {"still being written", KeepsWriting, {"a clip.avi", "c clip.avi"}, "2 videos added. Skipped b growing.avi (in use)"},
        {"opened during the round", Opens, {"a clip.avi", "c clip.avi"}, "2 videos added. Skipped b growing.avi (in use)"},
        {"closed before its turn", Closes, {"a clip.avi", "b growing.avi", "c clip.avi"}, "3 videos added"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        ThreeClips(dir);
        std::ofstream writer;
        if (c.Then != Opens)
            writer.open(dir / "b growing.avi", std::ios::app);
        TStatusWatch status("Scanning a clip.avi", [&] {
            if (c.Then == Opens)
                writer.open(dir / "b growing.avi", std::ios::app);
            else if (c.Then == Closes)
                writer.close();
        });
        const int first = Rows();
        Scan(dir.Path.string(), status);
        ASSERT_EQ(writer.is_open(), c.Then != Closes);
        ASSERT_EQ(Rows() - first, static_cast<int>(c.Rows.size())) << status.Text;
        for (int r = 0; r < static_cast<int>(c.Rows.size()); ++r) {
            EXPECT_EQ(ExtractFileName(Source(first + r).SourcePath()), c.Rows[r]);
            EXPECT_FALSE(Source(first + r).VideoFormat().empty()) << c.Rows[r];
        }
        EXPECT_EQ(status.Text, c.Said);
    }
}

TEST_F(RealFolderScan, StopDuringTheScan_EndsItAtOnce_LeavesNoTool_AndTheNextRoundFinishesTheFolder)
{
    // Stop while the second clip is identified: the first one's record is complete, its picture
    // under way, and the pool runs the next clips' tools.
    const std::vector<std::string> clips = TheFolder().Clips();
    TStatusWatch status("Scanning " + ExtractFileName(clips[1]), [this] { Form->Session().RunControl().Stop(); });
    Scan(TheFolder().Dir.Path.string(), status);

    EXPECT_EQ(Rows(), 1) << "the scan went on after Stop";
    EXPECT_EQ(Source().SourcePath(), clips[0]);
    EXPECT_TRUE(!Source(1).HasRowId()) << "the file Stop came during got a record";
    EXPECT_EQ(status.Text, "1 video added") << "a file cut short by Stop is not one without video";
    const int rows = Rows();
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
    ExpectOwnToolsGone();
    // Every record the round made has its row: none would be converted unseen.
    for (int r = 0; r < Form->Session().Tables.StringGrid1->RowCount(); ++r) {
        if (Source(r).HasRowId()) {
            EXPECT_TRUE(Queue->HasRow(r)) << "record " << r << " has no row";
        }
    }

    // No picture is left cut short (the next round would take it as made), no scratch video at all.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(Form->Session().WorkFolder) / "temp")) {
        if (entry.is_directory() || entry.path().filename() == "run.lock")
            continue;
        ASSERT_EQ(entry.path().extension(), ".jpg") << entry.path();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(bytes.size() > 4 && bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") == 0) << entry.path();
    }

    // A new round, Stop not pressed, takes the rest of the folder.
    Form->Scan().OnAddItem = [this](int r) { Queue->AddItem(r); };
    Scan(TheFolder().Dir.Path.string());
    ASSERT_EQ(Rows(), ClipCount);
    for (int r = rows; r < ClipCount; ++r)
        EXPECT_TRUE(HasPicture(r)) << "row " << r << " has no picture";
}

namespace {

// A tool of that name in the work folder, found before the one on the path, that cannot be started.
void UnstartableTool(TForm1& Window, const std::string& Name)
{
    WriteTool(Window.Session().WorkFolder + Name, "#!/nonexistent/interpreter\n");
}

} // namespace

TEST_F(RealFolderScan, ToolThatCannotStart_IsNamedForEachFile_OrLeavesTheRecordsWithoutWhatItTells)
{
    TempFolder dir;
    ThreeClips(dir);
    // No probing tool: the rows come all the same, in order, with their pictures.
    UnstartableTool(*Form, "ffprobe");
    Scan(dir.Path.string());
    ASSERT_EQ(Rows(), 3) << Form->status->ProgressText();
    const char* const names[] = {"a clip.avi", "b growing.avi", "c clip.avi"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(ExtractFileName(Source(r).SourcePath()), names[r]);
        EXPECT_TRUE(HasPicture(r)) << "row " << r;
        EXPECT_FALSE(Source(r).Facts().Probed) << "row " << r;
    }

    // No player: each file is named with why.
    TempFolder more;
    ThreeClips(more);
    UnstartableTool(*Form, "mplayer");
    Scan(more.Path.string());
    EXPECT_EQ(Rows(), 3);
    EXPECT_THAT(Form->status->ProgressText(), testing::HasSubstr("could not start mplayer"));
    EXPECT_TRUE(OwnToolsRunning().empty());
}

TEST_F(RealFolderScan, WindowClosedDuringTheScan_LeavesNoToolRunning)
{
    const std::vector<std::string> clips = TheFolder().Clips();
    TStatusWatch status("Scanning " + ExtractFileName(clips[1]), [this] { Form->Close(); });
    Scan(TheFolder().Dir.Path.string(), status);
    EXPECT_LT(Rows(), ClipCount) << "the scan went on after the window closed";
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
    ExpectOwnToolsGone();
}
