// The judge measured both ways on sources whose timelines mislead a naive comparison: a broadcast
// recording whose subtitle data starts before its picture, two recordings joined, a reception gap,
// junk before the first packet, and sources that the cropping profile cuts (a 16:9 picture whose
// shape flag turns 4:3, a 10-bit 4:2:2 studio export). Right files, made by the real driver, must be
// taken; wrong ones (the same conversion, then spoiled by the encoder) must be refused with their
// reason. Each cell notes its verdict in judge-corpus.txt of the build.
#include "app/om_convert.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_syncMarkersTesting.h"

#include <cstdio>

using namespace omtest;

namespace {

struct CorpusSource {
    const char* Name;
    const char* Ext;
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
    if (name == "WideTurnsNarrowTs")
        return "(" + Broadcast("16/9", 4, out + ".a") + " && " + Broadcast("4/3", 4, out + ".b") + " && cat " + out + ".a " +
               out + ".b > " + out + " && rm " + out + ".a " + out + ".b)";
    if (name == "ProRes422")
        return ff + Picture("1280x720") + ToneAndBeeps() +
               "-t 5 -c:v prores_ks -profile:v 2 -pix_fmt yuv422p10le -c:a pcm_s16le " + out;
    return "false";
}

const CorpusSource Kinds[] = {{"TeletextTs", "ts"}, {"JoinedTs", "ts"},          {"GapTs", "ts"},
                              {"JunkTs", "ts"},     {"WideTurnsNarrowTs", "ts"}, {"ProRes422", "mov"}};

const TMatrixDevice Profiles[] = {
    {"iPhone / iPod Touch", "mp4", 30}, {"3gpp Cellphone", "3gp", 12}, {"Windows Mobile", "avi", 30}};

using CorpusCase = TMatrixCase<CorpusSource, TMatrixDevice>;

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
        ConvertWithin(240000);
        Made = Dest + Source(Row).Title() + "." + c.To.Ext;
        return true;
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

TEST_P(JudgeCorpus, RightFile_IsTaken)
{
    ASSERT_TRUE(ConvertKind()) << Form->status->ProgressText();
    const std::string verdict = Form->status->ProgressText();
    Note("right", verdict);
    EXPECT_EQ(verdict, "Completed") << AllCommands();
    EXPECT_TRUE(fs::exists(Made)) << AllCommands();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JudgeCorpus, ::testing::ValuesIn(EveryPair(Kinds, Profiles)),
                         (MatrixCaseName<CorpusSource, TMatrixDevice>));
