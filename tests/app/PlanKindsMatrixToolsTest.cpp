// The conversion matrix for the sources whose plan is easy to get wrong, each on the devices where it
// went wrong: a transport stream with junk before its first packet and a field-coded camcorder file
// (the sound track named as the reader that converts knows it), soft-telecined film (its picture to
// the end of its sound, converted at the film's rate), a browser's live WebM under another name (its
// uneven rate read from its pictures' times), film and 48-kHz sound at 3gpp's 12 pictures a second,
// and a 10-bit 4:2:2 master cropped to fill a phone's screen. Each is made with flashes and beeps at
// the same instants, converted with the real tools and judged from the file alone.
#include "app/om_convert.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_syncMarkersTesting.h"

#include "app/om_crop.h"
#include "app/om_tables.h"

#include <cmath>
#include <cstdio>

using namespace omtest;

namespace {

struct PlanSource {
    const char* Name;
    const char* Ext;
    double Picture;         // seconds of picture the output must hold
    double ConvertedAt = 0; // the rate the row says it converts at (0: not checked)
};

const std::string ff = "ffmpeg -nostdin -v error -y ";

std::string MakeCommands(const PlanSource& Source, const std::string& Path)
{
    const std::string out = ShellQuote(Path);
    const std::string name = Source.Name;
    const std::string sound = MarkerSound(48000, "stereo");
    if (name == "JunkBeforeTs")
        return "(" + ff + MarkerPicture("720x576", "25") + sound +
               "-t 6 -c:v mpeg2video -b:v 4M -flags +ildct+ilme -c:a mp2 -b:a 192k -f mpegts " + out +
               ".a && (head -c 1000 /dev/zero | tr '\\000' 'J'; cat " + out + ".a) > " + out + " && rm " + out + ".a)";
    if (name == "FieldCodedMod")
        return ff + MarkerPicture("720x576", "25") + sound + "-t 6 -target pal-dvd -flags +ildct+ilme -c:a ac3 -f vob " +
               out;
    if (name == "SoftTelecineFilm")
        // Film coded at 23.976 that a player shows at 29.97 by the 3:2 flags the muxer sets.
        return "(" + ff + "-f lavfi -i \"testsrc2=size=720x480:rate=24000/1001," + MarkerFlash() + "\" " + sound +
               "-t 8 -target ntsc-dvd -r 24000/1001 -b:v 4M -c:a ac3 " + out + ".a && mencoder " + out +
               ".a -really-quiet -ofps 24000/1001 -noskip -mc 0 -ovc copy -oac copy -of mpeg "
               "-mpegopts format=dvd:tsaf:telecine -o " + out + " && rm " + out + ".a)";
    if (name == "LiveWebm")
        // Steady for its first 2 s, as far as a header's estimate looks, then 7 pictures of every 10.
        return ff + MarkerPicture("640x360", "30") + sound +
               "-t 8 -vf \"select='lt(t,2)+gte(mod(n,10),3)'\" -fps_mode passthrough -c:v libvpx -deadline realtime "
               "-cpu-used 8 -b:v 1M -c:a libopus -live 1 -f webm " + out;
    if (name == "Film48k")
        return ff + MarkerPicture("640x360", "24000/1001") + sound + "-t 8 -c:v libx264 -b:v 1M -c:a aac " + out;
    if (name == "ProRes10Bit")
        // Letterboxed, so that the crop that fills the phone's screen takes both bars and both sides.
        return ff + "-f lavfi -i \"testsrc2=size=960x408:rate=25,noise=alls=20:allf=t,pad=960:540:0:66," +
               MarkerFlash() + "\" " + sound + "-t 6 -c:v prores_ks -profile:v 0 -pix_fmt yuv422p10le -c:a pcm_s16le " +
               out;
    return "false";
}

const PlanSource JunkBeforeTs{"JunkBeforeTs", "ts", 6};
const PlanSource FieldCodedMod{"FieldCodedMod", "mod", 6};
const PlanSource SoftTelecineFilm{"SoftTelecineFilm", "mpg", 8, 23.976};
const PlanSource LiveWebm{"LiveWebm", "mkv", 8};
const PlanSource Film48k{"Film48k", "mp4", 8};
const PlanSource ProRes10Bit{"ProRes10Bit", "mov", 6};

const TMatrixDevice IPhone = MatrixDevices[0], IPodClassic = MatrixDevices[1], Phone3gpp = MatrixDevices[2],
                    Psp = MatrixDevices[5], WindowsMobile = MatrixDevices[6];

using PlanCase = TMatrixCase<PlanSource, TMatrixDevice>;

const PlanCase Cases[] = {
    {JunkBeforeTs, IPhone},     {JunkBeforeTs, WindowsMobile}, {FieldCodedMod, Phone3gpp},
    {SoftTelecineFilm, IPhone}, {SoftTelecineFilm, IPodClassic}, {SoftTelecineFilm, Psp},
    {SoftTelecineFilm, Phone3gpp}, {LiveWebm, IPhone},         {LiveWebm, WindowsMobile},
    {Film48k, Phone3gpp},       {ProRes10Bit, Phone3gpp},
};

// Where the packets of one stream (Select: "v:0", "a:0") of Path end, in seconds.
double StreamEnd(const std::string& Path, const std::string& Select)
{
    const std::string packets = Capture("ffprobe -v error -select_streams " + Select +
                                        " -show_entries packet=pts_time,duration_time -of csv=p=0 " + ShellQuote(Path));
    double end = 0;
    std::size_t at = 0;
    while (at < packets.size()) {
        std::size_t eol = packets.find('\n', at);
        if (eol == std::string::npos)
            eol = packets.size();
        double pts = 0, duration = 0;
        if (std::sscanf(packets.substr(at, eol - at).c_str(), "%lf,%lf", &pts, &duration) >= 1)
            end = std::max(end, pts + duration);
        at = eol + 1;
    }
    return end;
}

// A grey 32 x 24 picture of Path at Seconds, cut to Crop first when one is given.
std::vector<unsigned char> GreyPicture(const std::string& Path, double Seconds, const std::string& Crop = "")
{
    const std::string bytes = Capture("ffmpeg -nostdin -v error -ss " + std::to_string(Seconds) + " -i " +
                                      ShellQuote(Path) + " -frames:v 1 -vf \"" + (Crop.empty() ? "" : Crop + ",") +
                                      "scale=32:24,format=gray\" -f rawvideo -");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

double MeanDifference(const std::vector<unsigned char>& A, const std::vector<unsigned char>& B)
{
    if (A.empty() || A.size() != B.size())
        return 255;
    double sum = 0;
    for (std::size_t i = 0; i < A.size(); ++i)
        sum += std::abs(static_cast<int>(A[i]) - static_cast<int>(B[i]));
    return sum / static_cast<double>(A.size());
}

struct PlanKindsMatrix : ConvertFixture, ::testing::WithParamInterface<PlanCase> {};

} // namespace

TEST_P(PlanKindsMatrix, SoundKeptInStepToTheEndWhereThePlanSays)
{
    const PlanCase c = GetParam();
    const std::string source =
        SharedSource(c.From.Name, c.From.Ext, [&c](const std::string& Path) { return MakeCommands(c.From, Path); });
    ASSERT_FALSE(source.empty()) << "the tools could not make the source";
    Form->DropFiles({source});
    Form->ScanTimerTimer(Form->ScanTimer);
    ASSERT_FALSE(AddedRows.empty()) << Form->status->ProgressText();
    const int row = AddedRows.front();
    if (c.From.ConvertedAt > 0) {
        EXPECT_NEAR(ParseFloatDot(Source(row).FrameRate()), c.From.ConvertedAt, 0.01);
    }

    Choose(c.To.Device);
    // The window's default: a phone's picture is cropped to fill its screen.
    Options.DetectCrop = [this](int JobRow) { DetectCrop(Form->Session(), JobRow, TCropMode::FillDevice); };
    ConvertWithin(240000);
    // The file is judged here whatever the program's own judge said of it (what it refused is kept
    // as "(incomplete)"): the plan is what is tested.
    std::string out = Dest + Source(row).Title() + "." + c.To.Ext;
    if (!fs::exists(out))
        out = Dest + Source(row).Title() + " (incomplete)." + c.To.Ext;
    ASSERT_TRUE(fs::exists(out)) << Form->status->ProgressText() << "\n" << AllCommands();

    // The whole picture, and the sound with it to its end.
    ASSERT_TRUE(HasAudioStream(out)) << AllCommands();
    const double pictureEnd = StreamEnd(out, "v:0");
    EXPECT_NEAR(pictureEnd, c.From.Picture, std::max(0.15, c.From.Picture * 0.02)) << AllCommands();
    EXPECT_GE(pictureEnd, StreamEnd(out, "a:0") - 0.1) << "the picture stops before the sound\n" << AllCommands();
    const TSyncReading sync = ReadSync(out);
    EXPECT_GE(sync.Paired, static_cast<int>(c.From.Picture * 0.6)) << sync.Flashes << " flashes, " << sync.Beeps << " beeps";
    EXPECT_LE(std::abs(sync.Offset), 0.1) << "the sound is " << sync.Offset << " s after the picture\n" << AllCommands();

    // A crop shows the part of the source the plan chose, whatever the source's pixel format.
    int w = 0, h = 0, x = 0, y = 0;
    const std::string crop = Form->Session().Tables.Job(0).CropFilter();
    if (std::sscanf(crop.c_str(), "crop=%d:%d:%d:%d", &w, &h, &x, &y) == 4) {
        const double at = 1.8; // between two markers
        EXPECT_LT(MeanDifference(GreyPicture(out, at), GreyPicture(source, at, crop)), 20) << crop << "\n" << AllCommands();
    } else {
        EXPECT_NE(std::string(c.From.Name), "ProRes10Bit") << "the plan crops no bars";
    }
}

INSTANTIATE_TEST_SUITE_P(WhereItWentWrong, PlanKindsMatrix, ::testing::ValuesIn(Cases),
                         (MatrixCaseName<PlanSource, TMatrixDevice>));
