#include "app/om_jobplan.h"

#include <algorithm>
#include <cmath>

#include "app/om_functions.h"
#include "app/om_identify.h"
#include "app/om_shape.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "app/om_tracks.h"
#include "app/om_workfiles.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

// An angle is a number; anything else would not be one argument the tool accepts.
bool IsNumber(const std::string& Text)
{
    int value = 0;
    return !Text.empty() && Text.find_first_not_of("0123456789") == std::string::npos && TryStrToInt(Text, value);
}

std::string SubtitleFontOptions(const std::string& WorkFolder)
{
    return " -subfont-autoscale 1 -spuaa 4 -font " + QuoteArg(JoinPath(WorkFolder, "mplayer/subfont.ttf"));
}

// The per-source part of the encoder command.
std::string JobOptions(const TskSkinStringGrid& Sources, int s, const std::string& Template,
                       const TJobSettings& Settings)
{
    std::string options;

    std::string aspect = Trim(Sources.Cells(SourceRecord::VideoAspect, s));
    // A DVD title's aspect is the display size the player reported: without it the encoder takes
    // the stored pixels as square, and a half-width wide title comes out squeezed.
    const int displayW = StrToIntDef(Trim(Sources.Cells(SourceRecord::DisplayWidth, s)), 0);
    const int displayH = StrToIntDef(Trim(Sources.Cells(SourceRecord::DisplayHeight, s)), 0);
    if ((aspect.empty() || aspect[0] == '0') && displayW > 0 && displayH > 0)
        aspect = Format("%.4f", {static_cast<double>(displayW) / displayH});
    if (!aspect.empty() && aspect[0] != '0' && Pos("aspect", Template) == 0 && IsFloat(aspect))
        options += " -aspect " + aspect;

    // No usable id, no option: an empty -aid would swallow the next option as its value.
    const std::string audioId = TrackStreamId(Sources.Cells(SourceRecord::AudioChoice, s));
    if (!audioId.empty())
        options += " -aid " + audioId;

    if (Sources.Cells(SourceRecord::SubtitlesOn, s) != "YES") {
        // The tool wants the caption channel as a number; a bare -subcc takes the next option.
        options += Settings.ClosedCaptions ? " -subcc 1" : " -noautosub -forcedsubsonly";
    } else {
        const std::string choice = Sources.Cells(SourceRecord::SubtitleChoice, s);
        if (!choice.empty() && Pos("ile", choice) == 0) {
            const std::string subtitleId = TrackStreamId(choice);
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
                options += " -sub " + QuoteArg(path) + SubtitleFontOptions(Settings.WorkFolder);
        }
    }

    // Sound that starts after the picture (a camera's or a cut recording's) is written where it starts:
    // the encoder itself starts every sound at the output's start.
    const double soundStart = ParseFloatDot(Sources.Cells(SourceRecord::SoundStart, s)) -
                              CellInt(Sources.Cells(SourceRecord::StartSeconds, s));
    if (soundStart >= 0.05)
        options += " -audio-delay " + Format("%.3f", {soundStart});

    if (Sources.Cells(SourceRecord::AngleOn, s) == "YES") {
        const std::string angle = Trim(Sources.Cells(SourceRecord::Angle, s));
        if (IsNumber(angle))
            options += " -angle " + angle;
    }
    return options;
}

} // namespace

std::string SoundReadingOption(const std::string& SourcePath, const std::string& SourceArg)
{
    // A program stream muxed at a disc's full rate (as ffmpeg writes a DVD) can carry some hundred
    // packs of picture between two of sound near its start. After 80 packs without sound the
    // tools' reader takes the sound for ended, and the picture comes with a tenth of a second of
    // sound. -ni has it read on for the sound; its bound on queued packets still holds.
    const std::string ext = LowerCase(ExtractFileExt(SourcePath));
    const bool disc = Pos("dvd-device", SourceArg) > 0;
    return disc || ext == ".vob" || ext == ".mpg" || ext == ".mpeg" ? " -ni" : "";
}

