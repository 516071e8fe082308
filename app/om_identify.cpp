#include "app/om_identify.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/TSystemServices.h"
#include "app/om_dvdscan.h"
#include "app/om_functions.h"
#include "app/om_scan.h"
#include "app/om_scanahead.h"
#include "app/om_session.h"
#include "app/om_shape.h"
#include "app/om_sourcefacts.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "app/om_tracks.h"
#include "app/om_workfiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TApplication.h"
#include "process/TOxCreateProcess.h"
#include "skin/grids/TskSkinStringGrid.h"

// ---------------------------------------------------------------------------------------------
// identification helpers

bool IsPlaybackStatusLine(const std::string& Line)
{
    const std::string t = Trim(Line);
    return t.rfind("A:", 0) == 0 || t.rfind("V:", 0) == 0;
}

bool ParseVideoOutputSize(const std::string& Line, int& Width, int& Height)
{
    if (!Contains(Line, ">"))
        return false;
    std::string t = Trim(TextAfter(Line, ">"));
    if (const std::size_t blank = t.find(' '); blank != std::string::npos)
        t = t.substr(0, blank);
    t = Trim(t);
    if (t.size() <= 4 || !Contains(t, "x"))
        return false;
    int w = 0;
    int h = 0;
    if (!TryStrToInt(Trim(TextBefore(t, "x")), w) || !TryStrToInt(Trim(TextAfter(t, "x")), h) || w <= 0 || h <= 0)
        return false;
    Width = w;
    Height = h;
    return true;
}

