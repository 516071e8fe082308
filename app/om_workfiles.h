#pragma once
// The files a conversion writes on its way to a finished one.
//
// In the destination every tool writes a working name of this run's own; only a file the judge passed
// is renamed to its final name (a rename inside one folder, so the final name is never half there).
// A file under a final name is therefore whole, whatever ended the program, and a working file a
// killed run left holds no final name the next run would have to avoid.
//
// In the work folder every scratch file of a run lies in a folder of that run's own, "temp/run-<id>-
// <start>/" (the process id and when it started), so copies of the program that run at once never
// share one; the next start removes the folders of runs that are gone.
//
// A run is known to be on by its locks (platform/sys/FileLock.h), not by its process id, which another
// copy may not see (its own process-id namespace, another machine sharing the home): the run holds a
// lock on "run.lock" in its scratch folder for as long as it runs, and one on each working file for as
// long as it writes it. A file or folder on which no lock is held is a gone run's. Only where the file
// system keeps no locks is the process id asked instead.
#include <cstdint>
#include <string>

// Moves an unfinished output (at Path) off to a name that says so, "<final name> (incomplete).<ext>"
// with a counter when that is taken, so nothing the tools wrote is lost and the final name stays free;
// an empty file is removed (it holds nothing). Returns the new path ("" when the file was removed or
// was not there).
std::string SetAsideIncomplete(const std::string& Path, const std::string& FinalPath);

// Sets aside the working files directly in Folder that a run which is gone left (killed, crashed, the
// power cut): each is kept as its output's "(incomplete)" file as a stopped job's is (an empty one is
// removed), so no name there says a conversion is under way that is not. A file on which a lock is
// held, a copy's that still writes it, stays as it is; where no lock can be told, a run counts as gone
// when no process has its id, or the one that has it started after the file was last written. Returns
// how many files were set aside or removed.
int SetAsideWorkingFilesOfEndedRuns(const std::string& Folder);

// This run's scratch folder below WorkFolder (with a trailing "/"), made (and locked as this run's)
// when it is not there.
std::string RunScratchFolder(const std::string& WorkFolder);

// A mark of Text for a file name the program makes (FNV-1a): the same text gives the same name.
std::uint32_t NameMark(const std::string& Text);

// The path under which a tool that prints the name it is given is handed the file at Path: Path itself
// when its name holds no control character, else a link to it with a plain name in this run's scratch
// folder (the same link for the same path). A player prints the name raw: a line break in it would
// stand in the report as a line of the player's own. Path when no link can be made.
std::string PathWithPlainName(const std::string& Path, const std::string& WorkFolder);

// Notes in this run's scratch folder that the run writes into Folder (an output folder, noted when a
// conversion starts), so that when the run is killed the next start or conversion looks there for the
// working files it left.
void NoteRunWritesInto(const std::string& WorkFolder, const std::string& Folder);

// Removes this run's scratch folder and what is left in it.
void RemoveRunScratch(const std::string& WorkFolder);

// Removes the scratch folders of runs that are gone, with what they hold, after setting aside the
// working files each left in the folders it noted (NoteRunWritesInto). Only the program's own folders
// (named as RunScratchFolder names them, directly in "temp/") are looked at, and one whose run is
// still on stays. Returns how many were removed.
int RemoveScratchOfEndedRuns(const std::string& WorkFolder);

// How many other copies of the program run now on this work folder (their scratch folders are live).
int OtherLiveRuns(const std::string& WorkFolder);
