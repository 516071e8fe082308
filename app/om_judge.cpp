#include "app/om_judge.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <map>

#include <poll.h>
#include <unistd.h>

#include "app/om_functions.h"
#include "app/om_identify.h"
#include "app/om_text.h"
#include "app/om_sourcefacts.h"
#include "app/om_toollines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/Folders.h"

namespace {

// "hh:mm:ss.mmm" (or fewer fields) in seconds; false when it is no time.
bool ParseClock(const std::string& Text, double& Seconds)
{
    double total = 0;
    std::size_t at = 0;
    const std::string t = Trim(Text);
    if (t.empty())
        return false;
    while (at <= t.size()) {
        std::size_t end = t.find(':', at);
        if (end == std::string::npos)
            end = t.size();
        const std::string field = t.substr(at, end - at);
        if (!IsFloat(field))
            return false;
        total = total * 60 + ParseFloatDot(field);
        at = end + 1;
    }
    Seconds = total;
    return true;
}

} // namespace

void ReadReportLine(TMediaReport& Report, const std::string& Line)
{
    if (Contains(Line, "A-V:")) {
        // The player's status after each picture: its sound's time minus its picture's. The first
        // picture after a seek may be one the decoder could not place (seconds apart from the sound);
        // the first status that pairs them holds, as the later ones already carry the player's own
        // correction of the difference.
        const std::string rest = Trim(TextAfter(Line, "A-V:"));
        const double difference = ParseFloatDot(rest.substr(0, rest.find(' ')));
        if (!Report.SoundLeadRead && std::abs(difference) < 1.5) {
            Report.SoundLead = std::max(0.0, -difference);
            Report.SoundLeadRead = true;
        }
        return;
    }
    if (Contains(Line, "CHAPTERS:")) {
        // The DVD reader lists the chapter starts of the title in one line, each followed by a comma.
        std::vector<double> starts;
        std::string rest = TextAfter(Line, "CHAPTERS:");
        while (!Trim(rest).empty()) {
            const std::string item = Contains(rest, ",") ? TextBefore(rest, ",") : rest;
            double seconds = 0;
            if (!ParseClock(item, seconds))
                return;
            starts.push_back(seconds);
            rest = Contains(rest, ",") ? TextAfter(rest, ",") : std::string();
        }
        Report.ChapterStarts = starts;
        return;
    }
    if (!Contains(Line, "ID_"))
        return;
    const std::string pair = "ID_" + TextAfter(Line, "ID_");
    const std::string key = Trim(TextBefore(pair, "="));
    const std::string value = Trim(TextAfter(pair, "="));
    if (key.empty() || value.empty())
        return;
    if (key == "ID_VIDEO_FORMAT")
        Report.Video = true;
    else if (key == "ID_AUDIO_FORMAT")
        Report.Audio = true;
    else if (key == "ID_LENGTH")
        Report.Length = std::max(0.0, ParseFloatDot(value));
    else if (key.rfind("ID_CHAPTER_", 0) == 0 && key.size() > 6 && key.compare(key.size() - 6, 6, "_START") == 0) {
        // Other readers give each chapter its own key, the start in milliseconds.
        int n = -1;
        int ms = 0;
        if (!TryStrToInt(key.substr(11, key.size() - 17), n) || n < 0 || n > 9999 || !TryStrToInt(value, ms) || ms < 0)
            return;
        if (Report.ChapterStarts.size() <= static_cast<std::size_t>(n))
            Report.ChapterStarts.resize(static_cast<std::size_t>(n) + 1, 0);
        Report.ChapterStarts[static_cast<std::size_t>(n)] = ms / 1000.0;
    }
}

void ReadReportText(TMediaReport& Report, const std::string& Output)
{
    std::size_t start = 0;
    while (start < Output.size()) {
        const std::size_t end = std::min(Output.find_first_of("\r\n", start), Output.size());
        if (end > start)
            ReadReportLine(Report, Output.substr(start, end - start));
        start = end + 1;
    }
}

