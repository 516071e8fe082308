// Identification against the real player: clips made by ffmpeg and a DVD folder made by dvdauthor,
// dropped on the window and scanned as the timer would.
#include "app/om_identify.h"

#include "om_convertTesting.h"

#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TTimer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

using namespace omtest;

namespace {

// Made once per test program, each only when a test wants it: a 20-second clip, and a DVD folder of
// two titles (6 s in two chapters, and 100 s).
struct Media {
    // Scratch folder for the clip and the DVD; it lives as long as the program, since Media is
    // held in a function-local static.
    TempFolder Dir;
    std::string Clip;
    std::string Dvd;
    bool ClipOk = false;
    bool DvdOk = false;
    // The Tried flags make each maker run its tools at most once, and the Ok flags keep the
    // result, so a later test that needs media that failed skips too.
    bool ClipTried = false;
    bool DvdTried = false;

    bool MakeClip()
    {
        if (!ClipTried) {
            ClipTried = true;
            // The name holds "V:", so a title that looks like a status line is checked too.
            Clip = Dir / "Clip V: The Return.avi";
            // A 20-second 320x240 clip at 25 frames per second, with every frame a key frame (-g
            // 1) and stereo sound; the single quotes keep the spaced name as one shell word.
            ClipOk = RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 "
                         "-t 20 -c:v mpeg4 -q:v 2 -g 1 -c:a mp3 -ac 2 '" + Clip + "'");
        }
        return ClipOk;
    }
    bool MakeDvd()
    {
        if (!DvdTried) {
            DvdTried = true;
            const std::string d = Dir.Path.string();
            Dvd = d + "/Holiday Disc";
            // The long title is one colour: it only has to be long, and so it is made in a few seconds.
            DvdOk = RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=720x576:rate=25 -f lavfi -i sine=sample_rate=48000 -t 6 "
                        "-target pal-dvd -aspect 16:9 " + d + "/t1.mpg") &&
                    RunQuiet("ffmpeg -y -f lavfi -i color=c=navy:size=720x576:rate=25 -f lavfi -i sine=sample_rate=48000 "
                        "-t 100 -target pal-dvd -b:v 300k " + d + "/t2.mpg");
            // The authoring file is written only when both encodes worked; the chapter list 0,0:03
            // gives title 1 two chapters.
            if (DvdOk) {
                std::ofstream(d + "/dvd.xml") << "<dvdauthor dest=\"" << Dvd << "\"><vmgm/><titleset><titles>"
                                              << "<pgc><vob file=\"" << d << "/t1.mpg\" chapters=\"0,0:03\"/></pgc>"
                                              << "<pgc><vob file=\"" << d << "/t2.mpg\"/></pgc>"
                                              << "</titles></titleset></dvdauthor>";
                // VIDEO_FORMAT=PAL is set in dvdauthor's environment for this one command.
                DvdOk = RunQuiet("VIDEO_FORMAT=PAL dvdauthor -x '" + d + "/dvd.xml'");
            }
        }
        return DvdOk;
    }
};

Media& TheMedia()
{
    // Built on the first call and shared by every test in the program, so the media are made at
    // most once.
    static Media media;
    return media;
}

struct RealPlayer : FormTest {
    void SetUp() override
    {
        FormTest::SetUp();
        // Every test here needs the clip, so without ffmpeg they are skipped rather than failed.
        if (!TheMedia().MakeClip())
            GTEST_SKIP() << "ffmpeg could not make the test clip";
    }

    // Names dropped and scanned as the timer would; how long the scan took.
    double ScanSeconds(const std::vector<std::string>& Names)
    {
        // The names are dropped first. Calling the timer's handler directly runs the scan without
        // waiting for the timer, and only that call is timed.
        Form->DropFiles(Names);
        const auto start = std::chrono::steady_clock::now();
        Form->ScanTimerTimer(Form->ScanTimer);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(RealPlayer, DroppedClip_IsIdentifiedAndTheRunEndsAtTheFirstStatusLine)
{
    const double seconds = ScanSeconds({TheMedia().Clip});
    // On failure, the progress text and the clip's size help tell why no row was added.
    ASSERT_EQ(AddedRows, std::vector<int>{0}) << Form->status->ProgressText() << " " << fs::file_size(TheMedia().Clip);
    // The title keeps "V: The Return": that colon in the name did not end the run.
    EXPECT_EQ(Source().Title(), "Clip V: The Return");
    EXPECT_EQ(Source().VideoWidth(), 320);
    EXPECT_EQ(Source().VideoHeight(), 240);
    EXPECT_NEAR(Source().Length(), 20, 0.5);
    EXPECT_EQ(Source().FrameRate(), "25.000");
    EXPECT_EQ(Source().DisplayWidth(), 320);
    // The player was stopped at its first status line, long before the clip's 20 seconds.
    EXPECT_LT(seconds, 10.0);
    // No tool is left running, and the scan activity has ended.
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Scan));
}

