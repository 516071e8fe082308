// The conversion matrix for the sources a broadcast recorder, a camcorder, a phone and old and new
// downloads give: MP2 sound in a transport stream (plain and two recordings joined), a picture that
// changes size and shape on the way, or only its shape, a camcorder's program stream under its own
// extension, a raw H.264 stream, sound that runs on after the picture, a picture that starts after
// the sound, 96-kHz and 8-kHz sound, a stream cut inside a picture group, and a 16:9 disc title. Each
// is made with flashes and beeps at the same irregular instants over a quiet steady tone, converted
// for every built-in device with the real tools, and judged from the file alone: the whole picture,
// its shape in every stretch, the markers in step within 0.1 s, and a tone whose level does not jump.
#include "app/om_convert.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"
#include "om_syncMarkersTesting.h"

#include <cctype>
#include <cmath>
#include <cstdio>

using namespace omtest;

namespace {

struct KindSource {
    const char* Name;
    const char* Ext;
    double Picture;     // seconds of picture the output must hold (what a player shows of the source)
    bool Sound = true;
    double SecondShapeAt = 0; // where on the output's timeline a second shape starts (0: none)
    bool Disc = false;
};

const std::string ff = "ffmpeg -nostdin -v error -y ";
// The beeps over a steady 300-Hz tone far below them, so that both the markers and the tone's level
// can be read back.
std::string ToneAndBeeps(int Rate)
{
    return "-f lavfi -i \"aevalsrc='0.03*sin(2*PI*300*t)+if(" + MarkerOn(false) + ",0.5*sin(2*PI*1000*t),0)':s=" +
           std::to_string(Rate) + ":c=stereo\" ";
}

std::string Picture(const std::string& Size, const std::string& Extra = "")
{
    // Its noise makes every picture cost what a camera's does, and the file large enough to be taken.
    return "-f lavfi -i \"testsrc2=size=" + Size + ":rate=25,noise=alls=20:allf=t," + MarkerFlash() + Extra + "\" ";
}

// A broadcast's recording: MPEG-2 stored as fields and MP2 sound in a transport stream.
std::string Broadcast(const std::string& Size, const std::string& Aspect, int Seconds, const std::string& Out,
                      const std::string& More = "")
{
    return ff + Picture(Size, ",setdar=" + Aspect) + ToneAndBeeps(48000) + "-t " + std::to_string(Seconds) +
           " -c:v mpeg2video -b:v 6M -flags +ildct+ilme" + More + " -c:a mp2 -b:a 192k -f mpegts " + Out;
}

std::string MakeCommands(const KindSource& Source, const std::string& Path)
{
    const std::string out = ShellQuote(Path);
    const std::string name = Source.Name;
    if (name == "Mp2Ts")
        return Broadcast("720x576", "4/3", 10, out);
    if (name == "JoinedTs")
        return "(" + Broadcast("720x576", "4/3", 10, out + ".a") + " && cat " + out + ".a " + out + ".a > " + out +
               " && rm " + out + ".a)";
    if (name == "ShapeChangeTs" || name == "AspectChangeTs")
        return "(" + Broadcast("720x576", "4/3", 6, out + ".a") + " && " +
               Broadcast(name == "ShapeChangeTs" ? "1440x1080" : "720x576", "16/9", 10, out + ".b") + " && cat " + out +
               ".a " + out + ".b > " + out + " && rm " + out + ".a " + out + ".b)";
    if (name == "CamcorderMod")
        return ff + Picture("720x576", ",setdar=16/9") + ToneAndBeeps(48000) +
               "-t 10 -target pal-dvd -aspect 16:9 -c:a ac3 -f vob " + out;
    if (name == "RawH264")
        return ff + Picture("640x368") + "-t 8 -c:v libx264 -b:v 2M -f h264 " + out;
    if (name == "SoundRunsOn")
        return ff + Picture("320x240") + ToneAndBeeps(48000) +
               "-filter_complex \"[0:v]trim=duration=6[v];[1:a]atrim=duration=10[a]\" -map \"[v]\" -map \"[a]\" "
               "-c:v libx264 -b:v 1M -c:a aac " + out;
    if (name == "LatePicture")
        // The picture keeps its own times: its first picture is the one of 1.5 s.
        return ff + Picture("320x240") + ToneAndBeeps(48000) +
               "-t 8 -filter_complex \"[0:v]trim=start=1.5[v]\" -map \"[v]\" -map 1:a -c:v libx264 -b:v 1M -c:a aac " + out;
    if (name == "Flac96k")
        return ff + Picture("320x240") + ToneAndBeeps(96000) + "-t 6 -c:v libx264 -b:v 1M -c:a flac " + out;
    if (name == "Sound8kRm")
        return ff + Picture("320x240") + ToneAndBeeps(8000) +
               "-t 6 -c:v rv20 -b:v 2M -maxrate 2M -bufsize 500k -ac 1 -c:a real_144 -f rm " + out;
    if (name == "NonSquareMpeg2")
        return ff + Picture("720x576", ",setdar=4/3") + ToneAndBeeps(48000) +
               "-t 6 -c:v mpeg2video -b:v 5M -c:a mp2 -f mpeg " + out;
    if (name == "CutGopTs")
        // A group of ten seconds, the recording cut a fifth into it: its first six seconds of pictures
        // lack their key picture.
        return "(" + Broadcast("720x576", "4/3", 20, out + ".whole", " -g 250 -sc_threshold 1000000000") + " && size=$(stat -c %s " + out +
               ".whole) && tail -c +$(( (size / 5) / 188 * 188 + 1 )) " + out + ".whole > " + out + " && rm " + out +
               ".whole)";
    return "false";
}

const KindSource Sources[] = {
    {"Mp2Ts", "ts", 10},
    {"JoinedTs", "ts", 20},
    {"ShapeChangeTs", "ts", 16, true, 6},
    {"AspectChangeTs", "ts", 16, true, 6},
    {"CamcorderMod", "mod", 10},
    {"RawH264", "264", 8, false},
    {"SoundRunsOn", "mp4", 6},
    {"LatePicture", "mkv", 8},
    {"Flac96k", "mkv", 6},
    {"Sound8kRm", "rmvb", 6},
    {"NonSquareMpeg2", "mpg", 6},
    {"CutGopTs", "ts", 10},
    {"WideDvdTitle", "", 8, true, 0, true},
};

using KindDevice = TMatrixDevice;

// A PAL disc of one 8-s title stored 16:9, with the markers, made once per test program.
struct WideDisc {
    TempFolder Dir;
    std::string Folder = Dir / "Wide Disc";
    bool Ok = false;
    WideDisc()
    {
        fs::create_directories(Dir / "scratch");
        DvdTitleShape title(8, "0", "", 4000, 2, "testsrc2");
        title.PictureFilters = MarkerFlash() + ",setdar=16/9";
        title.Sound = MarkerBeepSource(48000, "stereo");
        Ok = MakeDvdFolder(Folder, Dir / "scratch", {title});
    }
};

// The Frame-th picture Path shows as a grey 64 x 36 thumbnail of what a player shows: turned to square
// pixels, fitted into 16:9 and framed in black.
std::vector<unsigned char> Thumbnail(const std::string& Path, int Frame)
{
    // Each picture sized by its own shape: decoded from the start, a recording that changes only the
    // shape of its pixels keeps the filters made for its first stretch.
    const std::string fit = "scale=w='trunc(iw*sar/2)*2':h=ih:eval=frame,setsar=1,split[p][f];[f]scale=64:36,"
                            "drawbox=t=fill:c=black[k];[p]scale=w=64:h=36:force_original_aspect_ratio=decrease:eval=frame[s];"
                            "[k][s]overlay=x='trunc((W-w)/4)*2':y='trunc((H-h)/4)*2':eval=frame,format=gray";
    const std::string pick = "select=eq(n\\," + std::to_string(Frame) + "),";
    const std::string bytes = Capture("ffmpeg -nostdin -v error -i " + ShellQuote(Path) + " -frames:v 1 -vf \"" +
                                      pick + fit + "\" -f rawvideo -");
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// How far apart two thumbnails are: the mean difference of their pixels (0 to 255); 255 when either
// is missing.
double Distance(const std::vector<unsigned char>& A, const std::vector<unsigned char>& B)
{
    if (A.empty() || A.size() != B.size())
        return 255;
    double sum = 0;
    for (std::size_t i = 0; i < A.size(); ++i)
        sum += std::abs(static_cast<int>(A[i]) - static_cast<int>(B[i]));
    return sum / static_cast<double>(A.size());
}


// How often the tone's level jumps by more than 3 dB between two 50-ms blocks of the first sound
// stream, away from its beeps (whose edges a band filter smears).
int ToneJumps(const std::string& Path, const std::vector<double>& Beeps)
{
    const std::string report = Capture(
        "ffmpeg -nostdin -hide_banner -i " + ShellQuote(Path) +
        " -filter_complex \"[0:a:0]aformat=channel_layouts=mono,bandpass=f=300:width_type=q:w=4,bandpass=f=300:width_type=q:w=4,"
        "aresample=8000,asetnsamples=n=400:p=0,astats=metadata=1:reset=1,"
        "ametadata=print:key=lavfi.astats.Overall.RMS_level[a]\" -map \"[a]\" -f null - 2>&1");
    const auto levels = markers::Series(report, "RMS_level=");
    int jumps = 0;
    for (std::size_t i = 2; i + 2 < levels.size(); ++i) {
        const double t = levels[i].first;
        bool nearBeep = false;
        for (const double b : Beeps)
            nearBeep = nearBeep || (t > b - 0.25 && t < b + 0.4);
        if (!nearBeep && std::abs(levels[i].second - levels[i - 1].second) > 3)
            ++jumps;
    }
    return jumps;
}

using KindCase = TMatrixCase<KindSource, KindDevice>;

struct SourceKindsMatrix : ConvertFixture, ::testing::WithParamInterface<KindCase> {};

} // namespace

TEST_P(SourceKindsMatrix, WholePictureInItsShapeWithCleanSoundInStep)
{
    const KindCase c = GetParam();
    std::string source;
    if (c.From.Disc) {
        static WideDisc disc;
        ASSERT_TRUE(disc.Ok) << "ffmpeg or dvdauthor could not make the disc";
        source = disc.Folder;
        Form->Session().RunState.MinTitleLength = 3;
    } else {
        source = SharedSource(c.From.Name, c.From.Ext, [&c](const std::string& Path) { return MakeCommands(c.From, Path); });
        ASSERT_FALSE(source.empty()) << "ffmpeg could not make the source";
    }
    Form->DropFiles({source});
    Form->ScanTimerTimer(Form->ScanTimer);
    ASSERT_FALSE(AddedRows.empty()) << Form->status->ProgressText();
    const int row = AddedRows.front();
    // What the queue shows is what the source holds: a joined recording's whole length, a raw
    // stream's pictures at its rate.
    // (The sound that runs on counts; the pictures a cut left without their key picture do not.)
    const double shownLength = std::string(c.From.Name) == "SoundRunsOn" ? 10 : c.From.Picture;
    EXPECT_NEAR(Source(row).Length(), shownLength, std::max(0.15, shownLength * 0.02));

    Choose(c.To.Device);
    ConvertWithin(240000);
    const std::string out = Dest + Source(row).Title() + "." + c.To.Ext;
    const auto note = [&c](const std::string& Figure) {
        if (std::FILE* figures = std::fopen((std::string(OMBRIX_BINARY_DIR) + "/sync-figures.txt").c_str(), "a")) {
            std::fprintf(figures, "%s %s %s\n", c.From.Name, c.To.Device, Figure.c_str());
            std::fclose(figures);
        }
    };
    ASSERT_EQ(Source(row).Selected(), TSelection::Done) << Form->status->ProgressText() << "\n" << AllCommands();
    ASSERT_TRUE(fs::exists(out)) << AllCommands();

    // The whole picture, 3 % either way.
    const double rate = std::min(25.0, c.To.MaxFps);
    const double frames = ProbeFrames(out);
    EXPECT_NEAR(frames, c.From.Picture * rate, c.From.Picture * rate * 0.03 + 1) << AllCommands();
    EXPECT_EQ(DecodeErrors(out), "") << AllCommands();

    // Every stretch in the shape a player shows it: the output's picture, seen as a player shows it,
    // is the source's at the same instant (3gpp frames its fixed screen in black: not compared).
    const std::string name = c.From.Name;
    const std::string reference = c.From.Disc ? source + "/VIDEO_TS/VTS_01_1.VOB" : source;
    if (std::string(c.To.Device) != "3gpp Cellphone") {
        // The source's pictures are counted from its first whole one (a seek into a transport stream
        // may show another, and the pictures a cut left without their key picture are not decoded).
        std::vector<double> instants = {2.75};
        if (c.From.SecondShapeAt > 0)
            instants.push_back(c.From.SecondShapeAt + 3.75);
        for (const double at : instants) {
            const auto made = Thumbnail(out, static_cast<int>(std::lround(at * rate)));
            // Where the picture starts after the sound, the output holds its first picture until then.
            const double late = name == "LatePicture" ? 1.5 : 0;
            const auto held = Thumbnail(reference, static_cast<int>(std::lround((at - late) * 25)));
            const double distance = Distance(made, held);
            EXPECT_LT(distance, 20) << "the picture at " << at << " s is not the source's\n" << AllCommands();
            note("picture at " + std::to_string(at) + " s: " + std::to_string(distance));
        }
    }

    if (c.From.Sound) {
        // Every marker found again, its beep within 0.1 s of its flash.
        const TSyncReading sync = ReadSync(out);
        EXPECT_GE(sync.Paired, static_cast<int>(c.From.Picture * 0.6)) << sync.Flashes << " flashes, " << sync.Beeps << " beeps";
        EXPECT_LE(std::abs(sync.Offset), 0.1) << "the sound is " << sync.Offset << " s after the picture\n" << AllCommands();
        // The steady tone's level does not jump (a damaged decode jumped 6-15 dB every 50 ms, dozens of
        // times a clip): a narrow band's coarse coding may once or twice, and a join of two recordings.
        const int jumps = ToneJumps(out, sync.BeepTimes);
        const bool joined = name == "JoinedTs" || name.find("ChangeTs") != std::string::npos;
        EXPECT_LE(jumps, ToneJumps(reference, ReadSync(reference).BeepTimes) + 2 + (joined ? 2 : 0)) << AllCommands();
        char figure[96];
        std::snprintf(figure, sizeof figure, "%+.3f (%d markers), %d tone jumps", sync.Offset, sync.Paired, jumps);
        note(figure);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindEveryDevice, SourceKindsMatrix, ::testing::ValuesIn(EveryPair(Sources, MatrixDevices)),
                         (MatrixCaseName<KindSource, KindDevice>));