std::string ReportCommand(const std::string& Source)
{
    // No frame is decoded and no decoder, remote control, configuration or subtitle is looked for:
    // the streams and the length come from the headers, so the run adds little to a conversion.
    return QuoteArg("mplayer") + " -identify -frames 0 -vo null -ao null -vc null -ac null -nocache -nolirc "
                                 "-noconfig all -noautosub " + Source;
}

std::string SoundLeadCommand(const std::string& Source, const TPartRange& Range,
                             const std::vector<double>& ChapterStarts)
{
    // The title's time map lands a seek on the first picture group that starts after the time asked.
    // A chapter starts with a picture group: it is sought from a hundredth of a second before its
    // start (less than a picture, so no other group starts in between), and the lead is measured
    // where the encoder's read of the chapter starts, not one group later.
    const std::size_t chapter = static_cast<std::size_t>(std::max(Range.FirstChapter, 1) - 1);
    const std::string start =
        Range.FirstChapter <= 0          ? " -ss " + FloatToStr(Range.From)
        : chapter < ChapterStarts.size() ? " -ss " + FloatToStr(std::max(0.0, ChapterStarts[chapter] - 0.01))
                                         : " -chapter " + IntToStr(Range.FirstChapter);
    // The sound goes to a file output that takes it as fast as it comes: the status then pairs the
    // first sound with the first picture whatever the machine's load, where a sound output that plays
    // in real time lets the sound run on while the picture is decoded.
    return QuoteArg("mplayer") + " -frames 3 -vo null -ao pcm:fast:file=/dev/null -nocache -nolirc -noconfig all "
                                 "-noautosub" + start + " " + Source;
}

namespace {


// What the probing tool is asked: the packets' times and flags, one line each, and nothing decoded.
const char* const kPacketEntries = "packet=codec_type,pts_time,dts_time,duration_time,flags";
// Written to its standard output the tool writes each packet's line on its own, and the reading
// wakes for every one of them; through its own output channel it writes whole blocks, the same bytes.
const char* const kOutputByBlocks[] = {"-o", "pipe:1"};

// Reads the probing tool's packet lines from Fd into Into; false when no whole report came.
// The report of the packets' spans.
TMediaReport ReportOfSpans(const TPacketSpans& Spans)
{
    TMediaReport report;
    report.Video = Spans.VideoTo >= 0;
    report.Audio = Spans.AudioTo >= 0;
    report.Length = report.Video ? Spans.VideoTo - Spans.VideoFrom : 0;
    report.AudioLength = report.Audio ? Spans.AudioTo - Spans.AudioFrom : 0;
    report.VideoStart = report.Video ? Spans.VideoFrom : 0;
    report.AudioStart = report.Audio ? Spans.AudioFrom : 0;
    report.PictureStep = Spans.VideoStep;
    return report;
}

bool ReadPackets(TToolRun& Tool, TMediaReport& Into, const std::function<bool()>& Serve)
{
    Into = TMediaReport();
    TPacketSpans spans;
    if (!Tool.ReadLines([&spans](const std::string& Line) { ReadPacketLine(spans, Line); }, Serve))
        return false;
    Into = ReportOfSpans(spans);
    return true;
}

} // namespace

void ReadPacketLine(TPacketSpans& Spans, const std::string& Line)
{
    // "video,1.040000,1.000000,0.040000,K_" (pts, dts, duration, flags); a time the file does not
    // carry reads "N/A". A packet flagged corrupt holds nothing a player can show.
    std::vector<std::string> f;
    std::size_t at = 0;
    while (at <= Line.size()) {
        std::size_t end = Line.find(',', at);
        if (end == std::string::npos)
            end = Line.size();
        f.push_back(Trim(Line.substr(at, end - at)));
        at = end + 1;
    }
    if (f.size() < 4 || (f.size() > 4 && Contains(f[4], "C")))
        return;
    const bool video = f[0] == "video";
    if (!video && f[0] != "audio")
        return;
    const std::string& time = IsFloat(f[1]) ? f[1] : f[2];
    if (!IsFloat(time))
        return;
    const double from = ParseFloatDot(time);
    const double duration = IsFloat(f[3]) ? std::max(0.0, ParseFloatDot(f[3])) : 0.0;
    const double to = from + duration;
    if (video && duration > 0)
        Spans.VideoStep = Spans.VideoStep > 0 ? std::min(Spans.VideoStep, duration) : duration;
    double& first = video ? Spans.VideoFrom : Spans.AudioFrom;
    double& last = video ? Spans.VideoTo : Spans.AudioTo;
    first = first < 0 && last < 0 ? from : std::min(first, from);
    last = std::max(last, to);
}

