// The scan chain against the real player: which dropped files and folders become sources, and what
// the window shows when none does.
#include "app/om_scan.h"

#include "om_testing.h"

#include "app/om_buttons.h"
#include "app/om_functions.h"
#include "app/om_tables.h"
#include "tests/support/THeadlessDriver.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/Spawn.h"
#include "platform/vcl/TTimer.h"
#include "platform/vcl/TWinControl.h"

#include <algorithm>
#include <fstream>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace omtest;

namespace {

struct RealScan : FormTest {
    TempFolder Dir;

    // A clip made by ffmpeg, grown with zeros to Bytes when it came out smaller (the player reads
    // the clip and passes over the padding).
    std::string Clip(const std::string& Name, const std::string& Options, std::uintmax_t Bytes)
    {
        const std::string path = Dir / Name;
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=25 -t 3 " + Options + " '" + path + "'"));
        if (fs::exists(path) && fs::file_size(path) < Bytes)
            fs::resize_file(path, Bytes);
        return path;
    }
    void Scan(const std::vector<std::string>& Names) { Form->DropFiles(Names); Form->ScanTimerTimer(Form->ScanTimer); }
    // The player the program finds first: the one in its work folder.
    void InstallPlayer(const std::string& Script)
    {
        WriteTool(Form->Session().WorkFolder + "mplayer", Script);
    }
};

// This thread without the administrator's way past file permissions, so that a folder or file made
// unreadable is unreadable to the scan even when the tests run as the administrator.
struct WithoutPermissionOverride {
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Saved[2]{};
    bool Dropped = false;
    WithoutPermissionOverride()
    {
        if (::syscall(SYS_capget, &Header, Saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {Saved[0], Saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        Dropped = ::syscall(SYS_capset, &Header, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        if (Dropped)
            ::syscall(SYS_capset, &Header, Saved);
    }
};

} // namespace

TEST_F(RealScan, FileLargerThan1024000Bytes_IsIdentified_OneOfThatSizeIsSkippedWithAWord)
{
    // Between one and two times the floor: passed over while the size was divided in whole numbers.
    const std::string big = Clip("big enough.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    ASSERT_EQ(fs::file_size(big), 1'500'000u);
    const std::string small = Clip("at the floor.avi", "-c:v mpeg4 -q:v 2", 1'024'000);
    ASSERT_EQ(fs::file_size(small), 1'024'000u);
    Scan({small, big});
    ASSERT_EQ(AddedRows.size(), 1u) << Form->status->ProgressText();
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), big);
    EXPECT_EQ(Source(AddedRows[0]).VideoFormat(), "FMP4");
    EXPECT_EQ(Form->status->ProgressText(), "1 video added. Skipped at the floor.avi (too small)");
}

TEST_F(RealScan, VobBesideADvdFolder_IsAVideoFile_AndTheDiscIsScannedToo)
{
    TempFolder scratch;
    ASSERT_TRUE(MakeDvdFolder(Dir / "Holiday Disc", scratch.Path.string(), {{4, "0"}}));
    const std::string vob = Clip("old film.vob", "-target pal-dvd", 1'500'000);
    Form->Session().RunState.MinTitleLength = 3;
    Scan({Dir.Path.string()});
    ASSERT_EQ(AddedRows.size(), 2u) << Form->status->ProgressText();
    std::vector<std::string> found;
    for (int r : AddedRows)
        found.push_back((Source(r).Kind() == TScanKind::Dvd ? "disc " : "file ") + Source(r).SourcePath());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"disc " + (Dir / "Holiday Disc"), "file " + vob}));
}

