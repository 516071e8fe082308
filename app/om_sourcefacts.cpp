#include "app/om_sourcefacts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/om_functions.h"
#include "app/om_toollines.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"

namespace {

// A decoding time that goes back by more than this, or on by more than kJumpOn, is a jump: the next
// stretch of a joined or damaged recording, not a picture of this one.
constexpr double kJumpBack = 0.5;
constexpr double kJumpOn = 2.0;
// Files up to this long have every key picture looked at for a change of shape; longer ones a key
// picture at kShapeSamples places.
constexpr double kEveryKeyUpTo = 600;
constexpr int kShapeSamples = 120;

// The "key=value" fields of one compact line, the section's name under "".
std::map<std::string, std::string> Fields(const std::string& Line)
{
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    bool first = true;
    while (at <= Line.size()) {
        std::size_t end = Line.find('|', at);
        if (end == std::string::npos)
            end = Line.size();
        const std::string field = Line.substr(at, end - at);
        const std::size_t eq = field.find('=');
        if (first)
            fields[""] = field;
        else if (eq != std::string::npos)
            fields.emplace(field.substr(0, eq), field.substr(eq + 1));
        first = false;
        at = end + 1;
    }
    return fields;
}

std::string Field(const std::map<std::string, std::string>& Fields, const std::string& Key)
{
    const auto it = Fields.find(Key);
    return it == Fields.end() ? std::string() : Trim(it->second);
}

bool Number(const std::string& Text, double& Value)
{
    if (!IsFloat(Text))
        return false;
    Value = ParseFloatDot(Text);
    return std::isfinite(Value);
}

// "30000/1001", "16:15" or "25" as a number; 0 for "0/0", "N/A" and anything that is no ratio.
double Ratio(const std::string& Text)
{
    const std::size_t cut = Text.find_first_of("/:");
    double num = 0, den = 1;
    if (!Number(Trim(Text.substr(0, cut)), num) ||
        (cut != std::string::npos && !Number(Trim(Text.substr(cut + 1)), den)) || den <= 0)
        return 0;
    const double value = num / den;
    return std::isfinite(value) && value > 0 ? value : 0;
}

int WholeNumber(const std::string& Text)
{
    double value = 0;
    return Number(Text, value) && value > 0 && value < 1e9 ? static_cast<int>(value) : 0;
}

// A stream's number as the probing tool writes it ("0x101", "N/A"); -1 for none.
int StreamNumber(const std::string& Text)
{
    const bool hex = Text.size() > 2 && Text.compare(0, 2, "0x") == 0;
    const std::string digits = hex ? Text.substr(2) : Text;
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return -1;
    return static_cast<int>(std::stol(digits, nullptr, hex ? 16 : 10));
}

bool IsOneOf(const std::string& Name, std::initializer_list<const char*> Names)
{
    for (const char* n : Names)
        if (Name == n)
            return true;
    return false;
}

// A container in which a picture's size or shape may change on the way: a broadcast's and a
// camera's MPEG streams, and the raw streams cut out of them.
bool MayChangeShape(const std::string& Container)
{
    return IsOneOf(Container, {"mpegts", "mpeg", "mpegvideo", "h264", "hevc", "m4v", "vob"});
}

bool KeepsPictureTimes(const std::string& Container)
{
    return IsOneOf(Container, {"mov,mp4,m4a,3gp,3g2,mj2", "matroska,webm", "flv", "asf"});
}

std::string Join(const std::vector<std::string>& Items)
{
    std::string text;
    for (const std::string& item : Items)
        text += (text.empty() ? "" : "|") + item;
    return text;
}

std::vector<std::string> Split(const std::string& Text)
{
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= Text.size()) {
        std::size_t end = Text.find('|', at);
        if (end == std::string::npos)
            end = Text.size();
        items.push_back(Text.substr(at, end - at));
        at = end + 1;
    }
    return items;
}

std::string Seconds(double Value)
{
    return Format("%.6f", {Value});
}

double ParsedOr(const std::string& Text, double Default)
{
    double value = 0;
    return Number(Text, value) ? value : Default;
}

} // namespace

// --- the record -------------------------------------------------------------------------------------

const TStreamFacts* TSourceFacts::Picture() const
{
    for (const TStreamFacts& s : Streams)
        if (s.Kind == "video")
            return &s;
    return nullptr;
}

