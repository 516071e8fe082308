#pragma once
// Judging a conversion by the file it made, not by what the encoder or the file's header says: the
// packets the file holds are read, and a part counts only when its picture reaches 95 % of what the
// part was to cover, its sound (when the source had sound and the profile keeps it) 95 % of the
// picture, and its sound starts and ends within 0.3 s of where the source's sound does against the
// picture (JudgeSync). A file that fails, or whose run was stopped or skipped, is moved off the final
// name so it never passes for a finished one.
#include <functional>
#include <string>
#include <vector>

#include "app/om_verdict.h"
#include "platform/sys/ToolRun.h"

// What the player's identify report says of a file or a source.
struct TMediaReport {
    bool Video = false;                // a video stream was found
    bool Audio = false;                // an audio stream was found
    double Length = 0;                 // seconds; 0 when unknown
    double AudioLength = -1;           // seconds the sound's packets reach; -1 when the report cannot say
    // Where the packets start on the file's own timeline (the probing tool's reports only).
    double VideoStart = 0;
    double AudioStart = 0;
    double PictureStep = 0;            // the seconds of one picture (its packets' shortest); 0 when unknown
    std::vector<double> ChapterStarts; // seconds from the start, in order; empty when none are listed
    // How far the sound read at the start leads the picture read with it (the player's "A-V:" when
    // it plays a few pictures); 0 when it was not played or the sound does not lead.
    double SoundLead = 0;
    bool SoundLeadRead = false;        // a status paired the sound with a picture
};

// Adds what one output line of the identify run says ("ID_VIDEO_FORMAT=...", "ID_LENGTH=...",
// "ID_CHAPTER_n_START=" in milliseconds, or the DVD reader's "CHAPTERS: 00:00:00.000,...,").
void ReadReportLine(TMediaReport& Report, const std::string& Line);
// Adds what the player's whole Output says, each line (ended by a line feed) and each status (ended
// by a carriage return) read on its own.
void ReadReportText(TMediaReport& Report, const std::string& Output);

// The player's command that reports on Source without playing it. Source is a ready tool argument
// (a quoted file name, or "-dvd-device ... dvd://N").
std::string ReportCommand(const std::string& Source);

struct TPartRange;
struct TSourceFacts;
// The player's command that plays the first few pictures of Source (as for ReportCommand) from where
// Range starts, so that its status says how far the sound there leads the picture. A chapter is sought
// by its start in seconds where ChapterStarts has it (from just before it): sought by its number, the
// player shows a picture of the title's start first and its later statuses no longer pair the first
// sound with its picture.
std::string SoundLeadCommand(const std::string& Source, const TPartRange& Range,
                             const std::vector<double>& ChapterStarts);

// What one part of a job is to cover: a time range (From..To seconds of the source), or a chapter
// range (1-based, inclusive) of a source whose chapter starts are known or not.
struct TPartRange {
    double From = 0;
    double To = 0;        // 0: up to the source's end
    int FirstChapter = 0; // 0: a time range
    int LastChapter = 0;
};

// Reads what a file holds, packet by packet, with the probing tool: the streams, the seconds from
// the first to the end of the last whole video packet (Length) and the same of the sound
// (AudioLength). Serve is called between looks at the tool's output and returns false to give up.
// False when no whole report came (no tool, given up, or no end within TimeoutMs; 0: a bound by the
// file's size, ProbeLimitMs).
bool ProbeOutput(const std::string& Path, TMediaReport& Into, const std::function<bool()>& Serve,
                 int TimeoutMs = 0);
// How long a probe of the whole file at Path may take: two minutes at least, and longer as the file
// is larger (it is read through).
int ProbeLimitMs(const std::string& Path);

// ProbeOutput's tool started while the encoder still works: most of a probing run is the tool's start
// (a few hundred libraries), and started alongside the encoder it has that behind it when the part's
// file is ready. Asked once: the tool ends after its
// report. Ended, if still there, when it goes.
class TStandbyProbe {
public:
    TStandbyProbe() = default;
    TStandbyProbe(const TStandbyProbe&) = delete;
    TStandbyProbe& operator=(const TStandbyProbe&) = delete;
    ~TStandbyProbe();

