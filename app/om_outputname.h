#pragma once
// The names of a conversion's output, made here only: the base name a source's output gets, the
// first free name in the destination, the working name a tool writes under and the final name the
// judged file is given. Every name is kept within the file system's limit for one name.
//
// One rule says whether a name is taken: anything under it is, a link that points nowhere too, so
// no tool ever writes through or replaces a link of the user's.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/rtl/Types.h"

class TJobRow;
class TSourceRow;

// The most bytes a file name may have here (every common Linux file system).
constexpr std::size_t kFileNameLimit = 255;

// Whether anything has the name Path: a file, a folder, a link (even one to nothing).
bool NameTaken(const std::string& Path);

// An output base name that is safe as a file name inside the destination: "/" and NUL removed,
// leading "-" and "." (an option or a hidden or parent name) and blanks cut away. "" when nothing is
// left.
std::string SafeOutputName(const std::string& Name);

// Title (an output's base name) cut so that every name written for it fits kFileNameLimit with the
// extension Ext: the "(n)" a taken name gets, a part's number, the working mark and its counter,
// "(incomplete)". Cut at a UTF-8 character boundary; Title itself when it fits.
std::string TitleWithinNameLimit(const std::string& Title, const std::string& Ext);

// The base name of the output a source row makes under extension Ext: the name the row holds (the
// user may have edited it), else its title, else its row number; safe as a file name and within the
// limit. Shortened tells whether the limit cut it.
struct TOutputBaseName {
    std::string Name;
    bool Shortened = false;
};
TOutputBaseName OutputBaseName(const TSourceRow& Source, const std::string& Ext);

// The output file of part k of n: folder + name + ext for one part; numbered for more parts ("%2.2d"
// for mencoder and the script, the plain number for ffmpeg).
std::string PartOutputPath(const std::string& Encoder, const std::string& Folder, const std::string& Name,
                           const std::string& Ext, int k, int n);

// Where a job writes, and under which names.
struct TOutputNames {
    std::string Encoder;
    std::string Folder;
    std::string Ext;
    int PartCount = 0;
    bool Mp4x = false;    // mencoder writes "temp.mp4x"; the result is the ".mp4" another step makes
    std::string Name;     // the output base name, free for every part's file
    std::string TempName; // "mp4x": the scratch base name, free the same way
};
// A base name for which none of the files this job writes is taken: a split job writes numbered
// files, and those are the ones that must not be overwritten. Name itself, or the first of
// "Name(1)", "Name(2)", ... that is free so.
TOutputNames ChooseOutputNames(const TJobRow& Job, int PartCount);

// The first of Stem + Mark + Ext, Stem + Mark + "(1)" + Ext ... that is not taken.
std::string FreePath(const std::string& Stem, const std::string& Mark, const std::string& Ext);

// The working name of an output: "<name> (converting <id>).<ext>" beside it; with a counter after the
// id when a file of that name is there (left by a killed run whose id this one got again).
std::string WorkingOutputPath(const std::string& FinalPath);
// The final path of a working file's name "<stem> (converting <id>)[(n)]<ext>" in Folder, with the
// writer's id; false for every other name.
bool ParseWorkingName(const std::string& Folder, const std::string& Name, std::string& FinalPath, DWORD& Pid);

// The first free "<final name> (incomplete).<ext>" for what an unfinished run wrote.
std::string IncompletePath(const std::string& FinalPath);

// Gives a judged-whole working file its final name. When that name was taken in the meantime (another
// copy of the program, the user), the file gets the first free "<name>(n).<ext>" instead: nothing is
// ever replaced. Returns the name it got; "" when it could not be renamed (it stays where it is).
std::string GiveFinalName(const std::string& WorkingPath, const std::string& FinalPath);

// The job row names its output Name with extension Ext (its name, extension and file columns).
void SetJobOutputName(TJobRow& Job, const std::string& Name, const std::string& Ext);
// The job row names the file at Path (its base name and extension).
void SetJobOutputFile(TJobRow& Job, const std::string& Path);