namespace {

// The extension of the file name itself, with its dot; "" when the name has none (a leading dot
// marks a hidden file, not an extension).
std::string OwnExtension(const std::string& Path)
{
    const std::string name = ExtractFileName(Path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::string();
    return name.substr(dot);
}

} // namespace

std::string PathWithoutExtension(const std::string& Path)
{
    return Path.substr(0, Path.size() - OwnExtension(Path).size());
}

std::string VideoFileTitle(const std::string& Path)
{
    const std::string name = ExtractFileName(Path);
    const std::string ext = OwnExtension(Path);
    const std::string base = name.substr(0, name.size() - ext.size());
    const std::string lowerExt = LowerCase(ext);
    if (lowerExt == ".dvr-ms" || lowerExt == ".tivo" || lowerExt == ".ts" || lowerExt == ".tp")
        return Trim(LowerCase(base));
    return Trim(base);
}

void AddSideSubtitleFiles(const std::string& Path, TStrings& Lines)
{
    const std::string base = PathWithoutExtension(Path);
    if (FileExists(base + ".srt"))
        Lines.Add("SRT File:" + base + ".srt");
    // The job builder hands "SRT File:" lines to the player's text-subtitle reader, which reads .ssa.
    if (FileExists(base + ".ssa"))
        Lines.Add("SRT File:" + base + ".ssa");
    if (FileExists(base + ".sub") && FileExists(base + ".idx"))
        Lines.Add("SUB File:" + base + ".sub");
}

std::string SafePathArg(const std::string& Path)
{
    return !Path.empty() && Path[0] == '-' ? "./" + Path : Path;
}

bool IsTransportStream(const std::string& Path)
{
    // A recording cut anywhere may start inside a packet: the first sync byte is looked for within
    // one packet's length, and a run of packets must follow it (a lone 0x47 is no stream).
    constexpr int kRun = 8;
    // Only a regular file is opened: a pipe under a video's name would hold the scan.
    std::error_code error;
    if (!std::filesystem::is_regular_file(Path, error))
        return false;
    std::ifstream file(Path, std::ios::binary);
    std::vector<unsigned char> head(192 * (kRun + 1));
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    for (const std::size_t packet : {std::size_t{188}, std::size_t{192}})
        for (std::size_t first = 0; first < packet && first + packet * (kRun - 1) < head.size(); ++first) {
            int run = 0;
            while (run < kRun && head[first + packet * static_cast<std::size_t>(run)] == 0x47)
                ++run;
            if (run == kRun)
                return true;
        }
    return false;
}

std::string IdentifyFileCommand(const std::string& Path, const std::string& WorkFolder)
{
    return QuoteArg("mplayer") + (IsTransportStream(Path) ? " -demuxer lavf" : "") + " -af volume=-200 -vo null -identify " +
           QuoteArg(SafePathArg(PathWithPlainName(Path, WorkFolder)));
}

namespace {

bool StartsWith(const std::string& Text, const std::string& Prefix)
{
    return Text.compare(0, Prefix.size(), Prefix) == 0;
}

// "ID_CHAPTER_3_NAME=...": the name a file gives one of its chapters.
bool IsChapterNameLine(const std::string& Line)
{
    const std::size_t equals = Line.find('=');
    return StartsWith(Line, "ID_CHAPTER_") && equals != std::string::npos && equals >= 5 &&
           Line.compare(equals - 5, 5, "_NAME") == 0;
}

// What the player writes after a chapter's name: the next chapter, the streams, the clip info, the
// file's keys. Up to one of them, every line is still the name's.
constexpr const char* AfterChapterName[] = {"ID_CHAPTER_ID=",    "ID_VIDEO_ID=",  "ID_AUDIO_ID=", "ID_SUBTITLE_ID=",
                                            "ID_FILENAME=",      "Clip info:",    "ID_CLIP_INFO_"};

} // namespace

bool IsKeyLine(const std::string& Line)
{
    return StartsWith(Line, "ID_") && Line.find('=') != std::string::npos;
}

bool IsMetadataLine(TReportSection& Section, const std::string& Line)
{
    if (Section == TReportSection::ChapterName) {
        bool ends = false;
        for (const char* next : AfterChapterName)
            ends = ends || StartsWith(Line, next);
        if (!ends)
            return true;
        Section = TReportSection::Keys;
    }
    if (Section == TReportSection::Keys && (Line == "Clip info:" || StartsWith(Line, "ID_CLIP_INFO_")))
        Section = TReportSection::ClipInfo;
    if (Section == TReportSection::ClipInfo) {
        // The count closes the clip info: each line before it is a name or a value of the file's.
        if (StartsWith(Line, "ID_CLIP_INFO_N="))
            Section = TReportSection::Keys;
        return true;
    }
    if (IsChapterNameLine(Line)) {
        Section = TReportSection::ChapterName;
        return true;
    }
    return false;
}

std::string LastValue(const TStrings& Log, const std::string& Key)
{
    for (int i = Log.Count() - 1; i >= 0; --i)
        if (Contains(Log.Strings(i), Key))
            return Trim(RemoveFirst(Log.Strings(i), Key + "="));
    return std::string();
}

std::string RefineFileCommand(const std::string& Path, const std::string& WorkFolder)
{
    return QuoteArg("mplayer") + " -demuxer lavf -frames 0 -ao null -vo null -identify " +
           QuoteArg(SafePathArg(PathWithPlainName(Path, WorkFolder)));
}

bool NeedsSecondLook(const std::string& Demuxer, const std::string& Length)
{
    return Demuxer == "mpegps" || Demuxer == "asf" || Demuxer == "mpegts" || ParseFloatDot(Length) <= 0;
}

std::string IdentifyDvdCommand(const std::string& Location, const std::string& WorkFolder)
{
    return QuoteArg("mplayer") + " -af volume=-200 -vo null -identify -dvd-device " +
           QuoteArg(SafePathArg(PathWithPlainName(Location, WorkFolder))) +
           " dvd://";
}

int IdentifyLimitMs(std::uintmax_t Bytes)
{
    constexpr std::uintmax_t LeastMs = 15000;
    constexpr std::uintmax_t BytesPerMs = 25000;
    constexpr std::uintmax_t MostMs = 3600000;
    return static_cast<int>(std::min(MostMs, LeastMs + Bytes / BytesPerMs));
}

int FileRunLimitMs(const std::string& Path)
{
    return IdentifyLimitMs(static_cast<std::uintmax_t>(std::max<long long>(0, FileSize(Path))));
}

int DiscLimitMs()
{
    return 4 * IdentifyLimitMs(0);
}

// ---------------------------------------------------------------------------------------------
// The scan: identification

namespace {

// Writes into the record what the probing tool found of its file.
void TakeFacts(TSourceRow& Record, const TSourceFacts& Facts)
{
    if (!Facts.Probed)
        return;
    Record.SetFacts(Facts);
    if (Facts.Rotation != 0)
        Record.SetPictureTurn(Facts.Rotation);
    if (Facts.VariableRate)
        Record.SetUnevenRate(Facts.Rate);
    // Film shown by pulldown is converted at the film's rate: the player names the rate its fields
    // are shown at, and the row says the rate the job will convert it at.
    if (Facts.Pulldown)
        Record.SetFrameRate(Format("%.3f", {Facts.Rate}));
    Record.SetFieldCoded(Facts.FieldCoded);
    Record.SetSoundStart(std::max(0.0, Facts.SoundAfterPicture()));
    // The length the streams add up to: the player takes it from a header, a rate or the first
    // stretch of a joined recording, and gives none for a raw stream.
    if (Facts.Length > 0)
        Record.SetLength(Format("%.2f", {Facts.Length}));
    // The shape a player shows (the longest stretch's, where it changes on the way).
    const double shown = Facts.MainShownAspect();
    if (shown > 0)
        Record.SetVideoAspect(Format("%.4f", {shown}));
}

} // namespace


void TSourceScan::IdentifyVideoFile(const std::string& Path)
{
    TOmTables& tables = FSession.Tables;
    TRunState& state = FSession.RunState;
    state.ScanKind = TScanKind::Video;
    state.IdentifyLook = TIdentifyLook::Report;
    TSourceRow record = tables.Source(AppendRow(*tables.StringGrid1));
    tables.Memo1->Clear();
    tables.Memo2->Clear();
    tables.dvdlog->Clear();
    state.ScanRow = record.Index();
    FScanBroken = false;
    const int limit = FileRunLimitMs(Path);
    // What the player does not tell, or only guesses: the turn every player gives the picture, an
    // uneven rate, fields, where the sound starts against the picture, the length of a file whose
    // times jump or that carries none, and the shape a player shows. And the file's own texts, which
    // the player prints raw: the lines they run on to are told from the player's own by them.
    // Bounded as the player's look; what a look given up did not tell stays unknown. During a round
    // that makes its runs ahead, the pool has made it already, or makes it now.
    TSourceFacts facts;
    if ((!FAhead || !FAhead->Facts(Path, limit, facts)) && FileExists(Path))
        facts = ProbeSourceFacts(
            Path,
            [this] {
                Application->ProcessMessages();
                return !(FAhead && FAhead->Stopped()) && !Application->Terminated();
            },
            limit);
    FOwnTextLines = TOwnTextLines(facts.OwnTextLines.begin(), facts.OwnTextLines.end());
    const TScopeExit forgetTexts([this] { FOwnTextLines.clear(); });
    TToolEnd end = RunAndWait(IdentifyFileCommand(Path, FSession.WorkFolder), limit);
    // A report cut short by Stop tells nothing of the file: the record goes without a word.
    if (FAhead && FAhead->Stopped()) {
        RemoveRecordRow(record.Index());
        return;
    }
    // The first look fills the record; the second corrects only the length and the picture rate.
    // (A file in which the first look found no picture is given up below without a second.)
    if (end == TToolEnd::Ended && NeedsSecondLook(LastValue(*tables.dvdlog, "ID_DEMUXER"), LastValue(*tables.dvdlog, "ID_LENGTH")) &&
        !FScanBroken && !record.VideoFormat().empty()) {
        state.IdentifyLook = TIdentifyLook::Refine;
        end = RunAndWait(RefineFileCommand(Path, FSession.WorkFolder), limit);
        state.IdentifyLook = TIdentifyLook::Report;
    }

    // Without a video stream and a picture size the player found nothing to convert (random bytes,
    // an MP4 cut before its index): the record is given up and nothing of it reaches the encoder.
    // A player that never started, or was given up, found nothing either, and the user is told why.
    if (end != TToolEnd::Ended || FScanBroken || record.VideoFormat().empty() || record.VideoWidth() <= 0) {
        RemoveRecordRow(record.Index());
        NoteSkipped(ExtractFileName(Path), end != TToolEnd::Ended ? GaveUpWhy(end, "mplayer", limit) : "no video found");
        return;
    }
    record.SetRowId();
    record.SetKind(TScanKind::Video);
    record.SetTitle(VideoFileTitle(Path));
    record.SetFileName(ExtractFileName(Path));
    record.SetOutputName(record.Title());
    record.SetSourcePath(Path);
    record.SetSourceArg(QuoteArg(SafePathArg(Path)));
    record.SetSelected(TSelection::Chosen);
    AddSideSubtitleFiles(Path, *tables.Memo2);
    record.SetAudioStreams(MemoText(*tables.Memo1));
    record.SetSubtitleStreams(MemoText(*tables.Memo2));
    record.ResetCounters();
    TakeFacts(record, facts);
    CompleteRecord(record.Index());
}


void TSourceScan::CompleteRecord(int Row)
{
    ChooseTracks(FSession.Tables.Source(Row), TrackPreferences ? TrackPreferences() : TTrackPreferences());
    // During a round that makes the pictures ahead, the row waits for its picture, made beside the
    // next identifications.
    if (FAhead && FAhead->HoldRow(Row))
        return;
    if (OnAddItem)
        OnAddItem(Row);
}

TToolEnd TSourceScan::RunAndWait(const std::string& CommandLine, int LimitMs)
{
    FReportSection = TReportSection::Keys;
    TToolEnd end = TToolEnd::Ended;
    if (FAhead && FAhead->Replay(CommandLine, LimitMs, end))
        return end;
    return FSystem.RunTool(FSession, CommandLine, LimitMs);
}

std::string TSourceScan::GaveUpWhy(TToolEnd End, const std::string& Tool, int LimitMs)
{
    if (End == TToolEnd::NotStarted)
        return "could not start " + Tool;
    return Tool + " gave no answer within " + IntToStr((LimitMs + 999) / 1000) + " s";
}

void TSourceScan::RemoveRecordRow(int Row)
{
    TskSkinStringGrid& table = *FSession.Tables.StringGrid1;
    // Only a record still being made (no id yet) is ever removed.
    if (FSession.Tables.Source(Row).HasRowId())
        return;
    ClearRow(table, Row);
    // The table keeps one row even when it holds no record; a given-up record's row is the last one.
    if (Row == table.RowCount() - 1 && table.RowCount() > 1)
        table.SetRowCount(table.RowCount() - 1);
}

void TSourceScan::EndIdentifyRun()
{
    // Sent from inside the line handler: only the signal goes out here; the runner reports the end
    // once the rest of the output is delivered, and the waiting caller goes on then.
    TOxCreateProcess& runner = FSession.Runner();
    if (!runner.Waiting() || runner.ProcessId() == 0)
        return;
    try {
        runner.Terminate();
    } catch (const Exception&) {
        // It ended on its own in the meantime.
    }
}

void TSourceScan::ReadToolLine(const std::string& Line, bool EndsLine)
{
    // The runner reports a growing line at every chunk end and again when it is complete. Only the
    // complete line is parsed, so no value is taken cut short and no stream listed twice. The
    // player's status line, though, never ends while it plays: it ends the run as soon as it shows
    // up, complete or not.
    if (EndsLine) {
        if (!Trim(Line).empty())
            ParseScanLine(" " + Line);
    } else if (!FSession.RunState.PlaysSource() && IsPlaybackStatusLine(Line)) {
        EndIdentifyRun();
    }
}

void TSourceScan::IdentifyDvd(const std::string& Location, const std::string& Label)
{
    TOmTables& tables = FSession.Tables;
    TRunState& state = FSession.RunState;
    state.ScanKind = TScanKind::Dvd;
    state.IdentifyLook = TIdentifyLook::Report;
    state.ScanRow = AppendRow(*tables.StringGrid1);
    const std::string p = NormaliseLocation(Location);
    tables.Memo1->Clear();
    tables.Memo2->Clear();
    tables.dvdlog->Clear();
    const TToolEnd end = RunAndWait(IdentifyDvdCommand(p, FSession.WorkFolder), DiscLimitMs());
    if (end != TToolEnd::Ended) {
        RemoveRecordRow(state.ScanRow);
        NoteSkipped(Label, GaveUpWhy(end, "mplayer", DiscLimitMs()));
        return;
    }
    ParseDvdTitles(GetVolumeTitle(p), Location, Label);
}

namespace {

// The keys of an identify report and the record field each fills. A field with a first-wins test keeps
// the first value the report gives it.
struct TKeyField {
    const char* Key;
    void (TSourceRow::*Set)(const std::string& Reported);
    bool (TSourceRow::*FirstWins)() const;
};

constexpr TKeyField ScanKeys[] = {
    {"ID_VIDEO_FORMAT", &TSourceRow::SetVideoFormat, nullptr},
    {"ID_VIDEO_CODEC", &TSourceRow::SetVideoCodec, nullptr},
    {"ID_VIDEO_BITRATE", &TSourceRow::SetVideoBitrate, nullptr},
    {"ID_VIDEO_WIDTH", &TSourceRow::SetVideoWidth, &TSourceRow::HasVideoWidth},
    {"ID_VIDEO_HEIGHT", &TSourceRow::SetVideoHeight, &TSourceRow::HasVideoHeight},
    {"ID_VIDEO2_WIDTH", &TSourceRow::SetDisplayWidth, &TSourceRow::HasDisplayWidth},
    {"ID_VIDEO2_HEIGHT", &TSourceRow::SetDisplayHeight, &TSourceRow::HasDisplayHeight},
    {"ID_VIDEO_FPS", &TSourceRow::SetFrameRate, nullptr},
    {"ID_VIDEO_ASPECT", &TSourceRow::SetVideoAspect, nullptr},
    {"ID_AUDIO_FORMAT", &TSourceRow::SetAudioFormat, nullptr},
    {"ID_AUDIO_CODEC", &TSourceRow::SetAudioCodec, nullptr},
    {"ID_AUDIO_BITRATE", &TSourceRow::SetAudioBitrate, nullptr},
    {"ID_AUDIO_RATE", &TSourceRow::SetAudioRate, nullptr},
    {"ID_AUDIO_NCH", &TSourceRow::SetAudioChannels, nullptr},
};

std::string KeyValue(const std::string& L, const std::string& Key)
{
    return Trim(RemoveFirst(L, Key + "="));
}

} // namespace

namespace {

// The stream id an audio line speaks of: "128 ?????", "128_LANG=en", or the player's "audio stream:"
// line ending "aid: 128."; "" when it names none.
std::string AudioLineId(const std::string& Line)
{
    if (Contains(Line, "audio stream")) {
        std::string id = Trim(TextAfter(Line, "aid:"));
        while (!id.empty() && id.back() == '.')
            id.pop_back();
        return Contains(Line, "aid:") ? Trim(id) : std::string();
    }
    const std::size_t end = Line.find_first_of(" _");
    return end == std::string::npos ? Line : Line.substr(0, end);
}

// How much a line tells of its stream: the bare id, the language, the player's full description.
int AudioLineDetail(const std::string& Line)
{
    if (Contains(Line, "audio stream"))
        return 2;
    return Contains(Line, "_LANG=") ? 1 : 0;
}

} // namespace

void AddAudioStreamLine(TStrings& Lines, const std::string& Line)
{
    // The player names a stream up to three times (its id, its language, its description): the
    // list keeps one line per stream, the one that tells most.
    const std::string id = AudioLineId(Line);
    if (!id.empty())
        for (int i = 0; i < Lines.Count(); ++i) {
            if (AudioLineId(Lines.Strings(i)) != id)
                continue;
            if (AudioLineDetail(Lines.Strings(i)) < AudioLineDetail(Line))
                Lines.SetStrings(i, Line);
            return;
        }
    Lines.Add(Line);
}

namespace {

// A second look at a file takes only what the first one may have missed: its length and its rate.
void ReadRefineLine(TSourceRow& Record, const std::string& L)
{
    if (StartsWith(L, "ID_LENGTH=") && ParseFloatDot(TextAfter(L, "ID_LENGTH=")) > 0)
        Record.SetLength(Trim(TextAfter(L, "ID_LENGTH=")));
    if (StartsWith(L, "ID_VIDEO_FPS=")) {
        const std::string fps = Trim(TextAfter(L, "ID_VIDEO_FPS="));
        if (ParseFloatDot(fps) > 0 && ParseFloatDot(fps) < 1000)
            Record.SetFrameRate(fps);
    }
}

// The size the player's null video output reports: a file's display size, a DVD title's second
// pair of size lines.
void ReadNullOutputSize(TSourceRow& Record, TScanKind ScanKind, TStrings& Log, const std::string& L)
{
    int w = 0;
    int h = 0;
    if (!ParseVideoOutputSize(L, w, h))
        return;
    if (ScanKind == TScanKind::Video) {
        Record.SetDisplaySize(w, h);
    } else if (ScanKind == TScanKind::Dvd) {
        Log.Add("ID_VIDEO2_WIDTH=" + IntToStr(w));
        Log.Add("ID_VIDEO2_HEIGHT=" + IntToStr(h));
    }
}

// The lines of the run the DVD log keeps (L a key line with a blank in front, or the line as written).
void LogScanLine(TStrings& Log, const std::string& L, bool KeyLine)
{
    if (KeyLine)
        Log.Add(L);
    if (Contains(L, "DVDNAV stream read error!"))
        Log.Add(L);
    if (Contains(L, "Invalid title IFO") && Log.Count() > 0)
        Log.SetStrings(Log.Count() - 1, "");
    if (Contains(L, "audio stream"))
        Log.Add(L);
    if (Contains(" " + L, "subtitle"))
        Log.Add(L);
    if (Contains(L, "VO: [null]"))
        Log.Add(L);
    if (Contains(L, "VIDEO:"))
        Log.Add(L);
    if (Contains(L, "AUDIO:"))
        Log.Add(L);
}

// The keys of the line into the record, and the stored picture size the null video output names
// when the keys gave none.
void WriteScanKeys(TSourceRow& Record, const std::string& L, bool KeyLine)
{
    // The key is the whole name before "=": "ID_VIDEO_WIDTH" is no "ID_VIDEO_WIDTH2".
    const std::string key = KeyLine ? Trim(TextBefore(L, "=")) : std::string();
    if (key == "ID_LENGTH")
        Record.SetLength(KeyValue(L, "ID_LENGTH"));
    for (const TKeyField& k : ScanKeys) {
        if (key != k.Key)
            continue;
        if (k.FirstWins && (Record.*k.FirstWins)())
            continue;
        std::string value = KeyValue(L, k.Key);
        // A rate of a thousand pictures a second is the clock of a container that does not know its
        // rate (ASF counts milliseconds): the rate is unknown.
        if (k.Set == &TSourceRow::SetFrameRate && ParseFloatDot(value) >= 1000)
            value.clear();
        (Record.*k.Set)(value);
    }

    if (Contains(L, "VO: [null]")) {
        Record.SetVideoOutput(Trim(RemoveFirst(L, "VO: [null]")));
        const std::string t = Trim(TextBefore(Trim(TextAfter(L, "]")), "=>"));
        const std::string w = Trim(TextBefore(t, "x"));
        const std::string h = Trim(TextAfter(t, "x"));
        // A size the keys gave none of (or 0) is taken from the output line.
        if (Contains(t, "x")) {
            if (Record.VideoWidth() == 0)
                Record.SetVideoWidth(w);
            if (Record.VideoHeight() == 0)
                Record.SetVideoHeight(h);
        }
    }
}

// The audio and subtitle streams the line names, into their lists.
void ListScanStreams(TStrings& AudioLines, TStrings& SubtitleLines, const std::string& L, bool KeyLine)
{
    const std::string padded = " " + L;
    const std::string key = KeyLine ? Trim(L) : std::string();
    if (StartsWith(key, "ID_AID_") && !Contains(padded, "NAME"))
        AddAudioStreamLine(AudioLines, Trim(RemoveFirst(L, "ID_AID_")));
    if (StartsWith(key, "ID_SID_") && !Contains(padded, "NAME"))
        SubtitleLines.Add(Trim(RemoveFirst(L, "ID_SID_")));
    if (StartsWith(key, "ID_AUDIO_ID") && !Contains(padded, "NAME"))
        AddAudioStreamLine(AudioLines, Trim(RemoveFirst(L, "ID_AUDIO_ID=")) + " ?????");
    if (Contains(padded, "audio stream:"))
        AddAudioStreamLine(AudioLines, Trim(L));
    if (Contains(padded, "subtitle ( sid )"))
        SubtitleLines.Add(Trim(L));
}

// The player's readable lines become key lines of the DVD log.
void LogReadableLines(TStrings& Log, const std::string& S)
{
    std::string L = S;
    if (Contains("  " + L, "VIDEO:") && Contains("  " + L, "fps")) {
        L = Trim(RemoveFirst(L, "VIDEO:"));
        const std::string f = TextBefore(L + " ", " ");
        Log.Add("ID_VIDEO_FORMAT=" + f);
        Log.Add("ID_VIDEO_CODEC=" + f);
        L = Trim(RemoveFirst(L, f));
        const std::string t = TextBefore(L + " ", " ");
        Log.Add("ID_VIDEO_WIDTH=" + Trim(TextBefore(t, "x")));
        Log.Add("ID_VIDEO_HEIGHT=" + Trim(TextAfter(t, "x")));
        L = Trim(TextAfter(L, ")"));
        Log.Add("ID_VIDEO_FPS=" + Trim(TextBefore(L, "fps")));
        L = Trim(TextAfter(L, "s"));
        Log.Add("ID_VIDEO_BITRATE=" + Trim(TextBefore(L, "kbps")));
    }
    L = S;
    if (Contains("  " + L, "Aspect") && Contains("  " + L, "presc")) {
        L = Trim(RemoveFirst(L, "Movie-Aspect is"));
        Log.Add("ID_VIDEO_ASPECT=" + Trim(TextBefore(L, ":")));
    }
    L = S;
    if (Contains("  " + L, "AUDIO:") && Contains("  " + L, "ch")) {
        L = Trim(RemoveFirst(L, "AUDIO:"));
        Log.Add("ID_AUDIO_RATE=" + TextBefore(L + " ", " "));
        L = Trim(TextAfter(L, ","));
        Log.Add("ID_AUDIO_NCH=" + TextBefore(L + " ", " "));
        L = Trim(TextAfter(L, ","));
        L = Trim(TextAfter(L, ","));
        std::string b = TextBefore(L + " ", " ");
        if (!b.empty() && IsFloat(b))
            b = IntToStr(Round(ParseFloatDot(b) * 1000));
        Log.Add("ID_AUDIO_BITRATE=" + b);
    }
    // The codec is read from what the sound line's reading left (the whole line when it was none).
    if (Contains("  " + L, "audio codec:") && Contains("  " + L, "Selected")) {
        L = Trim(TextAfter(L, "["));
        const std::string n = Trim(TextBefore(L, "]"));
        Log.Add("ID_AUDIO_FORMAT=" + n);
        Log.Add("ID_AUDIO_CODEC=" + n);
    }
}

} // namespace

void TSourceScan::ParseScanLine(const std::string& S)
{
    TOmTables& tables = FSession.Tables;
    TRunState& state = FSession.RunState;
    TSourceRow record = tables.Source(state.ScanRow);

    if (state.IdentifyLook == TIdentifyLook::Shape) {
        tables.dvdlog->Add(Trim(S));
        return;
    }
    // The line as the player wrote it (the reader puts a blank in front).
    const std::string written = !S.empty() && S[0] == ' ' ? S.substr(1) : S;
    // The preview's player is asked for no report: its clip info is never closed by a count, and
    // nothing of its output but the picture's size below is taken.
    if (!state.PlaysSource() && (FOwnTextLines.count(Trim(written)) > 0 || IsMetadataLine(FReportSection, written)))
        return;
    if (state.IdentifyLook == TIdentifyLook::Refine) {
        ReadRefineLine(record, written);
        return;
    }

    // A player that draws a picture (the preview) reports its driver in place of "null". Only the
    // picture size is taken from such a line: it belongs to the previewed source, not to the record
    // being identified.
    const bool previewOutput = Contains(S, "VO: [") && !Contains(S, "VO: [null]");
    if (previewOutput) {
        int w = 0;
        int h = 0;
        if (ParseVideoOutputSize(S, w, h)) {
            state.PreviewAspectWidth = w;
            state.PreviewAspectHeight = h;
            if (OnPreviewSize)
                OnPreviewSize(w, h);
        }
        return;
    }

    if (Contains(S, "VO: [null]"))
        ReadNullOutputSize(record, state.ScanKind, *tables.dvdlog, S);

    if (state.ScanKind == TScanKind::Video && (Contains(S, "moov atom not found") || Contains(S, "missing header (moov/cmov)")))
        FScanBroken = true;

    // A key is taken only from a line the player starts with it; it is kept with a blank in front, as
    // the DVD log keeps it.
    const bool keyLine = IsKeyLine(written);
    const std::string L = keyLine ? " " + TrimRight(written) : S;
    LogScanLine(*tables.dvdlog, L, keyLine);
    WriteScanKeys(record, L, keyLine);
    ListScanStreams(*tables.Memo1, *tables.Memo2, L, keyLine);
    LogReadableLines(*tables.dvdlog, S);

    if (!state.PlaysSource() && IsPlaybackStatusLine(S))
        EndIdentifyRun();
}