int ProbeLimitMs(const std::string& Path)
{
    constexpr int kLeastMs = 120000;
    // Read through as the player's look reads: the same share of time per byte, twice over.
    return std::max(kLeastMs, 2 * FileRunLimitMs(Path));
}

bool ProbeOutput(const std::string& Path, TMediaReport& Into, const std::function<bool()>& Serve, int TimeoutMs)
{
    Into = TMediaReport();
    TPacketSpans spans;
    // Only the packets' times are read: the whole file is walked without decoding a picture.
    if (!ReadToolLines({"ffprobe", "-v", "error", "-show_entries", kPacketEntries, "-of", "csv=p=0", kOutputByBlocks[0],
                        kOutputByBlocks[1], "file:" + Path},
                       Serve, TimeoutMs > 0 ? TimeoutMs : ProbeLimitMs(Path),
                       [&spans](const std::string& Line) { ReadPacketLine(spans, Line); }))
        return false;
    Into = ReportOfSpans(spans);
    return true;
}

TStandbyProbe::~TStandbyProbe()
{
    End();
}

void TStandbyProbe::End()
{
    FTool.End();
}

bool TStandbyProbe::Start(const std::string& Directory)
{
    // The file is named on the tool's input, as the one entry of a list its concat reader reads; the
    // list names the file by its own protocol, so that it is read from the disk and not taken as a
    // name beside the list. The reader hands on every packet with its times and flags as they are
    // (no conversion of the data), so the lines are those of ProbeOutput's run.
    TToolRunRequest request;
    request.Args = {"ffprobe", "-v", "error", "-f", "concat", "-safe", "0", "-auto_convert", "0",
                    "-protocol_whitelist", "file,pipe", "-show_entries", kPacketEntries, "-of", "csv=p=0",
                    kOutputByBlocks[0], kOutputByBlocks[1], "-i", "pipe:0"};
    request.Directory = Directory;
    request.InputPipe = true;
    request.OutputPipe = true;
    request.EndWithParent = true;
    return FTool.Start(request);
}

bool TStandbyProbe::Report(const std::string& Path, TMediaReport& Into, const std::function<bool()>& Serve,
                           int TimeoutMs)
{
    Into = TMediaReport();
    // A name the list cannot carry (one with a line break would be taken beside the list) is left
    // to ProbeOutput's run.
    const std::string list = ConcatListEntry(Path);
    if (!FTool.Running() || FTool.Input().Get() < 0 || list.empty()) {
        End();
        return false;
    }
    const bool sent = ::write(FTool.Input().Get(), list.data(), list.size()) == static_cast<ssize_t>(list.size());
    // The end of the list starts the reading.
    FTool.Input().Close();
    FTool.Bound(TimeoutMs > 0 ? TimeoutMs : ProbeLimitMs(Path));
    const bool ended = sent && ReadPackets(FTool, Into, Serve);
    if (ended)
        FTool.Finish();
    End();
    if (!ended)
        Into = TMediaReport();
    return ended;
}