const TStreamFacts* TSourceFacts::Sound() const
{
    for (const TStreamFacts& s : Streams)
        if (s.Kind == "audio")
            return &s;
    return nullptr;
}

double TSourceFacts::SoundAfterPicture() const
{
    const TStreamFacts* picture = Picture();
    const TStreamFacts* sound = Sound();
    if (!picture || !sound || !PictureTimes || sound->Packets == 0 || picture->Packets == 0)
        return 0;
    return sound->Start - picture->Start;
}

double TSourceFacts::PictureHeldFor() const
{
    const double late = -SoundAfterPicture();
    return late >= 0.05 ? late : 0;
}

double TSourceFacts::MainShownAspect() const
{
    double longest = -1, shown = ShownAspect;
    for (std::size_t i = 0; i < ShapeChanges.size(); ++i) {
        const double end = i + 1 < ShapeChanges.size() ? ShapeChanges[i + 1].At : std::max(Length, ShapeChanges[i].At);
        if (end - ShapeChanges[i].At > longest) {
            longest = end - ShapeChanges[i].At;
            shown = ShapeChanges[i].ShownAspect;
        }
    }
    return shown;
}

bool TSourceFacts::ProgramStream() const
{
    return IsOneOf(Container, {"mpeg", "vob"});
}

bool TSourceFacts::TransportStream() const
{
    return Container == "mpegts";
}

// --- reading the packets ----------------------------------------------------------------------------

void TFactsReader::ReadLine(const std::string& Line)
{
    const auto fields = Fields(Trim(Line));
    const std::string& section = fields.at("");
    if (section == "packet") {
        double stream = 0;
        if (!Number(Field(fields, "stream_index"), stream) || stream < 0 || stream > 1000)
            return;
        const auto i = static_cast<std::size_t>(stream);
        if (FPackets.size() <= i)
            FPackets.resize(i + 1);
        TStreamPackets& p = FPackets[i];
        ++p.Packets;
        // A packet flagged corrupt holds nothing a player can show.
        const std::string flags = Field(fields, "flags");
        if (flags.find('C') != std::string::npos)
            return;
        double shown = 0, decoded = 0, duration = 0;
        const bool hasShown = Number(Field(fields, "pts_time"), shown);
        const bool hasDecoded = Number(Field(fields, "dts_time"), decoded);
        if (!hasShown && !hasDecoded)
            return;
        if (!hasShown)
            shown = decoded;
        if (!hasDecoded)
            decoded = shown;
        Number(Field(fields, "duration_time"), duration);
        duration = std::max(0.0, duration);
        ++p.TimedPackets;
        p.Durations += duration;
        if (duration > 0)
            p.Step = p.Step > 0 ? std::min(p.Step, duration) : duration;
        // Decoding times only go on: one that goes back, or leaps on, starts the next stretch.
        if (p.LastDecode >= 0 && (decoded < p.LastDecode - kJumpBack || decoded > p.LastDecode + kJumpOn)) {
            p.Summed += std::max(0.0, p.Last - p.First);
            p.Jumps.push_back(p.Summed);
            p.JumpBytes.push_back(ParsedOr(Field(fields, "pos"), -1));
            p.First = -1;
            p.Last = -1;
            p.LastShown = -1;
        }
        p.LastDecode = decoded;
        p.LastShown = std::max(p.LastShown, shown);
        if (p.First < 0 || shown < p.First)
            p.First = shown;
        p.Last = std::max(p.Last, shown + duration);
        if (p.FirstKey < 0 && flags.find('K') != std::string::npos && p.Jumps.empty())
            p.FirstKey = shown;
    } else if (section == "stream") {
        // A stream is listed again under each program of a transport stream: its index places it.
        double index = static_cast<double>(FFacts.Streams.size());
        if (!Field(fields, "index").empty() && (!Number(Field(fields, "index"), index) || index < 0 || index > 1000))
            return;
        const auto at = static_cast<std::size_t>(index);
        if (at < FFacts.Streams.size() && !FFacts.Streams[at].Kind.empty())
            return;
        TStreamFacts s;
        s.Kind = Field(fields, "codec_type");
        s.Codec = Field(fields, "codec_name");
        s.SampleRate = WholeNumber(Field(fields, "sample_rate"));
        s.Channels = WholeNumber(Field(fields, "channels"));
        s.Start = ParsedOr(Field(fields, "start_time"), 0);
        s.Seconds = ParsedOr(Field(fields, "duration"), 0);
        s.Id = StreamNumber(Field(fields, "id"));
        const bool firstPicture = s.Kind == "video" && !FFacts.Picture();
        // Each stream at its own place, so that its packets find it.
        if (FFacts.Streams.size() <= at)
            FFacts.Streams.resize(at + 1);
        FFacts.Streams[at] = s;
        if (!firstPicture)
            return;
        FFacts.Width = WholeNumber(Field(fields, "width"));
        FFacts.Height = WholeNumber(Field(fields, "height"));
        const double sar = Ratio(Field(fields, "sample_aspect_ratio"));
        FFacts.SampleAspect = sar > 0 ? sar : 1;
        if (FFacts.Height > 0)
            FFacts.ShownAspect = FFacts.Width * FFacts.SampleAspect / FFacts.Height;
        const std::string order = Field(fields, "field_order");
        // "tt", "bb", "tb", "bt": two fields to a frame; "progressive" or "unknown" are left alone.
        FFacts.FieldCoded = order.size() == 2 && (order[0] == 't' || order[0] == 'b');
        FFacts.Rate = Ratio(Field(fields, "r_frame_rate"));
        // A steady file's mean rate is its nominal one within a rounding of its last picture's time;
        // a mean a percent off means pictures are missing or doubled in places.
        const double mean = Ratio(Field(fields, "avg_frame_rate"));
        FFacts.VariableRate = FFacts.Rate > 0 && mean > 0 && std::fabs(mean - FFacts.Rate) > FFacts.Rate * 0.01;
        FMeanRate = mean;
        double degrees = 0;
        if (Number(Field(fields, "rotation"), degrees))
            FFacts.Rotation = ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
    } else if (section == "format") {
        FFacts.Container = Field(fields, "format_name");
        FFacts.Probed = true;
    } else if (section == "side_data" || section.empty()) {
        // A stream's side data comes on its own line in some versions of the tool.
        double degrees = 0;
        if (Number(Field(fields, "rotation"), degrees) && FFacts.Picture())
            FFacts.Rotation = ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
    }
}

