#include "app/om_jobplan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/om_dvdscan.h"
#include "app/om_functions.h"
#include "app/om_identify.h"
#include "app/om_outputname.h"
#include "app/om_shape.h"
#include "app/om_sourcefacts.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "app/om_tracks.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

std::string SubtitleFontOptions(const std::string& WorkFolder)
{
    return " -subfont-autoscale 1 -spuaa 4 -font " + QuoteArg(JoinPath(WorkFolder, "mplayer/subfont.ttf"));
}

// The per-source part of the encoder command.
std::string JobOptions(const TSourceRow& Source, const std::string& Template, const TJobSettings& Settings)
{
    std::string options;

    std::string aspect = Trim(Source.VideoAspect());
    // A DVD title's aspect is the display size the player reported: without it the encoder takes
    // the stored pixels as square, and a half-width wide title comes out squeezed.
    const int displayW = Source.DisplayWidth();
    const int displayH = Source.DisplayHeight();
    if ((aspect.empty() || aspect[0] == '0') && displayW > 0 && displayH > 0)
        aspect = Format("%.4f", {static_cast<double>(displayW) / displayH});
    // Only a template that gives the shape itself keeps it; one that has the encoder store the shape
    // it is given ("autoaspect") still needs it given.
    bool templateAspect = false;
    for (const std::string& arg : SplitCommandLine(Template))
        templateAspect = templateAspect || arg == "-aspect" || arg.rfind("aspect=", 0) == 0 || Contains(arg, ":aspect=");
    if (!aspect.empty() && aspect[0] != '0' && !templateAspect && IsFloat(aspect))
        options += " -aspect " + aspect;

    // The tracks are named as the reader the encoder runs knows them: the player that identified the
    // file may have read it with another.
    const bool generalReader = Pos("-demuxer lavf", Template) > 0;
    const TSourceFacts facts = Source.Facts();
    // No usable id, no option: an empty -aid would swallow the next option as its value.
    std::string audioId = TrackStreamId(Source.AudioChoice());
    if (generalReader)
        audioId = GeneralReaderTrackId(facts, "audio", audioId, Source.AudioIndex());
    if (!audioId.empty())
        options += " -aid " + audioId;

    if (!Source.SubtitlesOn()) {
        // The tool wants the caption channel as a number; a bare -subcc takes the next option.
        options += Settings.ClosedCaptions ? " -subcc 1" : " -noautosub -forcedsubsonly";
    } else {
        const std::string choice = Source.SubtitleChoice();
        if (!choice.empty() && Pos("ile", choice) == 0) {
            std::string subtitleId = TrackStreamId(choice);
            if (generalReader)
                subtitleId = GeneralReaderTrackId(facts, "subtitle", subtitleId, Source.SubtitleIndex());
            if (!subtitleId.empty())
                options += " -sid " + subtitleId + SubtitleFontOptions(Settings.WorkFolder);
        }
        // Only the chosen side file, never the whole list: exactly that one path is passed.
        const std::string prefix = "SRT File:";
        if (const int at = Pos(prefix, choice); at > 0) {
            std::string path = choice.substr(static_cast<std::size_t>(at - 1) + prefix.size());
            while (!path.empty() && (path.back() == '\r' || path.back() == '\n'))
                path.pop_back();
            if (!path.empty())
                options += " -sub " + PlayerListEntryArg(path) + SubtitleFontOptions(Settings.WorkFolder);
        }
    }

    // Sound that starts after the picture (a camera's or a cut recording's) is written where it starts:
    // the encoder itself starts every sound at the output's start.
    const double soundStart = Source.SoundStart() - Source.StartSeconds();
    if (soundStart >= 0.05)
        options += " -audio-delay " + Format("%.3f", {soundStart});

    options += SoundRateOption(Source, Template);

    if (Source.AngleOn())
        if (const std::optional<int> angle = Source.Angle())
            options += " -angle " + IntToStr(*angle);
    return options;
}

// Options with the value that follows Key (" -aid ") replaced by Value; as they were without it.
std::string WithOptionValue(const std::string& Options, const std::string& Key, const std::string& Value)
{
    const std::size_t at = Options.find(Key);
    if (at == std::string::npos || Value.empty())
        return Options;
    const std::size_t from = at + Key.size();
    const std::size_t end = std::min(Options.size(), Options.find(' ', from));
    return Options.substr(0, from) + Value + Options.substr(end);
}

// The job's options for the copy of its file, which the general reader reads: the sound track named
// as that reader knows it.
std::string OptionsForTheCopy(const std::string& Options, const TSourceRow& Source)
{
    return WithOptionValue(Options, " -aid ",
                           GeneralReaderTrackId(Source.Facts(), "audio", TrackStreamId(Source.AudioChoice()), Source.AudioIndex()));
}

