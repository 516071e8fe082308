/*
 * Checks how stream lines become track names and how a completed scan record picks its default
 * audio and subtitle tracks. DescribeStream turns each shape of line into an id and a language
 * name from LanguageName. TrackChoice's Record appends a row to the window's source grid with its
 * stream lists. CompleteRecord then chooses tracks, guided by the window's checkboxes and language
 * box, and reports the row through OnAddItem into AddedRows.
 */
#include "app/om_tracks.h"

#include "om_testing.h"

#include "app/om_scan.h"
#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"

using namespace omtest;

namespace {

TEST(DescribeStream, EachShapeOfStreamLineGivesIdAndLanguage)
{
    // The id comes from the aid, not the stream number; a subtitle line has no aid, so its sid
    // serves instead.
    EXPECT_EQ(DescribeStream("audio stream: 0 format: ac3 (5.1) language: en aid: 128."), "128 English");
    EXPECT_EQ(DescribeStream("subtitle ( sid ): 0 language: en"), "0 English");
    EXPECT_EQ(DescribeStream("128_LANG=en"), "128 English");
    EXPECT_EQ(DescribeStream("128 ?????"), "128 ????");
    // A side-file line carries no language and is kept exactly as it stands.
    EXPECT_EQ(DescribeStream("SRT File:/v/film.srt"), "SRT File:/v/film.srt");
}

TEST(LanguageName, KnownCodesAnyCaseOthersUpperCased)
{
    EXPECT_EQ(LanguageName("en"), "English");
    EXPECT_EQ(LanguageName("GE"), "German");
    EXPECT_EQ(LanguageName("jp"), "Japanese");
    EXPECT_EQ(LanguageName("XX"), "XX");
    EXPECT_EQ(LanguageName("xx"), "XX");
}

struct TrackChoice : FormTest {
    int Record(const std::string& Audio, const std::string& Subtitles)
    {
        const int r = AppendRow(*Form->Session().Tables.StringGrid1);
        Source(r).SetRowId();
        Source(r).SetAudioStreams(Audio);
        Source(r).SetSubtitleStreams(Subtitles);
        return r;
    }
};

TEST_F(TrackChoice, DefaultAudio_PrefersTheFirst51Ac3Stream)
{
    // Stream 1 is the first ac3 5.1 stream, so index 1 and aid 129 win over the stereo stream at
    // index 0.
    const int r = Record("audio stream: 0 format: ac3 (stereo) language: en aid: 128.\r\n"
                         "audio stream: 1 format: ac3 (5.1) language: en aid: 129.\r\n",
                         "");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).AudioIndex(), 1);
    EXPECT_EQ(Source(r).AudioChoice(), "129 English");
    EXPECT_FALSE(Source(r).SubtitlesOn());
    // The completed row is reported once through OnAddItem.
    EXPECT_EQ(AddedRows, std::vector<int>{r});
}

TEST_F(TrackChoice, DefaultAudioWithout51Ac3_TakesTheFirstStream)
{
    const int r = Record("128_LANG=de\r\n129_LANG=fr\r\n", "");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).AudioIndex(), 0);
    EXPECT_EQ(Source(r).AudioChoice(), "128 German");
}

TEST_F(TrackChoice, PreferredLanguageMissing_FirstStreamAndSubtitlesSwitchedOn)
{
    // With this box on, the preferred language (English, as the expected subtitle shows) is absent
    // from the audio. The first stream stays, and subtitles come on in English: index 1 rather
    // than the French one at 0.
    Form->checkbox4->SetChecked(true);
    const int r = Record("128_LANG=de\r\n129_LANG=fr\r\n", "subtitle ( sid ): 0 language: fr\r\nsubtitle ( sid ): 1 language: en\r\n");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).AudioIndex(), 0);
    EXPECT_EQ(Source(r).PreferredAudioFound(), std::optional<bool>(false));
    EXPECT_TRUE(Source(r).SubtitlesOn());
    EXPECT_EQ(Source(r).SubtitleIndex(), 1);
    EXPECT_EQ(Source(r).SubtitleChoice(), "1 English");
}

TEST_F(TrackChoice, SecondPreferredLanguage_IsTakenWhenTheFirstIsMissing)
{
    Form->checkbox4->SetChecked(true);
    auto& items = Form->combobox5->Items();
    // French becomes the second preference; with English missing, it finds aid 129 at index 1.
    Form->combobox5->SetItemIndex(items.IndexOf("FR (French)"));
    const int r = Record("128_LANG=de\r\n129_LANG=fr\r\n", "");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).AudioIndex(), 1);
    EXPECT_EQ(Source(r).AudioChoice(), "129 French");
}

TEST_F(TrackChoice, OnlyASideFile_IsTheSubtitleChoice)
{
    Form->checkbox8->SetChecked(true);
    const int r = Record("", "SRT File:/v/film.srt");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).SubtitleChoice(), "SRT File:/v/film.srt");
    EXPECT_TRUE(Source(r).SubtitlesOn());
}

// With no audio lines there is nothing to choose, yet the row is still reported once.
TEST_F(TrackChoice, NoAudioLines_NoAudioChoice)
{
    const int r = Record("", "");
    Form->Scan().CompleteRecord(r);
    EXPECT_EQ(Source(r).AudioChoice(), "");
    EXPECT_EQ(AddedRows.size(), 1u);
}

} // namespace