    // Starts the tool, waiting for the name of its file, in Directory; false when it cannot be started.
    bool Start(const std::string& Directory);
    // What ProbeOutput reports of the file at Path (an absolute path). False when no whole report
    // came: never started, a name the tool's input cannot carry, given up, or no end within TimeoutMs;
    // the caller runs ProbeOutput then.
    bool Report(const std::string& Path, TMediaReport& Into, const std::function<bool()>& Serve,
                int TimeoutMs = 0);

private:
    void End();

    // Its input takes the name of the file, its output gives the packet lines.
    TToolRun FTool;
};

// Adds one line of ProbeOutput's tool ("video,pts,dts,duration,flags") to the spans in Spans.
struct TPacketSpans {
    double VideoFrom = -1, VideoTo = -1;
    double AudioFrom = -1, AudioTo = -1;
    double VideoStep = 0; // the shortest duration of a video packet
};
void ReadPacketLine(TPacketSpans& Spans, const std::string& Line);

// The seconds a part is to cover. A chapter range is measured between its chapter starts (the last
// chapter ends at the source's end); without known starts, the chapters count as equal shares of
// ChapterCount. 0 when it cannot be known.
double PartSpan(const TPartRange& Range, double SourceLength, const std::vector<double>& ChapterStarts,
                int ChapterCount);

// Why an output does not hold what its part was to cover (no fault when it does): picture for 95 % of
// Span (a part under 2 s may lack one picture, no more; a Span of 0 or less is never met), and when
// WantAudio, sound for 95 % of the picture, or of the share of it the source's own sound covers
// (SoundShare, 0 to 1: a cut file's sound may end early).
TVerdict JudgeOutput(const TMediaReport& Output, double Span, bool WantAudio, double SoundShare = 1.0);

// What a source holds over one part: seconds of picture, and where its sound starts and ends against
// that picture (seconds after the picture's start and end; negative: before).
struct TPartHolding {
    double Picture = 0;
    bool Sound = false;
    double SoundStart = 0;
    double SoundEnd = 0;
};
// The holding of the part From..To seconds (To 0: to the end) of a source, from its packets.
TPartHolding HeldOverRange(const TMediaReport& Source, double From, double To);

// Why the output's sound does not sit where the source has it (no fault when it does, or when either
// has no sound): its start and its end, each against the output's own picture, within 0.3 s of the
// source's (SoundOff, SoundEndsOff by how much).
TVerdict JudgeSync(const TMediaReport& Output, const TPartHolding& Held);

// --- judging a part by what it holds ------------------------------------------------------------

// The tolerances of the judge, in one place.
// The sound may sit this far from where the source has it (seconds), measured on what it plays.
constexpr double kSyncTolerance = 0.15;
// ... and its packets' start and end this far (an encoder's sound packets round to a frame of sound).
constexpr double kPacketSyncTolerance = 0.3;
// A part's picture must cover this share of its span (the sound this share of the picture).
constexpr double kCoveredShare = 0.95;
// Content is compared at about one instant every this many seconds, and at no fewer than this many.
constexpr double kInstantEvery = 30;
constexpr int kLeastInstants = 5;
// The windows decoded at each instant (seconds): the picture's, and the sound's on the source; the
// output's sound is read this much more on each side to find where the source's sits in it.
constexpr double kPictureWindow = 1.0;
constexpr double kSoundWindow = 4.0;
constexpr double kSoundSearch = 1.0;
// Pictures are alike when their thumbnails' correlation reaches this; another framing of the source
// (turned, squeezed) names the fault only when it is this much more alike than the asked one.
constexpr double kPictureLikeness = 0.6;
constexpr double kOtherFramingMargin = 0.15;
// ... and, where the asked one is alike as well, when it reaches this.
constexpr double kClearlyAlike = 0.8;
// A picture whose consecutive thumbnails differ by less than this (grey levels, mean) stands still;
// the source's must differ by at least the second for the output's to count as frozen.
constexpr double kStillPicture = 0.4;
constexpr double kMovingPicture = 2.0;
// The sound's loudness is taken in blocks of this many seconds; a block off the source's envelope by
// more than kSoundBlockOff dB (after the whole window's gain) is damaged, and a window with more than
// kDamagedShare of such blocks, or a gain off by more than kSoundGainOff dB, is a damaged sound. A
// window whose loudest block stays under kSilence dB is silent and passed over; an envelope that
// varies by less than kFlatEnvelope dB cannot say where it sits.
constexpr double kSoundBlock = 0.02;
constexpr double kSoundBlockOff = 6.0;
constexpr double kDamagedShare = 0.15;
constexpr double kSoundGainOff = 20.0;
constexpr double kSilence = -45.0;
constexpr double kFlatEnvelope = 2.0;
// Alignments of the envelopes whose mean error (dB) is within this of the best fit as well: the one
// nearest no shift is taken (a repeating sound fits a period's shift too).
constexpr double kAlignmentSlack = 0.5;