// The job's options for a cropped picture: the encoder keeps the shape it is given through its crop,
// so the shape given is the cut's own (the source's shape times the share of each side kept), and a
// 4:3 picture cut to fill a phone's screen is not flagged 4:3 and shown a tenth too wide.
// A fitted picture's pixels are square: the cut from it is shown in its own shape.
std::string OptionsForTheCrop(const std::string& Options, const TJobRow& Job, TFit Fitted)
{
    int w = 0, h = 0, x = 0, y = 0;
    const std::size_t at = Options.find(" -aspect ");
    const bool fitted = Fitted.Width > 0 && Fitted.Height > 0;
    const int frameW = fitted ? Fitted.Width : Job.FrameWidth(), frameH = fitted ? Fitted.Height : Job.FrameHeight();
    if (at == std::string::npos || std::sscanf(Job.CropFilter().c_str(), "crop=%d:%d:%d:%d", &w, &h, &x, &y) != 4 ||
        w <= 0 || h <= 0 || frameW <= 0 || frameH <= 0)
        return Options;
    const double frame = static_cast<double>(frameW) / frameH;
    const double aspect = fitted ? frame : ParseFloatDot(Options.substr(at + 9, Options.find(' ', at + 9) - (at + 9)));
    if (!(aspect > 0))
        return Options;
    const double cut = aspect * (static_cast<double>(w) / h) / frame;
    return WithOptionValue(Options, " -aspect ", Format("%.4f", {cut}));
}

// As many decoding threads as the machine has cores, up to the most the decoders use well.
int DecodingThreads()
{
    constexpr unsigned MostThreads = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads));
}

} // namespace

std::string SoundReadingOption(const TSourceRow& Source)
{
    // A program stream muxed at a disc's full rate (as ffmpeg writes a DVD, and as a camcorder
    // writes its files) can carry some hundred packs of picture between two of sound near its start.
    // After 80 packs without sound the tools' reader takes the sound for ended, and the picture comes
    // with a tenth of a second of sound. -ni has it read on for the sound; its bound on queued packets
    // still holds. Whatever the file is named: the container decides.
    return Source.Kind() == TScanKind::Dvd || Source.Facts().ProgramStream() ? " -ni" : "";
}

std::string SourceReadingOptions(const TSourceRow& Source)
{
    const std::string reading = SoundReadingOption(Source);
    if (Source.Kind() == TScanKind::Dvd)
        return reading;
    const TSourceFacts facts = Source.Facts();
    std::string options = reading;
    // The encoder's own AVI reader hands over a single picture of an AVI as ffmpeg writes it (MPEG-4
    // with MP3 sound); the general reader takes every picture of it, and of the XviD files the own
    // reader did take.
    // A transport stream is read as it was identified: its own reader ran the picture twice as fast.
    // The own RealMedia reader hands the sound over a tenth of a second behind its pictures (more
    // where the job lowers the rate); the general reader keeps them in step.
    if (facts.Container == "avi" || facts.Container == "rm" || facts.TransportStream())
        options += " -demuxer lavf";
    // MPEG layer 2 sound (every broadcast's): the decoder the tools pick first damaged what the
    // general reader hands it, the level jumping every few hundredths of a second; the tools' own
    // ffmpeg-based one decodes it clean. The list ends in a comma, so another stream of the file still
    // finds its decoder.
    for (const TStreamFacts& stream : facts.Streams)
        if (stream.Kind == "audio" && (stream.Codec == "mp2" || stream.Codec == "mp1")) {
            options += " -ac ffmp2,";
            break;
        }
    // A file is converted picture for picture: correcting the sound's sync by dropping and repeating
    // pictures lost some of the first and last ones of every MPEG and MP4 file.
    options += " -mc 0";
    return options;
}

std::string SoundRateOption(const TSourceRow& Source, const std::string& Template)
{
    // A profile that sets its own rate (3gpp's narrow band) keeps it.
    for (const std::string& arg : SplitCommandLine(Template))
        if (arg == "-srate")
            return std::string();
    const TSourceFacts facts = Source.Facts();
    const TStreamFacts* sound = facts.Sound();
    const int rate = sound ? sound->SampleRate : 0;
    // The devices' codecs take 44.1 and 48 kHz; a 96-kHz studio file is refused by the WMA and MP3
    // encoders and kept at a rate no device plays in AAC, and 8 or 11 kHz plays at the wrong speed
    // or not at all on some. Anything else is brought to the nearer of the two.
    if (rate <= 0 || rate == 44100 || rate == 48000)
        return std::string();
    return " -srate " + std::string(rate > 48000 ? "48000" : "44100");
}

double JobFrameRate(const std::string& SourceFps, double MaxFps)
{
    // A rate the player could not know is taken as high as the device allows, as a rate above the
    // device's maximum is.
    double f = Trim(SourceFps).empty() ? 30 : ParseFloatDot(SourceFps);
    // A profile without a maximum does not cap the rate (a cap of 0 would turn every job into 5 fps).
    if (MaxFps > 0)
        f = std::min(f, MaxFps);
    return std::clamp(f, 5.0, 30.0);
}

int BuildJob(TskSkinStringGrid& convertgrid, const TskSkinStringGrid& StringGrid1, const TProfileState& Profile,
             const TJobSettings& Settings, int SourceRow)
{
    const TSourceRow source = TSourceRow::Of(StringGrid1, SourceRow);
    if (source.Selected() != TSelection::Chosen || !source.HasVideoWidth())
        return -1;

    TJobRow job(convertgrid, AppendRow(convertgrid));
    job.StartFrom(source);
    job.SetProfileOption1(Profile.Option1.empty() ? "0" : Profile.Option1);
    job.SetProfileOption2(Profile.Option2.empty() ? "0" : Profile.Option2);

    std::string options = Profile.Template;
    options += SourceReadingOptions(source);

    job.SetJobId();
    job.SetEncoder(Profile.Encoder);
    job.SetOptionTemplate(options);
    job.SetSourceRow(SourceRow);

    // Each job keeps its own rate: all jobs are built before the first one runs.
    const double fps = JobFrameRate(source.FrameRate(), Profile.MaxFps);
    job.SetFrameRate(Pos("-ofps ", options) > 0 ? std::string() : FloatToStr(fps));

    job.SetJobOptions(JobOptions(source, options, Settings));
    job.SetOutputFolder(WithTrailingSlash(Profile.Destination));
    SetJobOutputName(job, OutputBaseName(source, Profile.Extension).Name, Profile.Extension);
    job.SetDeviceName(Profile.DeviceName);
    job.SetScreenSize(Profile.ScreenSize);
    return job.Index();
}

