#include "app/om_sourcefacts.h"

#include "app/om_shape.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

TSourceFacts Read(std::initializer_list<std::string> Lines)
{
    TFactsReader reader;
    for (const std::string& line : Lines)
        reader.ReadLine(line);
    return reader.Finish();
}

std::string Packet(int Stream, double Time, const char* Flags = "K_", double Duration = 0.04)
{
    return "packet|stream_index=" + std::to_string(Stream) + "|pts_time=" + std::to_string(Time) +
           "|dts_time=" + std::to_string(Time) + "|duration_time=" + std::to_string(Duration) + "|flags=" + Flags;
}

const std::string Video = "stream|index=0|codec_name=mpeg2video|codec_type=video|width=720|height=576|"
                          "sample_aspect_ratio=16:15|field_order=tt|r_frame_rate=25/1|avg_frame_rate=25/1|"
                          "start_time=1.4|duration=10";
const std::string Mp2 = "stream|index=1|codec_name=mp2|codec_type=audio|sample_rate=48000|channels=2|start_time=1.4";
const std::string Ts = "format|format_name=mpegts";

TEST(SourceFacts, ShapeFieldsAndSoundStartComeFromTheStreamsAndPackets)
{
    const TSourceFacts facts = Read({Packet(0, 1.5), Packet(1, 0.0, "K_", 0.024), Packet(0, 1.54, "__"), Video, Mp2, Ts});
    ASSERT_TRUE(facts.Probed);
    EXPECT_TRUE(facts.TransportStream());
    EXPECT_FALSE(facts.ProgramStream());
    EXPECT_EQ(facts.Width, 720);
    EXPECT_NEAR(facts.ShownAspect, 4.0 / 3, 1e-6); // 720 x 576 at 16:15 is shown 4:3
    EXPECT_TRUE(facts.FieldCoded);
    EXPECT_NEAR(facts.SoundAfterPicture(), -1.5, 1e-6); // the picture starts late
    EXPECT_EQ(facts.Sound()->Codec, "mp2");
    EXPECT_EQ(facts.Sound()->SampleRate, 48000);
    EXPECT_NEAR(facts.Length, 1.58, 1e-6); // from the first packet of any stream to the last end
    // An MPEG stream's rates may differ for fields: only a container with times per picture is uneven.
    EXPECT_FALSE(Read({"stream|codec_type=video|r_frame_rate=60000/1001|avg_frame_rate=30000/1001", Ts}).VariableRate);
    const std::string mp4 = "format|format_name=mov,mp4,m4a,3gp,3g2,mj2";
    EXPECT_TRUE(Read({"stream|codec_type=video|r_frame_rate=30/1|avg_frame_rate=600/29", mp4}).VariableRate);
    EXPECT_FALSE(Read({"stream|codec_type=video|r_frame_rate=30000/1001|avg_frame_rate=2997/100", mp4}).VariableRate);
    // A turn flag either way becomes a quarter turn a player gives the picture.
    EXPECT_EQ(Read({"stream|codec_type=video|width=320|side_data|rotation=-90", mp4}).Rotation, 270);
    EXPECT_EQ(UprightFilters({Read({"stream|codec_type=video|side_data|rotation=90", mp4}).Rotation}), "rotate=2,");
}

