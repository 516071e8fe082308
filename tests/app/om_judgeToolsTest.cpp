// A conversion judged by the file it made, with the real player as the judge: a clip is dropped and
// identified by the real player, then converted. Broken results (no file, an empty one, 32 bytes,
// one picture) fail visibly and leave the final name free; a range of the source is judged against
// that range; a stopped or skipped job never leaves a file under the final name.
#include "app/om_judge.h"

#include <set>

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_queueTesting.h"

#include "app/om_convert.h"
#include "app/om_jobplan.h"
#include "app/om_queue.h"
#include "app/om_runcontrol.h"
#include "app/om_text.h"
#include "tests/support/THeadlessDriver.h"
#include "platform/sys/ToolSupport.h"
#include "platform/vcl/TTimer.h"
#include "skin/controls/TskSkinGauge.h"

using namespace omtest;

namespace {

struct Judged : ConvertFixture {
    THeadlessDriver Driver{false};
    TOmQueue* Queue = nullptr;
    std::string Clip;

    void SetUp() override
    {
        ConvertFixture::SetUp();
        Queue = new TOmQueue(Form.get());
        Queue->skSkinScrollpanel1 = QueueBox(*Form, 600, 200);
        // 20 seconds with sound, a few pictures a second so the encoders are quick.
        Clip = Dir / "Beach Day.avi";
        ASSERT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=480x360:rate=12 -f lavfi -i sine=sample_rate=44100 "
                             "-t 20 -c:v mpeg4 -b:v 800k -c:a mp3 -ac 2 '" + Clip + "'"));
        Form->DropFiles({Clip});
        Form->ScanTimerTimer(Form->ScanTimer);
        ASSERT_TRUE(Queue->HasRow(0)) << Form->status->ProgressText();
    }
    void Convert(const std::string& Device)
    {
        Choose(Device);
        ConvertQueue(Form->Session(), *Form, Options);
    }
    // Converts, pressing Stop once an encoder run whose command holds Named reports its progress.
    void ConvertStoppingOnce(const std::string& Device, const std::string& Named)
    {
        bool progress = false;
        Form->Session().Runner().OnRead = [&](TObject* Sender, const std::string& Line, bool Starts, bool Ends) {
            Form->OxCreateProcess1Read(Sender, Line, Starts, Ends);
            progress = progress || (Contains(Form->Session().Runner().CommandLine(), Named) && Contains(Line, "Trem:"));
        };
        TTimer button(nullptr);
        button.SetInterval(50);
        button.OnTimer = [&](TObject*) {
            if (progress && Form->Session().RunState.AbortRequested == 0 && Form->Session().RunState.ToolRunning != 0)
                Form->Session().RunControl().Stop();
        };
        button.SetEnabled(true);
        Convert(Device);
        ASSERT_NE(Form->Session().RunState.AbortRequested, 0);
    }
    // A copy of the clip, "Surf.avi", as the queue's second row.
    void AddSecondClip()
    {
        fs::copy_file(Clip, Dir / "Surf.avi");
        Form->DropFiles({Dir / "Surf.avi"});
        Form->ScanTimerTimer(Form->ScanTimer);
        ASSERT_TRUE(Queue->HasRow(1)) << Form->status->ProgressText();
    }
    // A stand-in "mencoder" in the work folder runs the real one, then makes the sound of the file
    // it wrote jump by 20 dB every 50 ms from 5 to 9 s. A file whose name holds Spared keeps its
    // sound, and what its folder held then is written to "beside spared" in the work folder.
    void InstallSoundDamagingEncoder(const std::string& Spared = "no such name")
    {
        const std::string work = Form->Session().WorkFolder;
        fs::create_directories(work);
        std::ofstream(work + "mencoder") << "#!/bin/sh\nout=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"-o\" ] && out=\"$a\"; "
                                            "prev=\"$a\"; done\n/usr/bin/mencoder \"$@\" || exit $?\n"
                                            "case \"$out\" in *'" + Spared + "'*) ls \"$(dirname \"$out\")\" > '" + work +
                                                "beside spared'; exit 0;; esac\n"
                                            "ffmpeg -nostdin -v error -y -i \"$out\" -map 0:v -map 0:a -c:v copy -c:a libmp3lame "
                                            "-af \"volume='if(between(t,5,9)*lt(mod(t,0.1),0.05),0.1,1)':eval=frame\" "
                                            "-f avi \"$out.damaged\" && mv \"$out.damaged\" \"$out\"\n";
        fs::permissions(work + "mencoder", fs::perms::owner_all);
    }
    std::string RowText() const
    {
        auto* gauge = dynamic_cast<TskSkinGauge*>(Queue->Find({"pnl0_", "pnl4_", "pnl5_", "progress_"}, 0));
        return gauge ? gauge->GaugeText() : "(no gauge)";
    }
    // The destination's files in name order.
    std::string Listing() const
    {
        std::set<std::string> sorted;
        for (const auto& e : fs::directory_iterator(Dest))
            sorted.insert(e.path().filename().string());
        std::string names;
        for (const std::string& name : sorted)
            names += name + ";";
        return names;
    }
};

