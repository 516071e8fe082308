// The conversion matrix for sources whose plan went wrong, on the devices where it did: junk before a
// transport stream's first packet and a field-coded camcorder file (the sound track named as the
// reader that converts knows it), soft-telecined film (converted at the film's rate, its picture to
// the end of its sound), a browser's live WebM renamed .mkv (its uneven rate read from its pictures),
// film at 3gpp's 12 pictures a second, and a 10-bit 4:2:2 master cropped to fill a phone's screen.
// Each file is judged by itself, whatever the program's judge said of it: sound, length, sync, crop.
#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_syncMarkersTesting.h"

#include "app/om_crop.h"

using namespace omtest;

namespace {

struct PlanSource {
    const char* Name;
    const char* Ext;
    double Picture;         // seconds of picture
    double ConvertedAt = 0; // the rate the row says it converts at (0: not checked)
};

std::string MakeCommands(const PlanSource& Source, const std::string& Path)
{
    const std::string ff = "ffmpeg -nostdin -v error -y ", out = ShellQuote(Path), name = Source.Name;
    const std::string sound = MarkerSound(48000, "stereo");
    if (name == "JunkBeforeTs")
        return "(" + ff + MarkerPicture("720x576", "25") + sound + "-t 6 -c:v mpeg2video -b:v 4M -flags +ildct+ilme "
               "-c:a mp2 -f mpegts " + out + ".a && (head -c 1000 /dev/zero | tr '\\000' J; cat " + out + ".a) > " +
               out + " && rm " + out + ".a)";
    if (name == "FieldCodedMod")
        return ff + MarkerPicture("720x576", "25") + sound + "-t 6 -target pal-dvd -flags +ildct+ilme -c:a ac3 -f vob " + out;
    if (name == "SoftTelecineFilm") // film the muxer flags to be shown at 29.97 by 3:2 pulldown
        return "(" + ff + "-f lavfi -i \"testsrc2=size=720x480:rate=24000/1001," + MarkerFlash() + "\" " + sound +
               "-t 8 -target ntsc-dvd -r 24000/1001 -b:v 4M -c:a ac3 " + out + ".a && mencoder " + out +
               ".a -really-quiet -ofps 24000/1001 -noskip -mc 0 -ovc copy -oac copy -of mpeg "
               "-mpegopts format=dvd:tsaf:telecine -o " + out + " && rm " + out + ".a)";
    if (name == "LiveWebm") // steady for 2 s, as far as a header's estimate looks, then 7 pictures of 10
        return ff + MarkerPicture("640x360", "30") + sound + "-t 8 -vf \"select='lt(t,2)+gte(mod(n,10),3)'\" "
               "-fps_mode passthrough -c:v libvpx -deadline realtime -cpu-used 8 -b:v 1M -c:a libopus -live 1 -f webm " + out;
    if (name == "Film48k")
        return ff + MarkerPicture("640x360", "24000/1001") + sound + "-t 8 -c:v libx264 -c:a aac " + out;
    return ff + "-f lavfi -i \"testsrc2=size=960x408:rate=25,noise=alls=20:allf=t,pad=960:540:0:66," + MarkerFlash() +
           "\" " + sound + "-t 6 -c:v prores_ks -profile:v 0 -pix_fmt yuv422p10le -c:a pcm_s16le " + out;
}

const PlanSource Junk{"JunkBeforeTs", "ts", 6}, Mod{"FieldCodedMod", "mod", 6}, Film{"SoftTelecineFilm", "mpg", 8, 23.976},
    Live{"LiveWebm", "mkv", 8}, Film48k{"Film48k", "mp4", 8}, ProRes{"ProRes10Bit", "mov", 6};
const TMatrixDevice IPhone = MatrixDevices[0], IPod = MatrixDevices[1], Phone = MatrixDevices[2], Psp = MatrixDevices[5],
                    WindowsMobile = MatrixDevices[6];
using PlanCase = TMatrixCase<PlanSource, TMatrixDevice>;
const PlanCase Cases[] = {{Junk, IPhone}, {Junk, WindowsMobile}, {Mod, Phone},       {Film, IPhone},   {Film, IPod},
                          {Film, Psp},    {Film, Phone},         {Live, IPhone},     {Live, WindowsMobile},
                          {Film48k, Phone}, {ProRes, Phone}};

// Path's picture at 1.8 s (between two markers), cut to Crop when given, as 32 x 24 grey pixels.
std::string GreyPicture(const std::string& Path, const std::string& Crop = "")
{
    return Capture("ffmpeg -nostdin -v error -ss 1.8 -i " + ShellQuote(Path) + " -frames:v 1 -vf \"" +
                   (Crop.empty() ? "" : Crop + ",") + "scale=32:24,format=gray\" -f rawvideo -");
}

struct PlanKindsMatrix : ConvertFixture, ::testing::WithParamInterface<PlanCase> {};

} // namespace

TEST_P(PlanKindsMatrix, SoundKeptInStepToTheEndWhereThePlanSays)
{
    const PlanCase c = GetParam();
    const std::string source = SharedSource(c.From.Name, c.From.Ext, [&c](const std::string& Path) { return MakeCommands(c.From, Path); });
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
    std::string out = Dest + Source(row).Title() + "." + c.To.Ext;
    if (!fs::exists(out))
        out = Dest + Source(row).Title() + " (incomplete)." + c.To.Ext;
    ASSERT_TRUE(HasAudioStream(out)) << Form->status->ProgressText() << "\n" << AllCommands();

    const double picture = ProbeStreamSeconds(out, "v:0");
    EXPECT_NEAR(picture, c.From.Picture, std::max(0.15, c.From.Picture * 0.02)) << AllCommands();
    EXPECT_GE(picture, ProbeAudioSeconds(out) - 0.1) << "the picture stops before the sound\n" << AllCommands();
    const TSyncReading sync = ReadSync(out);
    EXPECT_GE(sync.Paired, static_cast<int>(c.From.Picture * 0.6)) << sync.Flashes << " flashes, " << sync.Beeps << " beeps";
    EXPECT_LE(std::abs(sync.Offset), 0.1) << "the sound is " << sync.Offset << " s after the picture\n" << AllCommands();

    // A crop shows the part of the source the plan chose, whatever the source's pixel format.
    const std::string crop = Form->Session().Tables.Job(0).CropFilter();
    const std::string made = GreyPicture(out), planned = GreyPicture(source, crop);
    double difference = made.size() == planned.size() && !made.empty() ? 0 : 255;
    for (std::size_t i = 0; difference < 255 && i < made.size(); ++i)
        difference += std::abs(static_cast<unsigned char>(made[i]) - static_cast<unsigned char>(planned[i])) /
                      static_cast<double>(made.size());
    EXPECT_LT(difference, 20) << crop << "\n" << AllCommands();
}

INSTANTIATE_TEST_SUITE_P(WhereItWentWrong, PlanKindsMatrix, ::testing::ValuesIn(Cases), (MatrixCaseName<PlanSource, TMatrixDevice>));
