// The judge measured both ways on sources whose timelines mislead a naive comparison: a broadcast
// recording whose subtitle data starts before its picture, two recordings joined, a reception gap,
// junk before the first packet, and sources that the cropping profile cuts (a 16:9 picture whose
// shape flag turns 4:3, a 10-bit 4:2:2 studio export). The driver's files must be taken when they
// are right and refused when not; right files spoiled on purpose must be refused with their reason.
// Each cell notes its verdict in judge-corpus.txt of the build.
#include "app/om_convert.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_syncMarkersTesting.h"

#include "app/om_compare.h"
#include "app/om_crop.h"
#include "app/om_jobplan.h"
#include "app/om_sourcefacts.h"
#include "platform/rtl/Strings.h"

#include <cstdio>

using namespace omtest;

namespace {

struct CorpusSource {
    const char* Name;
    const char* Ext;
    bool Fill = false; // cropped to fill the device's screen
    const char* OnlyOn = nullptr; // the one profile the kind is made for (nullptr: every one)
};

const std::string ff = "ffmpeg -nostdin -v error -y ";

std::string ToneAndBeeps(const std::string& Delay = "")
{
    return Delay + "-f lavfi -i \"aevalsrc='0.03*sin(2*PI*300*t)+if(" + MarkerOn(false) +
           ",0.5*sin(2*PI*1000*t),0)':s=48000:c=stereo\" ";
}

std::string Picture(const std::string& Size, const std::string& Extra = "", const std::string& Delay = "")
{
    return Delay + "-f lavfi -i \"testsrc2=size=" + Size + ":rate=25,noise=alls=20:allf=t," + MarkerFlash() + Extra + "\" ";
}

// A broadcast's recording of Seconds: MPEG-2 and MP2 in a transport stream; More goes before the output.
std::string Broadcast(const std::string& Aspect, int Seconds, const std::string& Out, const std::string& More = "")
{
    return ff + Picture("720x576", ",setdar=" + Aspect) + ToneAndBeeps() + "-t " + std::to_string(Seconds) +
           " -c:v mpeg2video -b:v 4M -c:a mp2 -b:a 192k" + More + " -f mpegts " + Out;
}

std::string MakeCommands(const CorpusSource& Source, const std::string& Path)
{
    const std::string out = ShellQuote(Path);
    const std::string name = Source.Name;
    if (name == "TeletextTs")
        // Picture and sound 0.6 s after the subtitle data's first packet, as a DVB recording's teletext.
        return "(printf '1\\n00:00:00,000 --> 00:00:07,000\\nsubtitle\\n' > " + out + ".srt && " + ff +
               Picture("720x576", ",setdar=16/9", "-itsoffset 0.6 ") + ToneAndBeeps("-itsoffset 0.6 ") + "-i " + out +
               ".srt -t 7 -map 0:v -map 1:a -map 2 -c:v mpeg2video -b:v 4M -c:a mp2 -c:s copy -f mpegts " + out +
               " && rm " + out + ".srt)";
    if (name == "JoinedTs")
        // A second recording whose times start 40 s on, appended byte-wise to the first.
        return "(" + Broadcast("4/3", 4, out + ".a") + " && " + Broadcast("4/3", 4, out + ".b", " -output_ts_offset 40") +
               " && cat " + out + ".a " + out + ".b > " + out + " && rm " + out + ".a " + out + ".b)";
    if (name == "GapTs")
        // The reception lost for about 2 s in the middle of a 10-s recording.
        return "(" + Broadcast("4/3", 10, out + ".whole") + " && size=$(stat -c %s " + out +
               ".whole) && head -c $(( size * 2 / 5 / 188 * 188 )) " + out + ".whole > " + out + " && tail -c +$(( size * 3 / 5 / 188 * 188 + 1 )) " +
               out + ".whole >> " + out + " && rm " + out + ".whole)";
    if (name == "JunkTs")
        return "(head -c 1000 /dev/urandom > " + out + " && " + Broadcast("4/3", 6, "-") + " >> " + out + ")";
    if (name == "WideTurnsNarrowTs" || name == "FilledWideTurnsNarrowTs") {
        // Filled, the wide stretch is the longer one: the whole is fitted 16:9 and the phone's 4:3 cut from it.
        const int wide = name == "WideTurnsNarrowTs" ? 4 : 5;
        return "(" + Broadcast("16/9", wide, out + ".a") + " && " + Broadcast("4/3", 8 - wide, out + ".b") + " && cat " + out +
               ".a " + out + ".b > " + out + " && rm " + out + ".a " + out + ".b)";
    }
    if (name == "ProRes422")
        return ff + Picture("960x540") + ToneAndBeeps() +
               "-t 4 -c:v prores_ks -profile:v 2 -pix_fmt yuv422p10le -c:a pcm_s16le " + out;
    return "false";
}

const CorpusSource Kinds[] = {{"TeletextTs", "ts"}, {"JoinedTs", "ts"},          {"GapTs", "ts"},
                              {"JunkTs", "ts"},     {"WideTurnsNarrowTs", "ts"}, {"ProRes422", "mov", true},
                              {"FilledWideTurnsNarrowTs", "ts", true, "3gpp Cellphone"}};

const TMatrixDevice Profiles[] = {
    {"iPhone / iPod Touch", "mp4", 30}, {"3gpp Cellphone", "3gp", 12}, {"Windows Mobile", "avi", 30}};

using CorpusCase = TMatrixCase<CorpusSource, TMatrixDevice>;

std::vector<CorpusCase> Cases()
{
    std::vector<CorpusCase> cases = EveryPair(Kinds, Profiles);
    std::erase_if(cases, [](const CorpusCase& c) { return c.From.OnlyOn && std::string(c.From.OnlyOn) != c.To.Device; });
    return cases;
}

struct JudgeCorpus : ConvertFixture, ::testing::WithParamInterface<CorpusCase> {
    std::string Made;
    int Row = -1;

