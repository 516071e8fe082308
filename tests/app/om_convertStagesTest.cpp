// A part that the installed tools can only make in two steps (the encoder writes a scratch file, a
// second tool packs it as it comes) shows the first step's progress and is judged by the packed file.
// Stand-in tools on PATH make the second step slow and report a position counted from zero, as the
// real copy step does.
#include "app/om_convert.h"
#include "app/om_jobplan.h"

#include "om_recordsTesting.h"
#include "om_testing.h"

#include "app/om_codecs.h"
#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/ToolSupport.h"

#include <sys/stat.h>

using namespace omtest;

namespace {

// The value after Flag in a script's arguments is its output; both stand-ins write something there.
const char* const kFakeMencoder = R"(#!/bin/sh
out=""; prev=""
for a in "$@"; do [ "$prev" = "-o" ] && out="$a"; prev="$a"; done
[ -z "$out" ] && exit 0
for p in 2.0 4.0 6.0 8.0; do printf 'Pos: %ss  100f (99%%)  25.00fps Trem:   0min   0mb  A-V:0.000 [500:128]\r' "$p"; done
printf '\n'
echo scratch > "$out"
)";

const char* const kFakeFfmpeg = R"(#!/bin/sh
in=""; prev=""
for a in "$@"; do [ "$prev" = "-i" ] && [ -z "$in" ] && in="$a"; prev="$a"; out="$a"; done
case "$*" in *-encoders*) exit 0;; esac
/bin/cat "$in" > /dev/null
printf 'size=       1kB time=00:00:01.00 bitrate=   8.0kbits/s speed=1x\r'
/bin/sleep 2.5
echo packed > "$out"
)";

// The player reports the packed file as the whole 8 s of video with sound.
const char* const kFakePlayer = R"(#!/bin/sh
for a in "$@"; do out="$a"; done
[ -s "$out" ] && printf 'ID_VIDEO_FORMAT=H264\nID_AUDIO_FORMAT=MP4A\nID_LENGTH=8.00\n'
exit 0
)";

// The judge's packet lines for 8 s of picture and sound.
const char* const kFakeProbe = R"(#!/bin/sh
for a in "$@"; do out="${a#file:}"; done
[ -s "$out" ] && printf 'video,0.0,0.0,0.04,K_\nvideo,7.96,7.96,0.04,__\naudio,0.0,0.0,0.02,K_\naudio,7.98,7.98,0.02,K_\n'
exit 0
)";

struct TwoStageConversion : FormTest {
    TempFolder Dir;
    std::string SavedPath;

    void SetUp() override
    {
        FormTest::SetUp();
        fs::create_directories(Dir.Path / "bin");
        WriteTool(Dir / "bin/mencoder", kFakeMencoder);
        WriteTool(Dir / "bin/ffmpeg", kFakeFfmpeg);
        WriteTool(Dir / "bin/mplayer", kFakePlayer);
        WriteTool(Dir / "bin/ffprobe", kFakeProbe);
        SavedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (Dir / "bin").c_str(), 1);
    }
    void ConvertWithFailingSoundStep(bool ReadsFirst);
    // The clip converted for the iPhone: two steps where the installed encoder writes no AAC.
    void ConvertTheClip()
    {
        const std::string clip = Dir.Write("clip.avi", 4096);
        const std::string dest = Dir / "out/";
        fs::remove_all(dest);
        fs::create_directories(dest);
        TOmTables& t = Form->Session().Tables;
        TConvertOptions options;
        options.Quality = ChooseDeviceProfile(t, "iPhone / iPod Touch");
        AddVideoSource(t, clip, "clip", 640, 480, "8.00");
        Source().SetVideoFormat("FMP4");
        options.Destination = dest;
        options.DeviceText = "iPhone / iPod Touch";
        ConvertQueue(Form->Session(), *Form, options);
    }
    void TearDown() override
    {
        setenv("PATH", SavedPath.c_str(), 1);
        FormTest::TearDown();
    }
};

} // namespace

TEST_F(TwoStageConversion, ASlowPackingStep_EndsDoneWithThePackedFile)
{
    if (InstalledToolSupport().MencoderFaac)
        GTEST_SKIP() << "this encoder writes AAC itself: one step";
    ConvertTheClip();
    EXPECT_EQ(Source().Selected(), TSelection::Done) << Form->status->ProgressText();
    EXPECT_TRUE(fs::exists(Dir / "out/clip.mp4"));
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Conversion));
}

// The sound's step fails before it reads anything (the encoder, its pipe unread, is ended then), or
// once it has read everything: either way the job fails, saying why in the tool's own words.
void TwoStageConversion::ConvertWithFailingSoundStep(bool ReadsFirst)
{
    if (InstalledToolSupport().MencoderFaac)
        GTEST_SKIP() << "this encoder writes AAC itself: one step";
    WriteTool(Dir / "bin/ffmpeg", std::string("#!/bin/sh\nin=\"\"; prev=\"\"\n"
                                              "for a in \"$@\"; do [ \"$prev\" = \"-i\" ] && in=\"$a\"; prev=\"$a\"; done\n") +
                                      (ReadsFirst ? "/bin/cat \"$in\" > /dev/null\n" : "") +
                                      "echo \"Unknown encoder 'aac'\" >&2\necho 'Conversion failed!' >&2\nexit 1\n");
    ConvertTheClip();
    EXPECT_EQ(Source().Selected(), TSelection::GivenUp);
    EXPECT_NE(Form->status->ProgressText().find("(the sound could not be encoded: Unknown encoder 'aac')"),
              std::string::npos) << Form->status->ProgressText();
    EXPECT_FALSE(fs::exists(Dir / "out/clip.mp4"));
    EXPECT_FALSE(Form->Session().RunState.Runs(TActivity::Conversion));
}

TEST_F(TwoStageConversion, TheSoundStepFailsAtOnce_TheJobFailsSayingSo) { ConvertWithFailingSoundStep(false); }
TEST_F(TwoStageConversion, TheSoundStepFailsAtTheEnd_TheJobFailsSayingSo) { ConvertWithFailingSoundStep(true); }