// --- the conversion plan ----------------------------------------------------------------------------

bool StartsInsideTheSource(const TPartRange& Range)
{
    return Range.From > 0 || Range.FirstChapter > 1;
}

int RoundUp16(double X)
{
    if (!(X > 0) || X > 1e9)
        return 0;
    std::int64_t k = Round(X / 16);
    if (X / 16 > static_cast<double>(k))
        ++k;
    return static_cast<int>(k * 16);
}

TFit FitIntoBox(double W, double H, int BoxW, int BoxH)
{
    TFit fit;
    if (!(W > 0) || !(H > 0) || BoxW <= 0 || BoxH <= 0)
        return fit;
    double h = static_cast<double>(Round(Int(BoxW / W * H)));
    double w = BoxW;
    if (h > BoxH) {
        w = static_cast<double>(Round(Int(BoxH / H * W)));
        h = BoxH;
    }
    fit.Width = RoundUp16(w);
    fit.Height = RoundUp16(h);
    return fit;
}

std::vector<TPartRange> ChapterRanges(int First, int Last, int Every)
{
    std::vector<TPartRange> ranges;
    Every = std::max(1, Every);
    First = std::max(1, First);
    if (Last < 1 || First > Last)
        return ranges;
    for (int a = First; a <= Last;) {
        const int b = std::min(a + Every - 1, Last);
        TPartRange range;
        range.FirstChapter = a;
        range.LastChapter = b;
        ranges.push_back(range);
        a = b + 1;
    }
    return ranges;
}

std::vector<std::string> ChapterParts(int First, int Last, int Every)
{
    std::vector<std::string> parts;
    for (const TPartRange& r : ChapterRanges(First, Last, Every))
        parts.push_back(" -chapter " + IntToStr(r.FirstChapter) + "-" + IntToStr(r.LastChapter) + " ");
    return parts;
}

std::string ComposeCommand(const std::string& Encoder, const TJobPlan& Plan, const std::string& Src,
                           const std::string& Part, int PartCount, const std::string& JobOptions,
                           const std::string& Output, const std::string& WorkFolder)
{
    const std::string B = " ";
    if (Encoder == "mencoder") {
        const std::string filters = Plan.CropPiece + Plan.FilterChain;
        return QuoteArg("mencoder") + B + Src + Part + B + Plan.FrameRatePiece +
               (filters.empty() ? std::string() : " -vf " + filters) + B + Plan.Template + B + JobOptions + " -o " +
               QuoteArg(Output);
    }
    if (Encoder == "wmencoder") {
        const std::string head =
            QuoteArg("omscript") + B + QuoteArg(JoinPath(WorkFolder, "wmcmd.vbs")) + " -input " + Src + B;
        if (PartCount > 1)
            return head + Plan.Template + B + Plan.ClipPiece + B + Plan.ScriptOptions + " -output " + QuoteArg(Output);
        return head + Plan.ClipPiece + B + Plan.ScriptOptions + B + Plan.Template + " -output " + QuoteArg(Output);
    }
    if (Encoder == "ffmpeg") {
        // -nostdin: the runner keeps the child's input open, and a question there would wait for ever.
        // -y: the output is the working file the driver made and holds locked, empty, under a name that
        // was free.
        return QuoteArg("ffmpeg") + " -nostdin -y -i " + Src + B + Plan.Template + B + Plan.FfmpegCrop + B +
               Plan.FfmpegOptions + B + QuoteArg(Output);
    }
    return std::string();
}

