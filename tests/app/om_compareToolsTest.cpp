// The content comparison on outputs made bad on purpose with ffmpeg from one generated source (20 s:
// a moving picture that stands still from 3 to 6 s, a sound whose loudness wanders and that is silent
// from 9 to 12 s). Each bad output fails saying what and where; the good one passes, the still and
// the silent stretches with it.
#include "app/om_compare.h"
#include "app/om_sourcefacts.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_testing.h"

#include <cstdlib>

using namespace omtest;

namespace {

const std::string Encode = " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 128k ";

std::string Source()
{
    return omtest::SharedSource("CompareSource", "mp4", [](const std::string& Path) {
        return "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=320x180:rate=25:d=20 -f lavfi -i \"aevalsrc="
               "'0.5*sin(2*PI*440*t)*(0.55+0.45*sin(2*PI*0.7*t)*sin(2*PI*1.9*t+1))*not(between(t,9,12))':s=44100:d=20\""
               " -filter_complex \"[0:v]split[a][b];[a][b]freezeframes=first=75:last=150:replace=75[v]\" -map [v] -map 1:a" +
               Encode + ShellQuote(Path);
    });
}

// The output made of the source with Filters (a filter graph on [0:v] and [0:a] giving [v] and [a]).
struct Compared : ::testing::Test {
    TempFolder Dir;

    // Ahead: the source's windows are decoded while the output is made, as the driver does.
    std::string Verdict(const std::string& Name, const std::string& Filters, const std::string& Inputs = "",
                        bool Ahead = false)
    {
        const std::string source = Source();
        EXPECT_FALSE(source.empty());
        const auto always = [] { return true; };
        TPartSource part;
        part.File = source;
        part.Sound = true;
        HoldingOfSource(ProbeSourceFacts(source, always), 0, 0, part);
        EXPECT_NEAR(part.PictureEnd, 20, 0.1);
        TSourceWindows ready;
        if (Ahead)
            ready.Start(part, Dir.Path.string() + "/");
        const std::string out = Dir / (Name + ".mp4");
        const std::string graph = Filters.empty() ? "[0:v]null[v];[0:a]anull[a]" : Filters;
        if (!RunQuiet("ffmpeg -nostdin -v error -y -i " + ShellQuote(source) + Inputs + " -filter_complex \"" + graph +
                      "\" -map [v] -map [a]" + Encode + ShellQuote(out)))
            return "(not made)";
        TMediaReport made;
        EXPECT_TRUE(ProbeOutput(out, made, always));
        const std::string coverage = VerdictText(JudgeCoverage(made, part));
        if (!coverage.empty())
            return coverage;
        TCompareFigures figures;
        const std::string verdict = VerdictText(CompareContent(out, made, part, Dir.Path.string() + "/", always, &figures, &ready));
        EXPECT_GE(figures.Instants, verdict.empty() ? kLeastInstants : 1);
        return verdict;
    }
};

// The second a verdict names after Words ("the picture is frozen from 0:13" -> 13), -1 when it
// does not start so.
double PlaceAfter(const std::string& Verdict, const std::string& Words)
{
    if (Verdict.rfind(Words, 0) != 0)
        return -1;
    const std::string place = Verdict.substr(Words.size());
    return std::atoi(place.c_str()) * 60 + std::atoi(place.substr(place.find(':') + 1).c_str());
}

} // namespace

