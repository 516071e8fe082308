#pragma once
// The source record: one row of the source table (StringGrid1) per video file or DVD title found,
// and the titles of the disc being scanned (dvdgrid), which use the same columns until they are taken
// into the source table.
//
// Values a tool reports (lengths, sizes, rates, stream lines) are written as the text it printed and
// read as their type; values the converter makes itself are written from their type. Either way the
// cells hold exactly the texts they always did, and a field never written reads as "" (or its type's
// empty value).
#include <optional>
#include <string>

#include "app/om_sourcefacts.h"
#include "app/om_tablerow.h"

// The columns of a source record.
namespace SourceRecord {
enum Column : int {
    RowId = 0,            // row index, "%5.5d"
    Kind = 1,             // "VIDEO" or "DVD"
    Title = 2,            // file name less extension, or disc label + "_" + title number
    Length = 3,           // seconds as printed by the player
    VideoFormat = 4,      // "" = no video found
    VideoCodec = 5,
    VideoBitrate = 6,
    VideoWidth = 7,       // a file keeps the first value
    VideoHeight = 8,
    FrameRate = 9,
    VideoAspect = 10,     // aspect of a file
    AudioFormat = 11,
    AudioCodec = 12,
    AudioBitrate = 13,
    AudioRate = 14,
    AudioChannels = 15,
    AudioStreams = 16,    // one line per stream
    SubtitleStreams = 17, // stream lines and side files ("SRT File:" / "SUB File:" + path)
    Chapters = 18,
    AngleCount = 19,
    VideoOutput = 20,     // the player's "VO: [null]" line after that marker
    SourcePath = 21,      // file path or DVD location
    SourceArg = 22,       // tool input argument
    StartSeconds = 23,
    EndSeconds = 24,
    LengthText = 25,      // "%1.1d:%2.2d:%2.2d"
    AudioChoice = 26,     // stream id, a blank, language name
    AudioIndex = 27,
    SubtitlesOn = 29,     // "YES" / "NO"
    SubtitleChoice = 30,  // stream id + blank + language, or a side-file line
    SubtitleIndex = 31,
    Counter1 = 32,
    Counter2 = 33,
    Selected = 34,        // "YES", "NO", "Done", "No"
    RoundedLength = 35,
    PictureTurn = 37,     // degrees a player turns a file's picture counter-clockwise ("" = none)
    UnevenRate = 38,      // the nominal rate of a file whose pictures come unevenly ("" = steady)
    CropLeft = 42,
    CropRight = 43,
    CropTop = 44,
    CropBottom = 45,
    OutputName = 52,      // output base name, starts as the title
    DisplayWidth = 53,
    DisplayHeight = 54,
    PreferredAudioFound = 55,
    SubtitleChoiceMarker = 56,
    FileName = 57,        // file name with extension, or the disc label
    ChapterRangeOn = 59,
    FirstChapter = 60,
    LastChapter = 61,
    SplitOn = 62,
    SplitChapters = 63,
    AngleOn = 64,
    Angle = 65,
    TitleNumber = 66,     // 1-based DVD title number
    DvdAspect = 69,       // aspect of a DVD title
    FieldCoded = 76,      // "YES" when a file's picture is stored as fields (interlaced)
    SoundStart = 77,      // seconds a file's sound starts after its picture ("" = with it)
    Facts = 78,           // what the probing tool found of a file (om_sourcefacts), "" for a disc's title
};
} // namespace SourceRecord

// The stored column counts of the source table and of the DVD titles. Columns beyond them are written
// and read like the others.
constexpr int SourceTableColumns = 69;
constexpr int DvdTableColumns = 100;

// What a source is: a video file ("VIDEO" in the record) or a DVD title ("DVD"). None is a record
// that is neither, or no scan at all.
enum class TScanKind { None, Video, Dvd };

// Whether a source is to be converted, and how its last conversion ended.
enum class TSelection {
    None,     // "": a record still being made
    Chosen,   // "YES": to be converted (its box ticked)
    Unticked, // "NO": the user took the tick away
    Done,     // "Done": converted
    GivenUp,  // "No": the converter gave it up (it failed, could not run, or its disc went)
};

// The bars cropped away from each side of a picture, in stored pixels.
struct TMargins {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

class TSourceRow : public TTableRow {
public:
    TSourceRow(TskSkinStringGrid& Grid, int Row) : TTableRow(Grid, Row) {}
    // A row of a table the caller only reads.
    static const TSourceRow Of(const TskSkinStringGrid& Grid, int Row) { return TSourceRow(ReadOnly(Grid), Row); }