namespace {

// The device's screen, "480x320" in the job; 0 x 0 when the profile names none.
struct TScreen {
    int Width = 0;
    int Height = 0;
    bool Known() const { return Width > 0 && Height > 0; }
};

TScreen DeviceScreen(const std::string& Text)
{
    TScreen screen;
    const std::size_t x = LowerCase(Text).find('x');
    if (x != std::string::npos) {
        screen.Width = CellInt(Text.substr(0, x));
        screen.Height = CellInt(Text.substr(x + 1));
    }
    return screen;
}

// The job's source picture as it is stored (the frame, and the cropped part of it when there is one)
// and as it is shown.
struct TSourcePicture {
    int FrameWidth = 0;
    int FrameHeight = 0;
    int CroppedWidth = 0; // 0 when not cropped
    int CroppedHeight = 0;
    int Width = 0;        // shown: the cropped size when there is one, the display size, else the frame size
    int Height = 0;
};

TSourcePicture SourcePicture(const TJobRow& Job)
{
    TSourcePicture picture;
    picture.FrameWidth = Job.FrameWidth();
    picture.FrameHeight = Job.FrameHeight();
    int displayW = Job.DisplayWidth();
    int displayH = Job.DisplayHeight();
    if (displayW <= 0)
        displayW = picture.FrameWidth;
    if (displayH <= 0)
        displayH = picture.FrameHeight;
    picture.CroppedWidth = Job.CroppedWidth();
    picture.CroppedHeight = Job.CroppedHeight();
    int W = picture.CroppedWidth > 0 ? picture.CroppedWidth : displayW;
    int H = picture.CroppedHeight > 0 ? picture.CroppedHeight : displayH;
    // A cropped part of a picture whose pixels are not square is shown stretched as the whole is.
    if (picture.CroppedWidth > 0 && picture.FrameWidth > 0 && displayW != W)
        W = static_cast<int>(Round(static_cast<double>(displayW) / picture.FrameWidth * W / 16) * 16);
    if (picture.CroppedHeight > 0 && picture.FrameHeight > 0 && displayH != H)
        H = static_cast<int>(Round(static_cast<double>(displayH) / picture.FrameHeight * H / 16) * 16);
    picture.Width = W;
    picture.Height = H;
    return picture;
}

TPictureShape JobPictureShape(const TJobRow& Job)
{
    TPictureShape shape;
    shape.Rotation = Job.PictureTurn();
    shape.Rate = Job.UnevenRate();
    shape.VariableRate = shape.Rate > 0;
    return shape;
}

// The shown picture W x H fitted into the screen; a side within 5 % of the screen's takes the
// screen's. W x H itself when there is no screen.
TFit FitToScreen(int W, int H, TScreen Screen)
{
    TFit fit{W, H};
    if (Screen.Known()) {
        fit = FitIntoBox(W, H, Screen.Width, Screen.Height);
        if (fit.Width > Screen.Width * 0.95)
            fit.Width = Screen.Width;
        if (fit.Height > Screen.Height * 0.95)
            fit.Height = Screen.Height;
    }
    return fit;
}

// A picture that fits the screen reaches the encoder as it is stored, and that size may be one its
// codec refuses (an odd side): it is brought to even sides. The encoder carries the shape it is
// shown in (the display size travels through the filters), so only the size changes. Sets Size to
// the size to scale to and says whether a scale is needed.
bool EvenSidesOfStoredPicture(const TSourcePicture& Picture, const TPictureShape& Shape, int W, int H,
                              TScreen Screen, TFit& Size)
{
    int storedW = Picture.CroppedWidth > 0 ? Picture.CroppedWidth : Picture.FrameWidth;
    int storedH = Picture.CroppedHeight > 0 ? Picture.CroppedHeight : Picture.FrameHeight;
    if (LiesOnItsSide(Shape))
        std::swap(storedW, storedH);
    const int step = PictureSizeStep;
    Size.Width = RoundToStep(storedW, step);
    Size.Height = RoundToStep(storedH, step);
    // Pixels narrower than they are shown can make the stored picture wider than the screen its
    // shown size fits: it is brought to that shown size instead.
    if (Screen.Known() && (Size.Width > Screen.Width || Size.Height > Screen.Height)) {
        Size.Width = std::min(RoundToStep(W, step), Screen.Width);
        Size.Height = std::min(RoundToStep(H, step), Screen.Height);
    }
    return Size.Width > 0 && Size.Height > 0 && (Size.Width != storedW || Size.Height != storedH);
}

// Whether and to what size the picture is scaled: the scale filter and options, and the output
// size. W x H is the shown picture (upright), Fit its size fitted to the screen.
void PlanScale(TJobPlan& Plan, const TSourcePicture& Picture, const TPictureShape& Shape, int W, int H, TFit Fit,
               TScreen Screen)
{
    // H.263 takes only its fixed picture sizes: the picture is always brought to the device's screen,
    // scaled up when smaller and framed with black where its shape differs.
    const bool fixedSize = Pos("vcodec=h263", Plan.Template) > 0 && Screen.Known();
    TFit size = Fit;
    bool scale = false;
    if (Pos("noscale", Plan.Template) > 0) {
        Plan.Template = StringReplace(Plan.Template, "noscale", "");
    } else if (Screen.Known() && (W > Fit.Width || Fit.Height < H || fixedSize)) {
        scale = true;
        size.Width = std::min(Fit.Width, Screen.Width);
        size.Height = std::min(Fit.Height, Screen.Height);
    } else {
        scale = EvenSidesOfStoredPicture(Picture, Shape, W, H, Screen, size);
    }
    if (!scale)
        return;
    const std::string w = IntToStr(size.Width);
    const std::string h = IntToStr(size.Height);
    Plan.FilterChain = "scale=" + w + ":" + h + ",";
    if (fixedSize && (size.Width != Screen.Width || size.Height != Screen.Height))
        Plan.FilterChain += "expand=" + IntToStr(Screen.Width) + ":" + IntToStr(Screen.Height) + ",";
    Plan.ScriptOptions += " -v_width " + w + " -v_height " + h;
    Plan.FfmpegOptions += " -s " + w + "x" + h;
    Plan.Width = size.Width;
    Plan.Height = size.Height;
    Plan.SizeText = w + " x " + h;
}

// The output's picture rate, and the rate an uneven file's constant-rate copy is made at.
struct TJobRates {
    double Output = 0; // pictures a second of the output; 0 when the template sets its own
    double Steady = 0; // the rate the job writes (the file's own when the template sets the rate)
};

// The rate options, unless the template sets the rate itself. A device with a pixel-rate budget
// gets the rate its budget allows for the output size.
TJobRates PlanFrameRate(TJobPlan& Plan, const std::string& JobRate, int Budget, double SourceRate)
{
    TJobRates rates;
    rates.Steady = SourceRate;
    if (Pos("fps", Plan.Template) > 0)
        return rates;
    std::string rate = Trim(JobRate);
    if (Budget > 0)
        rate = IntToStr(static_cast<int>(
            std::clamp<std::int64_t>(Round(static_cast<double>(Budget) / Plan.Width / Plan.Height), 2, 30)));
    if (!rate.empty() && IsFloat(rate)) {
        Plan.FrameRatePiece = " -ofps " + rate;
        Plan.ScriptOptions += " -v_framerate " + rate;
        Plan.FfmpegOptions += " -r " + rate;
        rates.Output = ParseFloatDot(rate);
        rates.Steady = rates.Output;
    }
    return rates;
}

// The filters that make a picture stored as fields whole, then do Chain. The deinterlacer works on one
// core: where the chain begins by scaling, each field is scaled on its own first (the fields stay
// apart) and the deinterlacer works on the device's small picture, not on a camcorder's full one.
std::string FieldsMadeWhole(const std::string& Chain)
{
    const std::string scale = "scale=";
    const std::size_t end = Chain.find(',');
    if (Chain.compare(0, scale.size(), scale) != 0 || end == std::string::npos)
        return "yadif," + Chain;
    return Chain.substr(0, end) + ":1,yadif," + Chain.substr(end + 1);
}

// What a file needs its copy to do besides keeping a steady rate: begin at its first whole picture,
// hold its picture where the sound starts before it, and fit every stretch of a picture that changes
// shape into the size of the longest one (in square pixels). Nothing for a disc's title.
TReadCopy ShapingCopy(const TSourceFacts& Facts)
{
    TReadCopy copy;
    if (!Facts.Probed)
        return copy;
    // The pictures before a stream's first key picture lack what they are decoded from: shown, they
    // are seconds of grey blocks, and the sound read with them falls out of step.
    copy.Seek = Facts.FirstWholePicture;
    // A raw stream's pictures carry no times: the encoder's rate change, which goes by times, kept
    // half of them at the wrong pace. The copy gives each its time at the stream's rate.
    copy.Timed = !Facts.PictureTimes;
    copy.PictureLead = Facts.PictureHeldFor();
    if (Facts.ChangesShape()) {
        int height = 0;
        for (const TPictureStretch& stretch : Facts.ShapeChanges)
            height = std::max(height, stretch.Height);
        copy.FitHeight = RoundToStep(height, PictureSizeStep);
        copy.FitWidth = RoundToStep(static_cast<int>(std::lround(height * Facts.MainShownAspect())), PictureSizeStep);
    }
    return copy;
}

// What the job's copy of its file is to do to its shape; nothing where the encoder reads the source
// itself (a disc's title) or is not the one that reads through a copy.
TReadCopy JobShapingCopy(const TJobRow& Job, const TSourceRow& Source)
{
    return Source.Kind() == TScanKind::Dvd || Job.Encoder() != "mencoder" ? TReadCopy() : ShapingCopy(Source.Facts());
}

// The job's crop rectangle, from its filter "crop=w:h:x:y"; false for none. On a fitted picture only a
// crop that lies inside it is one (the bars found on one stretch are never laid on the others).
bool CropOfJob(const TJobRow& Job, TFit Fitted, TPartSource& Crop)
{
    int w = 0, h = 0, x = 0, y = 0;
    if (std::sscanf(Job.CropFilter().c_str(), "crop=%d:%d:%d:%d", &w, &h, &x, &y) != 4 || w <= 0 || h <= 0)
        return false;
    if (Fitted.Width > 0 && (x < 0 || y < 0 || x + w > Fitted.Width || y + h > Fitted.Height))
        return false;
    Crop.CropWidth = w;
    Crop.CropHeight = h;
    Crop.CropX = x;
    Crop.CropY = y;
    return true;
}

// How the encoder reads the source: from a copy when the file's pictures come unevenly or the copy
// must shape it, made whole when stored as fields, and picture for picture when its rate is kept.
// Returns the source argument the encoder reads.
std::string PlanSourceReading(TJobPlan& Plan, const TJobRow& Job, const TSourceRow& Source, bool Disc,
                              const TPictureShape& Shape, TJobRates Rates, TReadCopy Copy,
                              const TPlanSettings& Settings)
{
    const std::string encoder = Job.Encoder();
    std::string src = Job.SourceArg();
    const bool keepsItsRate = Rates.Output > 0 && Source.Index() >= 0 &&
                              std::abs(ParseFloatDot(Source.FrameRate()) - Rates.Output) < 0.01;
    const bool fieldCoded = Job.FieldCoded();
    // A field-coded picture whose rate the job changes is brought to that rate by the copy too: the
    // encoder's own rate change held its first pictures back (its decoder's delay counted as pictures),
    // and the picture ran 0.12-0.17 s behind the sound from then on.
    // At a phone's 12 pictures a second the encoder's own rate change, which keeps the picture before
    // each output picture's time, put the picture up to a tenth of a second behind its sound: a rate
    // lowered that far is made by the copy too, which takes the picture nearest each time. A clip of
    // under two seconds is left to the encoder: its last picture is written as long as a source
    // picture, a twelfth of a second short, which a clip of a second cannot spare. Nor is a file whose
    // times jump (a join, a reception gap): the copy closes the gap in its sound but not in its
    // picture, and the sound after the jump would come early.
    const bool lowRate = Rates.Output > 0 && Rates.Output < 15 && Source.Length() >= 2 &&
                         ParseFloatDot(Source.FrameRate()) > Rates.Output * 1.5 && Source.Facts().TimeJumps.empty();
    const bool rateCopy = Shape.VariableRate || (fieldCoded && Rates.Output > 0 && !keepsItsRate) || lowRate;
    const bool readCopy = (rateCopy || Copy.Shapes()) && Rates.Steady > 0 && encoder == "mencoder" &&
                          !Settings.SteadyCopy.empty() && !Disc;
    if (readCopy) {
        Copy.Rate = Rates.Steady;
        Copy.Deinterlace = fieldCoded;
        Plan.ReadStep = ReadCopyCommand(Job.GroupKey(), Copy, Settings.SteadyCopy);
        src = QuoteArg(Settings.SteadyCopy);
    }
    // A picture stored as fields is made whole before it is turned or scaled: scaled as it is, its
    // two fields blur into doubled moving edges. A picture stored as frames is left as it is. A copy
    // makes it whole itself.
    if (encoder == "mencoder" && fieldCoded && !readCopy)
        Plan.FilterChain = FieldsMadeWhole(Plan.FilterChain);
    if (Disc)
        Plan.FilterChain = "harddup," + Plan.FilterChain;
    // A source kept at its own rate is taken picture for picture: the encoder's rate conversion still
    // drops the first picture and repeats one now and then, which a clip of a second cannot spare,
    // and its sync correction on a disc's title held the sound 0.16 s behind the picture on the MP3
    // profiles. (A file's reading options already turn that correction off.) A copy made at the job's
    // rate for its fields or its shape is taken picture for picture as well.
    const bool copyAtJobRate = readCopy && Rates.Output > 0 && (fieldCoded || lowRate || Copy.Shapes());
    Plan.PictureForPicture = encoder == "mencoder" && (keepsItsRate || copyAtJobRate);
    if (Plan.PictureForPicture && !Disc) {
        Plan.FrameRatePiece += " -noskip";
        // The decoder works on one core unless told otherwise: a camcorder's full-HD H.264 alone kept
        // the encoder waiting on it. Only pictures taken one for one are decoded on every core: the
        // encoder's own rate change dropped the last pictures the decoder's threads still held.
        const TSourceFacts facts = Source.Facts();
        if (facts.Width * facts.Height > 720 * 576)
            Plan.FrameRatePiece += " -lavdopts threads=" + IntToStr(DecodingThreads());
    }
    return src;
}

// The parts of a job whose source is cut by chapters: one range, or the range (or the whole title)
// split every so many chapters.
void PlanChapterParts(TJobPlan& Plan, int Chapters, int First, int Last, int Every, bool RangeOn, bool SplitOn)
{
    if (RangeOn && !SplitOn) {
        if (First <= Last && Last >= 1) {
            Plan.Parts.push_back(" -chapter " + IntToStr(First) + "-" + IntToStr(Last) + " ");
            Plan.Ranges.push_back({0, 0, First, Last});
        }
        return;
    }
    Plan.Ranges = RangeOn ? ChapterRanges(First, Last, Every) : ChapterRanges(1, Chapters, Every);
    Plan.Parts = RangeOn ? ChapterParts(First, Last, Every) : ChapterParts(1, Chapters, Every);
}

// The one part of a job whose source is cut by time (or not cut): from its start second to its end
// second, or to the end.
void PlanTimeSpanPart(TJobPlan& Plan, bool Disc, const std::string& Encoder, double OutputRate,
                      int Start, int End, int Length, double TitleLength)
{
    const int a = Start;
    const int b = End;
    const bool ranged = b > a && b != Length;
    Plan.Ranges.push_back({static_cast<double>(a), ranged ? static_cast<double>(b) : 0.0, 0, 0});
    std::string piece = " ";
    if (a != 0) {
        piece += " -ss " + IntToStr(a);
        Plan.ScriptOptions += " -time " + IntToStr(a) + "000";
        Plan.FfmpegOptions += " -ss " + IntToStr(a);
    } else {
        Plan.ScriptOptions += " -time 0";
    }
    if (ranged) {
        piece += " -endpos " + IntToStr(b - a);
        Plan.ScriptOptions += " " + IntToStr(b);
        Plan.FfmpegOptions += " -t " + IntToStr(b - a);
    } else {
        Plan.ScriptOptions += " end";
        // A disc's navigation may lead on from the title's end into another title (or back into
        // this one) for ever: the title's own length ends the run.
        // Counted in pictures: bounded by a time, the encoder never exits when the title's stream
        // ends at (or just before) that time, as a disc's last title does.
        if (Disc && TitleLength > a && OutputRate > 0 && Encoder == "mencoder")
            piece += " -frames " + IntToStr(static_cast<int>(std::ceil((TitleLength - a) * OutputRate)));
        else if (Disc && TitleLength > a)
            piece += " -endpos " + FloatToStr(TitleLength - a);
    }
    Plan.Parts.push_back(piece);
}

// The parts of the job, from its source record. Empty fields take the defaults, never another job's
// values.
void PlanParts(TJobPlan& Plan, const TJobRow& Job, const TSourceRow& Source, bool Disc, double OutputRate)
{
    const bool rangeOn = Source.ChapterRangeOn();
    const bool splitOn = Source.SplitOn();
    if (rangeOn || splitOn)
        PlanChapterParts(Plan, Source.Chapters(), Source.FirstChapter(), Source.LastChapter(), Source.SplitChapters(),
                         rangeOn, splitOn);
    else
        PlanTimeSpanPart(Plan, Disc, Job.Encoder(), OutputRate, Source.StartSeconds(), Source.EndSeconds(),
                         static_cast<int>(Round(Source.Length())), Source.Length());
}

// For each part: the command line, the file it writes and the file the job is judged on.
void PlanPartCommands(TJobPlan& Plan, const TJobRow& Job, const TSourceRow& Source, const std::string& Src,
                      const TOutputNames& Names, const TPlanSettings& Settings)
{
    const int n = Names.PartCount;
    Plan.Encoder = Names.Encoder;
    Plan.JobOptions = Plan.ReadStep.empty() ? Job.JobOptions() : OptionsForTheCopy(Job.JobOptions(), Source);
    if (!Plan.CropPiece.empty())
        Plan.JobOptions = OptionsForTheCrop(Plan.JobOptions, Job, Plan.Fitted);
    Plan.WorkFolder = Settings.WorkFolder;
    // A disc's chapters and split parts, the nicer subtitles, and a part the driver measured are read
    // through the title's own map, not through the disc's navigation.
    if (Plan.Disc)
        Plan.TitleMapSource = DvdSourceArg(Source.SourcePath(), Source.TitleNumber(), TDiscReading::TitleMap);
    for (int k = 0; k < n; ++k) {
        const bool plainTitle = Plan.Disc && (Plan.Ranges[static_cast<std::size_t>(k)].FirstChapter > 0 || n > 1 ||
                                              Settings.NicerSubtitles);
        Plan.Sources.push_back(plainTitle ? Plan.TitleMapSource : Src);
        const std::string out =
            PartOutputPath(Names.Encoder, Names.Folder, Names.Mp4x ? Names.TempName : Names.Name, Names.Ext, k, n);
        // The tool writes a working name: a file under the final name is always one that was judged.
        const std::string written = Names.Mp4x ? out : WorkingOutputPath(out);
        Plan.Outputs.push_back(Names.Mp4x ? PartOutputPath(Names.Encoder, Names.Folder, Names.Name, "mp4", k, n)
                                          : out);
        Plan.Written.push_back(Names.Mp4x ? Plan.Outputs.back() : written);
        Plan.EncoderOutputs.push_back(written);
        Plan.Commands.push_back(PartCommand(Plan, k, TPartReading(), false));
    }
}

} // namespace

