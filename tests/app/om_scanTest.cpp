#include "app/om_scan.h"

#include "om_testing.h"

#include "app/om_runcontrol.h"
#include "app/om_tables.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TTimer.h"

#include "platform/sys/ShellLinkTesting.h"

#include <sys/stat.h>

using namespace omtest;

namespace {

// The scan chain with the player replaced by recorded reports: every command line of the player is
// noted and answered with the clip's or the DVD folder's report (the probing tool's looks at a file's
// streams and turn are answered with nothing).
struct ScanChain : FormTest {
    TempFolder Dir;
    std::vector<std::string> Commands;

    void SetUp() override
    {
        FormTest::SetUp();
        System.OnRunTool = [this](const std::string& Command) {
            if (SplitCommandLine(Command).front() == "ffprobe")
                return;
            Commands.push_back(Command);
            FeedLines(ReadFixture(Contains(Command, "-dvd-device") ? "dvd-folder.txt" : "avi-clip.txt"));
        };
    }
    // A file big enough to be identified (sparse past its first block of data, so it costs little disc
    // space but is no file of nothing).
    std::string Video(const std::string& Name)
    {
        const std::string path = Dir.Write(Name, 65536);
        fs::resize_file(path, 3'000'000);
        return path;
    }
    // The source each identify run was given.
    std::vector<std::string> Sources() const
    {
        std::vector<std::string> sources;
        for (const std::string& c : Commands) {
            const auto argv = SplitCommandLine(c);
            sources.push_back(argv.back() == "dvd://" ? argv[argv.size() - 2] : argv.back());
        }
        return sources;
    }
    // A disc's menu file, as far as the scan looks into it before the player is asked.
    void MenuFile(const std::string& Name) { std::ofstream(Dir.Write(Name)) << "DVDVIDEO-VMG"; }
    void Tick() { Form->ScanTimerTimer(Form->ScanTimer); }
    void DropAndTick(const std::vector<std::string>& Names) { Form->DropFiles(Names); Tick(); }
    static bool Contains(const std::string& S, const std::string& Sub) { return S.find(Sub) != std::string::npos; }
};

TEST_F(ScanChain, NamesAreWorkedInSortedOrderNotDropOrder)
{
    const std::string b = Video("b.avi"), a = Video("A.avi"), c = Video("c.avi");
    DropAndTick({b, c, a});
    EXPECT_EQ(Sources(), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(Form->Session().Tables.ListBox1->Count(), 0);
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
    EXPECT_FALSE(Form->ScanTimer->Enabled());
}

TEST_F(ScanChain, IdentifiedFile_BecomesACompleteRecord)
{
    const std::string clip = Video("My \"Best\" Clip.avi");
    DropAndTick({clip});
    ASSERT_EQ(AddedRows, std::vector<int>{0});
    EXPECT_TRUE(Source().HasRowId());
    EXPECT_EQ(Source().Kind(), TScanKind::Video);
    EXPECT_EQ(Source().Title(), "My \"Best\" Clip");
    EXPECT_EQ(Source().FileName(), "My \"Best\" Clip.avi");
    EXPECT_EQ(Source().SourcePath(), clip);
    EXPECT_EQ(SplitCommandLine(Source().SourceArg()), std::vector<std::string>{clip});
    EXPECT_EQ(Source().Selected(), TSelection::Chosen);
    EXPECT_EQ(Source().VideoWidth(), 320);
    EXPECT_EQ(Source().AudioChoice(), "1 ????");
}

TEST_F(ScanChain, FolderWalk_FindsVideoByExtensionAndSkipsSmallAndOtherFiles)
{
    for (const char* name : {"in/clip.flv", "in/clip.3gpp", "in/phone.3gp", "in/phone.3g2", "in/sub/recording", "in/notes.txt"})
        Video(name);
    Dir.Write("in/small.avi", 1000);
    DropAndTick({Dir / "in"});
    EXPECT_EQ(Sources(), (std::vector<std::string>{Dir / "in/clip.3gpp", Dir / "in/clip.flv", Dir / "in/phone.3g2",
                                                   Dir / "in/phone.3gp", Dir / "in/sub/recording"}));
}

TEST_F(ScanChain, Shortcuts_StandForTheirTarget_ARelativeOneForTheFileBesideIt_ADamagedOneForNothing)
{
    // The program runs from another folder, where a file of the relative target's name lies too: that
    // is not the target.
    for (const char* name : {"films/clip.avi", "others/clip.avi", "elsewhere/others/clip.avi"})
        Video(name);
    const fs::path started = fs::current_path();
    fs::current_path(Dir / "elsewhere");
    const TScopeExit back([&started] { fs::current_path(started); });
    shelllinktest::LinkFile link;
    link.Base = Dir / "films";
    link.Suffix = "";
    std::ofstream(Dir / "Films.lnk", std::ios::binary) << link.Bytes();
    std::ofstream(Dir / "Broken.LNK", std::ios::binary) << link.Bytes().substr(0, 100);
    link.Base = "others/clip.avi";
    std::ofstream(Dir / "Clip.lnk", std::ios::binary) << link.Bytes();
    DropAndTick({Dir / "Films.lnk", Dir / "Broken.LNK", Dir / "Clip.lnk"});
    EXPECT_EQ(Sources(), (std::vector<std::string>{Dir / "others/clip.avi", Dir / "films/clip.avi"}));
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
}

TEST_F(ScanChain, ADropOfSeveralNames_SaysEveryOneSkippedAndWhy)
{
    const std::string clip = Video("clip.avi");
    Dir.Write("notes.txt");
    Dir.Write("letter.doc");
    Dir.Write("short.avi", 1000);
    // Pipes named like a shortcut and like videos, dropped or met in a folder, are never read.
    fs::create_directories(Dir.Path / "in");
    for (const char* pipe : {"film.lnk", "stream.avi", "in/live.mp4"})
        ASSERT_EQ(::mkfifo((Dir / pipe).c_str(), 0600), 0);
    // A link to nowhere in a folder is as gone as a dropped name that is not there.
    fs::create_symlink(Dir / "elsewhere.mp4", Dir / "in/moved.mp4");
    DropAndTick({Dir / "notes.txt", clip, Dir / "film.lnk", Dir / "letter.doc", Dir / "gone.avi", Dir / "short.avi",
                 Dir / "stream.avi", Dir / "in"});
    EXPECT_EQ(Sources(), std::vector<std::string>{clip});
    // Too many to name on the line with their reasons: the names first, as many as fit, then each
    // reason's count; the line's detail names them all with why.
    EXPECT_EQ(Form->status->ProgressText(), "1 video added. 8 files skipped: film.lnk, stream.avi, live.mp4, gone.avi, … (3 …");
    EXPECT_EQ(Form->status->Detail(), "not a regular file: film.lnk, stream.avi, live.mp4\nnot found: gone.avi, moved.mp4\n"
                                      "not a video type this program converts: letter.doc, notes.txt\ntoo small: short.avi");
}

TEST_F(ScanChain, SkippedNamesThatDoNotFitTheLine_AreCountedInEnglish_TheNextTextHasNoDetail)
{
    const std::string letter = Dir.Write("a.txt", 10);
    Dir.Write("Letters/note.txt", 10);
    DropAndTick({letter, Dir / "Letters"});
    EXPECT_EQ(Form->status->ProgressText().rfind("No video added. 2 files skipped: a.txt, Letters (1 not a video type", 0), 0u)
        << Form->status->ProgressText();
    EXPECT_EQ(Form->status->Detail(), "not a video type this program converts: a.txt\nno video in it: Letters");

    const std::string longName = Dir.Write(std::string(70, 'x') + ".txt", 10);
    DropAndTick({longName});
    EXPECT_EQ(Form->status->ProgressText(), "No video added. 1 file skipped (not a video type this program converts): …");
    EXPECT_EQ(Form->status->Detail(), "not a video type this program converts: " + ExtractFileName(longName));
    // The detail was the round's: the next text stands alone.
    Form->DropFiles({letter});
    EXPECT_EQ(Form->status->Detail(), "");
}

TEST_F(ScanChain, VobOfADvdFolder_IsIdentifiedAsTheFolderOnce)
{
    MenuFile("Film/VIDEO_TS/VIDEO_TS.IFO");
    const std::string vob = Video("Film/VIDEO_TS/VTS_01_1.VOB");
    Form->Session().RunState.MinTitleLength = 5;
    DropAndTick({vob, Dir / "Film"});
    ASSERT_EQ(Sources(), std::vector<std::string>{Dir / "Film"});
    EXPECT_EQ(Source().SourcePath(), Dir / "Film");
    EXPECT_EQ(Source().Title(), "Film_1");
}

TEST_F(ScanChain, LoneVob_IsAVideoFile)
{
    const std::string vob = Video("clips/old.vob");
    DropAndTick({vob});
    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_FALSE(Contains(Commands[0], "-dvd-device"));
    EXPECT_EQ(Source().Kind(), TScanKind::Video);
}

TEST_F(ScanChain, SourceAlreadyInTheTable_IsNotIdentifiedAgain)
{
    const std::string clip = Video("clip.avi");
    DropAndTick({clip});
    DropAndTick({clip, Dir.Path.string()});
    EXPECT_EQ(Commands.size(), 1u);
}

TEST_F(ScanChain, DvdFolderDroppedTwice_IsScannedOnce)
{
    MenuFile("Film/VIDEO_TS/VIDEO_TS.IFO");
    Video("Film/VIDEO_TS/VTS_01_1.VOB");
    Form->Session().RunState.MinTitleLength = 5;
    DropAndTick({Dir / "Film/"});
    DropAndTick({Dir / "Film"});
    EXPECT_EQ(Commands.size(), 1u);
}

TEST_F(ScanChain, WhileAToolRuns_TheTickWaitsAndKeepsTheNames)
{
    Form->DropFiles({Video("clip.avi")});
    {
        const TRunControl::TStandIn standIn = Form->Session().RunControl().StandIn();
        Tick();
        EXPECT_EQ(Form->Session().Tables.ListBox1->Count(), 1);
        EXPECT_TRUE(Commands.empty());
    }
    Tick();
    EXPECT_EQ(Commands.size(), 1u);
}

TEST_F(ScanChain, FileStillBeingWritten_IsSkippedAndTheStatusSaysSo)
{
    const std::string clip = Video("growing.avi");
    std::ofstream writer(clip, std::ios::app);
    DropAndTick({clip});
    EXPECT_TRUE(Commands.empty());
    EXPECT_EQ(Form->status->ProgressText(), "No video added. Skipped growing.avi (in use)");
}

TEST(IsFileReadable, ReadOnlyFileIsReadableMissingIsNot)
{
    TempFolder dir;
    const std::string file = dir.Write("ro.avi");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_TRUE(IsFileReadable(file));
    EXPECT_FALSE(IsFileReadable(dir / "missing.avi"));
}

} // namespace