void TFactsReader::ReadRateFromTimes(TSourceFacts& Facts, const TStreamPackets& Pictures) const
{
    const double span = Pictures.LastShown - Pictures.First;
    if (!Pictures.Jumps.empty() || Pictures.TimedPackets < 3 || !(span > 0) || !(Facts.Rate > 0))
        return;
    // The header's rates are an estimate from the first pictures (a browser's live recording starts
    // steady and drops pictures later): the pictures' own times say whether they come at that rate.
    if (KeepsPictureTimes(Facts.Container)) {
        const double rate = (Pictures.TimedPackets - 1) / span;
        Facts.VariableRate = Facts.VariableRate || std::fabs(rate - Facts.Rate) > Facts.Rate * 0.01;
        return;
    }
    // An MPEG stream whose pictures last five fields in two (shown for two fields or three by the
    // 3:2 pulldown flags) is film: its pictures come at four fifths of its video rate.
    const double video = std::max(Facts.Rate, FMeanRate);
    const double fields = Pictures.Durations / Pictures.TimedPackets * video * 2;
    if (std::fabs(fields - 2.5) < 2.5 * 0.015) {
        Facts.Pulldown = true;
        Facts.Rate = video / 1.25;
    }
}

TSourceFacts TFactsReader::Finish() const
{
    TSourceFacts facts = FFacts;
    // Only a container that keeps a time for each picture can hold them unevenly; an MPEG stream's
    // nominal and mean rates differ for fields and pulldown, its pictures still come steadily.
    facts.VariableRate = facts.VariableRate && KeepsPictureTimes(facts.Container);
    double earliest = -1, latest = -1, pictureSummed = 0;
    bool jumped = false;
    for (std::size_t i = 0; i < facts.Streams.size() && i < FPackets.size(); ++i) {
        TStreamFacts& s = facts.Streams[i];
        const TStreamPackets& p = FPackets[i];
        s.Packets = p.Packets;
        if (p.TimedPackets == 0) {
            if (s.Kind == "video") {
                // A raw stream's packets carry no times: its pictures at its rate are its length.
                facts.PictureTimes = p.Packets == 0;
                s.Start = 0;
                s.Seconds = facts.Rate > 0 ? p.Packets / facts.Rate : 0;
                pictureSummed = s.Seconds;
            }
            continue;
        }
        s.Start = p.Jumps.empty() ? p.First : s.Start;
        s.Seconds = p.Summed + std::max(0.0, p.Last - p.First);
        // Some readers give every packet of a stream one time (RealMedia's sound): its packets'
        // durations say how long it lasts.
        if (s.Kind == "audio" && s.Seconds < p.Durations / 2)
            s.Seconds = p.Durations;
        if (s.Kind != "video" && s.Kind != "audio")
            continue;
        if (s.Kind == "video" && &s == facts.Picture()) {
            facts.TimeJumps = p.Jumps;
            facts.JumpBytes = p.JumpBytes;
            pictureSummed = s.Seconds;
            // The pictures before the first key one lack what they are decoded from.
            const double cut = p.FirstKey >= 0 && p.Jumps.empty() ? p.FirstKey - p.First : 0;
            facts.FirstWholePicture = cut > std::max(p.Step, 0.001) * 1.5 ? cut : 0;
            ReadRateFromTimes(facts, p);
        }
        jumped = jumped || !p.Jumps.empty();
        if (p.Jumps.empty()) {
            earliest = earliest < 0 ? p.First : std::min(earliest, p.First);
            latest = std::max(latest, p.Last);
        }
    }
    // Stretches joined: the picture's summed length. One stretch: from the first packet of any
    // stream to the end of the last, as a player shows it.
    if (jumped || !facts.PictureTimes)
        facts.Length = pictureSummed;
    else
        facts.Length = latest > earliest && earliest >= 0 ? latest - earliest : pictureSummed;
    // What a player shows starts at the first whole picture.
    facts.Length = std::max(0.0, facts.Length - facts.FirstWholePicture);
    return facts;
}