    // Converts the kind's source for the profile; false when it could not even be queued.
    bool ConvertKind()
    {
        const CorpusCase c = GetParam();
        const std::string source =
            SharedSource(std::string("corpus-") + c.From.Name, c.From.Ext, [&c](const std::string& Path) { return MakeCommands(c.From, Path); });
        if (source.empty())
            return false;
        Form->DropFiles({source});
        Form->ScanTimerTimer(Form->ScanTimer);
        if (AddedRows.empty())
            return false;
        Row = AddedRows.front();
        Choose(c.To.Device);
        if (c.From.Fill)
            Options.DetectCrop = [this](int JobRow) { DetectCrop(Form->Session(), JobRow, TCropMode::FillDevice); };
        ConvertWithin(240000);
        Made = Dest + Source(Row).Title() + "." + c.To.Ext;
        return true;
    }
    // The made file spoiled by Filters (a graph on [0:v] and [0:a] giving [v] and [a]), judged as the
    // driver judges it: its packets, then its content against the source over the plan's crop.
    std::string JudgeSpoiled(const std::string& Name, const std::string& Filters)
    {
        const std::string ext = GetParam().To.Ext;
        const std::string spoiled = Dir / (Name + "." + ext);
        const auto always = [] { return true; };
        TMediaReport right;
        if (!ProbeOutput(Made, right, always))
            return "(not probed)";
        // The sound ends where it did: only its content moves.
        const std::string filters = StringReplace(Filters, "LENGTH", std::to_string(right.AudioLength));
        const std::string codecs = ext == "avi" ? " -c:v mpeg4 -q:v 3 -c:a libmp3lame" : " -c:v libx264 -preset ultrafast -c:a aac";
        if (!RunQuiet("ffmpeg -nostdin -v error -y -i " + ShellQuote(Made) + " -filter_complex \"" + filters +
                      "\" -map [v] -map [a]" + codecs + " " + ShellQuote(spoiled)))
            return "(not made)";
        TPartSource part;
        part.File = Form->Session().Tables.Job(0).GroupKey();
        part.Sound = true;
        HoldingOfSource(ProbeSourceFacts(part.File, always), 0, 0, part);
        PlannedCrop(Form->Session().Tables.Job(0), Source(Row), part);
        TMediaReport made;
        if (!ProbeOutput(spoiled, made, always))
            return "(not probed)";
        const std::string coverage = VerdictText(JudgeCoverage(made, part));
        return coverage.empty() ? VerdictText(CompareContent(spoiled, made, part, Dir.Path.string() + "/", always)) : coverage;
    }
    void Note(const std::string& Which, const std::string& Verdict) const
    {
        const CorpusCase c = GetParam();
        if (std::FILE* figures = std::fopen((std::string(OMBRIX_BINARY_DIR) + "/judge-corpus.txt").c_str(), "a")) {
            std::fprintf(figures, "%s | %s | %s | %s\n", c.From.Name, c.To.Device, Which.c_str(), Verdict.c_str());
            std::fclose(figures);
        }
    }
};

} // namespace

// The driver's file is taken exactly when it is right: its markers found again in step (a file that
// lost its sound, or whose sound is out of step, is wrong and must be refused; its kept copy tells).
TEST_P(JudgeCorpus, DriversFile_TakenExactlyWhenRight)
{
    ASSERT_TRUE(ConvertKind()) << Form->status->ProgressText();
    const std::string verdict = Form->status->ProgressText();
    const std::string kept = fs::exists(Made) ? Made : Dest + Source(Row).Title() + " (incomplete)." + GetParam().To.Ext;
    ASSERT_TRUE(fs::exists(kept)) << verdict << "\n" << AllCommands();
    const TSyncReading sync = ReadSync(kept);
    const bool right = sync.Paired >= 3 && std::abs(sync.Offset) <= kSyncTolerance;
    Note(right ? "right" : "wrong", verdict + " " + Form->Session().Tables.Job(0).CropFilter());
    EXPECT_EQ(verdict == "Completed", right) << verdict << ": " << sync.Paired << " markers, sound " << sync.Offset
                                             << " s after the picture\n" << AllCommands();
}

// The same files spoiled: the sound 0.4 s late (its packets where they were), and the picture
// squeezed to three quarters of its width by its pixels' shape (a wrong flag); each is refused for
// what it is.
TEST_P(JudgeCorpus, WrongFile_IsRefusedForWhatItIs)
{
    ASSERT_TRUE(ConvertKind()) << Form->status->ProgressText();
    if (!fs::exists(Made))
        GTEST_SKIP() << "no right file to spoil: " << Form->status->ProgressText();
    const struct {
        const char* Name;
        const char* Filters;
        const char* Starts; // what the refusal says first
        const char* Holds;  // and further on
    } spoils[] = {{"late", "[0:v]null[v];[0:a]adelay=400:all=1,atrim=0:LENGTH[a]", "the sound is 0.", "s late"},
                  {"squeezed", "[0:v]setsar=sar*3/4[v];[0:a]anull[a]", "the picture is squeezed from ", ""}};
    for (const auto& spoil : spoils) {
        const std::string verdict = JudgeSpoiled(spoil.Name, spoil.Filters);
        Note(spoil.Name, verdict);
        EXPECT_TRUE(verdict.rfind(spoil.Starts, 0) == 0 && verdict.find(spoil.Holds) != std::string::npos)
            << spoil.Name << ": " << verdict;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JudgeCorpus, ::testing::ValuesIn(Cases()),
                         (MatrixCaseName<CorpusSource, TMatrixDevice>));