TFit FittedPicture(const TJobRow& Job, const TSourceRow& Source)
{
    const TReadCopy shaping = JobShapingCopy(Job, Source);
    return shaping.FitWidth > 0 && shaping.FitHeight > 0 ? TFit{shaping.FitWidth, shaping.FitHeight} : TFit();
}

void PlannedCrop(const TJobRow& Job, const TSourceRow& Source, TPartSource& Part)
{
    const TFit fitted = FittedPicture(Job, Source);
    if (!CropOfJob(Job, fitted, Part))
        return;
    Part.FitWidth = fitted.Width;
    Part.FitHeight = fitted.Height;
}

TJobPlan PlanJob(TskSkinStringGrid& convertgrid, const TskSkinStringGrid& StringGrid1, int j,
                 const TPlanSettings& Settings)
{
    TJobPlan plan;
    TJobRow job(convertgrid, j);
    const TSourceRow source = TSourceRow::Of(StringGrid1, job.SourceRow());
    const std::string encoder = job.Encoder();
    plan.Template = job.OptionTemplate();
    const TScreen screen = DeviceScreen(job.ScreenSize());

    const bool disc = source.Kind() == TScanKind::Dvd;
    plan.Disc = disc;
    const TReadCopy shaping = JobShapingCopy(job, source);
    TSourcePicture picture = SourcePicture(job);
    // A picture that changes shape reaches the encoder through a copy of one size in square pixels:
    // that is the picture the job crops and scales. Its crop was found on it (a phone's screen filled
    // from its middle, the same part of every stretch), never on one stretch's stored picture.
    const bool fitted = shaping.FitWidth > 0 && shaping.FitHeight > 0;
    if (fitted)
        plan.Fitted = {shaping.FitWidth, shaping.FitHeight};
    TPartSource cut;
    const bool fittedCrop = fitted && CropOfJob(job, plan.Fitted, cut);
    if (fittedCrop)
        picture = {shaping.FitWidth, shaping.FitHeight, cut.CropWidth, cut.CropHeight, cut.CropWidth, cut.CropHeight};
    else if (fitted)
        picture = {shaping.FitWidth, shaping.FitHeight, 0, 0, shaping.FitWidth, shaping.FitHeight};
    int W = picture.Width;
    int H = picture.Height;
    if (W <= 0 || H <= 0) {
        plan.Reason = "no picture size";
        return plan;
    }
    const TPictureShape shape = JobPictureShape(job);
    // A picture a player shows turned a quarter is fitted into the device's box the way it is shown.
    if (LiesOnItsSide(shape))
        std::swap(W, H);
    const TFit fit = FitToScreen(W, H, screen);
    if (job.ProfileOption1().empty())
        job.SetProfileOption1("0");
    if (job.ProfileOption2().empty())
        job.SetProfileOption2("0");
    plan.Width = W;
    plan.Height = H;
    plan.SizeText = IntToStr(W) + " x " + IntToStr(H);
    PlanScale(plan, picture, shape, W, H, fit, screen);
    job.SetSizeText(plan.SizeText);
    // Turned upright after the crop (found on the stored picture) and before the scale (which is meant
    // for the upright one).
    if (encoder == "mencoder")
        plan.FilterChain = UprightFilters(shape) + plan.FilterChain;

    const TJobRates rates = PlanFrameRate(plan, job.FrameRate(), Settings.Budget, shape.Rate);
    const std::string src = PlanSourceReading(plan, job, source, disc, shape, rates, shaping, Settings);
    PlanParts(plan, job, source, disc, rates.Output);
    if (plan.Parts.empty()) {
        plan.Reason = "no chapters to convert";
        return plan;
    }

    // The encoder's crop counts a picture's bytes, not its pixels: on a picture of more than 8 bits
    // a sample (a 10-bit master's) it landed at half its place. The picture is brought to the
    // encoders' own format first, which leaves one already in it as it is.
    if (const std::string crop = job.CropFilter(); !crop.empty() && (!fitted || fittedCrop))
        plan.CropPiece = "format=i420," + crop + ",";
    plan.ClipPiece = job.ClipOptions();
    plan.FfmpegCrop = fitted ? std::string() : job.FfmpegCrop();

    const TOutputNames names = ChooseOutputNames(job, static_cast<int>(plan.Parts.size()));
    plan.OutputName = names.Name;
    SetJobOutputName(job, names.Name, names.Ext);

    PlanPartCommands(plan, job, source, src, names, Settings);
    if (plan.Commands.front().empty()) {
        plan.Reason = "unknown encoder";
        return plan;
    }
    plan.Runnable = true;
    return plan;
}