double PartSpan(const TPartRange& Range, double SourceLength, const std::vector<double>& ChapterStarts,
                int ChapterCount)
{
    if (Range.FirstChapter <= 0) {
        const double to = Range.To > Range.From ? Range.To : SourceLength;
        return std::max(0.0, to - Range.From);
    }
    const int first = Range.FirstChapter;
    const int last = std::max(Range.LastChapter, first);
    const std::size_t known = ChapterStarts.size();
    if (known >= static_cast<std::size_t>(first) && SourceLength > 0) {
        const double from = ChapterStarts[static_cast<std::size_t>(first - 1)];
        const double to = static_cast<std::size_t>(last) < known ? ChapterStarts[static_cast<std::size_t>(last)] : SourceLength;
        return std::max(0.0, to - from);
    }
    if (ChapterCount > 0 && SourceLength > 0)
        return SourceLength * (std::min(last, ChapterCount) - first + 1) / ChapterCount;
    return 0;
}

TVerdict JudgeOutput(const TMediaReport& Output, double Span, bool WantAudio, double SoundShare)
{
    if (!Output.Video)
        return {TFaultKind::NoVideo};
    if (Span <= 0)
        return {TFaultKind::NothingOfPart};
    // 5 % of a short clip is less than a picture: such a part may lack one picture, no more (and a
    // hundredth of a second of rounding).
    const double step = Output.PictureStep > 0 ? Output.PictureStep : Output.Length / 25;
    const double least = Span < 2 ? Span - step - 0.01 : Span * kCoveredShare;
    if (Output.Length <= 0 || Output.Length < least)
        return {TFaultKind::TooShort};
    if (WantAudio && !Output.Audio)
        return {TFaultKind::NoSound};
    if (WantAudio && Output.AudioLength >= 0 && Output.AudioLength < Output.Length * std::clamp(SoundShare, 0.0, 1.0) * kCoveredShare)
        return {TFaultKind::SoundStopsEarly};
    return {};
}

TPartHolding HeldOverRange(const TMediaReport& Source, double From, double To)
{
    TPartHolding held;
    if (!Source.Video)
        return held;
    const double videoEnd = Source.VideoStart + Source.Length;
    const double pictureFrom = Source.VideoStart + std::max(0.0, From);
    const double pictureTo = To > From ? std::min(videoEnd, Source.VideoStart + To) : videoEnd;
    held.Picture = pictureTo - pictureFrom;
    if (!Source.Audio || Source.AudioLength <= 0)
        return held;
    // A part that runs to the source's end keeps the sound that runs on after the picture, as a
    // player plays it; one that ends inside the source ends its sound with its picture.
    const double soundFrom = std::max(Source.AudioStart, pictureFrom);
    const double soundEnd = Source.AudioStart + Source.AudioLength;
    const double soundTo = To > From ? std::min(soundEnd, pictureTo) : soundEnd;
    held.Sound = soundTo > soundFrom;
    held.SoundStart = soundFrom - pictureFrom;
    held.SoundEnd = soundTo - pictureTo;
    return held;
}

TVerdict JudgeSync(const TMediaReport& Output, const TPartHolding& Held)
{
    if (!Held.Sound || !Output.Video || !Output.Audio || Output.AudioLength <= 0)
        return {};
    const double tolerance = kPacketSyncTolerance;
    const double start = Output.AudioStart - Output.VideoStart - Held.SoundStart;
    const double end = (Output.AudioStart + Output.AudioLength) - (Output.VideoStart + Output.Length) - Held.SoundEnd;
    if (std::abs(start) > tolerance)
        return {TFaultKind::SoundOff, 0, start};
    if (std::abs(end) > tolerance)
        return {TFaultKind::SoundEndsOff, 0, end};
    return {};
}