    // --- what the source is ---
    // A row without its id is a placeholder (a record being made, or one given up), not a source.
    bool HasRowId() const;
    // The id is the row's own number.
    void SetRowId();
    TScanKind Kind() const;
    void SetKind(TScanKind Value);
    std::string Title() const { return Text(SourceRecord::Title); }
    void SetTitle(const std::string& Value) { SetText(SourceRecord::Title, Value); }
    std::string FileName() const { return Text(SourceRecord::FileName); }
    void SetFileName(const std::string& Value) { SetText(SourceRecord::FileName, Value); }
    std::string SourcePath() const { return Text(SourceRecord::SourcePath); }
    void SetSourcePath(const std::string& Value) { SetText(SourceRecord::SourcePath, Value); }
    std::string SourceArg() const { return Text(SourceRecord::SourceArg); }
    void SetSourceArg(const std::string& Value) { SetText(SourceRecord::SourceArg, Value); }
    std::string OutputName() const { return Text(SourceRecord::OutputName); }
    void SetOutputName(const std::string& Value) { SetText(SourceRecord::OutputName, Value); }
    TSelection Selected() const;
    void SetSelected(TSelection Value);
    // The two counters every new record starts with at "0".
    void ResetCounters();
    int TitleNumber() const { return Int(SourceRecord::TitleNumber); }
    void SetTitleNumber(int Value) { SetInt(SourceRecord::TitleNumber, Value); }

    // --- its length ---
    // Seconds as the player reported them (0 when unknown or no number).
    double Length() const { return Number(SourceRecord::Length); }
    bool HasLength() const;
    // Writes the whole length: the reported text, a start of 0, the end, "h:mm:ss" and the rounded seconds.
    void SetLength(const std::string& Reported);
    // The part of the source to convert, in whole seconds; the length sets the whole.
    int StartSeconds() const { return Int(SourceRecord::StartSeconds); }
    int EndSeconds() const { return Int(SourceRecord::EndSeconds); }
    void SetSpan(int Start, int End);
    std::string LengthText() const { return Text(SourceRecord::LengthText); }

    // --- its picture ---
    std::string VideoFormat() const { return Text(SourceRecord::VideoFormat); }
    void SetVideoFormat(const std::string& Reported) { SetText(SourceRecord::VideoFormat, Reported); }
    void SetVideoCodec(const std::string& Reported) { SetText(SourceRecord::VideoCodec, Reported); }
    void SetVideoBitrate(const std::string& Reported) { SetText(SourceRecord::VideoBitrate, Reported); }
    int VideoWidth() const { return Int(SourceRecord::VideoWidth); }
    bool HasVideoWidth() const { return !Text(SourceRecord::VideoWidth).empty(); }
    void SetVideoWidth(const std::string& Reported) { SetText(SourceRecord::VideoWidth, Reported); }
    int VideoHeight() const { return Int(SourceRecord::VideoHeight); }
    bool HasVideoHeight() const { return !Text(SourceRecord::VideoHeight).empty(); }
    void SetVideoHeight(const std::string& Reported) { SetText(SourceRecord::VideoHeight, Reported); }
    // The size the picture is shown at (0 when unknown).
    int DisplayWidth() const { return Int(SourceRecord::DisplayWidth); }
    bool HasDisplayWidth() const { return !Text(SourceRecord::DisplayWidth).empty(); }
    void SetDisplayWidth(const std::string& Reported) { SetText(SourceRecord::DisplayWidth, Reported); }
    int DisplayHeight() const { return Int(SourceRecord::DisplayHeight); }
    bool HasDisplayHeight() const { return !Text(SourceRecord::DisplayHeight).empty(); }
    void SetDisplayHeight(const std::string& Reported) { SetText(SourceRecord::DisplayHeight, Reported); }
    void SetDisplaySize(int Width, int Height);
    // The picture rate as the player printed it; "" when it is unknown.
    std::string FrameRate() const { return Text(SourceRecord::FrameRate); }
    void SetFrameRate(const std::string& Reported) { SetText(SourceRecord::FrameRate, Reported); }
    // The aspect of a file as the player printed it; a DVD title's goes into DvdAspect.
    std::string VideoAspect() const { return Text(SourceRecord::VideoAspect); }
    void SetVideoAspect(const std::string& Reported) { SetText(SourceRecord::VideoAspect, Reported); }
    void SetDvdAspect(const std::string& Reported) { SetText(SourceRecord::DvdAspect, Reported); }
    void SetVideoOutput(const std::string& Reported) { SetText(SourceRecord::VideoOutput, Reported); }
    // The turn a player gives the picture, written only when there is one.
    void SetPictureTurn(int Degrees) { SetInt(SourceRecord::PictureTurn, Degrees); }
    // The nominal rate of a picture that comes unevenly, written only for such a picture.
    void SetUnevenRate(double Rate);
    bool FieldCoded() const { return Flag(SourceRecord::FieldCoded); }
    void SetFieldCoded(bool Value) { SetFlag(SourceRecord::FieldCoded, Value, ""); }
    // Seconds the sound starts after the picture (0 when with it); a lead under 0.05 s is none.
    double SoundStart() const { return Number(SourceRecord::SoundStart); }
    void SetSoundStart(double Seconds);
    // What the probing tool found of a file; a record that is not Probed for a disc's title.
    TSourceFacts Facts() const;
    void SetFacts(const TSourceFacts& Value);
    // The framing margins of the source's thumbnail.
    void SetCrop(const TMargins& Margins);