// What a broken encoder leaves: nothing, an empty file, 32 bytes, or a file of one picture.
enum class Leaves { Nothing, Empty, Bytes32, OnePicture };

struct BrokenEncoder : Judged, ::testing::WithParamInterface<Leaves> {
    // A stand-in "mencoder" in the work folder (where tools are looked for first) writes what the
    // case asks for and exits 0, as a failing encoder often does; the player judging it is the real one.
    void InstallEncoder(Leaves What)
    {
        const std::string work = Form->Session().WorkFolder;
        fs::create_directories(work);
        const std::string picture = work + "one.avi";
        ASSERT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=12 -frames:v 1 -c:v mpeg4 '" + picture + "'"));
        std::string write;
        switch (What) {
        case Leaves::Nothing: write = ":"; break;
        case Leaves::Empty: write = ": > \"$out\""; break;
        case Leaves::Bytes32: write = "printf '0123456789abcdef0123456789abcdef' > \"$out\""; break;
        case Leaves::OnePicture: write = "cp '" + picture + "' \"$out\""; break;
        }
        WriteTool(work + "mencoder", "#!/bin/sh\nout=\"\"\nwhile [ $# -gt 0 ]; do\n"
                                     "  if [ \"$1\" = \"-o\" ]; then out=\"$2\"; fi\n  shift\ndone\n" +
                                         write + "\nexit 0\n");
    }
};

} // namespace

TEST_P(BrokenEncoder, FailsInTheRowAndTheStatus_AndLeavesTheFinalNameFree)
{
    InstallEncoder(GetParam());
    Convert("Windows Mobile");
    EXPECT_EQ(Source().Selected(), TSelection::GivenUp);
    EXPECT_EQ(RowText(), "Failed");
    EXPECT_EQ(Form->status->ProgressText().rfind("Failed: Beach Day.avi (", 0), 0u) << Form->status->ProgressText();
    EXPECT_FALSE(fs::exists(Dest + "Beach Day.avi")) << Listing();
    // What the encoder wrote is kept under a name that says so; an empty file holds nothing to keep.
    const bool kept = GetParam() == Leaves::Bytes32 || GetParam() == Leaves::OnePicture;
    EXPECT_EQ(fs::exists(Dest + "Beach Day (incomplete).avi"), kept) << Listing();
}

std::string LeavesName(const ::testing::TestParamInfo<Leaves>& Info)
{
    static const char* const names[] = {"Nothing", "Empty", "Bytes32", "OnePicture"};
    return names[static_cast<int>(Info.param)];
}

INSTANTIATE_TEST_SUITE_P(Results, BrokenEncoder,
                         ::testing::Values(Leaves::Nothing, Leaves::Empty, Leaves::Bytes32, Leaves::OnePicture),
                         LeavesName);

TEST_F(Judged, RangeOfAQuarter_IsJudgedAgainstTheRange)
{
    Source().SetSpan(5, 10);
    Convert("Windows Mobile");
    EXPECT_EQ(Source().Selected(), TSelection::Done) << Form->status->ProgressText();
    EXPECT_EQ(Form->status->ProgressText(), "Completed");
    EXPECT_NEAR(ProbeSeconds(Dest + "Beach Day.avi"), 5.0, 0.25);
}

