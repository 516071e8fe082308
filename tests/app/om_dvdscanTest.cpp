/*
 * Tests how ParseDvdTitles turns a player's DVD report, kept line by line in the dvdlog list, into
 * one table record per title long enough to keep. It also tests the two helpers that build a
 * title's location and its player argument. The DvdTitles fixture writes synthetic reports with
 * Disc, then each test parses them and reads rows back through Source, AddedRows or Records. The
 * first test instead feeds a recorded report through FeedLines into a row marked as the one being
 * scanned.
 */
#include "app/om_dvdscan.h"

#include "om_testing.h"

#include "app/om_scan.h"
#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"

using namespace omtest;

namespace {

struct DvdTitles : FormTest {
    // Appends the lines, in order, to dvdlog, which ParseDvdTitles reads; nothing here clears it,
    // so a test that parses twice clears dvdlog itself.
    void Log(const std::vector<std::string>& Lines)
    {
        for (const std::string& line : Lines)
            Form->Session().Tables.dvdlog->Add(line);
    }
    // A disc of Count titles whose lengths are given; the current title has video data.
    void Disc(const std::vector<int>& Lengths, int Current)
    {
        Log({" ID_DVD_TITLES=" + std::to_string(Lengths.size())});
        for (std::size_t i = 0; i < Lengths.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            // Titles are numbered from 1. Each gets four chapters, one angle and its length with
            // three decimals, so 1200 becomes LENGTH=1200.000.
            Log({" ID_DVD_TITLE_" + n + "_CHAPTERS=4", " ID_DVD_TITLE_" + n + "_ANGLES=1",
                 " ID_DVD_TITLE_" + n + "_LENGTH=" + std::to_string(Lengths[i]) + ".000"});
        }
        // These lines come once, after the title list, so they describe only the title named by
        // Current.
        Log({" ID_DVD_CURRENT_TITLE=" + std::to_string(Current), " audio stream: 0 format: ac3 (5.1) language: en aid: 128.",
             " ID_VIDEO_FORMAT=0x10000002", " ID_VIDEO_WIDTH=720", " ID_VIDEO_HEIGHT=576", " ID_VIDEO_ASPECT=1.7778"});
    }
    int Records() const
    {
        int n = 0;
        for (int r = 0; r < Form->Session().Tables.StringGrid1->RowCount(); ++r)
            n += Source(r).HasRowId();
        return n;
    }
};

TEST_F(DvdTitles, RecordedFolderReport_ImportsTheCurrentTitle)
{
    Form->Session().RunState.ScanKind = TScanKind::Dvd;
    Form->Session().RunState.ScanRow = AppendRow(*Form->Session().Tables.StringGrid1);
    FeedLines(ReadFixture("dvd-folder.txt"));
    // Set after the feed but before the parse, so only ParseDvdTitles reads it; at 5 the 6-second
    // title is kept.
    Form->Session().RunState.MinTitleLength = 5;
    Form->Scan().ParseDvdTitles("Holiday", "/discs/HOLIDAY/", "Holiday");
    ASSERT_EQ(AddedRows, std::vector<int>{0});
    EXPECT_TRUE(Source().HasRowId());
    EXPECT_EQ(Source().Kind(), TScanKind::Dvd);
    EXPECT_EQ(Source().Title(), "Holiday_1");
    EXPECT_DOUBLE_EQ(Source().Length(), 6.000);
    EXPECT_EQ(Source().Chapters(), 2);
    EXPECT_EQ(Source().VideoWidth(), 720);
    EXPECT_EQ(Source().DisplayWidth(), 1024);
    EXPECT_EQ(Source().TitleNumber(), 1);
    EXPECT_EQ(Source().AudioStreams(), "audio stream: 0 format: ac3 (mono) language: unknown aid: 128.");
    EXPECT_EQ(Source().SourcePath(), "/discs/HOLIDAY");
}

TEST_F(DvdTitles, TwelveTitlesTwoLong_GiveTwoRecordsNamedByLabelAndNumber)
{
    // The current title is 2. Only titles 2 (1200 s) and 8 (2400 s) pass the default minimum,
    // which the 800/801 test places between those two values, so two records are expected.
    Disc({60, 1200, 30, 30, 30, 30, 30, 2400, 30, 30, 30, 30}, 2);
    std::vector<std::string> commands;
    // Each player run is recorded and answered at once with fixed output: audio, video, output
    // size and a status line.
    System.OnRunTool = [&](const std::string& Command) {
        commands.push_back(Command);
        FeedLines("audio stream: 0 format: ac3 (stereo) language: fr aid: 128.\n"
                  "VIDEO:  MPEG2  720x576  (aspect 3)  25.000 fps  9800.0 kbps (1225.0 kbyte/s)\n"
                  "VO: [null] 720x576 => 1024x576 Planar YV12\n"
                  "A:  90.1 V:  90.1 A-V:  0.000\r");
    };
    Form->Scan().ParseDvdTitles("Film", "/d/film", "Film");
    ASSERT_EQ(AddedRows.size(), 2u);
    EXPECT_EQ(Source(AddedRows[0]).Title(), "Film_2");
    EXPECT_EQ(Source(AddedRows[1]).Title(), "Film_8");
    // Title 8 was looked at again, 90 s in, and its streams are listed once.
    ASSERT_FALSE(commands.empty());
    // The first run is for title 8, started 90 seconds in, muted and with no video output; the
    // current title 2 was not run before it.
    EXPECT_EQ(commands[0], "\"mplayer\" -ss 90 -af volume=-200 -vo null -dvd-device \"/d/film\" dvdnav://8");
    EXPECT_EQ(Source(AddedRows[1]).VideoFormat(), "MPEG2");
    EXPECT_EQ(Source(AddedRows[1]).FrameRate(), "25.000");
    EXPECT_EQ(Source(AddedRows[1]).AudioStreams(), "audio stream: 0 format: ac3 (stereo) language: fr aid: 128.");
    EXPECT_EQ(Form->status->ProgressText(), "Scanning Film, track 8");
}

TEST_F(DvdTitles, TitleOfExactlyTheMinimumLength_IsNotImported)
{
    // 800 gives no record and 801 gives one, so with the fixture's default minimum a title must be
    // strictly longer to be kept.
    Disc({800}, 1);
    Form->Scan().ParseDvdTitles("Film", "/d/film", "Film");
    EXPECT_EQ(Records(), 0);
    EXPECT_TRUE(AddedRows.empty());
    Form->Session().Tables.dvdlog->Clear();
    Disc({801}, 1);
    Form->Scan().ParseDvdTitles("Film", "/d/film", "Film");
    EXPECT_EQ(Records(), 1);
}

TEST_F(DvdTitles, EveryTitleGetsTheSameLocationWithoutTrailingSlash)
{
    Disc({900, 30, 30}, 1);
    Form->Scan().ParseDvdTitles("Film", "/d/my film/", "Film");
    // All three titles, the short ones too, carry one location, with its space kept and its
    // trailing slash gone.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Form->Session().Tables.DvdTitle(r).SourcePath(), "/d/my film");
    EXPECT_EQ(Form->Session().Tables.DvdTitle(2).SourceArg(), "-dvd-device \"/d/my film\" dvdnav://3");
    EXPECT_EQ(Source().SourcePath(), "/d/my film");
}

TEST_F(DvdTitles, StarMarkedLabel_StartsTheChapterRangeAtTwo)
{
    Disc({900}, 1);
    // A star in the label turns the chapter range on, from chapter 2 to the last chapter (4, as
    // Disc writes it), and leaves no star in the title.
    Form->Scan().ParseDvdTitles("Fi*lm", "/d/film", "Film");
    EXPECT_EQ(Source().Title(), "Film_1");
    EXPECT_TRUE(Source().ChapterRangeOn());
    EXPECT_EQ(Source().FirstChapter(), 2);
    EXPECT_EQ(Source().LastChapter(), 4);
}

TEST_F(DvdTitles, CurrentTitleOutsideTheDisc_ImportsNothing)
{
    // Current title 5 on a two-title disc: the parse must not throw and keeps nothing, though both
    // titles are long.
    Disc({900, 900}, 5);
    EXPECT_NO_THROW(Form->Scan().ParseDvdTitles("Film", "/d/film", "Film"));
    EXPECT_EQ(Records(), 0);
}

TEST_F(DvdTitles, TitleCountThatIsNoNumber_CountsAsNone)
{
    // A count that is no number counts as zero titles, so even current title 1 gives no record.
    Form->Session().Tables.dvdlog->Add(" ID_DVD_TITLES=many");
    Form->Session().Tables.dvdlog->Add(" ID_DVD_CURRENT_TITLE=1");
    EXPECT_NO_THROW(Form->Scan().ParseDvdTitles("Film", "/d/film", "Film"));
    EXPECT_EQ(Records(), 0);
}

TEST(DvdSourceArg, FolderInQuotesThenTitle)
{
    EXPECT_EQ(DvdSourceArg("/d/film", 3), "-dvd-device \"/d/film\" dvdnav://3");
    EXPECT_EQ(DvdSourceArg("/d/a\"b", 1), "-dvd-device \"/d/a\\\"b\" dvdnav://1");
}

TEST(NormaliseLocation, TrailingSlashesGoExceptForTheRoot)
{
    EXPECT_EQ(NormaliseLocation("/d/film/"), "/d/film");
    EXPECT_EQ(NormaliseLocation("/d/film//"), "/d/film");
    EXPECT_EQ(NormaliseLocation("/"), "/");
}

} // namespace
