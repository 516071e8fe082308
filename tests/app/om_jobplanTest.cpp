// A job built from a source record, and the plan of a job: sizes, parts, names and command lines.
#include "app/om_jobplan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include <unistd.h>

#include "om_recordsTesting.h"

#include "app/om_outputname.h"
#include "tests/support/TScratchFolder.h"

namespace {

using Args = std::vector<std::string>;

struct Jobs : ::testing::Test {
    TComponent owner{nullptr};
    TOmTables tables{&owner};
    TProfileState profile;
    TJobSettings settings;

    void SetUp() override
    {
        profile.DeviceName = "Iphone / Ipod Touch";
        profile.ScreenSize = "480x320";
        profile.Destination = "/home/u/Documents/Ombrix";
        profile.Encoder = "mencoder";
        profile.Template = "-ovc x264 -oac faac";
        profile.Extension = "mp4";
        profile.MaxFps = 30;
        profile.Option1 = "0";
        settings.WorkFolder = "/home/u/.local/share/Ombrix3/";
    }

    // A 1280 x 720 file of 10 minutes at 23.976 a second, shaped 16:9 by its aspect alone (the player
    // named no size it is shown at), its first sound chosen.
    int AddFile(const std::string& Path, const std::string& Name)
    {
        const int r = omtest::AddVideoSource(tables, Path, Name, 1280, 720, "600", "23.976");
        Source(r).SetDisplayWidth("");
        Source(r).SetDisplayHeight("");
        Source(r).SetVideoAspect("1.7778");
        Source(r).SetAudioChoice("1 eng", 0);
        return r;
    }
    TSourceRow Source(int Row) { return tables.Source(Row); }
    TJobRow Job(int Row) { return tables.Job(Row); }
    int Build(int Source) { return BuildJob(*tables.convertgrid, *tables.StringGrid1, profile, settings, Source); }
    std::string Options(int Source) { return Job(Build(Source)).JobOptions(); }
    Args OptionArgs(int Source) { return SplitCommandLine(Options(Source)); }
    std::string Font() { return "/home/u/.local/share/Ombrix3/mplayer/subfont.ttf"; }
};

TEST_F(Jobs, FileGivesAJobWithItsOwnFields)
{
    const int s = AddFile("/v/My Clip.avi", "My Clip");
    Source(s).SetFacts(ReadFactsText("container=avi\n"));
    const int r = Build(s);
    ASSERT_EQ(r, 0);
    const TJobRow job = Job(r);
    EXPECT_TRUE(job.HasJobId());
    EXPECT_EQ(job.Encoder(), "mencoder");
    EXPECT_EQ(job.OptionTemplate(), "-ovc x264 -oac faac -demuxer lavf -mc 0");
    EXPECT_EQ(job.JobOptions(), " -aspect 1.7778 -aid 1 -noautosub -forcedsubsonly");
    EXPECT_EQ(job.SourceArg(), "\"/v/My Clip.avi\"");
    EXPECT_EQ(job.OutputFolder(), "/home/u/Documents/Ombrix/");
    EXPECT_EQ(job.OutputName(), "My Clip");
    EXPECT_EQ(job.OutputFile(), "My Clip.mp4");
    EXPECT_EQ(job.LengthSeconds(), 600);
    EXPECT_EQ(job.ScreenSize(), "480x320");
    EXPECT_EQ(job.FrameWidth(), 1280);
    EXPECT_EQ(job.FrameHeight(), 720);
    EXPECT_EQ(job.Aspect(), "1.7778");
    EXPECT_EQ(job.ProfileOption2(), "0");
    EXPECT_EQ(job.SourceRow(), s);
    EXPECT_EQ(job.GroupKey(), "/v/My Clip.avi");
    EXPECT_EQ(job.FrameRate(), "23.976");
}

TEST_F(Jobs, UnselectedOrFramelessSourcesGiveNoJob)
{
    const int a = AddFile("/v/a.avi", "a");
    Source(a).SetSelected(TSelection::Done);
    const int b = AddFile("/v/b.avi", "b");
    Source(b).SetVideoWidth("");
    EXPECT_EQ(Build(a), -1);
    EXPECT_EQ(Build(b), -1);
    EXPECT_EQ(JobCount(*tables.convertgrid), 0);
}

TEST_F(Jobs, DvdTitleGetsItsAngleAndACappedFrameRate)
{
    const int s = AddFile("/media/cdrom0", "Film_1");
    TSourceRow title = Source(s);
    title.SetKind(TScanKind::Dvd);
    title.SetSourceArg("-dvd-device /media/cdrom0 dvdnav://1");
    title.SetVideoAspect("");
    title.SetDvdAspect("1.7778");
    title.SetFrameRate("59.94");
    title.SetAngleOn(true);
    title.SetAngle(2);
    const TJobRow job = Job(Build(s));
    EXPECT_EQ(job.JobOptions(), " -aid 1 -noautosub -forcedsubsonly -angle 2");
    EXPECT_EQ(job.SourceArg(), "-dvd-device /media/cdrom0 dvdnav://1");
    EXPECT_EQ(job.FrameRate(), "30");
    EXPECT_EQ(job.Aspect(), "");
}

TEST_F(Jobs, FrameRateRules)
{
    EXPECT_DOUBLE_EQ(JobFrameRate("", 30), 30);
    EXPECT_DOUBLE_EQ(JobFrameRate("", 12), 12);
    EXPECT_DOUBLE_EQ(JobFrameRate("0", 30), 5);
    EXPECT_DOUBLE_EQ(JobFrameRate("59.94", 30), 30);
    EXPECT_DOUBLE_EQ(JobFrameRate("23.976", 30), 23.976);
    EXPECT_DOUBLE_EQ(JobFrameRate("29.97", 12), 12);
    EXPECT_DOUBLE_EQ(JobFrameRate("25", 0), 25); // a profile without a maximum caps nothing
}

TEST_F(Jobs, EveryJobKeepsItsOwnFrameRate)
{
    const int a = AddFile("/v/a.avi", "a");
    const int b = AddFile("/v/b.avi", "b");
    Source(b).SetFrameRate("0");
    const int ja = Build(a);
    const int jb = Build(b);
    EXPECT_EQ(Job(ja).FrameRate(), "23.976");
    EXPECT_EQ(Job(jb).FrameRate(), "5");
}

TEST_F(Jobs, TemplateWithItsOwnRateLeavesTheRateEmpty)
{
    profile.Template = "-ovc lavc -ofps 15";
    EXPECT_EQ(Job(Build(AddFile("/v/a.avi", "a"))).FrameRate(), "");
}

TEST_F(Jobs, MkvSourceGetsMcZeroWhateverTheCase)
{
    EXPECT_EQ(Job(Build(AddFile("/v/a.MKV", "a"))).OptionTemplate(), "-ovc x264 -oac faac -mc 0");
}

// How a file is read follows what it holds, whatever it is named.
TEST_F(Jobs, ReadingOptionsFollowTheContainerAndTheSoundsCodec)
{
    const auto options = [this](const std::string& Facts, const std::string& Name = "/v/a.dat") {
        const int s = AddFile(Name, "a");
        Source(s).SetFacts(ReadFactsText(Facts));
        return SourceReadingOptions(Source(s));
    };
    EXPECT_EQ(options("container=avi\n"), " -demuxer lavf -mc 0");
    EXPECT_EQ(options("container=mov,mp4,m4a,3gp,3g2,mj2\n"), " -mc 0");
    // A camcorder's MPEG program stream under its own extension reads on for its sound.
    EXPECT_EQ(options("container=mpeg\nstream=audio|ac3|48000|2|0|30|900\n", "/v/a.MOD"), " -ni -mc 0");
    // A broadcast's MPEG layer 2 sound gets the decoder that reads it clean.
    EXPECT_EQ(options("container=mpegts\nstream=video|mpeg2video|0|0|0|10|250\nstream=audio|mp2|48000|2|0|10|400\n"),
              " -demuxer lavf -ac ffmp2, -mc 0");
    EXPECT_EQ(options("", "/v/a.vob"), " -mc 0"); // nothing known, nothing guessed from the name
}

// Sound at a rate the devices' codecs do not take is brought to the nearer one they do.
TEST_F(Jobs, SoundRatesTheDevicesDoNotTakeAreResampled)
{
    const auto rate = [this](int Hz, const std::string& Template) {
        const int s = AddFile("/v/a.mkv", "a");
        Source(s).SetFacts(
            ReadFactsText("container=matroska,webm\nstream=audio|flac|" + std::to_string(Hz) + "|2|0|6|100\n"));
        return SoundRateOption(Source(s), Template);
    };
    EXPECT_EQ(rate(96000, "-oac mp3lame"), " -srate 48000");
    EXPECT_EQ(rate(8000, "-oac mp3lame"), " -srate 44100");
    EXPECT_EQ(rate(11025, "-oac faac"), " -srate 44100");
    EXPECT_EQ(rate(48000, "-oac faac"), "");
    EXPECT_EQ(rate(44100, "-oac faac"), "");
    EXPECT_EQ(rate(96000, "-oac lavc -srate 8000"), ""); // 3gpp keeps its narrow band
}

TEST_F(Jobs, AspectStartingWithZeroOrNamedByTheTemplateIsLeftOut)
{
    const int s = AddFile("/v/a.avi", "a");
    Source(s).SetVideoAspect("0.0000");
    EXPECT_EQ(Options(s).find("-aspect"), std::string::npos);
    Source(s).SetVideoAspect("1.3333");
    profile.Template = "-ovc lavc -lavcopts aspect=4/3";
    EXPECT_EQ(Options(s).find("-aspect"), std::string::npos);
    // The MPEG-4 and WMV profiles have the encoder store the shape it is given: they are given it.
    TStringList devices;
    FillCodecProfiles(*tables.codecgrid, *tables.devices, devices);
    for (int c = 0; c < tables.codecgrid->RowCount(); ++c) {
        const TCodecRow codec = tables.Codec(c);
        if (codec.Key() != "divx5_mp3" && codec.Key() != "wmv_wma")
            continue;
        profile.Template = codec.OptionTemplate();
        EXPECT_NE(Options(s).find("-aspect 1.3333"), std::string::npos) << codec.Key();
    }
}

TEST_F(Jobs, MissingOrWordlessStreamIdsGiveNoAidOrSid)
{
    const int s = AddFile("/v/a.avi", "a");
    Source(s).SetAudioChoice("", 0);
    EXPECT_EQ(Options(s), " -aspect 1.7778 -noautosub -forcedsubsonly");
    Source(s).SetAudioChoice("128", 0);
    EXPECT_EQ(OptionArgs(s), (Args{"-aspect", "1.7778", "-aid", "128", "-noautosub", "-forcedsubsonly"}));
}

TEST_F(Jobs, ClosedCaptionsOnAndOff)
{
    const int s = AddFile("/v/a.avi", "a");
    settings.ClosedCaptions = true;
    EXPECT_EQ(OptionArgs(s), (Args{"-aspect", "1.7778", "-aid", "1", "-subcc", "1"}));
    settings.ClosedCaptions = false;
    EXPECT_EQ(OptionArgs(s), (Args{"-aspect", "1.7778", "-aid", "1", "-noautosub", "-forcedsubsonly"}));
}

// The chosen subtitle goes to the encoder as a side file's one path, or as a stream's id.
TEST_F(Jobs, ChosenSubtitle_ASideFileAsExactlyOnePath_AStreamByItsId)
{
    const auto chosen = [this](const std::string& Lines, const std::string& Choice) {
        const int s = AddFile("/v/a b.avi", "a b");
        TSourceRow source = Source(s);
        source.SetAudioChoice("", 0);
        source.SetVideoAspect("");
        source.SetSubtitleStreams(Lines);
        source.SetSubtitlesOn(true);
        source.SetSubtitleChoice(Choice, 1);
        return OptionArgs(s);
    };
    EXPECT_EQ(chosen("SRT File:/v/a b.srt\r\nSRT File:/v/a \"b\".ssa\r\n", "SRT File:/v/a \"b\".ssa"),
              (Args{"-sub", "/v/a \"b\".ssa", "-subfont-autoscale", "1", "-spuaa", "4", "-font", Font()}));
    EXPECT_EQ(chosen("3 eng\r\nSRT File:/v/a.srt\r\n", "3 eng"),
              (Args{"-sid", "3", "-subfont-autoscale", "1", "-spuaa", "4", "-font", Font()}));
}

TEST_F(Jobs, TypedOutputNameCannotLeaveTheFolderOrBecomeAnOption)
{
    const int s = AddFile("/v/a.avi", "Holiday");
    Source(s).SetOutputName("../../etc/cron.d/x");
    EXPECT_EQ(Job(Build(s)).OutputName(), "etccron.dx");
    Source(s).SetOutputName("-o \"evil\"");
    const TJobRow job = Job(Build(s));
    EXPECT_EQ(job.OutputName(), "o \"evil\"");
    EXPECT_EQ(job.OutputFile(), "o \"evil\".mp4");
    // Quoted for a command line, the name with its quotes stays one argument.
    const std::string out = job.OutputFolder() + job.OutputFile();
    EXPECT_EQ(SplitCommandLine("-o " + QuoteArg(out)), (Args{"-o", out}));
    Source(s).SetOutputName("/..");
    EXPECT_EQ(Job(Build(s)).OutputName(), "Holiday");
}

TEST_F(Jobs, AJobTakesNothingOfAnAbandonedRow)
{
    const int a = AddFile("/v/a.avi", "a");
    Job(0).SetCropFilter("stale");
    EXPECT_EQ(Build(a), 0);
    EXPECT_EQ(Job(0).CropFilter(), "");
    EXPECT_EQ(Build(a), 1);
    EXPECT_EQ(JobCount(*tables.convertgrid), 2);
}

// --- the plan of a job -------------------------------------------------------------------------------

struct Plans : ::testing::Test {
    TComponent owner{nullptr};
    TOmTables tables{&owner};
    TPlanSettings settings;
    TScratchFolder scratch;
    std::string dest = scratch.Path() + "/";