TEST_F(Judged, StoppedWhileTheEncoderWritesTheFinalFile_NothingKeepsTheFinalName)
{
    // Stop pressed once the encoder reports progress: it writes the device's file itself.
    ConvertStoppingOnce("Windows Mobile", "");
    EXPECT_EQ(Form->Session().Tables.Job(0).StatusText(), "Stopped Conversion");
    EXPECT_FALSE(fs::exists(Dest + "Beach Day.avi")) << Listing();
}

TEST_F(Judged, SkippedWhileThePackingStepRuns_NothingKeepsTheFinalName)
{
    if (InstalledToolSupport().MencoderFaac)
        GTEST_SKIP() << "the installed encoder writes this device's file in one step";
    // Skip pressed once the encoder reports progress: the second step (the one writing the device's
    // file) runs beside it from the start.
    bool packing = false;
    bool skipped = false;
    Form->Session().Runner().OnRead = [&](TObject* Sender, const std::string& Line, bool Starts, bool Ends) {
        Form->OxCreateProcess1Read(Sender, Line, Starts, Ends);
        packing = packing || (CommandTool(Form->Session().Runner().CommandLine()) == "mencoder" &&
                              Line.find("Trem:") != std::string::npos);
    };
    TTimer button(nullptr);
    button.SetInterval(50);
    button.OnTimer = [&](TObject*) {
        if (packing && !skipped) {
            skipped = true;
            Form->Session().RunControl().Skip();
        }
    };
    button.SetEnabled(true);
    Convert("iPhone / iPod Touch");
    ASSERT_TRUE(skipped);
    EXPECT_EQ(Form->Session().Tables.Job(0).StatusText(), "Skipped Conversion");
    EXPECT_FALSE(fs::exists(Dest + "Beach Day.mp4")) << Listing();
}

// A name with a quote in it is still judged (by the player's own run), and the conversion succeeds.
TEST_F(Judged, OutputNameWithAQuote_IsJudgedByARunOfItsOwn)
{
    Source().SetOutputName("Beach \"Day\"");
    Convert("Windows Mobile");
    EXPECT_EQ(Source().Selected(), TSelection::Done) << Form->status->ProgressText() << " " << Listing();
}

