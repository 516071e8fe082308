#pragma once
// The job table and the plan of a job: one row per output file to make (the chosen device profile
// applied to one selected source), the building of a job from a source record, and everything that
// works out a job's commands (picture size, rate, parts, output names, command lines).
#include <functional>
#include <string>
#include <vector>

#include "app/om_codecs.h"
#include "app/om_jobrow.h"
#include "app/om_judge.h"

class TStrings;
class TskSkinStringGrid;

// What BuildJob reads besides the tables and the profile.
struct TJobSettings {
    bool ClosedCaptions = false; // the menu item "Use Closed Captions when available"
    std::string WorkFolder;      // holds "mplayer/subfont.ttf"
};

// Appends a job for source row SourceRow of StringGrid1 to convertgrid when the source is selected
// (chosen) and has a frame width; returns the job's row, or -1 when no job was made.
//
// Every file name in the options goes through the command-line quoting, so names with blanks or
// quotes stay one argument. The output base name is made safe as a file name (no "/" or NUL, no
// leading "-" or "."); when nothing is left, the title is used, then the record id.
int BuildJob(TskSkinStringGrid& convertgrid, const TskSkinStringGrid& StringGrid1, const TProfileState& Profile,
             const TJobSettings& Settings, int SourceRow);

class TSourceRow;

// " -ni" where the player and the encoder must read on for the sound of a program stream (a DVD
// title, or an MPEG program stream by any name), else nothing.
std::string SoundReadingOption(const TSourceRow& Source);

// The reading options a source adds to the encoder's template (for a DVD title only the one above):
// the reader that takes every picture of the file, the sound decoder its codec needs, and no sync
// correction that drops pictures.
std::string SourceReadingOptions(const TSourceRow& Source);

// " -srate r" where the source's sound comes at a rate the devices' codecs do not take (the nearer of
// 44.1 and 48 kHz), unless Template sets a rate of its own; else nothing.
std::string SoundRateOption(const TSourceRow& Source, const std::string& Template);

// The output frame rate of a source rate text under a device maximum: never above the maximum (when
// the profile has one) and never outside 5..30. An unknown rate ("") counts as above every maximum.
double JobFrameRate(const std::string& SourceFps, double MaxFps);

// --- the conversion plan of one job -------------------------------------------------------------

// A picture of W x H fitted into a box of BoxW x BoxH (the width filled first, the height when the
// picture would be too tall), each side rounded up to a multiple of 16. 0 x 0 when a size is missing.
struct TFit {
    int Width = 0;
    int Height = 0;
};
TFit FitIntoBox(double W, double H, int BoxW, int BoxH);
// Up to the next multiple of 16 (a multiple stays).
int RoundUp16(double X);

// The chapter parts " -chapter a-b " of a range split every Every chapters (Every below 1 counts as
// 1, so the split always ends). No part when First > Last or Last < 1.
std::vector<std::string> ChapterParts(int First, int Last, int Every);
// The same parts as chapter ranges.
std::vector<TPartRange> ChapterRanges(int First, int Last, int Every);

// A part that starts after the source's own start: its first pictures are reached by a seek.
bool StartsInsideTheSource(const TPartRange& Range);

// Everything the driver needs to run one job: sizes, option pieces, parts, and for each part the
// output file and the command line.
struct TJobPlan {
    bool Runnable = false;      // false: no picture size, no encoder or no part; the job ends "No"
    std::string Reason;         // why it is not runnable
    int Width = 0;              // output picture
    int Height = 0;
    std::string SizeText;       // "w x h", the job's size text
    std::string Template;       // the option template ("noscale" taken out)
    std::string FilterChain;    // mencoder: "harddup," "scale=w:h,"
    std::string CropPiece;      // mencoder: the job's crop filter + ","
    std::string FrameRatePiece; // mencoder: " -ofps r"
    std::string ScriptOptions;  // Windows Media script
    std::string FfmpegOptions;
    std::string ClipPiece;      // Windows Media script: the job's clip options
    std::string FfmpegCrop;     // ffmpeg: the job's crop options
    TFit Fitted;                // the picture the encoder reads fitted into this size by a copy (0 x 0: as stored)
    std::vector<std::string> Parts;
    std::vector<TPartRange> Ranges; // one per part: what of the source it is to cover
    bool PictureForPicture = false; // the encoder takes the source's pictures one for one (rate kept)
    std::string OutputName;     // the base name actually used (unique for every part's file)
    // One per part: the files the job is judged on. An "mp4x" job's encoder writes "temp.mp4x" (made
    // unique like the output name); its result is the ".mp4" file another step would make of it.
    std::vector<std::string> Outputs;
    // One per part: the file the part's last step writes, a working name beside its output (the
    // output itself for an "mp4x" job). Only a file the judge passed is renamed to its output.
    std::vector<std::string> Written;
    std::vector<std::string> Commands; // one per part, as planned (PartCommand with nothing measured)
    // What each part's command is built from (PartCommand), kept so that the driver builds a disc
    // part's command once it knows how the title reads where the part starts.
    std::string Encoder;
    std::string JobOptions;
    std::string WorkFolder;
    std::vector<std::string> Sources;        // one per part: the tool input
    std::vector<std::string> EncoderOutputs; // one per part: the file the encoder writes
    std::string TitleMapSource;       // a disc's title read through its own map ("" for a file)
    bool Disc = false;
    // A file whose pictures come unevenly is first written at a constant rate (this step, run before
    // each part's command), and the encoder reads that copy instead of the file.
    std::string ReadStep;
};