// --- reading the key pictures -----------------------------------------------------------------------

void TShapeReader::ReadLine(const std::string& Line)
{
    const auto fields = Fields(Trim(Line));
    if (fields.at("") != "frame")
        return;
    double time = 0;
    if (!Number(Field(fields, "pts_time"), time) && !Number(Field(fields, "best_effort_timestamp_time"), time))
        time = FLast;
    // A time that goes back is the next stretch of a joined recording: it runs on from the last, a
    // look's step later.
    if (FLast >= 0 && time < FLast - kJumpBack)
        FOffset += FLast - time + FStep;
    else if (FLast >= 0 && time > FLast)
        FStep = time - FLast;
    FLast = time;
    TPictureStretch stretch;
    stretch.At = std::max(0.0, time + FOffset - FStart);
    stretch.Width = WholeNumber(Field(fields, "width"));
    stretch.Height = WholeNumber(Field(fields, "height"));
    const double sar = Ratio(Field(fields, "sample_aspect_ratio"));
    if (stretch.Width <= 0 || stretch.Height <= 0)
        return;
    stretch.ShownAspect = stretch.Width * (sar > 0 ? sar : 1) / stretch.Height;
    if (!FStretches.empty()) {
        const TPictureStretch& before = FStretches.back();
        if (before.Width == stretch.Width && before.Height == stretch.Height &&
            std::fabs(before.ShownAspect - stretch.ShownAspect) < 0.01)
            return;
    }
    FStretches.push_back(stretch);
}

// --- the file's own texts ----------------------------------------------------------------------------

namespace {

// The fields of a compact line as the tool escapes them ("\|" a bar of the text, "\n" a line break,
// "\\" a backslash), unescaped; the section's name first.
std::vector<std::string> EscapedFields(const std::string& Line)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const char c = Line[i];
        if (c == '|') {
            fields.emplace_back();
        } else if (c != '\\' || i + 1 == Line.size()) {
            fields.back() += c;
        } else {
            const char next = Line[++i];
            fields.back() += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next == 'b' ? '\b' : next == 'f' ? '\f' : next;
        }
    }
    return fields;
}

// A tag's name may hold "=" itself, and the player prints the name apart from the text: the part of a
// line before each "=" may stand alone as well. A few of them are enough for any real name.
constexpr int kSplitsPerLine = 16;

} // namespace