// The probing tool started ahead of the judging reads what its own run reads, and the judge says the
// same of both: a clip with sound, the clip cut off after a third of its bytes, bytes that are no
// video, and a name with a quote, a backslash and blanks in it.
TEST_F(Judged, StandbyProbe_ReportsWhatItsOwnRunReports)
{
    const auto always = [] { return true; };
    const std::string cut = Dir / "cut short.avi";
    {
        std::ifstream in(Clip, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
    }
    const std::string noise = Dir / "not a video.avi";
    std::ofstream(noise) << std::string(4096, 'x');
    const std::string odd = Dir / "it's a \\ \"name\".avi";
    fs::copy_file(Clip, odd);
    for (const std::string& file : {Clip, cut, noise, odd}) {
        TMediaReport own, standby;
        ASSERT_TRUE(ProbeOutput(file, own, always)) << file;
        TStandbyProbe probe;
        ASSERT_TRUE(probe.Start(Form->Session().WorkFolder));
        ASSERT_TRUE(probe.Report(file, standby, always)) << file;
        EXPECT_EQ(standby.Video, own.Video) << file;
        EXPECT_EQ(standby.Audio, own.Audio) << file;
        // Where a file leaves a packet's duration out, the standby reader takes it from the rate: at
        // most one picture (1/12 s) more.
        EXPECT_NEAR(standby.Length, own.Length, 0.09) << file;
        EXPECT_NEAR(standby.AudioLength, own.AudioLength, 0.09) << file;
        EXPECT_EQ(VerdictText(JudgeOutput(standby, 20, true)), VerdictText(JudgeOutput(own, 20, true))) << file;
    }
    TMediaReport report;
    ASSERT_TRUE(ProbeOutput(cut, report, always));
    EXPECT_EQ(VerdictText(JudgeOutput(report, 20, true)), "the output is too short");
}

// No report, so the caller runs the tool on its own: a name that is not whole (relative, or with a
// line break), a tool never started, a judging given up (Stop), and a second question.
TEST_F(Judged, StandbyProbe_GivesNoReport_WhenItCannotBeSure)
{
    const std::string broken = Dir / "two\nlines.avi";
    fs::copy_file(Clip, broken);
    TMediaReport report;
    for (const std::string& name : {std::string("Beach Day.avi"), broken}) {
        TStandbyProbe probe;
        ASSERT_TRUE(probe.Start(Dir.Path.string()));
        EXPECT_FALSE(probe.Report(name, report, [] { return true; })) << name;
        EXPECT_FALSE(report.Video);
    }
    TStandbyProbe never;
    EXPECT_FALSE(never.Report(Clip, report, [] { return true; }));

    TStandbyProbe stopped;
    ASSERT_TRUE(stopped.Start(Form->Session().WorkFolder));
    EXPECT_FALSE(stopped.Report(Clip, report, [] { return false; }));
    EXPECT_FALSE(report.Video);

    TStandbyProbe once;
    ASSERT_TRUE(once.Start(Form->Session().WorkFolder));
    ASSERT_TRUE(once.Report(Clip, report, [] { return true; }));
    EXPECT_TRUE(report.Video);
    EXPECT_FALSE(once.Report(Clip, report, [] { return true; }));
}

// An encoder whose sound comes out damaged (a stand-in in the work folder runs the real one, then
// makes the file's sound jump by 20 dB every 50 ms from 5 to 9 s): the packets are all there, the
// judge hears it.
TEST_F(Judged, SoundDamagedByTheEncoder_FailsSayingFromWhere)
{
    InstallSoundDamagingEncoder();
    Convert("Windows Mobile");
    EXPECT_EQ(RowText(), "Failed");
    EXPECT_EQ(Form->status->ProgressText(), "Failed: Beach Day.avi (the sound is damaged from 0:05)");
    EXPECT_FALSE(fs::exists(Dest + "Beach Day.avi")) << Listing();
}

// Two jobs, the first's sound damaged by the encoder (the stand-in damages only that one): the
// first's content is still being compared while the second encodes (its file is still under its
// working name then), and its refusal is given before the queue ends: the row fails saying where,
// its file is set aside as incomplete (no working file is left), and the second converts.
TEST_F(Judged, RefusedFirstOfTwoJobs_IsReportedAndRemoved_WhileTheSecondConverts)
{
    AddSecondClip();
    InstallSoundDamagingEncoder("Surf");
    Convert("Windows Mobile");
    EXPECT_EQ(RowText(), "Failed");
    EXPECT_EQ(Form->status->ProgressText(), "Failed: Beach Day.avi (the sound is damaged from 0:05)");
    std::ifstream beside(Form->Session().WorkFolder + "beside spared");
    const std::string during((std::istreambuf_iterator<char>(beside)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Contains(during, "Beach Day (converting")) << during;
    EXPECT_EQ(Listing(), "Beach Day (incomplete).avi;Surf.avi;");
    EXPECT_NEAR(ProbeSeconds(Dest + "Surf.avi"), 20, 0.5);
    EXPECT_TRUE(Contains(Probe(Dest + "Surf.avi"), "|a=mp3")) << Probe(Dest + "Surf.avi");
}

// Stop pressed while the second job encodes, the first's verdict still pending: the first is still
// judged and keeps its final name, the second is stopped and set aside, and no working file is left.
TEST_F(Judged, StoppedWhileTheNextJobEncodes_ThePendingVerdictIsStillGiven)
{
    AddSecondClip();
    ConvertStoppingOnce("Windows Mobile", "Surf");
    EXPECT_EQ(Form->Session().Tables.Job(0).StatusText(), "Finished Conversion");
    EXPECT_EQ(Form->Session().Tables.Job(1).StatusText(), "Stopped Conversion");
    EXPECT_EQ(Listing(), "Beach Day.avi;Surf (incomplete).avi;");
    EXPECT_NEAR(ProbeSeconds(Dest + "Beach Day.avi"), 20, 0.5);
}