TEST_F(RealScan, DropWithoutAUsableSource_LeavesTheWindowAsItWas)
{
    THeadlessDriver driver{false};
    System.OnListVolumes = [] { return std::vector<TOpticalVolume>{}; };
    Form->DoCreate();
    auto* textpanel = dynamic_cast<TControl*>(Form->FindComponent("textpanel"));
    ASSERT_NE(textpanel, nullptr);
    TWinControl* parent = textpanel->Parent();
    const auto order = [parent] {
        std::vector<TControl*> controls;
        for (int i = 0; i < parent->ControlCount(); ++i)
            controls.push_back(parent->Controls(i));
        return controls;
    };
    const std::vector<TControl*> before = order();
    ASSERT_FALSE(Form->skSkinSpeedButton1->Enabled());

    // A file the player finds no video in, and one too small to be looked at.
    const std::string junk = Dir.Write("junk.mpg", 1'100'000);
    const std::string tiny = Clip("tiny.avi", "-c:v mpeg4", 0);
    Scan({junk, tiny});
    EXPECT_FALSE(Source().HasRowId());
    EXPECT_FALSE(Form->skSkinSpeedButton1->Enabled());
    EXPECT_EQ(order(), before);
    EXPECT_NE(Form->status->ProgressText().find("Skipped"), std::string::npos) << Form->status->ProgressText();
}

TEST_F(RealScan, NamesThatBringNothing_AreEachNamedWithTheirReason)
{
    // A folder with an unreadable subfolder beside a good clip, a folder without a video, an empty
    // shortcut, a disc whose menu file and its backup cannot be read, discs with a pipe for a file, and
    // discs where the menu file and its backup hold random bytes (behind the right mark in the second,
    // which only the player finds out), the first discs dropped with another clip: a round each.
    const std::string good = Clip("Holidays/good.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    const std::string other = Clip("other.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    Clip("Holidays/Locked/hidden.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    fs::create_directories(Dir / "Holidays/Listed");
    fs::copy_file(Dir / "Holidays/Locked/hidden.avi", Dir / "Holidays/Listed/unreachable.avi");
    ::chmod((Dir / "Holidays/Locked").c_str(), 0);
    // Listed but not entered: its names are there, none of its files can be opened.
    ::chmod((Dir / "Holidays/Listed").c_str(), 0644);
    Dir.Write("Letters/note.txt", 10);
    const std::string shortcut = Dir.Write("film.lnk", 0);
    TempFolder scratch;
    ASSERT_TRUE(MakeDvdFolder(Dir / "Sealed Disc", scratch.Path.string(), {{4, "0"}}));
    for (const char* disc : {"Piped Disc", "Piped Video", "Scratched Disc", "Marked Disc"})
        fs::copy(Dir / "Sealed Disc", Dir / disc, fs::copy_options::recursive);
    for (const char* file : {"/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VIDEO_TS.BUP"})
        ::chmod((Dir / "Sealed Disc" + file).c_str(), 0);
    // Pipes where a disc's menu file or video lies.
    for (const std::string file : {"Piped Disc/VIDEO_TS/VIDEO_TS.IFO", "Piped Video/VIDEO_TS/VTS_01_1.VOB"}) {
        fs::remove(Dir / file);
        ASSERT_EQ(::mkfifo((Dir / file).c_str(), 0644), 0);
    }
    for (const auto& [disc, mark] : {std::pair<std::string, std::string>{"Scratched Disc", ""}, {"Marked Disc", "DVDVIDEO-VMG"}})
        for (const char* file : {"/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VIDEO_TS.BUP"})
            std::ofstream(Dir / disc + file, std::ios::binary | std::ios::trunc) << mark + RandomBytes(12'288 - mark.size(), 7);
    Form->Session().RunState.MinTitleLength = 3;
    const std::vector<std::pair<std::vector<std::string>, std::string>> rounds = {
        {{Dir / "Holidays"}, "1 video added. Skipped Listed (cannot be entered); Locked (cannot be read)"},
        {{Dir / "Letters"}, "No video added. Skipped Letters (no video in it)"},
        {{shortcut}, "No video added. Skipped film.lnk (a damaged or empty shortcut)"},
        {{Dir / "Sealed Disc"}, "No video added. Skipped Sealed Disc (its IFO and backup cannot be read)"},
        {{Dir / "Piped Disc", other}, "1 video added. Skipped Piped Disc (VIDEO_TS.IFO is not a regular file)"},
        {{Dir / "Piped Video"}, "No video added. Skipped Piped Video (VTS_01_1.VOB is not a regular file)"},
        {{Dir / "Scratched Disc", other}, "No video added. Skipped Scratched Disc (the disc's title map is damaged)"},
        {{Dir / "Marked Disc", other}, "No video added. Skipped Marked Disc (the player found no title on it)"},
    };
    for (const auto& [names, said] : rounds) {
        SCOPED_TRACE(names.front());
        {
            const WithoutPermissionOverride asAUser;
            Scan(names);
        }
        EXPECT_EQ(Form->status->ProgressText(), said);
        // Nothing but the records: no row was left behind by what was passed over.
        EXPECT_EQ(Form->Session().Tables.StringGrid1->RowCount(), static_cast<int>(AddedRows.size()));
    }
    ::chmod((Dir / "Holidays/Locked").c_str(), 0755);
    ::chmod((Dir / "Holidays/Listed").c_str(), 0755);
    ASSERT_EQ(AddedRows.size(), 2u);
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), good);
    EXPECT_EQ(Source(AddedRows[1]).SourcePath(), other);
}

TEST_F(RealScan, FolderOfManyThousandFiles_IsReadWhileTheWindowAnswers_AndStopEndsTheRound)
{
    // Empty files with a video's extension: every one goes the whole way to "too small".
    for (int i = 0; i < 50'000; ++i)
        std::ofstream(Dir / Format("clip%.5d.mp4", {i})).close();
    // A timer of the window's own, which ticks only while the window's messages are served; at its
    // first tick the user presses Stop.
    int ticks = 0;
    TTimer* timer = Timers.emplace_back(std::make_unique<TTimer>(nullptr)).get();
    timer->SetInterval(10);
    timer->OnTimer = [this, &ticks](TObject*) {
        if (Form->Session().RunState.Runs(TActivity::ScanRound) && ticks++ == 0)
            Form->Session().RunControl().Stop();
    };
    timer->SetEnabled(true);
    Scan({Dir.Path.string()});
    EXPECT_GT(ticks, 0) << "the window did not answer during the round";
    EXPECT_EQ(Form->status->ProgressText().find("50000 files"), std::string::npos) << "the round went on after Stop";

    // Without Stop the round goes through, in time linear in the files, and says what it passed over.
    timer->SetEnabled(false);
    Scan({Dir.Path.string()});
    EXPECT_EQ(Form->status->ProgressText(), "No video added. 50000 files skipped (too small): clip00000.mp4, clip00001.mp4, …");
    EXPECT_TRUE(AddedRows.empty());
}

TEST_F(RealScan, ManySkippedFiles_AreSummedUpInALineThatFits)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 200; ++i)
        names.push_back(Dir.Write(Format("clip %.3d.mp4", {i}), 10));
    Scan(names);
    EXPECT_TRUE(AddedRows.empty());
    EXPECT_EQ(Form->status->ProgressText(), "No video added. 200 files skipped (too small): clip 001.mp4, clip 002.mp4, …");
}