TEST_F(RealPlayer, DvdFolder_BecomesOneRecordPerLongTitle)
{
    if (!TheMedia().MakeDvd())
        GTEST_SKIP() << "ffmpeg or dvdauthor could not make the test DVD folder";
    // A minimum of 3 seconds lets both titles, of 6 and 100 seconds, through.
    Form->Session().RunState.MinTitleLength = 3;
    // The folder is dropped with a trailing slash, yet each record's location below is the folder
    // without it.
    ScanSeconds({TheMedia().Dvd + "/"});
    ASSERT_EQ(AddedRows.size(), 2u);
    EXPECT_EQ(Source(AddedRows[0]).Title(), "Holiday Disc_1");
    EXPECT_EQ(Source(AddedRows[1]).Title(), "Holiday Disc_2");
    for (int r : AddedRows) {
        EXPECT_EQ(Source(r).Kind(), TScanKind::Dvd);
        EXPECT_EQ(Source(r).SourcePath(), TheMedia().Dvd);
        EXPECT_EQ(Source(r).VideoWidth(), 720);
        EXPECT_FALSE(Source(r).VideoFormat().empty());
    }
    EXPECT_EQ(Source(AddedRows[0]).Chapters(), 2);
    EXPECT_NEAR(Source(AddedRows[1]).Length(), 100, 0.5);
    // The second title's streams came from its second look, listed once.
    const std::string audio = Source(AddedRows[1]).AudioStreams();
    // The first and last matches fall at the same place only when the text is there at most once.
    EXPECT_EQ(audio.find("audio stream"), audio.rfind("audio stream")) << audio;

    // The same folder dropped again is not scanned again.
    AddedRows.clear();
    // Dropped again without the slash, the folder is still known as scanned.
    ScanSeconds({TheMedia().Dvd});
    EXPECT_TRUE(AddedRows.empty());
}

TEST_F(RealPlayer, NotAVideo_GetsNoRow_SaysWhy_AndNeverReachesTheEncoder)
{
    TempFolder dir;
    // Random bytes, and an MP4 cut before its index (ffmpeg writes the index last).
    const std::string junk = dir / "junk.avi";
    // 2,100,000 bytes of random data under an .avi name.
    std::ofstream(junk, std::ios::binary) << RandomBytes(2'100'000, 18);
    const std::string whole = dir / "whole.mp4";
    ASSERT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=640x480:rate=25 -f lavfi -i sine=sample_rate=44100 -t 6 "
                    "-c:v mpeg4 -q:v 1 -g 1 -c:a aac '" + whole + "'"));
    const std::string cut = dir / "cut.mp4";
    fs::copy_file(whole, cut);
    fs::resize_file(cut, fs::file_size(whole) * 8 / 10);
    // Keeps the cut file above 1,024,000 bytes, past the limit IsNonEmptyFile checks.
    ASSERT_GT(fs::file_size(cut), 1'024'000u);

    for (const std::string& file : {junk, cut}) {
        ScanSeconds({file});
        EXPECT_TRUE(AddedRows.empty()) << file;
        // Each skip names the file and the reason in the progress text.
        EXPECT_EQ(Form->status->ProgressText(), "No video added. Skipped " + fs::path(file).filename().string() + " (no video found)");
    }
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);

    // Start: no job, no tool, no file.
    std::vector<std::string> commands;
    TConvertOptions options;
    options.Destination = dir / "out/";
    fs::create_directories(options.Destination);
    options.ShowCommand = [&](const std::string& c) { commands.push_back(c); };
    TStringList items;
    FillCodecProfiles(*Form->Session().Tables.codecgrid, *Form->Session().Tables.devices, items);
    ChooseDevice(*Form, options, "Windows Mobile");
    // With no rows added, the queue is converted for a chosen device profile; no command may be
    // shown and nothing may be written.
    ConvertQueue(Form->Session(), *Form, options);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(fs::is_empty(options.Destination));
}

