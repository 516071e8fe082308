#pragma once
// What a source file is, as the probing tool finds it, in one record: its container, each stream's
// codec, rate, channels and span, the picture's stored size and the shape it is shown in, its field
// order and turn, where its size or shape changes, where its times jump (recordings joined byte-wise,
// or damaged), and where its first whole picture is (a stream cut inside a picture group begins with
// pictures that cannot be decoded). The length, the plan of a job and the judge of its file all read
// it, never the file's extension or the player's guesses.
//
// The record is made by reading the file's packets (nothing decoded) and, where the container can
// change its picture's shape on the way, a few key pictures spread over it. It is kept in the source
// table as a short text of "key=value" lines, so that it travels with the row.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One stream as its packets tell it.
struct TStreamFacts {
    std::string Kind;  // "video", "audio", "subtitle", ...
    std::string Codec; // the probing tool's name ("mpeg2video", "mp2", "flac", ...)
    int SampleRate = 0;
    int Channels = 0;
    double Start = 0;   // the first packet's time on the file's own timeline
    double Seconds = 0; // its length: the packets' spans summed over the stretches between jumps
    int Packets = 0;
    int Id = -1;        // the container's own number of the stream (a transport stream's packet id,
                        // a program stream's stream id); -1 where it has none
};

// A stretch of the picture from At seconds (on the picture's own timeline, 0 at its first picture)
// stored and shown as given, up to the next stretch.
struct TPictureStretch {
    double At = 0;
    int Width = 0;
    int Height = 0;
    double ShownAspect = 0; // width over height as a player shows it
};

struct TSourceFacts {
    bool Probed = false;    // the tool gave a whole report
    std::string Container;  // the probing tool's format name ("mpegts", "mpeg", "h264", "mov,mp4,...")
    std::vector<TStreamFacts> Streams;
    // The first picture stream.
    int Width = 0;
    int Height = 0;
    double SampleAspect = 1; // a stored pixel's width over its height
    double ShownAspect = 0;  // the picture's width over its height as a player shows it
    bool FieldCoded = false; // stored as two fields a frame
    int Rotation = 0;        // degrees a player turns it counter-clockwise: 0, 90, 180 or 270
    double Rate = 0;         // the nominal picture rate
    bool VariableRate = false;
    // Film coded at its own rate (Rate) in an MPEG stream whose flags have a player repeat fields to
    // show it at the video rate (3:2 pulldown: a mean rate of 5/4 of Rate).
    bool Pulldown = false;
    bool PictureTimes = true; // its packets carry times (a raw stream's do not)
    // The stretches of a picture whose size or shape changes; empty when it never does.
    std::vector<TPictureStretch> ShapeChanges;
    // Where the times jump, in seconds of the picture's own timeline; empty when they run on.
    std::vector<double> TimeJumps;
    // The byte in the file where the stretch after each jump starts (-1: not known): a time inside
    // it is sought from there, since the stretches before it hold the same times.
    std::vector<double> JumpBytes;
    // Seconds from the first picture to the first one that can be decoded whole (its picture group's
    // key picture); 0 when the file starts with one.
    double FirstWholePicture = 0;
    double Length = 0; // seconds of the whole source, its stretches summed
    // The lines the file's own texts (its tags: a title, a comment, a stream's name or language, a
    // chapter's name, and a tag's own name) run on to past a line break, trimmed. A player prints such
    // a text raw, so each of these stands in its report as a line of its own. Not kept in the table.
    std::vector<std::string> OwnTextLines;

    const TStreamFacts* Picture() const;
    const TStreamFacts* Sound() const; // the first sound stream
    // Seconds the sound starts after the picture (negative: before it); 0 when one is missing.
    double SoundAfterPicture() const;
    // Seconds a picture that starts after its sound is held on its first picture, from where the
    // sound starts, so that both keep their places; 0 when it starts with the sound.
    double PictureHeldFor() const;
    // The shape a player shows for most of the picture: the longest stretch's where it changes.
    double MainShownAspect() const;
    // The picture's size or shape changes on the way.
    bool ChangesShape() const { return ShapeChanges.size() > 1; }
    // An MPEG program stream (a DVD's VOB, a camcorder's MOD/TOD, an MPEG file by any name), whose
    // sound can lie far behind its picture in the file.
    bool ProgramStream() const;
    bool TransportStream() const;
};