TEST_F(RealScan, PlayerThatNeverAnswers_IsGivenUpAtItsBound_AndTheFileBesideItIsIdentified)
{
    const std::string stuck = Clip("stuck.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    const std::string good = Clip("good.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    InstallPlayer("#!/bin/sh\ncase \"$*\" in *stuck.avi*) exec sleep 3600;; esac\nexec '" + FindOnPath("mplayer") + "' \"$@\"\n");
    Scan({stuck, good});
    ASSERT_EQ(AddedRows.size(), 1u) << Form->status->ProgressText();
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), good);
    EXPECT_EQ(Form->status->ProgressText().rfind("1 video added. Skipped stuck.avi (mplayer gave no answer within ", 0), 0u)
        << Form->status->ProgressText();
    EXPECT_EQ(Form->Session().Tables.StringGrid1->RowCount(), 1);
}

TEST_F(RealScan, PlayerThatCannotBeStarted_IsSaidSo_NotTakenForAFileWithoutVideo)
{
    const std::string good = Clip("good.avi", "-c:v mpeg4 -q:v 2", 1'500'000);
    InstallPlayer("#!/nonexistent/interpreter\n");
    Scan({good});
    EXPECT_TRUE(AddedRows.empty());
    EXPECT_EQ(Form->status->ProgressText(), "No video added. Skipped good.avi (could not start mplayer)");
    EXPECT_FALSE(Source().HasRowId());
    EXPECT_EQ(Form->Session().Tables.StringGrid1->RowCount(), 1);
}