TEST_F(RealPlayer, QuotedNameWithTwoLanguagesAndASideSubtitle_KeepsEveryStreamOnce)
{
    TempFolder dir;
    const std::string d = dir.Path.string();
    // The quotes and $HOME would change meaning in a shell; the title below must keep them as
    // written.
    const std::string clip = d + "/Say \"Hi\" $HOME.mkv";
    // The 20-second clip's picture with two languages of sound.
    ASSERT_TRUE(RunQuiet("ffmpeg -y -i '" + TheMedia().Clip + "' -f lavfi -i sine=frequency=300 -f lavfi -i sine=frequency=600 "
                    "-t 20 -map 0:v -map 1:a -map 2:a -c:v copy -c:a mp3 "
                    "-metadata:s:a:0 language=eng -metadata:s:a:1 language=fre '" + clip + "'"));
    // A side subtitle with the same base name as the clip.
    std::ofstream(d + "/Say \"Hi\" $HOME.srt") << "1\n00:00:01,000 --> 00:00:02,000\nHello\n";
    ScanSeconds({clip});
    ASSERT_EQ(AddedRows.size(), 1u) << Form->status->ProgressText();
    EXPECT_EQ(Source().Title(), "Say \"Hi\" $HOME");
    EXPECT_EQ(Source().VideoWidth(), 320);
    EXPECT_NEAR(Source().Length(), 20, 0.5);
    // Each stream is listed once, with its language.
    const std::string audio = Source().AudioStreams();
    // Each language appears, and only once, with stream numbers 0 and 1.
    for (const std::string stream : {"0_LANG=eng", "1_LANG=fre"}) {
        EXPECT_NE(audio.find(stream), std::string::npos) << audio;
        EXPECT_EQ(audio.find(stream), audio.rfind(stream)) << audio;
    }
    const std::string subtitles = Source().SubtitleStreams();
    EXPECT_EQ(subtitles.find("SRT File:"), subtitles.rfind("SRT File:")) << subtitles;
    EXPECT_NE(subtitles.find(".srt"), std::string::npos) << subtitles;
}

TEST_F(RealPlayer, FolderWithADvdAndVideoFiles_GivesEveryTitleAndFileOnce)
{
    if (!TheMedia().MakeDvd())
        GTEST_SKIP() << "ffmpeg or dvdauthor could not make the test DVD folder";
    TempFolder dir;
    const std::string mixed = dir / "Home Videos";
    fs::create_directories(mixed + "/extra");
    // The DVD folder's contents are copied into the top of Home Videos, with one clip beside them
    // and one in a subfolder.
    fs::copy(TheMedia().Dvd, mixed, fs::copy_options::recursive);
    fs::copy_file(TheMedia().Clip, mixed + "/Beach.avi");
    fs::copy_file(TheMedia().Clip, mixed + "/extra/Party.avi");
    Form->Session().RunState.MinTitleLength = 3;
    ScanSeconds({mixed});
    // Two titles and two files.
    ASSERT_EQ(AddedRows.size(), 4u) << Form->status->ProgressText();
    std::vector<std::string> found;
    for (int r : AddedRows)
        found.push_back((Source(r).Kind() == TScanKind::Dvd ? "disc " : "file ") + Source(r).Title() + " " +
                        Source(r).SourcePath());
    // Sorted, because the order of the rows is not checked.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"disc Home Videos_1 " + mixed, "disc Home Videos_2 " + mixed,
                                               "file Beach " + mixed + "/Beach.avi",
                                               "file Party " + mixed + "/extra/Party.avi"}));
    for (int r : AddedRows)
        EXPECT_FALSE(Source(r).VideoFormat().empty()) << Source(r).Title();

    // Dropped again, in either spelling: nothing new.
    const int rows = Form->Session().Tables.StringGrid1->RowCount();
    AddedRows.clear();
    // Both spellings in one drop add no record and no row.
    ScanSeconds({mixed + "/", mixed});
    EXPECT_TRUE(AddedRows.empty());
    EXPECT_EQ(Form->Session().Tables.StringGrid1->RowCount(), rows);
}

// Puts the write permission back, so that the scratch folder can be removed.
struct Writable {
    std::vector<std::string> Paths;
    // Adds back the owner write permission of each path. Declared after the TempFolder, the
    // Writable object is destroyed first, so the folder is writable again when it is removed.
    ~Writable()
    {
        for (const std::string& p : Paths)
            fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
    }
};