void AddOwnTextLines(const std::string& Line, std::vector<std::string>& Lines)
{
    const std::vector<std::string> fields = EscapedFields(Line);
    for (std::size_t k = 1; k < fields.size(); ++k) {
        const std::string& field = fields[k];
        if (field.rfind("tag:", 0) != 0)
            continue;
        // Every line after a break; the player's runner ends a line at a carriage return too.
        std::size_t at = field.find_first_of("\r\n");
        while (at != std::string::npos) {
            const std::size_t end = field.find_first_of("\r\n", at + 1);
            const std::string line = field.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (!Trim(line).empty())
                Lines.push_back(Trim(line));
            int splits = 0;
            for (std::size_t eq = line.find('='); eq != std::string::npos && splits < kSplitsPerLine; eq = line.find('=', eq + 1), ++splits)
                if (!Trim(line.substr(0, eq)).empty())
                    Lines.push_back(Trim(line.substr(0, eq)));
            at = end;
        }
    }
}

// --- the tool's runs --------------------------------------------------------------------------------

namespace {

// The packets' times and flags, the streams and the container, in one walk of the file with nothing
// decoded. "file:" keeps a name with a colon a name. The tool says nothing on standard error: a pool
// that reads both on one pipe must never find a warning inside a packet's line.
std::vector<std::string> PacketsRun(const std::string& Path)
{
    return {"ffprobe", "-v", "quiet", "-show_entries",
            "format=format_name:stream=index,id,codec_type,codec_name,sample_rate,channels,start_time,duration,width,height,"
            "sample_aspect_ratio,field_order,r_frame_rate,avg_frame_rate:stream_side_data=rotation:"
            "packet=stream_index,pts_time,dts_time,duration_time,flags,pos",
            "-of", "compact", "file:" + Path};
}

} // namespace

TFactsProbe::TFactsProbe(std::string Path) : FPath(std::move(Path)), FPackets(std::make_unique<TFactsReader>())
{
    // First the file's own texts, escaped by the tool, in a run of their own so that no text can stand
    // inside a packet's line; then the packets.
    FReadingTexts = true;
    FNext = {"ffprobe", "-v", "quiet", "-show_entries", "format_tags:stream_tags:chapter_tags", "-of", "compact", "file:" + FPath};
}

TFactsProbe::~TFactsProbe() = default;

std::string TFactsProbe::NextCommandLine() const
{
    std::string commandLine;
    for (const std::string& arg : FNext)
        commandLine += (commandLine.empty() ? "" : " ") + QuoteArg(arg);
    return commandLine;
}

void TFactsProbe::ReadLine(const std::string& Line)
{
    if (FReadingTexts)
        AddOwnTextLines(Line, FOwnTextLines);
    else if (FShapes)
        FShapes->ReadLine(Line);
    else if (FPackets)
        FPackets->ReadLine(Line);
}

void TFactsProbe::RunEnded(bool Whole)
{
    FNext.clear();
    if (FReadingTexts) {
        // A file whose texts the tool listed with an error is walked all the same (the walk says what
        // it is); one it gave no answer for at all, within its bound, is not waited for twice.
        FReadingTexts = false;
        if (Whole)
            FNext = PacketsRun(FPath);
        return;
    }
    if (FShapes) {
        if (Whole && FShapes->Stretches().size() > 1)
            FFacts.ShapeChanges = FShapes->Stretches();
        FShapes.reset();
        return;
    }
    if (!FPackets)
        return;
    FFacts = FPackets->Finish();
    FFacts.OwnTextLines = std::move(FOwnTextLines);
    FPackets.reset();
    if (!Whole) {
        FFacts.Probed = false;
        return;
    }
    const TStreamFacts* picture = FFacts.Picture();
    if (!picture || !MayChangeShape(FFacts.Container))
        return;
    // Only key pictures are decoded: a change of size or shape starts a picture group. A long file
    // is looked at in as many places, each a seek and one key picture.
    FNext = {"ffprobe", "-v", "quiet", "-select_streams", "v:0", "-skip_frame", "nokey", "-show_entries",
             "frame=pts_time,best_effort_timestamp_time,width,height,sample_aspect_ratio", "-of", "compact"};
    if (FFacts.Length > kEveryKeyUpTo && FFacts.TimeJumps.empty() && FFacts.PictureTimes) {
        std::string intervals;
        for (int k = 0; k < kShapeSamples; ++k)
            intervals += (k ? "," : "") + Seconds(picture->Start + FFacts.Length * k / kShapeSamples) + "%+#1";
        FNext.push_back("-read_intervals");
        FNext.push_back(intervals);
    }
    FNext.push_back("file:" + FPath);
    FShapes = std::make_unique<TShapeReader>(picture->Start);
}