std::string SourceReadingOptions(const std::string& SourcePath, const std::string& SourceArg)
{
    const std::string reading = SoundReadingOption(SourcePath, SourceArg);
    if (Pos("dvd-device", SourceArg) > 0)
        return reading;
    const std::string ext = LowerCase(ExtractFileExt(SourcePath));
    std::string options = reading;
    // The encoder's own AVI reader hands over a single picture of an AVI as ffmpeg writes it (MPEG-4
    // with MP3 sound); the general reader takes every picture of it, and of the XviD files the own
    // reader did take.
    // A transport stream is read as it was identified: its own reader ran the picture twice as fast.
    if (ext == ".avi" || IsTransportStream(SourcePath))
        options += " -demuxer lavf";
    // A file is converted picture for picture: correcting the sound's sync by dropping and repeating
    // pictures lost some of the first and last ones of every MPEG and MP4 file.
    options += " -mc 0";
    return options;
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
    const int s = SourceRow;
    if (StringGrid1.Cells(SourceRecord::Selected, s) != "YES" || StringGrid1.Cells(SourceRecord::VideoWidth, s).empty())
        return -1;

    const int r = AppendRow(convertgrid);
    if (const TStringSparseList* source = StringGrid1.StoredRow(s)) {
        source->ForEachLine([&convertgrid, r](int col, const std::string& text, void*) {
            convertgrid.SetCells(col, r, text);
            return 0;
        });
    }

    const auto source = [&StringGrid1, s](int col) { return StringGrid1.Cells(col, s); };
    convertgrid.SetCells(JobRecord::FrameWidth, r, source(SourceRecord::VideoWidth));
    convertgrid.SetCells(JobRecord::FrameHeight, r, source(SourceRecord::VideoHeight));
    convertgrid.SetCells(JobRecord::SizeText, r, source(SourceRecord::VideoAspect));
    convertgrid.SetCells(JobRecord::Aspect, r, source(SourceRecord::VideoAspect));
    convertgrid.SetCells(JobRecord::ProfileOption1, r, Profile.Option1.empty() ? "0" : Profile.Option1);
    convertgrid.SetCells(JobRecord::ProfileOption2, r, Profile.Option2.empty() ? "0" : Profile.Option2);

    std::string options = Profile.Template;
    options += SourceReadingOptions(source(SourceRecord::SourcePath), source(SourceRecord::SourceArg));

    convertgrid.SetCells(JobRecord::JobId, r, Format("%5.5d", {r}));
    convertgrid.SetCells(JobRecord::Encoder, r, Profile.Encoder);
    convertgrid.SetCells(JobRecord::OptionTemplate, r, options);
    convertgrid.SetCells(JobRecord::OutputExt, r, Profile.Extension);
    convertgrid.SetCells(JobRecord::SourceRow, r, IntToStr(s));

    // Each job keeps its own rate: all jobs are built before the first one runs.
    const double fps = JobFrameRate(source(SourceRecord::FrameRate), Profile.MaxFps);
    convertgrid.SetCells(JobRecord::FrameRate, r, Pos("-ofps ", options) > 0 ? std::string() : FloatToStr(fps));

    std::string name = SafeOutputName(source(SourceRecord::OutputName));
    if (name.empty())
        name = SafeOutputName(source(SourceRecord::Title));
    if (name.empty())
        name = Format("%5.5d", {s});

    convertgrid.SetCells(JobRecord::JobOptions, r, JobOptions(StringGrid1, s, options, Settings));
    convertgrid.SetCells(JobRecord::SourceArg, r, source(SourceRecord::SourceArg));
    convertgrid.SetCells(JobRecord::OutputFolder, r, WithTrailingSlash(Profile.Destination));
    convertgrid.SetCells(JobRecord::OutputName, r, name);
    convertgrid.SetCells(JobRecord::DeviceName, r, Profile.DeviceName);
    convertgrid.SetCells(JobRecord::OutputFile, r, name + "." + Profile.Extension);
    convertgrid.SetCells(JobRecord::LengthSeconds, r, source(SourceRecord::RoundedLength));
    convertgrid.SetCells(JobRecord::ScreenSize, r, Profile.ScreenSize);
    return r;
}

// --- the conversion plan ----------------------------------------------------------------------------

bool StartsInsideTheSource(const TPartRange& Range)
{
    return Range.From > 0 || Range.FirstChapter > 1;
}