TVerdict JudgeCoverage(const TMediaReport& Output, const TPartSource& Part)
{
    const double picture = Part.PictureEnd - Part.PictureStart;
    if (picture <= 0) {
        // A source whose length could not be known: the output is judged by its content alone.
        if (!Output.Video)
            return {TFaultKind::NoVideo};
        return Part.Sound && !Output.Audio ? TVerdict{TFaultKind::NoSound} : TVerdict{};
    }
    TPartHolding held;
    held.Picture = picture;
    held.Sound = Part.Sound && Part.SoundEnd > Part.SoundStart;
    held.SoundStart = Part.SoundStart - Part.PictureStart;
    held.SoundEnd = Part.SoundEnd - Part.PictureEnd;
    // The share of the picture the source's own sound covers: a cut file's sound may end early.
    const double share = (std::min(Part.SoundEnd, Part.PictureEnd) - std::max(Part.SoundStart, Part.PictureStart)) / picture;
    const TVerdict verdict = JudgeOutput(Output, picture, held.Sound, std::clamp(share, 0.0, 1.0));
    if (!verdict.Faulty() && held.Sound)
        return JudgeSync(Output, held);
    return verdict;
}

namespace {

// Where a decoder's seek into the file counts from: the container's start. Its reader takes the
// earliest start of the picture and sound streams, unless a subtitle or data stream starts less
// than a second before them (a broadcast's teletext): then that stream's, which a judge that took
// the picture's and the sound's alone would read its windows that much too early.
double SeekOrigin(const TSourceFacts& Source, double& MediaStart)
{
    const TStreamFacts* picture = Source.Picture();
    if (!Source.PictureTimes)
        return MediaStart = picture ? picture->Start : 0;
    double media = 1e18, text = 1e18;
    for (const TStreamFacts& s : Source.Streams) {
        if (s.Packets <= 0)
            continue;
        if (s.Kind == "video" || s.Kind == "audio")
            media = std::min(media, s.Start);
        else if (s.Kind == "subtitle" || s.Kind == "data")
            text = std::min(text, s.Start);
    }
    if (media >= 1e18)
        return MediaStart = picture ? picture->Start : 0;
    MediaStart = media;
    return text < media && media - text < 1 ? text : media;
}

} // namespace

void HoldingOfSource(const TSourceFacts& Source, double From, double To, TPartSource& Part)
{
    Part.PictureStart = Part.PictureEnd = 0;
    Part.SoundStart = Part.SoundEnd = 0;
    Part.SeekFloor = 0;
    Part.Changes.clear();
    Part.Jumps.clear();
    Part.PictureAspect = 0;
    Part.Stretches.clear();
    const TStreamFacts* picture = Source.Picture();
    const TStreamFacts* sound = Source.Sound();
    if (!picture || picture->Seconds <= 0) {
        Part.Sound = false;
        return;
    }
    const bool timedSound = sound && Source.PictureTimes && sound->Packets > 0 && sound->Seconds > 0;
    // A seek counts from the container's start; what a player shows of the picture starts at its
    // first whole picture, and so does the part's timeline.
    double mediaStart = 0;
    const double fileStart = SeekOrigin(Source, mediaStart);
    Part.SeekFloor = mediaStart - fileStart;
    const double shown = picture->Start + Source.FirstWholePicture;
    // A picture that starts after its sound is held from where the sound starts, as the plan's copy
    // holds it: a whole file's part starts with its sound.
    const double held = From <= 0 && timedSound ? Source.PictureHeldFor() : 0;
    const double start = shown + std::max(0.0, From) - held;
    const double pictureEnd = picture->Start + picture->Seconds;
    const double pictureTo = To > From ? std::min(pictureEnd, shown + To) : pictureEnd;
    Part.From = start - fileStart;
    Part.PictureEnd = std::max(0.0, pictureTo - start);
    // Changes are kept on the picture's own timeline (0 at its first picture).
    const double partAt = Source.FirstWholePicture + std::max(0.0, From) - held;
    for (std::size_t i = 1; i < Source.ShapeChanges.size(); ++i)
        Part.Changes.push_back(Source.ShapeChanges[i].At - partAt);
    for (const double at : Source.TimeJumps) {
        Part.Changes.push_back(at - partAt);
        Part.Jumps.push_back(at - partAt);
    }
    Part.PictureAspect = Source.ChangesShape() ? Source.MainShownAspect() : 0;
    for (std::size_t k = 0; k < Source.TimeJumps.size() && k < Source.JumpBytes.size(); ++k) {
        if (Source.JumpBytes[k] < 0)
            continue;
        const double next = k + 1 < Source.JumpBytes.size() ? std::max(0.0, Source.JumpBytes[k + 1]) : 0;
        Part.Stretches.push_back({Source.TimeJumps[k] - partAt, Source.JumpBytes[k], next, picture->Start - fileStart});
    }
    std::erase_if(Part.Changes, [&Part](double At) { return At <= 0 || At >= Part.PictureEnd; });
    std::erase_if(Part.Jumps, [&Part](double At) { return At <= 0 || At >= Part.PictureEnd; });
    if (!timedSound) {
        Part.Sound = false;
        return;
    }
    const double soundEnd = sound->Start + sound->Seconds;
    const double soundTo = To > From ? std::min(soundEnd, pictureTo) : soundEnd;
    Part.SoundStart = std::max(sound->Start, start) - start;
    Part.SoundEnd = soundTo - start;
    Part.Sound = Part.Sound && Part.SoundEnd > Part.SoundStart;
}