TSourceFacts ProbeSourceFacts(const std::string& Path, const std::function<bool()>& Serve, int TimeoutMs)
{
    TFactsProbe probe(Path);
    while (!probe.Done())
        probe.RunEnded(ReadToolLines(probe.NextRun(), Serve, TimeoutMs, [&probe](const std::string& Line) { probe.ReadLine(Line); }));
    return probe.Facts();
}

// --- the record as text -----------------------------------------------------------------------------

std::string FactsText(const TSourceFacts& Facts)
{
    if (!Facts.Probed)
        return std::string();
    std::string text = "container=" + Facts.Container + "\n";
    for (const TStreamFacts& s : Facts.Streams)
        text += "stream=" + Join({s.Kind, s.Codec, IntToStr(s.SampleRate), IntToStr(s.Channels), Seconds(s.Start),
                                  Seconds(s.Seconds), IntToStr(s.Packets), IntToStr(s.Id)}) + "\n";
    text += "picture=" + Join({IntToStr(Facts.Width), IntToStr(Facts.Height), Seconds(Facts.SampleAspect),
                               Seconds(Facts.ShownAspect), Facts.FieldCoded ? "1" : "0", IntToStr(Facts.Rotation),
                               Seconds(Facts.Rate), Facts.VariableRate ? "1" : "0", Facts.PictureTimes ? "1" : "0",
                               Seconds(Facts.FirstWholePicture), Seconds(Facts.Length), Facts.Pulldown ? "1" : "0"}) +
            "\n";
    for (const TPictureStretch& s : Facts.ShapeChanges)
        text += "stretch=" + Join({Seconds(s.At), IntToStr(s.Width), IntToStr(s.Height), Seconds(s.ShownAspect)}) + "\n";
    for (std::size_t k = 0; k < Facts.TimeJumps.size(); ++k)
        text += "jump=" + Seconds(Facts.TimeJumps[k]) + "|" +
                IntToStr(static_cast<std::int64_t>(k < Facts.JumpBytes.size() ? Facts.JumpBytes[k] : -1)) + "\n";
    return text;
}

TSourceFacts ReadFactsText(const std::string& Text)
{
    TSourceFacts facts;
    std::size_t at = 0;
    while (at < Text.size()) {
        std::size_t end = Text.find('\n', at);
        if (end == std::string::npos)
            end = Text.size();
        const std::string line = Text.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::vector<std::string> v = Split(line.substr(eq + 1));
        if (key == "container") {
            facts.Container = v[0];
            facts.Probed = true;
        } else if (key == "stream" && v.size() >= 7) {
            TStreamFacts s;
            s.Kind = v[0];
            s.Codec = v[1];
            s.SampleRate = WholeNumber(v[2]);
            s.Channels = WholeNumber(v[3]);
            s.Start = ParsedOr(v[4], 0);
            s.Seconds = ParsedOr(v[5], 0);
            s.Packets = WholeNumber(v[6]);
            s.Id = v.size() > 7 ? StreamNumber(v[7]) : -1;
            facts.Streams.push_back(s);
        } else if (key == "picture" && v.size() >= 11) {
            facts.Width = WholeNumber(v[0]);
            facts.Height = WholeNumber(v[1]);
            facts.SampleAspect = ParsedOr(v[2], 1);
            facts.ShownAspect = ParsedOr(v[3], 0);
            facts.FieldCoded = v[4] == "1";
            facts.Rotation = WholeNumber(v[5]);
            facts.Rate = ParsedOr(v[6], 0);
            facts.VariableRate = v[7] == "1";
            facts.PictureTimes = v[8] == "1";
            facts.FirstWholePicture = ParsedOr(v[9], 0);
            facts.Length = ParsedOr(v[10], 0);
            facts.Pulldown = v.size() > 11 && v[11] == "1";
        } else if (key == "stretch" && v.size() >= 4) {
            facts.ShapeChanges.push_back({ParsedOr(v[0], 0), WholeNumber(v[1]), WholeNumber(v[2]), ParsedOr(v[3], 0)});
        } else if (key == "jump") {
            facts.TimeJumps.push_back(ParsedOr(v[0], 0));
            facts.JumpBytes.push_back(v.size() > 1 ? ParsedOr(v[1], -1) : -1);
        }
    }
    return facts;
}
