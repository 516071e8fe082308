/*
 * Tests how the scanner reads the player's identify report: whole recorded reports, reports cut
 * into chunks, and single lines passed to ParseScanLine. Each is checked by what lands in row 0 of
 * StringGrid1, in Memo1 (audio language lines), in Memo2 (subtitle language lines) and in dvdlog.
 * The IdentifyParser fixture marks a fresh row as the video being scanned before any line is fed.
 * Free tests cover helpers used around a run: spotting the status line that ends it, a file's
 * title, side subtitle files, quoted command lines, merging audio stream lines, and deciding when
 * a length needs a second look or a file is a transport stream.
 */
#include "app/om_identify.h"

#include "om_testing.h"

#include "app/om_scan.h"
#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"

#include <sys/stat.h>

using namespace omtest;

namespace {

struct IdentifyParser : FormTest {
    void StartVideo()
    {
        Form->Session().RunState.ScanKind = TScanKind::Video;
        // Record reads row 0, so the row appended here is assumed to be the table's first.
        Form->Session().RunState.ScanRow = AppendRow(*Form->Session().Tables.StringGrid1);
    }
    // Snapshot of row 0's first 100 cells and the three lists' texts, so two runs can be compared
    // whole.
    std::vector<std::string> Record()
    {
        std::vector<std::string> cells;
        // The whole record as the table holds it: every column a record writes, and some beyond.
        for (int c = 0; c < 100; ++c)
            cells.push_back(Form->Session().Tables.StringGrid1->Cells(c, 0));
        cells.push_back(Form->Session().Tables.Memo1->Text());
        cells.push_back(Form->Session().Tables.Memo2->Text());
        cells.push_back(Form->Session().Tables.dvdlog->Text());
        return cells;
    }
};

// --- a recorded report, whole and cut at chunk ends -------------------------------------------

TEST_F(IdentifyParser, RecordedClipReport_FillsTheRecord)
{
    StartVideo();
    FeedLines(ReadFixture("avi-clip.txt"));
    EXPECT_DOUBLE_EQ(Source().Length(), 20.04);
    EXPECT_EQ(Source().LengthText(), "0:00:20");
    EXPECT_NEAR(Source().Length(), 20, 0.5);
    EXPECT_EQ(Source().VideoFormat(), "FMP4");
    EXPECT_EQ(Source().VideoWidth(), 320);
    EXPECT_EQ(Source().VideoHeight(), 240);
    EXPECT_EQ(Source().DisplayWidth(), 320);
    EXPECT_EQ(Source().DisplayHeight(), 240);
    EXPECT_EQ(Source().FrameRate(), "25.000");
    EXPECT_EQ(Form->Session().Tables.Memo1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.Memo1->Strings(0), "1 ?????");
}

TEST_F(IdentifyParser, ReportCutAtChunkEnds_GivesTheSameRecordAsWholeLines)
{
    const std::string report = ReadFixture("avi-clip.txt");
    StartVideo();
    FeedLines(report);
    const auto whole = Record();
    // Cuts at 1024, 97 and 7 bytes split lines, keys and values at many places. Each run must
    // match the whole-line snapshot, so a cut line has to wait for the rest of it.
    for (std::size_t chunk : {1024u, 97u, 7u}) {
        ClearTable(*Form->Session().Tables.StringGrid1);
        Form->Session().Tables.Memo1->Clear();
        Form->Session().Tables.Memo2->Clear();
        Form->Session().Tables.dvdlog->Clear();
        StartVideo();
        Feed(report, chunk);
        EXPECT_EQ(Record(), whole) << "chunk " << chunk;
    }
}

TEST_F(IdentifyParser, PartialReport_IsNotParsedUntilTheLineIsComplete)
{
    StartVideo();
    // With the third argument true and the fourth false, these texts are unfinished lines, and
    // neither is parsed yet.
    Form->OxCreateProcess1Read(nullptr, "ID_VIDEO_WIDTH=72", true, false);
    Form->OxCreateProcess1Read(nullptr, "ID_AID_128_LANG=e", true, false);
    EXPECT_FALSE(Source().HasVideoWidth());
    // Once the flags are swapped the lines are parsed, giving 720 and en, not the cut 72 and e.
    Form->OxCreateProcess1Read(nullptr, "ID_VIDEO_WIDTH=720", false, true);
    Form->OxCreateProcess1Read(nullptr, "ID_AID_128_LANG=en", false, true);
    EXPECT_EQ(Source().VideoWidth(), 720);
    ASSERT_EQ(Form->Session().Tables.Memo1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.Memo1->Strings(0), "128_LANG=en");
}

// --- single lines -------------------------------------------------------------------------------

TEST_F(IdentifyParser, SecondVideoWidth_DoesNotReplaceTheFirst)
{
    StartVideo();
    Form->Scan().ParseScanLine(" ID_VIDEO_WIDTH=720");
    Form->Scan().ParseScanLine(" ID_VIDEO_WIDTH=352");
    EXPECT_EQ(Source().VideoWidth(), 720);
}

TEST_F(IdentifyParser, NullOutputLine_GivesDisplaySizeAndFillsOnlyEmptySourceSize)
{
    StartVideo();
    Source().SetVideoWidth("704");
    Source().SetVideoHeight("0");
    // The output size 720x540 becomes the display size. The input 720x480 fills only the height,
    // which was 0, while the preset width of 704 stays.
    Form->Scan().ParseScanLine(" VO: [null] 720x480 => 720x540 Planar YV12");
    EXPECT_EQ(Source().DisplayWidth(), 720);
    EXPECT_EQ(Source().DisplayHeight(), 540);
    EXPECT_EQ(Source().VideoWidth(), 704);
    EXPECT_EQ(Source().VideoHeight(), 480);
}

TEST_F(IdentifyParser, SizeThatIsNoNumberOrZero_IsSkippedAndTheLineStillParsed)
{
    StartVideo();
    Form->Scan().ParseScanLine(" VO: [null] 0x0 => 0x0 Planar YV12");
    // Neither the 0x0 line nor the line of letters sets a display size, and a later key line is
    // still read.
    Form->Scan().ParseScanLine(" VO: [null] wide x high => abcxdefgh Planar");
    EXPECT_FALSE(Source().HasDisplayWidth());
    Form->Scan().ParseScanLine(" ID_LENGTH=12.5");
    EXPECT_DOUBLE_EQ(Source().Length(), 12.5);
}

TEST_F(IdentifyParser, PreviewOutputLine_GivesOnlyThePreviewSize)
{
    StartVideo();
    int w = 0, h = 0;
    Form->OnPreviewSize = [&](int W, int H) { w = W, h = H; };
    // A real video output, [xv] here, sets the preview aspect and calls OnPreviewSize with
    // 1024x576, but leaves the record's sizes alone.
    Form->Scan().ParseScanLine(" VO: [xv] 720x576 => 1024x576 Planar YV12");
    EXPECT_EQ(Form->Session().RunState.PreviewAspectWidth, 1024);
    EXPECT_EQ(Form->Session().RunState.PreviewAspectHeight, 576);
    EXPECT_EQ(w, 1024);
    EXPECT_FALSE(Source().HasVideoWidth());
}

TEST_F(IdentifyParser, StreamKeys_NameLinesLeftOutLanguageLinesWithoutPrefix)
{
    StartVideo();
    // The NAME line is dropped. LANG lines lose their ID_AID_ or ID_SID_ prefix, with audio going
    // to Memo1 and subtitles to Memo2, so ID_AID_128_LANG=en is stored as 128_LANG=en.
    Form->Scan().ParseScanLine(" ID_AID_128_NAME=Director");
    Form->Scan().ParseScanLine(" ID_AID_128_LANG=en");
    Form->Scan().ParseScanLine(" ID_SID_0_LANG=de");
    ASSERT_EQ(Form->Session().Tables.Memo1->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.Memo1->Strings(0), "128_LANG=en");
    ASSERT_EQ(Form->Session().Tables.Memo2->Count(), 1);
    EXPECT_EQ(Form->Session().Tables.Memo2->Strings(0), "0_LANG=de");
}

TEST_F(IdentifyParser, AudioLineOfDvdScan_AddsRateChannelsAndBitRateKeys)
{
    Form->Session().RunState.ScanKind = TScanKind::Dvd;
    // In a DVD scan the AUDIO line becomes three keys in dvdlog: 192.0 kbit becomes 192000, and
    // each key line ends in CR LF in the log's text.
    Form->Scan().ParseScanLine(" AUDIO: 48000 Hz, 2 ch, s16le, 192.0 kbit/12.50% (ratio: 24000->192000)");
    const std::string log = Form->Session().Tables.dvdlog->Text();
    EXPECT_NE(log.find("ID_AUDIO_RATE=48000\r\n"), std::string::npos);
    EXPECT_NE(log.find("ID_AUDIO_NCH=2\r\n"), std::string::npos);
    EXPECT_NE(log.find("ID_AUDIO_BITRATE=192000\r\n"), std::string::npos);
}

TEST_F(IdentifyParser, SelectedAudioCodecLine_AddsFormatAndCodecKeys)
{
    // No scan kind is set here; the codec name in brackets gives both the format key and the codec
    // key.
    Form->Scan().ParseScanLine(" Selected audio codec: [a52] afm: liba52 (AC3-liba52)");
    const std::string log = Form->Session().Tables.dvdlog->Text();
    EXPECT_NE(log.find("ID_AUDIO_FORMAT=a52\r\n"), std::string::npos);
    EXPECT_NE(log.find("ID_AUDIO_CODEC=a52\r\n"), std::string::npos);
}

// --- the end of an identification --------------------------------------------------------------

TEST(IsPlaybackStatusLine, OnlyALineThatStartsWithAPositionEndsTheRun)
{
    // Only a position at the line's start, after any spaces, counts; A: or V: inside a file name
    // or a key value does not.
    EXPECT_TRUE(IsPlaybackStatusLine("A:   1.2 V:   1.2 A-V:  0.000 ct:  0.000"));
    EXPECT_TRUE(IsPlaybackStatusLine("  V:   0.0   1/  1 ??% ??%"));
    EXPECT_TRUE(IsPlaybackStatusLine("A:   0.1 (00.1) of 20.0 (20.0)  0.0%"));
    EXPECT_FALSE(IsPlaybackStatusLine("Playing /media/V:/Episode V: Return.avi."));
    EXPECT_FALSE(IsPlaybackStatusLine("ID_FILENAME=/films/A: Story.avi"));
    EXPECT_FALSE(IsPlaybackStatusLine("ID_CLIP_INFO_VALUE0=V: remastered"));
}

// --- titles and side files ---------------------------------------------------------------------

TEST(VideoFileTitle, TheFilesOwnExtensionIsRemoved)
{
    EXPECT_EQ(VideoFileTitle("/v/Movie.avi"), "Movie");
    // For .dvr-ms and .TS the rest comes back lower-cased, as asserted; the other names keep their
    // case.
    EXPECT_EQ(VideoFileTitle("/v/Holiday.Film.dvr-ms"), "holiday.film");
    EXPECT_EQ(VideoFileTitle("/v/Clip.qt"), "Clip");
    EXPECT_EQ(VideoFileTitle("/v/Movie.mpeg"), "Movie");
    EXPECT_EQ(VideoFileTitle("/v/Movie.rmvb"), "Movie");
    EXPECT_EQ(VideoFileTitle("/v/Recording"), "Recording");
    EXPECT_EQ(VideoFileTitle("/v/Show.TS"), "show");
    // A dotted folder name is not taken for the extension; only the last component's extension is
    // removed.
    EXPECT_EQ(VideoFileTitle("/v/my.tsunami/Surf.avi"), "Surf");
    EXPECT_EQ(VideoFileTitle("/v/x.tpl/Clip.AVI"), "Clip");
}

TEST(AddSideSubtitleFiles, BaseIsTheFileWithoutItsExtensionEvenUnderADottedFolder)
{
    TempFolder dir;
    const std::string film = dir.Write("x.avi.old/film.avi");
    dir.Write("x.avi.old/film.srt");
    dir.Write("x.avi.old/film.sub");
    dir.Write("x.avi.old/film.idx");
    TStringList lines;
    // The base is film inside x.avi.old. The .srt and .sub files are listed in that order, each
    // with its kind prefixed, while .idx is not.
    AddSideSubtitleFiles(film, lines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(0), "SRT File:" + dir / "x.avi.old/film.srt");
    EXPECT_EQ(lines.Strings(1), "SUB File:" + dir / "x.avi.old/film.sub");
}

// --- command lines -----------------------------------------------------------------------------

TEST(IdentifyFileCommand, ANameWithQuotesAndOptionsStaysOneArgument)
{
    const std::string name = "/home/u/a\" -dumpstream -dumpfile \"/home/u/.bashrc";
    const auto argv = SplitCommandLine(IdentifyFileCommand(name));
    // The quotes and options in the name stay inside the last of seven arguments, so they are not
    // read as options.
    ASSERT_EQ(argv.size(), 7u);
    EXPECT_EQ(argv[0], "mplayer");
    EXPECT_EQ(argv[5], "-identify");
    EXPECT_EQ(argv[6], name);
}

TEST(IdentifyFileCommand, ANameStartingWithADashIsNoOption)
{
    const auto argv = SplitCommandLine(IdentifyFileCommand("-vo.avi"));
    // A leading dash gets ./ before it, so the player reads the name as a path.
    EXPECT_EQ(argv.back(), "./-vo.avi");
}

TEST(IdentifyDvdCommand, LocationIsQuotedAfterTheDeviceOption)
{
    const auto argv = SplitCommandLine(IdentifyDvdCommand("/media/my dvd"));
    ASSERT_GE(argv.size(), 3u);
    EXPECT_EQ(argv[argv.size() - 3], "-dvd-device");
    EXPECT_EQ(argv[argv.size() - 2], "/media/my dvd");
    EXPECT_EQ(argv.back(), "dvd://");
}

} // namespace