namespace {

bool Exists(const std::string& Path)
{
    return FileExists(Path) || DirectoryExists(Path);
}

} // namespace

int CellInt(const std::string& Text, int Default)
{
    const std::string t = Trim(Text);
    int value = 0;
    if (TryStrToInt(t, value))
        return value;
    // Sizes and lengths are sometimes written with a fraction ("120.04").
    if (IsFloat(t)) {
        const double d = ParseFloatDot(t);
        if (d > -2e9 && d < 2e9)
            return static_cast<int>(Round(d));
    }
    return Default;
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

std::string PartOutputPath(const std::string& Encoder, const std::string& Folder, const std::string& Name,
                           const std::string& Ext, int k, int n)
{
    std::string number;
    if (n > 1)
        number = Encoder == "ffmpeg" ? IntToStr(k + 1) : Format("%2.2d", {k + 1});
    return Folder + Name + number + "." + Ext;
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
        return QuoteArg("ffmpeg") + " -nostdin -i " + Src + B + Plan.Template + B + Plan.FfmpegCrop + B +
               Plan.FfmpegOptions + B + QuoteArg(Output);
    }
    return std::string();
}

TJobPlan PlanJob(TskSkinStringGrid& convertgrid, const TskSkinStringGrid& StringGrid1, int j,
                 const TPlanSettings& Settings)
{
    TJobPlan plan;
    const auto job = [&convertgrid, j](int col) { return convertgrid.Cells(col, j); };
    const std::string encoder = job(JobRecord::Encoder);
    plan.Template = job(JobRecord::OptionTemplate);

    // Screen size "480x320".
    int SW = 0, SH = 0;
    {
        const std::string screen = job(JobRecord::ScreenSize);
        const std::size_t x = LowerCase(screen).find('x');
        if (x != std::string::npos) {
            SW = CellInt(screen.substr(0, x));
            SH = CellInt(screen.substr(x + 1));
        }
    }

    // The source picture in display pixels: the cropped size when there is one, the display size,
    // else the frame size.
    const int frameW = CellInt(job(JobRecord::FrameWidth));
    const int frameH = CellInt(job(JobRecord::FrameHeight));
    int displayW = CellInt(job(JobRecord::DisplayWidth));
    int displayH = CellInt(job(JobRecord::DisplayHeight));
    if (displayW <= 0)
        displayW = frameW;
    if (displayH <= 0)
        displayH = frameH;
    const int croppedW = CellInt(job(JobRecord::CroppedWidth));
    const int croppedH = CellInt(job(JobRecord::CroppedHeight));
    int W = croppedW > 0 ? croppedW : displayW;
    int H = croppedH > 0 ? croppedH : displayH;
    if (croppedW > 0 && frameW > 0 && displayW != W)
        W = static_cast<int>(Round(static_cast<double>(displayW) / frameW * W / 16) * 16);
    if (croppedH > 0 && frameH > 0 && displayH != H)
        H = static_cast<int>(Round(static_cast<double>(displayH) / frameH * H / 16) * 16);
    if (W <= 0 || H <= 0) {
        plan.Reason = "no picture size";
        return plan;
    }
    TPictureShape shape;
    shape.Rotation = CellInt(job(JobRecord::PictureTurn));
    shape.Rate = ParseFloatDot(job(JobRecord::UnevenRate));
    shape.VariableRate = shape.Rate > 0;
    // A picture a player shows turned a quarter is fitted into the device's box the way it is shown.
    if (LiesOnItsSide(shape))
        std::swap(W, H);

    int w = W, h = H;
    if (SW > 0 && SH > 0) {
        const TFit fit = FitIntoBox(W, H, SW, SH);
        w = fit.Width;
        h = fit.Height;
        if (w > SW * 0.95)
            w = SW;
        if (h > SH * 0.95)
            h = SH;
    }
    if (job(JobRecord::ProfileOption1).empty())
        convertgrid.SetCells(JobRecord::ProfileOption1, j, "0");
    if (job(JobRecord::ProfileOption2).empty())
        convertgrid.SetCells(JobRecord::ProfileOption2, j, "0");
    plan.Width = W;
    plan.Height = H;
    plan.SizeText = IntToStr(W) + " x " + IntToStr(H);

    // H.263 takes only its fixed picture sizes: the picture is always brought to the device's screen,
    // scaled up when smaller and framed with black where its shape differs.
    const bool fixedSize = Pos("vcodec=h263", plan.Template) > 0 && SW > 0 && SH > 0;
    bool scale = false;
    if (Pos("noscale", plan.Template) > 0) {
        plan.Template = StringReplace(plan.Template, "noscale", "");
    } else if (SW > 0 && SH > 0 && (W > w || h < H || fixedSize)) {
        scale = true;
        w = std::min(w, SW);
        h = std::min(h, SH);
    } else {
        // A picture that fits the screen reaches the encoder as it is stored, and that size may be
        // one its codec refuses (an odd side): it is brought to even sides. The encoder carries the
        // shape it is shown in (the display size travels through the filters), so only the size
        // changes.
        int storedW = croppedW > 0 ? croppedW : frameW;
        int storedH = croppedH > 0 ? croppedH : frameH;
        if (LiesOnItsSide(shape))
            std::swap(storedW, storedH);
        const int step = PictureSizeStep;
        w = RoundToStep(storedW, step);
        h = RoundToStep(storedH, step);
        // Pixels narrower than they are shown can make the stored picture wider than the screen
        // its shown size fits: it is brought to that shown size instead.
        if (SW > 0 && SH > 0 && (w > SW || h > SH)) {
            w = std::min(RoundToStep(W, step), SW);
            h = std::min(RoundToStep(H, step), SH);
        }
        scale = w > 0 && h > 0 && (w != storedW || h != storedH);
    }
    if (scale) {
        plan.FilterChain = "scale=" + IntToStr(w) + ":" + IntToStr(h) + ",";
        if (fixedSize && (w != SW || h != SH))
            plan.FilterChain += "expand=" + IntToStr(SW) + ":" + IntToStr(SH) + ",";
        plan.ScriptOptions += " -v_width " + IntToStr(w) + " -v_height " + IntToStr(h);
        plan.FfmpegOptions += " -s " + IntToStr(w) + "x" + IntToStr(h);
        plan.Width = w;
        plan.Height = h;
        plan.SizeText = IntToStr(w) + " x " + IntToStr(h);
    }
    convertgrid.SetCells(JobRecord::SizeText, j, plan.SizeText);
    // Turned upright after the crop (found on the stored picture) and before the scale (which is meant
    // for the upright one).
    if (encoder == "mencoder")
        plan.FilterChain = UprightFilters(shape) + plan.FilterChain;

    double outputRate = 0; // pictures a second of the output; 0 when the template sets its own
    // An uneven file's constant-rate copy is made at the rate the job writes (the file's own when the
    // template sets the rate).
    double steadyRate = shape.Rate;
    if (Pos("fps", plan.Template) == 0) {
        std::string rate = Trim(job(JobRecord::FrameRate));
        if (Settings.Budget > 0)
            rate = IntToStr(static_cast<int>(
                std::clamp<std::int64_t>(Round(static_cast<double>(Settings.Budget) / plan.Width / plan.Height), 2, 30)));
        if (!rate.empty() && IsFloat(rate)) {
            plan.FrameRatePiece = " -ofps " + rate;
            plan.ScriptOptions += " -v_framerate " + rate;
            plan.FfmpegOptions += " -r " + rate;
            outputRate = ParseFloatDot(rate);
            steadyRate = outputRate;
        }
    }

    std::string src = job(JobRecord::SourceArg);
    const int sourceRow = CellInt(job(JobRecord::SourceRow), -1);
    const bool keepsItsRate =
        outputRate > 0 && sourceRow >= 0 &&
        std::abs(ParseFloatDot(StringGrid1.Cells(SourceRecord::FrameRate, sourceRow)) - outputRate) < 0.01;
    const bool fieldCoded = job(SourceRecord::FieldCoded) == "YES";
    // A field-coded picture whose rate the job changes is brought to that rate by the copy too: the
    // encoder's own rate change held its first pictures back (its decoder's delay counted as pictures),
    // and the picture ran 0.12-0.17 s behind the sound from then on.
    const bool steadyCopy = (shape.VariableRate || (fieldCoded && outputRate > 0 && !keepsItsRate)) &&
                            steadyRate > 0 && encoder == "mencoder" && !Settings.SteadyCopy.empty() &&
                            Pos("dvd-device", src) == 0;
    if (steadyCopy) {
        plan.ReadStep = ConstantRateCommand(job(JobRecord::GroupKey), steadyRate, Settings.SteadyCopy);
        src = QuoteArg(Settings.SteadyCopy);
    }
    // A picture stored as fields is made whole before it is turned or scaled: scaled as it is, its
    // two fields blur into doubled moving edges. A picture stored as frames is left as it is.
    if (encoder == "mencoder" && fieldCoded)
        plan.FilterChain = "yadif," + plan.FilterChain;
    if (Pos("dvd-device", src) > 0)
        plan.FilterChain = "harddup," + plan.FilterChain;
    // A source kept at its own rate is taken picture for picture: the encoder's rate conversion still
    // drops the first picture and repeats one now and then, which a clip of a second cannot spare,
    // and its sync correction on a disc's title held the sound 0.16 s behind the picture on the MP3
    // profiles. (A file's reading options already turn that correction off.) A field-coded source's
    // steady copy is made at the job's rate, so it is taken picture for picture as well.
    const bool disc = Pos("dvd-device", src) > 0;
    const bool pictureForPicture = encoder == "mencoder" && (keepsItsRate || (steadyCopy && fieldCoded));
    plan.PictureForPicture = pictureForPicture;
    if (pictureForPicture && !disc)
        plan.FrameRatePiece += " -noskip";

    // Parts, from the source row. Empty cells take the defaults, never another job's values.
    const int s = CellInt(job(JobRecord::SourceRow), -1);
    const auto source = [&StringGrid1, s](int col) { return s >= 0 ? StringGrid1.Cells(col, s) : std::string(); };
    const int chapters = CellInt(source(SourceRecord::Chapters));
    const int first = CellInt(source(SourceRecord::FirstChapter), 1);
    const int last = CellInt(source(SourceRecord::LastChapter), chapters);
    const int every = CellInt(source(SourceRecord::SplitChapters), 1);
    const bool rangeOn = source(SourceRecord::ChapterRangeOn) == "YES";
    const bool splitOn = source(SourceRecord::SplitOn) == "YES";
    if (rangeOn && !splitOn) {
        if (first <= last && last >= 1) {
            plan.Parts.push_back(" -chapter " + IntToStr(first) + "-" + IntToStr(last) + " ");
            plan.Ranges.push_back({0, 0, first, last});
        }
    } else if (rangeOn || splitOn) {
        plan.Ranges = rangeOn ? ChapterRanges(first, last, every) : ChapterRanges(1, chapters, every);
        plan.Parts = rangeOn ? ChapterParts(first, last, every) : ChapterParts(1, chapters, every);
    } else {
        const int a = CellInt(source(SourceRecord::StartSeconds));
        const int b = CellInt(source(SourceRecord::EndSeconds));
        const int length = CellInt(source(SourceRecord::Length));
        const bool ranged = b > a && b != length;
        plan.Ranges.push_back({static_cast<double>(a), ranged ? static_cast<double>(b) : 0.0, 0, 0});
        std::string piece = " ";
        if (a != 0) {
            piece += " -ss " + IntToStr(a);
            plan.ScriptOptions += " -time " + IntToStr(a) + "000";
            plan.FfmpegOptions += " -ss " + IntToStr(a);
        } else {
            plan.ScriptOptions += " -time 0";
        }
        if (ranged) {
            piece += " -endpos " + IntToStr(b - a);
            plan.ScriptOptions += " " + IntToStr(b);
            plan.FfmpegOptions += " -t " + IntToStr(b - a);
        } else {
            plan.ScriptOptions += " end";
            // A disc's navigation may lead on from the title's end into another title (or back into
            // this one) for ever: the title's own length ends the run.
            // Counted in pictures: bounded by a time, the encoder never exits when the title's stream
            // ends at (or just before) that time, as a disc's last title does.
            const double titleLength = ParseFloatDot(source(SourceRecord::Length));
            if (Pos("dvd-device", src) > 0 && titleLength > a && outputRate > 0 && encoder == "mencoder")
                piece += " -frames " + IntToStr(static_cast<int>(std::ceil((titleLength - a) * outputRate)));
            else if (Pos("dvd-device", src) > 0 && titleLength > a)
                piece += " -endpos " + FloatToStr(titleLength - a);
        }
        plan.Parts.push_back(piece);
    }
    if (plan.Parts.empty()) {
        plan.Reason = "no chapters to convert";
        return plan;
    }

    if (const std::string crop = job(JobRecord::CropFilter); !crop.empty())
        plan.CropPiece = crop + ",";
    plan.ClipPiece = job(JobRecord::ClipOptions);
    plan.FfmpegCrop = job(JobRecord::FfmpegCrop);

    // A base name for which none of the files this job writes exists: a split job writes numbered
    // files, and those are the ones that must not be overwritten.
    const std::string folder = job(JobRecord::OutputFolder);
    const std::string ext = job(JobRecord::OutputExt);
    const int n = static_cast<int>(plan.Parts.size());
    // An "mp4x" job has mencoder write "temp.mp4x" and is judged on the ".mp4" file, which only
    // another step makes; both names must be free, so an older ".mp4" is never taken for the result.
    const bool mp4x = encoder == "mencoder" && ext == "mp4x";
    const auto taken = [&](const std::string& name, const std::vector<std::string>& exts) {
        for (const std::string& e : exts)
            for (int k = 0; k < n; ++k)
                if (Exists(PartOutputPath(encoder, folder, name, e, k, n)))
                    return true;
        return false;
    };
    const auto unique = [&](const std::string& name, const std::vector<std::string>& exts) {
        if (!taken(name, exts))
            return name;
        for (int c = 1;; ++c) {
            const std::string candidate = name + "(" + IntToStr(c) + ")";
            if (!taken(candidate, exts))
                return candidate;
        }
    };
    const std::string name = unique(job(JobRecord::OutputName), mp4x ? std::vector<std::string>{ext, "mp4"}
                                                                     : std::vector<std::string>{ext});
    // The scratch name is made free the same way: a "temp.mp4x" of the user's is never overwritten.
    const std::string tempName = mp4x ? unique("temp", {ext}) : std::string();
    plan.OutputName = name;
    convertgrid.SetCells(JobRecord::OutputName, j, name);
    convertgrid.SetCells(JobRecord::OutputFile, j, name + "." + ext);

    for (int k = 0; k < n; ++k) {
        const std::string& part = plan.Parts[static_cast<std::size_t>(k)];
        std::string partSrc = src;
        if (Pos("chapter", part) > 0 || n > 1)
            partSrc = StringReplace(partSrc, "dvdnav:", "dvd:", rfReplaceAll);
        const std::string out = PartOutputPath(encoder, folder, mp4x ? tempName : name, ext, k, n);
        // The tool writes a working name: a file under the final name is always one that was judged.
        const std::string written = mp4x ? out : WorkingOutputPath(out);
        // A part that starts inside a title begins where the disc holds sound ahead of its picture:
        // only the encoder's sync correction takes that lead back, so such a part keeps it.
        const bool startsInside = k < static_cast<int>(plan.Ranges.size()) &&
                                  StartsInsideTheSource(plan.Ranges[static_cast<std::size_t>(k)]);
        const std::string partPiece = pictureForPicture && disc && !startsInside ? part + " -mc 0 -noskip" : part;
        std::string command = ComposeCommand(encoder, plan, partSrc, partPiece, n, job(JobRecord::JobOptions),
                                             written, Settings.WorkFolder);
        if (Settings.NicerSubtitles)
            command = StringReplace(command, "dvdnav:", "dvd:", rfReplaceAll);
        plan.Outputs.push_back(mp4x ? PartOutputPath(encoder, folder, name, "mp4", k, n) : out);
        plan.Written.push_back(mp4x ? plan.Outputs.back() : written);
        plan.Commands.push_back(command);
    }
    if (plan.Commands.front().empty()) {
        plan.Reason = "unknown encoder";
        return plan;
    }
    plan.Runnable = true;
    return plan;
}

int JobCount(const TskSkinStringGrid& convertgrid)
{
    int n = 0;
    while (n < convertgrid.StoredRowCount() && !convertgrid.Cells(JobRecord::JobId, n).empty())
        ++n;
    return n;
}
