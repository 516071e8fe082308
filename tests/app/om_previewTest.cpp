// The preview's run side, headless: the player is a stand-in script in the work folder that answers
// every slave command line it reads, so a test sees exactly what reached it.
#include "app/om_preview.h"

#include "om_testing.h"

#include "app/om_runcontrol.h"
#include "app/om_tables.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TTimer.h"

#include <algorithm>

using namespace omtest;

namespace {

using Args = std::vector<std::string>;

struct Preview : FormTest {
    std::vector<std::string> Lines;

    void SetUp() override
    {
        FormTest::SetUp();
        InstallEchoPlayer(Lines);
        TSourceRow source = Source();
        source.SetRowId();
        source.SetSourceArg(QuoteArg("/v/My \"Clip\".avi"));
        source.SetLength("20.00");
        source.SetAudioChoice("128 English", 0);
        source.SetVideoAspect("1.7778");
    }

    // Runs Action from a timer once the player (or any tool) runs, the way a click in the preview
    // window arrives while Play waits.
};

} // namespace

// --- the player command ---------------------------------------------------------------------------

TEST_F(Preview, Command_RecordsAudioChoice_NoSubtitles_AspectAndWindow)
{
    const Args a = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "2 French", "", 4196));
    EXPECT_EQ(a[0], "mplayer");
    EXPECT_EQ(a[1], "/v/My \"Clip\".avi");
    EXPECT_TRUE(Has(a, {"-slave", "-nokeepaspect", "-aid", "128", "-noautosub", "-forcedsubsonly", "-wid", "4196",
                        "-aspect", "1.7778"}));
    EXPECT_EQ(std::count(a.begin(), a.end(), "-identify"), 0);
}

TEST_F(Preview, Command_PictureScaledToTheWindowWithoutASizeOfItsOwn_NoWindowNoScaling)
{
    // A size given to the player would replace the picture's own in its video-output line, the line
    // the picture area takes the source's aspect from.
    const Args a = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "", "", 4196));
    EXPECT_TRUE(Has(a, {"-wid", "4196"}));
    EXPECT_EQ(std::count(a.begin(), a.end(), "-zoom"), 1);
    EXPECT_EQ(std::count(a.begin(), a.end(), "-x") + std::count(a.begin(), a.end(), "-y"), 0);
    const Args none = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "", "", 0));
    EXPECT_EQ(std::count(none.begin(), none.end(), "-zoom"), 0);
}

TEST_F(Preview, Command_ProgramStreamsAreReadOnForTheirSound_OtherFilesAreNot)
{
    // The container decides, whatever the file is named (as the probing tool found it).
    const auto reads_on = [this](const std::string& path, const std::string& container) {
        Source().SetSourcePath(path);
        Source().SetFacts(ReadFactsText("container=" + container + "\n"));
        const Args a = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "", "", 1));
        return std::count(a.begin(), a.end(), "-ni") == 1;
    };
    EXPECT_TRUE(reads_on("/v/title.VOB", "mpeg"));
    EXPECT_TRUE(reads_on("/v/camera.MOD", "mpeg"));
    EXPECT_FALSE(reads_on("/v/My \"Clip\".avi", "avi"));
    EXPECT_FALSE(reads_on("/v/named.mpg", "mov,mp4,m4a,3gp,3g2,mj2"));
}

TEST_F(Preview, Command_SideSubtitleIsOneQuotedPath_StreamSubtitleAnId)
{
    const Args side = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "", " SRT File:/v/My \"Clip\".srt", 1));
    EXPECT_TRUE(Has(side, {"-sub", "/v/My \"Clip\".srt"}));
    EXPECT_EQ(std::count(side.begin(), side.end(), "-sid"), 0);
    const Args stream = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "", "3 German", 1));
    EXPECT_TRUE(Has(stream, {"-sid", "3"}));
}

TEST_F(Preview, Command_NoUsableAudioId_NoAidOption_UnknownLengthAsksForIdentify)
{
    Source().SetAudioChoice("", 0);
    Source().SetLength("");
    const Args a = SplitCommandLine(PreviewCommand(*Form->Session().Tables.StringGrid1, 0, "audio", "", 1));
    EXPECT_EQ(std::count(a.begin(), a.end(), "-aid"), 0);
    EXPECT_EQ(a.back(), "-identify");
}

// --- play, stop and slave commands -------------------------------------------------------------------

TEST_F(Preview, SlaveCommandsReachThePlayer_AndStopEndsIt)
{
    std::vector<bool> results;
    WhileAToolRuns([&] {
        results.push_back(SlaveCommand(Form->Session(), "seek 10 2"));
        results.push_back(SlaveCommand(Form->Session(), "switch_audio 128"));
        // Give the player a moment to answer before it is stopped.
        TTimer* later = new TTimer(nullptr);
        Timers.emplace_back(later);
        later->SetInterval(300);
        later->OnTimer = [&, later](TObject*) {
            later->SetEnabled(false);
            results.push_back(StopPreview(Form->Session()));
        };
        later->SetEnabled(true);
    });
    EXPECT_TRUE(PlayPreview(Form->Session(), 0, "", "", 1));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
    std::string all;
    for (const std::string& l : Lines)
        all += l + "|";
    EXPECT_NE(all.find("got:seek 10 2"), std::string::npos) << all;
    EXPECT_NE(all.find("got:switch_audio 128"), std::string::npos) << all;
    EXPECT_EQ(Form->Session().RunState.ToolRunning, 0);
    EXPECT_FALSE(Form->Session().RunState.PlaysSource());
}

TEST_F(Preview, PlayWhilePlaying_StopsThePlayer)
{
    bool again = false;
    WhileAToolRuns([&] { again = PlayPreview(Form->Session(), 0, "", "", 1); });
    EXPECT_TRUE(PlayPreview(Form->Session(), 0, "", "", 1));
    EXPECT_TRUE(again);
    EXPECT_EQ(Form->Session().RunControl().RunningKind(), TToolKind::None);
}

TEST_F(Preview, Play_RefusedWhileAConversionOrScanRuns)
{
    for (const TActivity running : {TActivity::Conversion, TActivity::Scan}) {
        const TActivityGuard held = Form->Session().RunState.Begin(running);
        EXPECT_FALSE(PlayPreview(Form->Session(), 0, "", "", 1));
    }
    EXPECT_TRUE(Lines.empty());
    EXPECT_FALSE(Form->Session().RunState.PlaysSource());
}

TEST_F(Preview, EncoderRun_IsNeitherStoppedNorSentSlaveText)
{
    TRunControl& run = Form->Session().RunControl();
    ASSERT_TRUE(run.RunTool("\"sh\" -c \"cat; echo ended\"", TToolKind::Encode));
    EXPECT_FALSE(PlayPreview(Form->Session(), 0, "", "", 1));
    EXPECT_FALSE(StopPreview(Form->Session()));
    EXPECT_FALSE(SlaveCommand(Form->Session(), "seek 10 2"));
    EXPECT_TRUE(Form->Session().Runner().Waiting());
    EXPECT_EQ(run.RunningKind(), TToolKind::Encode);
    run.KillTools(500);
    run.WaitForTool();
    // Nothing was written to the encoder's input.
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(), [](const std::string& l) { return l.find("seek") != std::string::npos; }), 0);
}