// Reads the file at Path into a record. Serve is called between looks at the tool's output and
// returns false to give up; each of the tool's runs is given up after TimeoutMs. A record that is
// not Probed is returned then, or when no tool ran.
TSourceFacts ProbeSourceFacts(const std::string& Path, const std::function<bool()>& Serve, int TimeoutMs = 600000);

class TFactsReader;
class TShapeReader;

// The probing tool's runs that make the record of one file, in turn: the walk of its packets, then,
// where its container can change the picture's shape, the look at its key pictures. Whoever runs
// them (ProbeSourceFacts in place, a scan's pool beside other tools) hands each run's lines and its
// end, so the record is the same whichever ran it.
class TFactsProbe {
public:
    explicit TFactsProbe(std::string Path);
    ~TFactsProbe();
    TFactsProbe(const TFactsProbe&) = delete;
    TFactsProbe& operator=(const TFactsProbe&) = delete;

    // The arguments of the next run (the tool first); empty once the record is done.
    const std::vector<std::string>& NextRun() const { return FNext; }
    // The same as one command line, each argument quoted.
    std::string NextCommandLine() const;
    // A line of the standard output of the run under way.
    void ReadLine(const std::string& Line);
    // The run under way has ended: Whole when the tool ran to its own end (not given up, not killed).
    void RunEnded(bool Whole);
    bool Done() const { return FNext.empty(); }
    // The record so far; whole once Done.
    const TSourceFacts& Facts() const { return FFacts; }

private:
    std::string FPath;
    std::vector<std::string> FNext;
    std::unique_ptr<TFactsReader> FPackets;
    std::unique_ptr<TShapeReader> FShapes;
    bool FReadingTexts = false; // the run under way lists the file's own texts
    std::vector<std::string> FOwnTextLines;
    TSourceFacts FFacts;
};

// Adds to Lines the lines that the texts of one compact line of the probing tool ("format|tag:title=..."
// with "\n" for a line break, "\|" for a bar) run on to, as TSourceFacts::OwnTextLines holds them.
void AddOwnTextLines(const std::string& Line, std::vector<std::string>& Lines);

// The record as the text kept in the source table, and back. An empty or foreign text reads as a
// record that is not Probed.
std::string FactsText(const TSourceFacts& Facts);
TSourceFacts ReadFactsText(const std::string& Text);

// --- the pieces ProbeSourceFacts is made of, for the record's tests -----------------------------

// Sums up the probing tool's compact lines ("packet|stream_index=0|pts_time=...|flags=K_",
// "stream|index=0|codec_name=...", "format|format_name=...") into a record.
class TFactsReader {
public:
    void ReadLine(const std::string& Line);
    // The record, once every line was read.
    TSourceFacts Finish() const;

private:
    struct TStreamPackets {
        double First = -1, Last = -1;  // the current stretch's earliest time and latest end
        double Summed = 0;             // the stretches before it
        double LastDecode = -1;        // the last packet's decoding time, to see a jump
        double LastShown = -1;         // the current stretch's latest showing time
        double Step = 0;               // the shortest packet duration
        double Durations = 0;          // every timed packet's duration summed
        double FirstKey = -1;          // the first key packet's time
        std::vector<double> Jumps;     // where on its summed timeline the times jumped
        std::vector<double> JumpBytes; // the byte each stretch after a jump starts at (-1: unknown)
        int Packets = 0;
        int TimedPackets = 0;
    };
    // From the pictures' own times: whether a file that keeps them has them come unevenly, and
    // whether an MPEG stream holds film shown by pulldown.
    void ReadRateFromTimes(TSourceFacts& Facts, const TStreamPackets& Pictures) const;

    std::vector<TStreamPackets> FPackets;
    TSourceFacts FFacts;
    double FMeanRate = 0; // the first picture stream's mean rate as its header gives it
};

// Reads the key-picture look ("frame|pts_time=...|width=...|height=...|sample_aspect_ratio=...") into
// the stretches of the picture: a picture shaped as the one before it starts none. Times are placed on
// the picture's own timeline (0 at PictureStart), running on over a jump back as the packets' do.
class TShapeReader {
public:
    explicit TShapeReader(double PictureStart) : FStart(PictureStart) {}
    void ReadLine(const std::string& Line);
    const std::vector<TPictureStretch>& Stretches() const { return FStretches; }

private:
    double FStart = 0;
    double FOffset = 0;  // what the stretches before a jump back add
    double FLast = -1;   // the last picture's time
    double FStep = 0;    // how far apart the last two were
    std::vector<TPictureStretch> FStretches;
};