namespace {

// The input that reads only Stretch's own bytes.
std::string StretchInput(const TPartSource& Part, const TPartSource::TStretch& Stretch)
{
    return "subfile,,start," + IntToStr(static_cast<std::int64_t>(Stretch.FirstByte)) + ",end," +
           IntToStr(static_cast<std::int64_t>(Stretch.EndByte)) + ",,:file:" + Part.File;
}

} // namespace

TSourcePlace SourcePlace(const TPartSource& Part, double At)
{
    const TPartSource::TStretch* in = nullptr;
    for (const TPartSource::TStretch& stretch : Part.Stretches)
        if (stretch.At <= At)
            in = &stretch;
    // Before the first stretch after a jump, the file's own start is read up to that stretch's bytes:
    // a joined recording's later stretches hold the same times, where a seek may land instead.
    if (!in && !Part.Stretches.empty() && Part.Stretches.front().FirstByte > 0)
        return {"subfile,,start,0,end," + IntToStr(static_cast<std::int64_t>(Part.Stretches.front().FirstByte)) +
                    ",,:file:" + Part.File,
                Part.From + At};
    if (!in)
        return {"file:" + Part.File, Part.From + At, Part.SeekFloor};
    // The stretch's bytes on their own start at its own first time, which a seek counts from.
    return {StretchInput(Part, *in), in->Lead + At - in->At, in->SoundFloor};
}

void MeasureStretches(TPartSource& Part, const std::function<bool()>& Serve)
{
    for (TPartSource::TStretch& stretch : Part.Stretches) {
        if (stretch.Measured)
            continue;
        stretch.Measured = true;
        // The first packets of each stream are enough: a muxer keeps them within a second or two.
        double picture = -1, sound = -1;
        const auto read = [&](const std::string& Line) {
            const std::string kind = TextBefore(Line, ",");
            const std::string time = Trim(TextAfter(Line, ","));
            if (!IsFloat(time))
                return;
            double& first = kind == "video" ? picture : sound;
            if (kind == "video" || kind == "audio")
                first = first < 0 ? ParseFloatDot(time) : std::min(first, ParseFloatDot(time));
        };
        if (!ReadToolLines({"ffprobe", "-v", "quiet", "-read_intervals", "%+#400", "-show_entries",
                            "packet=codec_type,pts_time", "-of", "csv=p=0", StretchInput(Part, stretch)},
                           Serve, 60000, read) || picture < 0)
            continue;
        const double start = sound >= 0 ? std::min(picture, sound) : picture;
        stretch.Lead = picture - start;
        stretch.SoundFloor = sound >= 0 ? sound - start : 0;
    }
}

bool CarriesAudio(const std::string& Options)
{
    for (const std::string& arg : SplitCommandLine(Options))
        if (arg == "-nosound" || arg == "-an")
            return false;
    return true;
}