    void SetUp() override { settings.WorkFolder = "/w/"; }

    // A source record of 10 minutes and 10 chapters (a disc's title when Src names a disc), shaped
    // first by Shape, and its job as BuildJob leaves it, converting into dest.
    int Add(int FrameW, int FrameH, int DisplayW, int DisplayH, const std::string& Src = "\"/v/a b.avi\"",
            const std::function<void(TSourceRow&)>& Shape = {})
    {
        const int r = AppendRow(*tables.StringGrid1);
        TSourceRow source = tables.Source(r);
        source.SetRowId();
        source.SetLength("600.00");
        source.SetChapters("10");
        source.SetKind(Src.rfind("-dvd-device", 0) == 0 ? TScanKind::Dvd : TScanKind::Video);
        source.SetVideoWidth(FrameW ? std::to_string(FrameW) : "");
        source.SetVideoHeight(FrameH ? std::to_string(FrameH) : "");
        source.SetDisplayWidth(DisplayW ? std::to_string(DisplayW) : "");
        source.SetDisplayHeight(DisplayH ? std::to_string(DisplayH) : "");
        source.SetSourceArg(Src);
        if (Shape)
            Shape(source);
        const int j = AppendRow(*tables.convertgrid);
        TJobRow job = tables.Job(j);
        job.StartFrom(source);
        job.SetJobId();
        job.SetSourceRow(r);
        job.SetEncoder("mencoder");
        job.SetOptionTemplate("-ovc x264 -oac faac");
        job.SetOutputExt("mp4");
        job.SetJobOptions(" -aid 128 -noautosub -forcedsubsonly");
        job.SetOutputFolder(dest);
        job.SetOutputName("Film");
        job.SetScreenSize("480x320");
        job.SetFrameRate("25");
        return j;
    }
    TSourceRow Source() { return tables.Source(0); }
    TJobRow Job(int j) { return tables.Job(j); }
    TJobPlan Plan(int j) { return PlanJob(*tables.convertgrid, *tables.StringGrid1, j, settings); }
    void Touch(const std::string& Name) { std::ofstream(dest + Name) << "x"; }
};

TEST(FitIntoBoxTest, WideDvdIntoPhoneScreen_RoundsUpTo16)
{
    const TFit f = FitIntoBox(1024, 576, 480, 320);
    EXPECT_EQ(f.Width, 480);
    EXPECT_EQ(f.Height, 272);
}

TEST(FitIntoBoxTest, MissingSize_GivesNothingInsteadOfDividingByZero)
{
    EXPECT_EQ(FitIntoBox(0, 576, 480, 320).Width, 0);
    EXPECT_EQ(FitIntoBox(720, 0, 480, 320).Height, 0);
}

TEST(ChapterPartsTest, TenChaptersEveryFour_ThreeParts)
{
    EXPECT_EQ(ChapterParts(1, 10, 4),
              (std::vector<std::string>{" -chapter 1-4 ", " -chapter 5-8 ", " -chapter 9-10 "}));
}

TEST(ChapterPartsTest, EveryBelowOne_StillEnds)
{
    EXPECT_EQ(ChapterParts(1, 3, 0).size(), 3u);
    EXPECT_EQ(ChapterParts(2, 2, -5), (std::vector<std::string>{" -chapter 2-2 "}));
}

TEST(ChapterPartsTest, FirstAfterLastOrNoChapters_NoPart)
{
    EXPECT_TRUE(ChapterParts(5, 3, 1).empty());
    EXPECT_TRUE(ChapterParts(1, 0, 1).empty());
}

TEST_F(Plans, DvdTitle_ScalesWithHarddupAndComposesTheWholeCommand)
{
    const int j = Add(720, 576, 1024, 576, "-dvd-device /media/cdrom0 dvdnav://3");
    const TJobPlan p = Plan(j);
    ASSERT_TRUE(p.Runnable);
    EXPECT_EQ(p.FilterChain, "harddup,scale=480:272,");
    EXPECT_EQ(p.SizeText, "480 x 272");
    ASSERT_EQ(p.Commands.size(), 1u);
    // The title's own length, in pictures, ends the run, wherever the disc's navigation would lead on.
    EXPECT_EQ(p.Commands[0], "\"mencoder\" -dvd-device /media/cdrom0 dvdnav://3  -frames 15000  -ofps 25 -vf harddup,scale=480:272, "
                             "-ovc x264 -oac faac  -aid 128 -noautosub -forcedsubsonly -o \"" + p.Written[0] + "\"");
    // The encoder writes a working name beside the output; only a judged file gets the final name.
    EXPECT_EQ(p.Written[0], dest + "Film (converting " + std::to_string(getpid()) + ").mp4");
}

TEST_F(Plans, SmallFile_NoFilter_NoEmptyVfOption)
{
    const TJobPlan p = Plan(Add(320, 240, 320, 240));
    ASSERT_TRUE(p.Runnable);
    EXPECT_EQ(p.FilterChain, "");
    EXPECT_EQ(p.Commands[0].find("-vf"), std::string::npos) << p.Commands[0];
    const auto args = SplitCommandLine(p.Commands[0]);
    EXPECT_EQ(args[1], "/v/a b.avi");
}

TEST_F(Plans, MissingDisplaySize_UsesFrameSize)
{
    const TJobPlan p = Plan(Add(1280, 720, 0, 0));
    ASSERT_TRUE(p.Runnable);
    EXPECT_EQ(p.FilterChain, "scale=480:272,");
}

TEST_F(Plans, PictureThatFitsTheScreen_GetsTheSizeItsCodecTakes)
{
    const struct {
        int FrameW, FrameH, DisplayW, DisplayH;
        const char* Template;
        const char* Screen;
        const char* Filters;
    } cases[] = {
        {321, 241, 428, 241, "-ovc x264", "480x320", "scale=320:240,"},  // x264 refuses an odd side
        {321, 241, 428, 241, "vcodec=mpeg4", "640x480", "scale=320:240,"},
        {320, 240, 426, 240, "-ovc x264", "480x320", ""},               // its pixel aspect goes along
        {160, 120, 160, 120, "vcodec=mpeg4", "320x240", ""},
        {800, 480, 400, 480, "vcodec=mpeg4", "640x480", "scale=400:480,"}, // stored wider than the screen
    };
    for (const auto& c : cases) {
        const int j = Add(c.FrameW, c.FrameH, c.DisplayW, c.DisplayH);
        Job(j).SetOptionTemplate(c.Template);
        Job(j).SetScreenSize(c.Screen);
        EXPECT_EQ(Plan(j).FilterChain, c.Filters) << c.FrameW << "x" << c.FrameH << " " << c.Template;
    }
}

TEST_F(Plans, NoSizeAtAll_NotRunnable)
{
    const TJobPlan p = Plan(Add(0, 0, 0, 0));
    EXPECT_FALSE(p.Runnable);
    EXPECT_TRUE(p.Commands.empty());
}

TEST_F(Plans, SplitJob_NumberedOutputsAndNoneOverwritten)
{
    Touch("Film02.mp4");
    const int j = Add(320, 240, 320, 240, "-dvd-device \"/d/x\" dvdnav://1", [](TSourceRow& Source) {
        Source.SetSourcePath("/d/x");
        Source.SetTitleNumber(1);
        Source.SetSplitOn(true);
        Source.SetSplitChapters(4);
    });
    const TJobPlan p = Plan(j);
    ASSERT_EQ(p.Outputs.size(), 3u);
    EXPECT_EQ(p.Outputs[0], dest + "Film(1)01.mp4");
    EXPECT_EQ(p.Outputs[2], dest + "Film(1)03.mp4");
    EXPECT_NE(p.Commands[1].find(" dvd://1 -chapter 5-8 "), std::string::npos) << p.Commands[1];
}

TEST_F(Plans, TimeRange_SeekAndEndpos)
{
    const int j = Add(320, 240, 320, 240);
    Source().SetSpan(30, 90);
    const TJobPlan p = Plan(j);
    EXPECT_EQ(p.Parts[0], "  -ss 30 -endpos 60");
}

TEST_F(Plans, FfmpegShape_NumberedPlainAndNeverPrompts)
{
    const int j = Add(1280, 720, 1280, 720, "\"/v/a b.avi\"", [](TSourceRow& Source) {
        Source.SetSplitOn(true);
        Source.SetSplitChapters(5);
    });
    Job(j).SetEncoder("ffmpeg");
    Job(j).SetOptionTemplate("-vcodec mpeg4");
    const TJobPlan p = Plan(j);
    ASSERT_EQ(p.Outputs.size(), 2u);
    EXPECT_EQ(p.Outputs[1], dest + "Film2.mp4");
    EXPECT_EQ(p.Commands[0].rfind("\"ffmpeg\" -nostdin -y -i \"/v/a b.avi\" -vcodec mpeg4  ", 0), 0u) << p.Commands[0];
    EXPECT_NE(p.Commands[0].find(" -s 480x272 -r 25"), std::string::npos);
}

TEST_F(Plans, ScriptShape_ComposedWithItsOptions)
{
    const int j = Add(320, 240, 320, 240);
    Job(j).SetEncoder("wmencoder");
    Job(j).SetOptionTemplate("-a_codec WMA9STD");
    const TJobPlan p = Plan(j);
    EXPECT_EQ(p.Commands[0], "\"omscript\" \"/w/wmcmd.vbs\" -input \"/v/a b.avi\"   -v_framerate 25 -time 0 end "
                             "-a_codec WMA9STD -output \"" + p.Written[0] + "\"");
}

TEST_F(Plans, NoscaleTemplate_DropsWordAndScaling)
{
    const int j = Add(1280, 720, 1280, 720);
    Job(j).SetOptionTemplate("noscale-ovc copy");
    const TJobPlan p = Plan(j);
    EXPECT_EQ(p.Template, "-ovc copy");
    EXPECT_EQ(p.FilterChain, "");
}

TEST_F(Plans, Budget_LimitsFrameRate)
{
    settings.Budget = 480 * 272 * 12;
    const TJobPlan p = Plan(Add(720, 576, 1024, 576));
    EXPECT_EQ(p.FrameRatePiece, " -ofps 12");
}

// mencoder writes an "mp4x" job's "temp.mp4x", and the job is judged on the ".mp4" made of it; to
// another encoder "mp4x" is an extension like any other.
TEST_F(Plans, Mp4xJob_MencoderWritesTheTempFileJudgedOnTheMp4_AnotherEncoderTheExtension)
{
    const int j = Add(320, 240, 320, 240);
    Job(j).SetOutputExt("mp4x");
    const TJobPlan p = Plan(j);
    ASSERT_TRUE(p.Runnable);
    EXPECT_EQ(SplitCommandLine(p.Commands[0]).back(), dest + "temp.mp4x");
    EXPECT_EQ(p.Outputs, std::vector<std::string>{dest + "Film.mp4"});
    Job(j).SetEncoder("ffmpeg");
    const TJobPlan other = Plan(j);
    EXPECT_EQ(other.Outputs, std::vector<std::string>{dest + "Film.mp4x"});
    EXPECT_EQ(SplitCommandLine(other.Commands[0]).back(), WorkingOutputPath(dest + "Film.mp4x"));
}

TEST_F(Plans, ClipLyingOnItsSide_IsTurnedUprightThenFittedIntoTheBoxStandingUp)
{
    const auto turned = [this](int Degrees) {
        return Plan(Add(640, 480, 640, 480, "\"/v/a b.avi\"", [=](TSourceRow& Source) { Source.SetPictureTurn(Degrees); }));
    };
    const TJobPlan p = turned(90);
    ASSERT_TRUE(p.Runnable);
    // 480 x 640 shown, so the 480 x 320 box takes it at 240 x 320.
    EXPECT_EQ(p.SizeText, "240 x 320");
    EXPECT_NE(p.Commands[0].find(" -vf rotate=2,scale=240:320,"), std::string::npos) << p.Commands[0];
    EXPECT_NE(turned(270).Commands[0].find(" -vf rotate=1,scale=240:320,"), std::string::npos);
}

// How the encoder takes a source's pictures: a field-coded one whose rate the job changes through the
// constant-rate copy made at the job's rate, and then picture for picture; a disc title kept at its
// rate picture for picture without the sync correction, unless its part starts inside the title (a
// seek lands where the disc holds sound ahead of its picture, which only the correction takes back).
TEST_F(Plans, PicturesTakenAsTheSourceTimelineAllows)
{
    struct Case {
        const char* Name;
        const char* Src;
        const char* SourceRate;
        bool FieldCoded;
        int FirstChapter; // 0: no chapter range
        bool SteadyCopy;
        bool PictureForPicture; // -noskip
        bool NoCorrection;      // -mc 0 (a file's reading options have it anyway)
    } cases[] = {
        {"field-coded, rate changed", "\"/v/t.ts\"", "29.970", true, 0, true, true, false},
        {"field-coded, rate kept", "\"/v/t.ts\"", "25.000", true, 0, false, true, false},
        {"frames, rate changed", "\"/v/t.ts\"", "29.970", false, 0, false, false, false},
        {"disc, whole title", "-dvd-device /d dvd://1", "25.000", false, 1, false, true, true},
        {"disc, from chapter 2", "-dvd-device /d dvd://1", "25.000", false, 2, false, false, false},
    };
    settings.SteadyCopy = "/w/temp/steady.nut";
    for (const Case& c : cases) {
        ClearTable(*tables.StringGrid1);
        ClearTable(*tables.convertgrid);
        const int j = Add(320, 240, 320, 240, c.Src, [&c](TSourceRow& Source) {
            Source.SetSourcePath("/v/t.ts");
            Source.SetFrameRate(c.SourceRate);
            Source.SetFieldCoded(c.FieldCoded);
            Source.SetChapterRangeOn(c.FirstChapter > 0);
            if (c.FirstChapter > 0)
                Source.SetFirstChapter(c.FirstChapter);
        });
        const TJobPlan p = Plan(j);
        ASSERT_TRUE(p.Runnable) << c.Name;
        EXPECT_EQ(!p.ReadStep.empty(), c.SteadyCopy) << c.Name << ": " << p.ReadStep;
        if (c.SteadyCopy)
            EXPECT_NE(p.ReadStep.find("fps=25 "), std::string::npos) << c.Name << ": " << p.ReadStep;
        const std::string& command = p.Commands[0];
        EXPECT_EQ(command.find(" -noskip") != std::string::npos, c.PictureForPicture) << c.Name << ": " << command;
        EXPECT_EQ(command.find(" -mc 0") != std::string::npos, c.NoCorrection) << c.Name << ": " << command;
    }
}

TEST_F(Plans, UnevenRate_EncoderReadsTheSteadyCopyMadeAtTheJobsRate)
{
    settings.SteadyCopy = "/w/temp/steady.nut";
    const auto plan = [this](double UnevenRate) {
        return Plan(Add(320, 240, 320, 240, "\"/v/phone.mp4\"", [=](TSourceRow& Source) {
            Source.SetSourcePath("/v/phone.mp4");
            Source.SetUnevenRate(UnevenRate);
        }));
    };
    const TJobPlan p = plan(30);
    ASSERT_TRUE(p.Runnable);
    EXPECT_NE(p.ReadStep.find("-i \"/v/phone.mp4\" "), std::string::npos) << p.ReadStep;
    EXPECT_NE(p.ReadStep.find("fps=25 "), std::string::npos) << p.ReadStep;
    EXPECT_EQ(p.Commands[0].find("phone.mp4"), std::string::npos) << p.Commands[0];
    EXPECT_NE(p.Commands[0].find("\"/w/temp/steady.nut\""), std::string::npos);
    // A steady file is read as it is.
    EXPECT_TRUE(plan(0).ReadStep.empty());
}

// What the file's record says it needs the copy for: its first whole picture, a picture that starts
// after the sound, and stretches of another shape fitted into one size. The plan sizes the job from
// that size, or from the crop laid on it; a crop that does not lie inside it is none.
TEST_F(Plans, CopyStartsAtTheFirstWholePicture_HoldsALatePicture_FitsEveryStretch)
{
    const int j = Add(720, 576, 768, 576, "\"/v/rec.ts\"", [](TSourceRow& Source) { Source.SetSourcePath("/v/rec.ts"); });
    Job(j).SetCropFilter("crop=688:576:1300:0");
    settings.SteadyCopy = "/w/temp/steady.nut";
    Source().SetFacts(
        ReadFactsText("container=mpegts\nstream=video|mpeg2video|0|0|3.5|16|400\nstream=audio|mp2|48000|2|2.0|16|600\n"
                      "picture=720|576|1.066667|1.333333|0|0|25|0|1|4.0|16\nstretch=0|720|576|1.333333\n"
                      "stretch=6|1440|1080|1.777778\n"));
    const TJobPlan p = Plan(j);
    ASSERT_TRUE(p.Runnable);
    EXPECT_NE(p.ReadStep.find(" -ss 4 -i \"/v/rec.ts\""), std::string::npos) << p.ReadStep;
    EXPECT_NE(p.ReadStep.find("tpad=start_duration=1.5:start_mode=clone"), std::string::npos) << p.ReadStep;
    EXPECT_NE(p.ReadStep.find("[frame]scale=1920:1080,drawbox=t=fill:c=black"), std::string::npos) << p.ReadStep;
    EXPECT_EQ(p.CropPiece, "");
    EXPECT_EQ(p.SizeText, "480 x 272"); // the 16:9 of the longest stretch, fitted into the screen
    EXPECT_NE(p.Commands[0].find("\"/w/temp/steady.nut\""), std::string::npos);
    Job(j).SetCropFilter("crop=1440:1080:240:0"); // a phone's 4:3 cut from the fitted 16:9
    EXPECT_EQ(Plan(j).CropPiece, "format=i420,crop=1440:1080:240:0,");
    EXPECT_EQ(Plan(j).SizeText, "432 x 320");
    // A file that starts whole, with its sound, in one shape is read as it is.
    Source().SetFacts(
        ReadFactsText("container=mpegts\nstream=video|mpeg2video|0|0|1.4|16|400\nstream=audio|mp2|48000|2|1.4|16|600\n"
                      "picture=720|576|1.066667|1.333333|0|0|25|0|1|0|16\n"));
    EXPECT_TRUE(Plan(j).ReadStep.empty());
}

} // namespace