TEST(SourceFacts, JoinedRecordingsAddUpAndRawStreamsCountTheirPictures)
{
    // Two recordings joined byte-wise: the times go back to the start at the join.
    TFactsReader joined;
    for (int i = 0; i < 250; ++i)
        joined.ReadLine(Packet(0, 1.4 + (i % 125) * 0.04, i % 12 ? "__" : "K_") + "|pos=" + std::to_string(188 * 1000 * i));
    joined.ReadLine(Video);
    joined.ReadLine(Ts);
    const TSourceFacts facts = joined.Finish();
    EXPECT_NEAR(facts.Length, 10.0, 1e-6);
    ASSERT_EQ(facts.TimeJumps.size(), 1u);
    EXPECT_NEAR(facts.TimeJumps[0], 5.0, 1e-6);
    // Where the second recording's bytes start is kept with the record, past what a short number holds.
    const TSourceFacts kept = ReadFactsText(FactsText(facts));
    ASSERT_EQ(kept.JumpBytes.size(), 1u);
    EXPECT_EQ(kept.JumpBytes[0], 188.0 * 1000 * 125);
    EXPECT_EQ(ReadFactsText("container=mpegts\njump=5\n").JumpBytes, std::vector<double>{-1});

    // A reader that gives every sound packet one time: the packets' durations are its length.
    TFactsReader sameTimes;
    sameTimes.ReadLine(Packet(0, 0, "K_", 6.0));
    for (int i = 0; i < 300; ++i)
        sameTimes.ReadLine(Packet(1, 0, "K_", 0.02));
    sameTimes.ReadLine("stream|index=0|codec_name=rv20|codec_type=video|r_frame_rate=25/1");
    sameTimes.ReadLine("stream|index=1|codec_name=real_144|codec_type=audio|sample_rate=8000");
    sameTimes.ReadLine("format|format_name=rm");
    EXPECT_NEAR(sameTimes.Finish().Sound()->Seconds, 6.0, 1e-6);

    // A raw stream's packets carry no times: its pictures at its rate are its length.
    TFactsReader raw;
    for (int i = 0; i < 499; ++i)
        raw.ReadLine("packet|stream_index=0|pts_time=N/A|dts_time=N/A|duration_time=0.04|flags=__");
    raw.ReadLine("stream|index=0|codec_name=h264|codec_type=video|width=640|height=368|r_frame_rate=25/1");
    raw.ReadLine("format|format_name=h264");
    EXPECT_NEAR(raw.Finish().Length, 19.96, 1e-6);
    EXPECT_FALSE(raw.Finish().PictureTimes);
}

TEST(SourceFacts, AStreamCutInsideAPictureGroupStartsAtItsFirstKeyPicture)
{
    TFactsReader cut;
    for (int i = 0; i < 300; ++i)
        cut.ReadLine(Packet(0, 1.0 + i * 0.04, i % 150 == 150 - 25 ? "K_" : "__"));
    cut.ReadLine(Video);
    cut.ReadLine(Ts);
    EXPECT_NEAR(cut.Finish().FirstWholePicture, 5.0, 1e-6);
    EXPECT_EQ(Read({Packet(0, 1.0, "K_"), Packet(0, 1.04, "__"), Video, Ts}).FirstWholePicture, 0);
}

TEST(SourceFacts, KeyPicturesOfAnotherShapeStartAStretch_TheLongestGivesTheShape)
{
    TShapeReader shapes(1.4);
    for (double t = 1.4; t < 16; t += 0.48)
        shapes.ReadLine("frame|pts_time=" + std::to_string(t) + "|width=720|height=576|sample_aspect_ratio=16:15");
    for (double t = 1.4; t < 26; t += 0.48) // the second recording's times start again
        shapes.ReadLine("frame|pts_time=" + std::to_string(t) + "|width=1440|height=1080|sample_aspect_ratio=4:3");
    ASSERT_EQ(shapes.Stretches().size(), 2u);
    EXPECT_NEAR(shapes.Stretches()[1].At, 15.04, 0.5);
    EXPECT_NEAR(shapes.Stretches()[1].ShownAspect, 16.0 / 9, 1e-6);

    TSourceFacts facts;
    facts.Probed = true;
    facts.ShapeChanges = shapes.Stretches();
    facts.Length = 40;
    EXPECT_TRUE(facts.ChangesShape());
    EXPECT_NEAR(facts.MainShownAspect(), 16.0 / 9, 1e-6);
    // The record goes into the table as text and comes back whole.
    const TSourceFacts back = ReadFactsText(FactsText(facts));
    EXPECT_EQ(back.ShapeChanges.size(), 2u);
    EXPECT_NEAR(back.MainShownAspect(), 16.0 / 9, 1e-6);
    EXPECT_FALSE(ReadFactsText("").Probed);
    EXPECT_FALSE(ReadFactsText("garbage\n=|||\nstream=1").Probed);
}

} // namespace