std::string PartCommand(const TJobPlan& Plan, int k, const TPartReading& Reading, bool CopyCuts)
{
    const std::size_t at = static_cast<std::size_t>(k);
    const TPartRange& range = Plan.Ranges[at];
    const bool measured = Plan.Disc && Plan.Encoder == "mencoder" && Reading.Measured();
    std::string piece = Plan.Parts[at];
    if (measured && Reading.InnerSpan > 0) {
        // From the part's start on, for its span, the lead and a margin the copy drops again: the
        // encoder stops a chapter range early, and the cut needs the sound stored after the part's
        // last picture.
        piece = range.FirstChapter > 0 ? " -chapter " + IntToStr(range.FirstChapter) + " "
                : range.From != 0      ? "  -ss " + IntToStr(static_cast<int>(range.From))
                                       : std::string(" ");
        piece += " -endpos " + FloatToStr(Reading.InnerSpan + Reading.SoundLead + 0.5);
    }
    // A part that starts inside a title begins where the disc holds sound ahead of its picture: the
    // encoder's sync correction would chase that lead with repeated pictures. Where the driver
    // measured the lead, its cut takes the correction's place and the pictures are taken as they come
    // (one for one where the rate is kept; a lower rate still drops its share); unmeasured, only the
    // correction takes the lead back, so such a part keeps it.
    if (measured)
        piece += Plan.PictureForPicture ? " -mc 0 -noskip" : " -mc 0";
    else if (Plan.PictureForPicture && Plan.Disc && !StartsInsideTheSource(range))
        piece += " -mc 0 -noskip";
    // The lead was measured where the title's own time map lands a seek: the encoder seeks the same
    // way, not through the disc's navigation, whose seek lands a picture group or two away.
    const std::string& source = measured ? Plan.TitleMapSource : Plan.Sources[at];
    const std::string& output = measured && CopyCuts ? Reading.Uncut : Plan.EncoderOutputs[at];
    return ComposeCommand(Plan.Encoder, Plan, source, piece, static_cast<int>(Plan.Parts.size()), Plan.JobOptions,
                          output, Plan.WorkFolder);
}

std::string PartCutCommand(const TPartReading& Reading, bool CutsLead, const std::string& Output)
{
    const std::string uncut = QuoteArg(Reading.Uncut);
    const std::string lead = CutsLead ? " -itsoffset -" + FloatToStr(Reading.SoundLead) + " -i " + uncut : "";
    const std::string span = Reading.InnerSpan > 0 ? " -t " + FloatToStr(Reading.InnerSpan) : "";
    return QuoteArg("ffmpeg") + " -nostdin -y -v error" + lead + " -i " + uncut +
           (CutsLead ? " -map 1:v -map 0:a? -ss 0" : " -map 0:v -map 0:a?") + " -c copy" + span + " " +
           QuoteArg(Output);
}

int JobCount(const TskSkinStringGrid& convertgrid)
{
    int n = 0;
    while (n < convertgrid.StoredRowCount() && TJobRow::Of(convertgrid, n).HasJobId())
        ++n;
    return n;
}