// What the plan reads besides the job and source rows.
struct TPlanSettings {
    int Budget = 0;          // the device's pixel-rate budget (0 = none)
    bool NicerSubtitles = false; // the check box `dvdnav`: "dvd:" in place of "dvdnav:"
    std::string WorkFolder;
    std::string SteadyCopy;      // where an uneven file's constant-rate copy goes
};

// Plans job row j of convertgrid against its source row in StringGrid1. The output base name is
// chosen so that none of the files the job will write exists yet (each part's numbered file for a
// split job), so nothing of the user's is ever overwritten; the job's output name keeps it. The commands write
// working names (Written), never an output's final name.
TJobPlan PlanJob(TskSkinStringGrid& convertgrid, const TskSkinStringGrid& StringGrid1, int j,
                 const TPlanSettings& Settings);

// The size of square pixels that every stretch of a picture changing shape is fitted into by the
// copy the encoder reads; 0 x 0 when the encoder reads the picture as stored. The job's crop is laid
// on that fitted picture when there is one.
TFit FittedPicture(const TJobRow& Job, const TSourceRow& Source);

// The job's crop as the judge lays it on the source: its rectangle, and the fitted picture it is cut
// from when that is not the stored one. Nothing for a job without a crop the plan lays.
void PlannedCrop(const TJobRow& Job, const TSourceRow& Source, TPartSource& Part);

// The command line of one part for the encoder shape ("mencoder", "wmencoder" or "ffmpeg"); "" for
// an unknown encoder. Every file name goes through QuoteArg. The " -vf " option is given only when
// there is a filter to give (an empty one makes mencoder stop at once).
std::string ComposeCommand(const std::string& Encoder, const TJobPlan& Plan, const std::string& Src,
                           const std::string& Part, int PartCount, const std::string& JobOptions,
                           const std::string& Output, const std::string& WorkFolder);

// How a disc title's part reads where it starts and ends, measured by the player when the part starts.
struct TPartReading {
    double SoundLead = 0; // seconds of sound the disc holds ahead of the part's first picture
    double InnerSpan = 0; // seconds a part that ends inside its title lasts (0 = to the end)
    std::string Uncut;    // where the encoder writes when a copy cuts the part afterwards
    // Under a picture's length of lead is left as it is.
    bool CutsLead() const { return SoundLead > 0.04; }
    // The part is read through the title's own map, on past its end, without the encoder's sync
    // correction: what the driver measured then holds for what the encoder reads.
    bool Measured() const { return CutsLead() || InnerSpan > 0; }
};

// The command of part k, built from the plan and what was measured of the part (nothing measured:
// the planned command). A measured part is written to Reading.Uncut when CopyCuts is true (the copy
// of PartCutCommand ends it).
std::string PartCommand(const TJobPlan& Plan, int k, const TPartReading& Reading, bool CopyCuts);

// The copy that ends a part written to Reading.Uncut: its sound's lead cut (when CutsLead is
// true; the copy cuts a sound packet at a time), ended at the part's span, written to Output.
std::string PartCutCommand(const TPartReading& Reading, bool CutsLead, const std::string& Output);

// The number of jobs in convertgrid (rows with an id).
int JobCount(const TskSkinStringGrid& convertgrid);
