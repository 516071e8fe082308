/*
 * Fills the DVD title table from the player's identify log and imports the usable titles as
 * sources. ParseDvdTitles reads the title count and current title, names and addresses every
 * title, and gives each its length, chapter and angle keys. It then runs the player 90 s into
 * every long title that has no video format, and ImportDvdTitles copies each long title with a
 * video format into the source table. Both work on the shared log, memo and grid tables of the
 * session, so each player run clears the log and memos first.
 */
#include "app/om_dvdscan.h"

#include "app/om_functions.h"
#include "app/om_identify.h"
#include "app/om_scan.h"
#include "app/om_session.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "skin/grids/TskSkinStringGrid.h"

#include <algorithm>

namespace {

// No disc has more titles than this; a garbled count must not make a giant table.
constexpr int MaxDvdTitles = 999;

// The text left once "Key=" is taken out of the line, trimmed: "ID_LENGTH=5400.2" with key
// ID_LENGTH gives "5400.2".
std::string KeyValue(const std::string& Line, const std::string& Key)
{
    return Trim(RemoveFirst(Line, Key + "="));
}

// Pairs a log key with the setter of the record that takes its reported value, so one loop serves
// every key.
struct TKeyField {
    const char* Key;
    void (TSourceRow::*Set)(const std::string& Reported);
};

// The video and audio keys of a title; later lines overwrite earlier ones.
constexpr TKeyField TitleKeys[] = {
    {"ID_VIDEO_FORMAT", &TSourceRow::SetVideoFormat},   {"ID_VIDEO_CODEC", &TSourceRow::SetVideoCodec},
    {"ID_VIDEO_BITRATE", &TSourceRow::SetVideoBitrate}, {"ID_VIDEO_WIDTH", &TSourceRow::SetVideoWidth},
    {"ID_VIDEO2_WIDTH", &TSourceRow::SetDisplayWidth},  {"ID_VIDEO_HEIGHT", &TSourceRow::SetVideoHeight},
    {"ID_VIDEO2_HEIGHT", &TSourceRow::SetDisplayHeight}, {"ID_VIDEO_FPS", &TSourceRow::SetFrameRate},
    {"ID_VIDEO_ASPECT", &TSourceRow::SetDvdAspect},     {"ID_AUDIO_FORMAT", &TSourceRow::SetAudioFormat},
    {"ID_AUDIO_CODEC", &TSourceRow::SetAudioCodec},     {"ID_AUDIO_BITRATE", &TSourceRow::SetAudioBitrate},
    {"ID_AUDIO_RATE", &TSourceRow::SetAudioRate},       {"ID_AUDIO_NCH", &TSourceRow::SetAudioChannels},
};

// The title's keys and stream lines of the log into the title's record.
void ParseTitleLog(const TStrings& Log, TSourceRow& Title, TStrings& Audio, TStrings& Subtitles, bool WithLength)
{
    // Every line is tested against every key, so a line can feed the length, one or more keys and
    // a stream list at once.
    for (int i = 0; i < Log.Count(); ++i) {
        const std::string line = Log.Strings(i);
        if (WithLength && Contains(line, "ID_LENGTH"))
            Title.SetLength(KeyValue(line, "ID_LENGTH"));
        for (const TKeyField& k : TitleKeys)
            if (Contains(line, k.Key))
                (Title.*k.Set)(KeyValue(line, k.Key));
        if (Contains(" " + line, "audio stream:"))
            AddAudioStreamLine(Audio, Trim(line));
        if (Contains(" " + line, "subtitle ( sid )"))
            Subtitles.Add(Trim(line));
    }
    // The stream lists are written once, after the whole log, as the memo text the caller's memos
    // have gathered.
    Title.SetAudioStreams(MemoText(Audio));
    Title.SetSubtitleStreams(MemoText(Subtitles));
}

// Strictly longer: a title of exactly the minimum length is not long.
bool IsLongTitle(const TSourceRow& Title, int MinTitleLength)
{
    return Title.Length() > MinTitleLength;
}

} // namespace

// Drops trailing slashes but keeps a one-character path and a drive root whole, so "/media/dvd//"
// becomes "/media/dvd" and "/" stays.
std::string NormaliseLocation(const std::string& Location)
{
    std::string path = Location;
    while (path.size() > 1 && path.back() == '/' && !IsDriveRoot(path))
        path.pop_back();
    return path;
}

std::string DvdSourceArg(const std::string& Location, int TitleNumber, TDiscReading Reading)
{
    return "-dvd-device " + QuoteArg(SafePathArg(Location)) +
           (Reading == TDiscReading::Navigation ? " dvdnav://" : " dvd://") + IntToStr(TitleNumber);
}

