// Files that are no video, and tools that never answer, through the real program's scan: a playlist
// or a file of nothing is refused before any tool reads it, and a run that blocks is given up at its
// bound with what it started, so the files behind it still get their rows.
#include "om_testing.h"

#include "app/om_tables.h"
#include "app/om_toolpool.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/Spawn.h"

#include <chrono>
#include <thread>

#include <signal.h>
#include <sys/stat.h>

using namespace omtest;

namespace {

struct NoVideoScan : FormTest {
    TempFolder Dir;

    // A clip or a text, grown past the size below which the scan passes files over.
    std::string Clip(const std::string& Name)
    {
        EXPECT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=25 -t 3 -c:v mpeg4 -q:v 2 '" + Dir / Name + "'"));
        fs::resize_file(Dir / Name, std::max<std::uintmax_t>(fs::file_size(Dir / Name), 1'500'000));
        return Dir / Name;
    }
    std::string Text(const std::string& Name, const std::string& Lines)
    {
        std::ofstream(Dir / Name) << Lines << std::string(1'100'000, '\n');
        return Dir / Name;
    }
    // The scan of Names dropped, in seconds; one that never ends is stopped after a generous bound, so
    // that the test fails instead of hanging.
    double ScanSeconds(const std::vector<std::string>& Names)
    {
        Form->DropFiles(Names);
        TTimer watchdog(nullptr);
        watchdog.SetInterval(180000);
        watchdog.OnTimer = [this, &watchdog](TObject*) {
            watchdog.SetEnabled(false);
            ADD_FAILURE() << "the scan did not end";
            Form->Session().RunControl().Stop();
        };
        const auto start = std::chrono::steady_clock::now();
        Form->ScanTimerTimer(Form->ScanTimer);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Whether the process Pid is gone (or only waits to be reaped) within Seconds.
bool EndsWithin(pid_t Pid, int Seconds)
{
    for (int i = 0; i < Seconds * 20; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
        std::string pid, name, state;
        if (!(stat >> pid >> name >> state) || state == "Z")
            return true;
    }
    return false;
}

} // namespace

TEST_F(NoVideoScan, PlaylistsThatLeadToInputsAndPipes_AreRefusedUnfollowed_AndTheClipBesideThemGetsItsRow)
{
    // What an archive of a web download holds: lists named as videos whose entries lead to this
    // program's input, to a pipe no one writes, or into another folder.
    const std::string elsewhere = Dir / "elsewhere";
    fs::create_directories(elsewhere);
    ASSERT_EQ(::mkfifo((elsewhere + "/segment.ts").c_str(), 0644), 0);
    fs::create_symlink("/dev/stdin", Dir / "input.ts");
    fs::create_symlink(elsewhere + "/segment.ts", Dir / "piped.ts");
    const std::string hls = "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n";
    const std::vector<std::string> dropped = {
        Text("a.mp4", hls + "input.ts\n#EXT-X-ENDLIST\n"),
        Text("b.mp4", hls + "piped.ts\n#EXT-X-ENDLIST\n"),
        Text("c.mp4", "\xEF\xBB\xBF" + hls + elsewhere + "/segment.ts\n"),
        Text("d.mkv", "ffconcat version 1.0\nfile 'piped.ts'\n"),
        Text("e.avi", "file 'input.ts'\nfile '" + elsewhere + "/segment.ts'\n"),
        Text("f.mpg", "[playlist]\nFile1=piped.ts\nNumberOfEntries=1\n"),
        Text("g.mp4", elsewhere + "/segment.ts\r\n"),
        Text("h.mov", "#EXTINF:-1,Ünïcode title\n../elsewhere/segment.ts\n"),
        Clip("good.avi"),
    };
    ScanSeconds(dropped);
    ASSERT_EQ(AddedRows.size(), 1u) << Form->status->ProgressText();
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), dropped.back());
    EXPECT_EQ(Form->status->ProgressText().rfind("1 video added. 8 files skipped (a playlist, not a video):", 0), 0u)
        << Form->status->ProgressText();
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
}

TEST_F(NoVideoScan, FilesOfNothingButZeros_AreRefusedUnreadWithinSeconds)
{
    // A file of nothing but its size, and a half-downloaded one: its whole size set aside, its first
    // byte written.
    const struct {
        std::string Name;
        std::string Written;
        std::string Said;
    } cases[] = {{"empty film.mp4", "", "holds nothing but zeros"}, {"download.mp4", "\x47", "holds almost nothing but zeros"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(Dir / c.Name) << c.Written;
        fs::resize_file(Dir / c.Name, 4ull << 30);
        EXPECT_LT(ScanSeconds({Dir / c.Name}), 5.0);
        EXPECT_TRUE(AddedRows.empty());
        EXPECT_FALSE(Source().HasRowId());
        EXPECT_EQ(Form->status->ProgressText(), "No video added. Skipped " + c.Name + " (" + c.Said + ")");
        EXPECT_EQ(Form->Session().Tables.StringGrid1->RowCount(), 1) << "an empty row was left behind";
    }
}

TEST_F(NoVideoScan, ProbesThatNeverAnswer_AreEndedWithWhatTheyStarted_AndTheClipBehindThemGetsItsRow)
{
    const std::string work = Form->Session().WorkFolder;
    const std::string started = Dir / "started";
    // Random bytes the player finds nothing in. Their probes block, ignore the polite end, and start a
    // helper that does the same: as many as the pool has runners, so that they alone would hold it.
    std::vector<std::string> dropped;
    for (int i = 0; i < TToolPool::DefaultSlots(); ++i) {
        dropped.push_back(Dir / ("stuck " + IntToStr(i) + ".avi"));
        std::ofstream(dropped.back(), std::ios::binary) << RandomBytes(1'100'000, 7 + i);
    }
    dropped.push_back(Clip("z good.avi"));
    // The player reads its input to the end first: it is given none, so it goes on at once.
    WriteTool(work + "mplayer", "#!/bin/sh\ncat >/dev/null\ncase \"$*\" in *stuck*) exit 0;; esac\nexec '" +
                                    FindOnPath("mplayer") + "' \"$@\"\n");
    WriteTool(work + "ffprobe", "#!/bin/sh\ncase \"$*\" in *stuck*)\n  trap '' TERM\n  sleep 3600 &\n  echo $! >>'" + started +
                                    "'\n  exec sleep 3600;;\nesac\nexec '" + FindOnPath("ffprobe") + "' \"$@\"\n");
    ScanSeconds(dropped);
    ASSERT_EQ(AddedRows.size(), 1u) << Form->status->ProgressText();
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), dropped.back());
    EXPECT_EQ(Form->status->ProgressText().rfind("1 video added. ", 0), 0u) << Form->status->ProgressText();
    EXPECT_NE(Form->status->ProgressText().find("no video found"), std::string::npos) << Form->status->ProgressText();
    std::ifstream helpers(started);
    int count = 0;
    for (pid_t pid; helpers >> pid; ++count)
        if (!EndsWithin(pid, 30)) {
            ADD_FAILURE() << "a helper of a probe given up still runs";
            ::kill(pid, SIGKILL);
        }
    EXPECT_GT(count, 0);
}
