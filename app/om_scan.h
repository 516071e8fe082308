#pragma once
// The scan chain: on a scan-timer tick with nothing else running, the pending names are sorted into
// DVD locations, folders and files, folders are walked, files classified by extension, duplicates and
// sources already in the table dropped, and every remaining source identified in turn. Between its
// tool runs the round serves the window's messages now and then, so the window answers while a
// folder of many thousand names is read, and Stop or a close ends the round there. The video
// files' tool runs are made side by side ahead of the chain (app/om_scanahead.h); the records, rows
// and messages still come in the order of the names.
//
// TSourceScan works on the session's tables, lists and run state and runs its tools through the
// session's runner; of the window it takes only the seams below. Its identification of one source
// is in app/om_identify.cpp, its reading of a DVD's titles in app/om_dvdscan.cpp.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "app/om_identify.h"
#include "app/om_runcontrol.h"
#include <vector>

#include "app/om_tracks.h"

class TOmSession;
class TScanAhead;
class TStrings;
class TSystemServices;
enum class TScanKind;

// True when the file can be opened for reading. A file that cannot be read is never identified, and
// the user is told so.
bool IsFileReadable(const std::string& Path);

// True when the scan takes the file as a video source: a known video extension, a VOB, or one of
// VideoExtensions (the user's own list).
bool IsConvertibleFile(const std::string& File, const TStrings& VideoExtensions);

// What is wrong with a DVD location the player must not be given, "" when nothing is: a file of the
// disc that is no regular file (a pipe would hold the player for good), or an IFO that cannot be read
// together with its backup.
std::string DiscFolderFault(const std::string& Location);

class TSourceScan {
public:
    // System runs the tools (or answers for them, in a test); both must outlive the scan.
    TSourceScan(TOmSession& Session, TSystemServices& System);
    ~TSourceScan();
    TSourceScan(const TSourceScan&) = delete;
    TSourceScan& operator=(const TSourceScan&) = delete;

    // --- what the window gives ---
    // Builds the queue row of a complete record.
    std::function<void(int Row)> OnAddItem;
    // True when the window shows its rows with a picture: the round then makes the pictures beside
    // the identifications and holds each row until its picture is there.
    std::function<bool()> RowsHavePictures;
    // The track preferences the window's controls hold now.
    std::function<TTrackPreferences()> TrackPreferences;
    // The player reported the picture size of a preview.
    std::function<void(int Width, int Height)> OnPreviewSize;

    // A round over the pending names: they are taken out of the pending list, sorted and scanned,
    // and the round's work lists are left empty whatever goes wrong.
    void ScanPending();
    void ScanList(TStrings& Names);
    void ScanFolders(TStrings& Folders);
    void ScanFiles(TStrings& Files);
    void ScanDVD(TStrings& Candidates);
    void Detect(TScanKind Kind, const std::string& Name);
    // The look-ahead of the round's video files while they are identified; null otherwise.
    TScanAhead* Ahead() const { return FAhead; }

    // --- identification (app/om_identify.cpp) ---
    void IdentifyVideoFile(const std::string& Path);
    void IdentifyDvd(const std::string& Location, const std::string& Label);
    // A line of the runner's output while no conversion runs. EndsLine is false for a line still
    // growing: only a playback status line is acted on then, as it never ends while the player plays.
    void ReadToolLine(const std::string& Line, bool EndsLine);
    void ParseScanLine(const std::string& S);
    // The record of Row is complete: its tracks are chosen by the window's preferences and its queue
    // row is built (held for its picture during a round that makes them ahead).
    void CompleteRecord(int Row);

    // --- the titles of a DVD (app/om_dvdscan.cpp) ---
    void ParseDvdTitles(const std::string& Label, const std::string& Location, const std::string& DisplayLabel);
    void ImportDvdTitles();

private:
    // Runs a tool of the identification and waits for it, for at most LimitMs.
    TToolEnd RunAndWait(const std::string& CommandLine, int LimitMs);
    // Why a record was given up when its tool did not end by itself.
    static std::string GaveUpWhy(TToolEnd End, const std::string& Tool, int LimitMs);
    // A record given up before it got its id leaves no row behind.
    void RemoveRecordRow(int Row);
    void EndIdentifyRun();
    void NoteSkipped(const std::string& Name, const std::string& Why);
    // True once Stop was given or the window is closing; serves the window's messages now and then,
    // so that a long stretch of the round without a tool run leaves the window answering.
    bool RoundStopped();
    // "Skipped a.txt, b.doc (not a video type ...); c.avi (too small)"; "" when nothing was skipped.
    // Names that would not fit in Budget characters are summed up per reason, then named as far as
    // they fit: "200 files skipped (too small): clip 001.mp4, …",
    // "2 files skipped (1 not a video type ..., 1 no video in it): a.txt, Letters".
    std::string SkippedText(std::size_t Budget) const;
    // Every name the round passed over, a line per reason: "too small: a.avi, b.avi".
    std::string SkippedList() const;
    // The records with an id in the source table.
    int RecordCount() const;
    // How many videos the round added, then what it skipped: what the round leaves on the status line.
    std::string RoundText() const;

    TOmSession& FSession;
    TSystemServices& FSystem;
    // What the round passed over, by reason, in the order met: the status line names them all.
    struct TSkipGroup {
        std::string Why;
        std::vector<std::string> Names;
    };
    std::vector<TSkipGroup> FSkipped;
    std::size_t FSkippedCount = 0;
    std::chrono::steady_clock::time_point FLastServed; // when the round last served the window's messages
    int FRecordsAtStart = 0; // the records the table held as the round began
    // The player said the file being identified has a broken container (an MP4 cut before its index);
    // whatever stream it guesses after that is no video to convert.
    bool FScanBroken = false;
    // Where the player's report of the run being read stands: no key is taken from a file's own text.
    TReportSection FReportSection = TReportSection::Keys;
    // The lines the identified file's own texts run on to (trimmed): none of them is the player's.
    using TOwnTextLines = std::set<std::string>;
    TOwnTextLines FOwnTextLines;
    TScanAhead* FAhead = nullptr; // the round's look-ahead while its video files are identified (not owned)
};