void TSourceScan::ParseDvdTitles(const std::string& Label, const std::string& Location, const std::string& DisplayLabel)
{
    TOmTables& tables = FSession.Tables;
    int titles = 0;
    // An unreadable or negative count counts as no titles, and any count is capped at
    // MaxDvdTitles.
    if (!TryStrToInt(LastValue(*tables.dvdlog, "ID_DVD_TITLES"), titles) || titles < 0)
        titles = 0;
    titles = std::min(titles, MaxDvdTitles);
    int current = -1;
    // The log numbers titles from 1, the table from 0: current title 1 is row 0.
    if (int n = 0; TryStrToInt(LastValue(*tables.dvdlog, "ID_DVD_CURRENT_TITLE"), n))
        current = n - 1;
    // A title number outside the disc's count would address a row that is no title.
    if (current < 0 || current >= titles)
        current = -1;

    ClearTable(*tables.dvdgrid);
    // The grid keeps at least one row even for a disc of no titles; that disc has no valid current
    // title and ends below.
    tables.dvdgrid->SetRowCount(std::max(titles, 1));
    for (int i = 0; i < titles; ++i)
        tables.DvdTitle(i).SetTitleNumber(i + 1);
    tables.Memo1->Clear();
    tables.Memo2->Clear();
    // A disc the player could not read a title of brings nothing: it says so, and leaves no row.
    if (current == -1) {
        RemoveRecordRow(FSession.RunState.ScanRow);
        NoteSkipped(DisplayLabel, "the player found no title on it");
        return;
    }

    // Only the current title's video and audio keys come from this first log; the others get
    // theirs from the second look.
    TSourceRow currentTitle = tables.DvdTitle(current);
    ParseTitleLog(*tables.dvdlog, currentTitle, *tables.Memo1, *tables.Memo2, true);

    // A star in the label is taken out of the name once and marks the chapter range as on from
    // chapter 2.
    std::string name = Label;
    if (const int star = Pos('*', name); star > 0)
        Delete(name, star, 1);
    name = Trim(name);
    const bool chapterMarker = Pos('*', Label) > 0;
    // One spelling of the location for every title, so that the already-scanned test and the job
    // grouping see one disc.
    const std::string location = NormaliseLocation(Location);
    for (int i = 0; i < titles; ++i) {
        const std::string n = IntToStr(i + 1);
        TSourceRow title = tables.DvdTitle(i);
        title.SetKind(TScanKind::Dvd);
        title.SetTitle(name + "_" + n);
        title.SetFileName(name);
        title.SetOutputName(name + "_" + n);
        title.SetSourcePath(location);
        title.ResetCounters();
        title.SetSelected(TSelection::Chosen);
        title.SetSourceArg(DvdSourceArg(location, i + 1));
        // The trailing underscore keeps title 1's key from matching title 11's lines.
        const std::string key = "ID_DVD_TITLE_" + n + "_";
        for (int l = 0; l < tables.dvdlog->Count(); ++l) {
            const std::string line = tables.dvdlog->Strings(l);
            if (Contains(line, key + "LENGTH")) {
                title.SetLength(KeyValue(line, key + "LENGTH"));
            } else if (Contains(line, key + "CHAPTERS")) {
                const std::string chapters = KeyValue(line, key + "CHAPTERS");
                title.SetChapters(chapters);
                title.SetChapterRangeOn(chapterMarker);
                title.SetFirstChapter(chapterMarker ? 2 : 1);
                title.SetLastChapter(chapters);
                title.SetSplitOn(false);
                title.SetSplitChapters(1);
            } else if (Contains(line, key + "ANGLES")) {
                title.SetAngleCount(KeyValue(line, key + "ANGLES"));
                title.SetAngleOn(false);
                title.SetAngle(1);
            }
            // A null video output line is copied into every title, not just the one it belongs to.
            if (Contains(line, "VO: [null]"))
                title.SetVideoOutput(Trim(RemoveFirst(line, "VO: [null]")));
        }
    }

    // A second look at long titles the first run said nothing about, 90 s in.
    for (int r = 0; r < titles; ++r) {
        TSourceRow title = tables.DvdTitle(r);
        // Titles without a length, too short, or already with a video format are not run again.
        if (!title.HasLength() || !IsLongTitle(title, FSession.RunState.MinTitleLength) || !title.VideoFormat().empty())
            continue;
        tables.dvdlog->Clear();
        tables.Memo1->Clear();
        tables.Memo2->Clear();
        const std::string look = QuoteArg("mplayer") + " -ss 90 -af volume=-200 -vo null ";
        const std::string command = look + title.SourceArg();
        FSession.SetStatusText("Scanning " + DisplayLabel + ", track " + IntToStr(r + 1));
        RunAndWait(command, DiscLimitMs());
        bool anyKey = false;
        for (int l = 0; l < tables.dvdlog->Count() && !anyKey; ++l)
            anyKey = Contains(tables.dvdlog->Strings(l), "ID_");
        // When the first run logged any ID_ key, the title is run once more read through the title
        // map, and that second log is the one parsed.
        if (anyKey) {
            tables.dvdlog->Clear();
            tables.Memo1->Clear();
            tables.Memo2->Clear();
            RunAndWait(look + DvdSourceArg(location, r + 1, TDiscReading::TitleMap), DiscLimitMs());
        }
        // The run has listed the streams already; they are taken from the log once.
        tables.Memo1->Clear();
        tables.Memo2->Clear();
        // Without the length, so the length the disc's title list gave stays.
        ParseTitleLog(*tables.dvdlog, title, *tables.Memo1, *tables.Memo2, false);
    }

    ImportDvdTitles();
}

// Only titles that are long enough and have a video format become source rows, each with a new row
// id and then completed as a record.
void TSourceScan::ImportDvdTitles()
{
    TOmTables& tables = FSession.Tables;
    const int titles = tables.dvdgrid->RowCount();
    int imported = 0;
    for (int r = 0; r < titles; ++r) {
        const TSourceRow title = tables.DvdTitle(r);
        if (!IsLongTitle(title, FSession.RunState.MinTitleLength) || title.VideoFormat().empty())
            continue;
        ++imported;
        TSourceRow source = tables.Source(AppendRow(*tables.StringGrid1));
        source.SetRowId();
        source.TakeTitle(title);
        CompleteRecord(source.Index());
    }
    // A disc that brings nothing says why, or the user is left waiting for titles that never come.
    if (imported == 0)
        RemoveRecordRow(FSession.RunState.ScanRow);
    // Every title carries the same file name, so row 0's names the disc; when it is empty the row
    // is still removed but no reason is noted.
    if (const std::string label = tables.DvdTitle(0).FileName(); imported == 0 && !label.empty())
        NoteSkipped(label, "no title longer than " + IntToStr(FSession.RunState.MinTitleLength) + " s");
}