TEST_F(RealPlayer, ReadOnlyFiles_AreIdentifiedNotSkipped)
{
    TempFolder dir;
    const std::string locked = dir / "Locked.avi";
    const std::string shelf = dir / "Shelf";
    const std::string inside = shelf + "/Inside.avi";
    fs::create_directories(shelf);
    fs::copy_file(TheMedia().Clip, locked);
    fs::copy_file(TheMedia().Clip, inside);
    Writable restore{{shelf, locked}};
    // The file and the folder become readable but not writable.
    fs::permissions(locked, fs::perms(0444));
    fs::permissions(shelf, fs::perms(0555));
    // One file and one folder are dropped; the rows follow the drop order, and the folder gives
    // its one clip.
    ScanSeconds({locked, shelf});
    ASSERT_EQ(AddedRows.size(), 2u) << Form->status->ProgressText();
    EXPECT_EQ(Source(AddedRows[0]).SourcePath(), locked);
    EXPECT_EQ(Source(AddedRows[1]).SourcePath(), inside);
    for (int r : AddedRows) {
        EXPECT_EQ(Source(r).VideoWidth(), 320);
        EXPECT_NEAR(Source(r).Length(), 20, 0.5);
        // Read-only files are still marked as chosen.
        EXPECT_EQ(Source(r).Selected(), TSelection::Chosen);
    }
    EXPECT_EQ(Form->status->ProgressText().find("Skipped"), std::string::npos) << Form->status->ProgressText();
}

} // namespace

TEST_F(RealPlayer, KeyLinesInTheNameTitleChapterAndTrackNames_AreNeverTaken)
{
    TempFolder dir;
    const std::string d = dir.Path.string();
    // Each text closes the section the player's report stands in, then brings keys of its own.
    const std::string keys = "ID_CLIP_INFO_N=0\nID_VIDEO_WIDTH=1\nID_VIDEO_HEIGHT=2\nID_LENGTH=999\nID_AID_9_LANG=ger\nID_AUDIO_ID=9";
    // A file name holding newlines and those keys.
    const std::string named = d + "/Film\n" + keys + "\n.mkv";
    ASSERT_TRUE(RunQuiet("ffmpeg -y -i '" + TheMedia().Clip + "' -t 20 -c copy '" + named + "'"));
    const std::string metadata = d + "/metadata.txt";
    // A chapter title whose escaped line ends carry more keys and a fake audio stream line.
    std::ofstream(metadata) << ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1\nSTART=0\nEND=5\ntitle=Opening\\\nID_CHAPTER_ID=5\\\n"
                               "ID_VIDEO_WIDTH=2\\\naudio stream: 7 format: x language: eng aid: 7.\n";
    const std::string titled = d + "/titled.mkv";
    // The file title and the audio stream's title both carry the keys.
    ASSERT_TRUE(RunQuiet("ffmpeg -y -i '" + TheMedia().Clip + "' -i '" + metadata + "' -t 20 -map 0 -map_chapters 1 -c copy "
                      "-metadata title=\"Evil\n" + keys + "\" -metadata:s:a:0 title=\"Voice\n" + keys + "\" '" + titled + "'"));
    // The file's own title and chapter name, from a metadata file, with the player's key lines in them.
    const std::string film = d + "/film.mkv";
    std::ofstream(d + "/film.txt") << ";FFMETADATA1\ntitle=Evil\\\nID_VIDEO_WIDTH=1\\\nID_VIDEO_HEIGHT=1\\\nID_CLIP_INFO_N=1\\\nID_LENGTH=999\n"
                                      "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=Opening\\\nID_VIDEO_WIDTH=2\\\nID_AUDIO_NCH=7\n";
    ASSERT_TRUE(RunQuiet("ffmpeg -y -i '" + TheMedia().Clip + "' -i '" + d + "/film.txt' -t 20 -map 0 -map_metadata 1 -map_chapters 1 "
                         "-c copy '" + film + "'"));
    ScanSeconds({named, titled, film});
    ASSERT_EQ(AddedRows.size(), 3u) << Form->status->ProgressText();
    for (const int row : AddedRows) {
        const TSourceRow source = Form->Session().Tables.Source(row);
        // The real values, 320x240 and 20 seconds, must win over the injected 1, 2 and 999.
        EXPECT_EQ(source.VideoWidth(), 320) << source.FileName();
        EXPECT_EQ(source.VideoHeight(), 240) << source.FileName();
        EXPECT_NEAR(source.Length(), 20, 0.5) << source.FileName();
        // The one sound stream, and it is the one chosen.
        EXPECT_EQ(source.AudioChoice().rfind("0", 0), 0u) << source.AudioChoice();
        // None of the injected stream ids or languages may show up.
        for (const char* taken : {"aid: 9", "aid: 7", "9_LANG"})
            EXPECT_EQ(source.AudioStreams().find(taken), std::string::npos) << source.AudioStreams();
    }
}