TEST(AddAudioStreamLine, OneLinePerStream_TheOneThatTellsMostStays)
{
    TStringList lines;
    // A DVD's stream named three times, in the order the player names it, and a second stream by id only.
    AddAudioStreamLine(lines, "128 ?????");
    // The full stream line replaces the id-only line for stream 128, and the later 128_LANG line
    // does not replace the full line.
    AddAudioStreamLine(lines, "audio stream: 0 format: ac3 (5.1) language: en aid: 128.");
    AddAudioStreamLine(lines, "128_LANG=en");
    AddAudioStreamLine(lines, "129 ?????");
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Strings(0), "audio stream: 0 format: ac3 (5.1) language: en aid: 128.");
    EXPECT_EQ(lines.Strings(1), "129 ?????");
    // For stream 129 the language line does replace the id-only line, keeping its place as the
    // second line.
    AddAudioStreamLine(lines, "129_LANG=fr");
    EXPECT_EQ(lines.Strings(1), "129_LANG=fr");
}

TEST_F(IdentifyParser, ContainerClockAsFrameRate_IsLeftUnknown)
{
    StartVideo();
    Form->Scan().ParseScanLine(" ID_VIDEO_FPS=1000.000");
    EXPECT_EQ(Source().FrameRate(), "");
    Form->Scan().ParseScanLine(" ID_VIDEO_FPS=29.970");
    EXPECT_EQ(Source().FrameRate(), "29.970");
}