// Outputs made bad on purpose each fail with their own reason and where it starts; the good one, with
// its still and silent stretches, and one whose lower picture rate drops short flashes, pass.
TEST_F(Compared, EachBadOutputSaysWhatAndWhere_GoodOnesPass)
{
    struct Case {
        const char* Name;
        const char* Filters;
        const char* Reason; // the whole verdict, or its words before the place
        double From;        // where the fault starts, seconds; -1: the verdict is Reason itself
    } cases[] = {
        {"good", "", "", -1},
        // A tenth of a second of white twice a second, at twelve pictures a second: what one side's
        // sampling catches and the other's drops.
        {"flashes", "[0:v]fps=12,drawbox=c=white:t=fill:enable='lt(mod(t\\,0.5)\\,0.1)'[v];[0:a]anull[a]", "", -1},
        {"late", "[0:v]null[v];[0:a]adelay=200:all=1,atrim=0:20[a]", "the sound is 0.2 s late", -1},
        {"noise",
         "[0:a]volume=0:enable='between(t,13,16)'[s];anoisesrc=a=0.05:d=20:r=44100,volume=0:enable='not(between(t,13,16))'[n];"
         "[s][n]amix=inputs=2:normalize=0[a];[0:v]null[v]",
         "the sound is damaged from ", 13},
        {"squeezed", "[0:v]split[w][n];[n]scale=240:180,pad=320:180:40:0[s];[w][s]overlay=enable='between(t,12,16)'[v];[0:a]anull[a]",
         "the picture is squeezed from ", 12},
        {"garbage", "color=gray:s=320x180:r=25:d=20,noise=alls=60:allf=t+u[g];[0:v][g]overlay=enable='lt(t,2)'[v];[0:a]anull[a]",
         "the picture is not the source's at 0:00", -1},
        {"frozen", "[0:v]split[x][y];[x][y]freezeframes=first=325:last=400:replace=325[v];[0:a]anull[a]",
         "the picture is frozen from ", 13},
        {"turned", "[0:v]transpose=clock[v];[0:a]anull[a]", "the picture is turned from 0:00", -1},
    };
    for (const Case& c : cases) {
        const std::string v = Verdict(c.Name, c.Filters);
        if (c.From < 0)
            EXPECT_EQ(v, c.Reason) << c.Name;
        else
            EXPECT_NEAR(PlaceAfter(v, c.Reason), c.From, 1.01) << c.Name << ": " << v;
    }
}

TEST_F(Compared, TheSourcesWindowsDecodedWhileTheOutputIsMade_JudgeAlike)
{
    EXPECT_EQ(Verdict("good-ahead", "", "", true), "");
    EXPECT_EQ(Verdict("late-ahead", "[0:v]null[v];[0:a]adelay=200:all=1,atrim=0:20[a]", "", true), "the sound is 0.2 s late");
}

// Windows assigned over a decoding not yet taken (its thread still there, whether or not it has
// decoded) end that decoding and take the other's, which goes on; the program goes on too.
TEST_F(Compared, SourcesWindowsAssignedOverADecoding_EndItAndTakeTheOther)
{
    const std::string source = Source();
    ASSERT_FALSE(source.empty());
    const auto always = [] { return true; };
    TPartSource part;
    part.File = source;
    HoldingOfSource(ProbeSourceFacts(source, always), 0, 0, part);
    // Each decoding writes its own scratch files.
    for (const char* name : {"held", "other", "running"})
        fs::create_directories(Dir / name);
    TSourceWindows held, other;
    held.Start(part, Dir / "held/");
    other.Start(part, Dir / "other/");
    held = std::move(other);
    EXPECT_NE(held.Ended(always), nullptr);
    TSourceWindows running;
    running.Start(part, Dir / "running/");
    running = TSourceWindows();
    EXPECT_EQ(running.Ended(always), nullptr);
}

// A part of a source is compared on the part's own timeline; how many instants a part takes, none
// of them reading over a jump.
TEST(CompareInstants, SpreadOverThePart_OneJustAfterEachChange)
{
    TPartSource part;
    part.PictureEnd = 20;
    EXPECT_EQ(CompareInstants(part, 0).size(), 5u);
    EXPECT_EQ(CompareInstants(part, 0).front(), 0);
    part.Changes = {15};
    EXPECT_EQ(CompareInstants(part, 0).size(), 6u);
    // No picture window runs over a jump of the source's times.
    part.Changes = part.Jumps = {5};
    for (const double at : CompareInstants(part, 0))
        EXPECT_FALSE(at < 5 && at + kPictureWindow > 5) << at;
    part.Changes.clear();
    part.Jumps.clear();
    part.PictureEnd = 2700;
    EXPECT_EQ(CompareInstants(part, 0).size(), 91u);
    // The source's length unknown: the output's is spread over; nothing at all, nothing compared.
    part.PictureEnd = 0;
    EXPECT_EQ(CompareInstants(part, 180).size(), 7u);
    EXPECT_TRUE(CompareInstants(part, 0).empty());
}