// What the judge needs to know of the source and the plan for one part. Times on the part's
// timeline are seconds from the part's start.
struct TPartSource {
    // The source file whose content the output is compared with; "" when it cannot be read as a file
    // (a disc title): the part is then judged by its packets alone.
    std::string File;
    double From = 0;   // where the part starts, in seconds from the source file's start
    // Seconds from the file's start (as a seek counts it) to its first picture or sound: a subtitle
    // or data stream that starts earlier sets the file's start.
    double SeekFloor = 0;
    // What the part covers of each of the source's streams, on the part's timeline; PictureEnd 0 when
    // the source's length is not known (the output is then not measured against a length).
    double PictureStart = 0, PictureEnd = 0;
    bool Sound = false; // the source has sound over the part and the output is to keep it
    double SoundStart = 0, SoundEnd = 0;
    // The crop rectangle on the stored picture (Width 0: none) and the clockwise quarter turns the
    // plan gives the picture after it.
    int CropX = 0, CropY = 0, CropWidth = 0, CropHeight = 0;
    // The picture the crop is laid on when it is not the stored one: every picture brought to square
    // pixels and fitted into FitWidth x FitHeight, as the plan's copy of a picture changing shape is
    // (0: the stored picture).
    int FitWidth = 0, FitHeight = 0;
    int QuarterTurns = 0;
    // The shape of the picture the plan makes, where it frames stretches of another shape in it (0:
    // each picture in its own shape).
    double PictureAspect = 0;
    // Instants on the part's timeline where the source's shape changes or its times jump: each is
    // compared just after too.
    std::vector<double> Changes;
    // Where the source's times jump (a join, a reception gap), on the part's timeline: no window read
    // of the source spans one, as the two sides sit apart in the file's times.
    std::vector<double> Jumps;
    // Where the file's times jump back (recordings joined byte-wise), a time holds a place in more
    // than one stretch: each stretch, the first one too, is sought inside its own bytes. At: where
    // it starts on the part's timeline; Lead: the seconds its file start lies before its picture.
    // SoundFloor: the seconds its file start lies before its sound (a seek short of it counts the
    // sound from elsewhere); Measured: both read from the stretch's own first packets.
    struct TStretch {
        double At = 0;
        double FirstByte = 0, EndByte = 0; // EndByte 0: to the file's end
        double Lead = 0;
        double SoundFloor = 0;
        bool Measured = false;
    };
    std::vector<TStretch> Stretches;
};

// Reads where each of Part's stretches after a jump starts its picture and sound, from the first
// packets of its own bytes: a stretch's file start is its own first packet, whatever the first
// stretch's lead was (a reception gap resumes the sound and the picture apart). Serve as for
// ProbeOutput; a stretch that cannot be read keeps the lead its record gives.
void MeasureStretches(TPartSource& Part, const std::function<bool()>& Serve);

// Why an output's packets do not cover what the part holds (no fault when they do): its picture the part's
// picture, its sound (when the part has sound) the part's sound, and the sound's start and end where
// the source's sit against the picture.
TVerdict JudgeCoverage(const TMediaReport& Output, const TPartSource& Part);

// What a source file holds over From..To seconds of its picture (To 0: to the end) as a part's spans,
// from its record: the part's timeline starts at its first whole picture, each stream keeps its own
// span (a sound that runs on after the picture does so in a part that runs to the end), and where
// its shape changes or its times jump is marked. A raw stream's pictures count at its rate.
void HoldingOfSource(const TSourceFacts& Source, double From, double To, TPartSource& Part);

// Where the decoder finds the source's time At (on Part's timeline): the input to open and the seek
// into it.
struct TSourcePlace {
    std::string Input;
    double Seek = 0;
    double SoundFloor = 0; // a sound read from the input's start is read from this seek on
};
TSourcePlace SourcePlace(const TPartSource& Part, double At);

// True when a profile's options keep the sound (no "-nosound", no "-an").
bool CarriesAudio(const std::string& Options);