    // --- its sound and subtitles ---
    std::string AudioFormat() const { return Text(SourceRecord::AudioFormat); }
    void SetAudioFormat(const std::string& Reported) { SetText(SourceRecord::AudioFormat, Reported); }
    std::string AudioCodec() const { return Text(SourceRecord::AudioCodec); }
    void SetAudioCodec(const std::string& Reported) { SetText(SourceRecord::AudioCodec, Reported); }
    void SetAudioBitrate(const std::string& Reported) { SetText(SourceRecord::AudioBitrate, Reported); }
    void SetAudioRate(const std::string& Reported) { SetText(SourceRecord::AudioRate, Reported); }
    void SetAudioChannels(const std::string& Reported) { SetText(SourceRecord::AudioChannels, Reported); }
    // The stream lines, one a line.
    std::string AudioStreams() const { return Text(SourceRecord::AudioStreams); }
    void SetAudioStreams(const std::string& Lines) { SetText(SourceRecord::AudioStreams, Lines); }
    std::string SubtitleStreams() const { return Text(SourceRecord::SubtitleStreams); }
    void SetSubtitleStreams(const std::string& Lines) { SetText(SourceRecord::SubtitleStreams, Lines); }
    // The chosen audio stream (its id, a blank, its language) and its place in the stream lines.
    std::string AudioChoice() const { return Text(SourceRecord::AudioChoice); }
    int AudioIndex() const { return Int(SourceRecord::AudioIndex); }
    void SetAudioChoice(const std::string& Stream, int Index);
    // Whether the language search found a preferred audio language; none when it did not run.
    std::optional<bool> PreferredAudioFound() const;
    void SetPreferredAudioFound(bool Value) { SetFlag(SourceRecord::PreferredAudioFound, Value); }
    bool SubtitlesOn() const { return Flag(SourceRecord::SubtitlesOn); }
    void SetSubtitlesOn(bool Value) { SetFlag(SourceRecord::SubtitlesOn, Value); }
    // The chosen subtitle stream (or side-file line) and its place in the subtitle lines.
    std::string SubtitleChoice() const { return Text(SourceRecord::SubtitleChoice); }
    int SubtitleIndex() const { return Int(SourceRecord::SubtitleIndex); }
    void SetSubtitleChoice(const std::string& Stream, int Index);
    void SetSubtitleChoiceMarker(bool Value) { SetFlag(SourceRecord::SubtitleChoiceMarker, Value); }

    // --- a DVD title's chapters and angles; empty fields read as their defaults ---
    int Chapters() const { return Int(SourceRecord::Chapters); }
    void SetChapters(const std::string& Reported) { SetText(SourceRecord::Chapters, Reported); }
    bool ChapterRangeOn() const { return Flag(SourceRecord::ChapterRangeOn); }
    void SetChapterRangeOn(bool Value) { SetFlag(SourceRecord::ChapterRangeOn, Value); }
    int FirstChapter() const { return Int(SourceRecord::FirstChapter, 1); }
    void SetFirstChapter(int Value) { SetInt(SourceRecord::FirstChapter, Value); }
    // The last chapter of the range, the title's last by default.
    int LastChapter() const { return Int(SourceRecord::LastChapter, Chapters()); }
    void SetLastChapter(const std::string& Reported) { SetText(SourceRecord::LastChapter, Reported); }
    bool SplitOn() const { return Flag(SourceRecord::SplitOn); }
    void SetSplitOn(bool Value) { SetFlag(SourceRecord::SplitOn, Value); }
    // Chapters a part of a split takes.
    int SplitChapters() const { return Int(SourceRecord::SplitChapters, 1); }
    void SetSplitChapters(int Value) { SetInt(SourceRecord::SplitChapters, Value); }
    void SetAngleCount(const std::string& Reported) { SetText(SourceRecord::AngleCount, Reported); }
    bool AngleOn() const { return Flag(SourceRecord::AngleOn); }
    void SetAngleOn(bool Value) { SetFlag(SourceRecord::AngleOn, Value); }
    // The angle to convert; none when the field holds no whole number.
    std::optional<int> Angle() const;
    void SetAngle(int Value) { SetInt(SourceRecord::Angle, Value); }

    // Every field a DVD title has, but its id, into this record.
    void TakeTitle(const TSourceRow& Title);
};
