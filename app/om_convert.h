#pragma once
// The conversion driver: runs the job table, one job after the other and part after part with the
// real tools, judges each part by the file it made and finishes each job's row.
#include <functional>
#include <string>

class TStrings;
class IEjector;
class ILauncher;
class TConversionView;
class TOmSession;

// What ConvertQueue is handed once at the start besides the session and the view: the choices of
// the window, and the seams to the parts of it built elsewhere.
struct TConvertOptions {
    int Quality = 0;              // the quality slider (kbit/s div 10)
    std::string Destination;      // the confirmed destination folder
    bool ClosedCaptions = false;
    bool NicerSubtitles = false;  // the check box `dvdnav`
    std::string DeviceText;       // devicebox's text ("gpp" devices get crop detection)
    IEjector* Ejector = nullptr;  // opens the tray after the last part from a disc
    std::function<bool(const std::string& Path)> IsDiscRoot; // a disc's root? (IsDriveRoot when empty)
    ILauncher* Launcher = nullptr; // shows the destination at the end
    std::function<void(const std::string&)> ShowCommand;    // skSkinEdit1
    std::function<void(int JobRow)> DetectCrop;             // crop detection before a "gpp" job
    std::function<void(int JobRow)> MakeOutputThumbnail;    // outputs in a "laystat" folder
    TStrings* Playlist = nullptr; // every produced file not yet listed is added (the window's playlist)
};

// Converts every selected source for the chosen device, one job after the other, with the real
// tools; returns when the queue is done or stopped. A source ends "Done" only when every part
// succeeded, nothing was stopped or skipped and every expected output exists and is not empty;
// otherwise "No" (a skipped or stopped job is not judged). Each part's file gets its output's name
// only once it was judged whole; what a stopped, skipped or failed part wrote is set aside as
// incomplete. The program closing while the queue runs ends it as Stop does. The conversion and its
// parts no longer run when it returns, however it returns (their guards are the queue's), and the
// tool flag is off unless a tool it could not end is still watched. Start while a queue runs is
// ignored. Every file of a "Done" job goes into the playlist once; a disc's tray opens after the
// last part of its last job when that part succeeded. A job's last part may still be compared with
// its source while the next job's first part is made: its row gets its outcome once that part's
// encode ends, before any later job's row and before the queue returns, also when it was stopped.
// The queue works on the session's tables, run state and runner, and shows its run on View.
void ConvertQueue(TOmSession& Session, TConversionView& View, const TConvertOptions& Options);

// What a destination folder is to the output files: usable, a file, not there, or not to be written
// by this process.
enum class TDestinationState { Usable, NotAFolder, Missing, ReadOnly };
TDestinationState DestinationState(const std::string& Folder);