// The readers whose length needs the second look, whatever length they gave; any reader's length of 0.
TEST(SourceTimeline, GuessedLengthsNeedTheSecondLook)
{
    for (const char* guessing : {"mpegps", "asf", "mpegts"}) {
        // mpegps, asf and mpegts need the second look with or without a length; lavfpref needs it
        // only for a length of 0.00.
        EXPECT_TRUE(NeedsSecondLook(guessing, "8.00")) << guessing;
        EXPECT_TRUE(NeedsSecondLook(guessing)) << guessing; // the look-ahead, before any length
    }
    EXPECT_TRUE(NeedsSecondLook("lavfpref", "0.00"));
    EXPECT_FALSE(NeedsSecondLook("lavfpref", "8.00"));
    EXPECT_FALSE(NeedsSecondLook("lavfpref"));
}

// A transport stream is known by its packets, whatever its name; a pipe is never opened.
TEST(SourceTimeline, TransportStreamIsKnownByItsPacketsNotItsName)
{
    TempFolder dir;
    const auto packets = [&](const std::string& Name, std::size_t Packet, std::size_t First, int Count) {
        // Builds a file of zero bytes with the sync byte 0x47 at each packet start, beginning at
        // offset First, so the file is First + Packet × Count bytes long.
        std::string bytes(First + Packet * static_cast<std::size_t>(Count), '\0');
        for (int i = 0; i < Count; ++i)
            bytes[First + Packet * static_cast<std::size_t>(i)] = 0x47;
        std::ofstream(dir / Name, std::ios::binary) << bytes;
        return dir / Name;
    };
    // Twelve 188-byte packets are recognised under a .mpg name, or starting 100 bytes in, or as
    // 192-byte packets starting 4 bytes in; three packets are too few.
    EXPECT_TRUE(IsTransportStream(packets("recording.mpg", 188, 0, 12)));
    EXPECT_TRUE(IsTransportStream(packets("cut.mod", 188, 100, 12)));    // cut inside a packet
    EXPECT_TRUE(IsTransportStream(packets("camera.mts", 192, 4, 12)));   // a time code ahead of each
    EXPECT_FALSE(IsTransportStream(packets("program.ts", 188, 0, 3)));   // a few stray sync bytes
    EXPECT_FALSE(IsTransportStream(dir.Write("text.ts", 4000)));
    // mkfifo must succeed for the last check to mean anything; opening the pipe for reading with
    // no writer would block the test.
    ASSERT_EQ(mkfifo((dir / "pipe.ts").c_str(), 0600), 0);
    EXPECT_FALSE(IsTransportStream(dir / "pipe.ts"));
}
