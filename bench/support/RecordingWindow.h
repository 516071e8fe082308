#pragma once
// The converter's main window as a user starts it, for the benchmarks that compare what it does with the
// same tool runs made by hand: it says which runs it made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TTestSystemServices.h"

class TForm1;

// The stored form and its queue on System, which lists no optical drives from then on (the benchmarks
// bring their own sources) and must outlive the window. Recorded is called with the window at the end
// of every tool run the window makes, before the window's own handling of that end.
std::unique_ptr<TForm1> MakeRecordingWindow(TTestSystemServices& System, std::function<void(TForm1&)> Recorded);

// HOME (and with it the work folder) in Dir/home, the XDG folders its defaults, the window headless: the
// figures are of identification, not of painting.
void UseScratchHome(const std::string& Dir);

// One tool run the window made.
struct TRecordedRun {
    std::string CommandLine;
    bool StopsAtStatusLine = false; // a player run the window ends at its first status line
    std::string ScratchFolder;       // made before the run by hand (the run's own, writing beside others)
};

// The run made by hand as the window made it: a player run read until its first status line and then
// stopped, any other run to its end.
void RunByHandAsRecorded(const TRecordedRun& Run);

// The thumbnails of earlier scans are kept in the work folder and reused; a timed scan makes its pictures
// afresh, and so do the runs by hand. The folder stays: the program makes it before its first grab, and
// the grab by hand writes into it.
void ForgetThumbnails(const std::string& WorkFolder);

// The window made fresh (a window does not identify a source twice), its making not timed, its
// thumbnails forgotten; records the runs of its own runner.
struct TRecordingWindow {
    TTestSystemServices System;
    std::unique_ptr<TForm1> Form;
    std::vector<TRecordedRun> Runs;

    TRecordingWindow();
    // Drops Name and lets the scan timer fire, as a user's drop goes; the seconds until the scan is over.
    double Drop(const std::string& Name);
    // "" when the window has Expected queue rows, each with its thumbnail; else what is missing.
    std::string Check(int Expected) const;
};

// The same window with every identification run made through its own runner and waited for before the
// next (the chain as it ran before the runs were made side by side), when OneByOne.
struct TScanWindow : TRecordingWindow {
    explicit TScanWindow(bool OneByOne);
};

// The recorded runs with the probing tool's runs of each file after its first identify run: the window
// does not make them through its runner, but a file's identification needs them all the same. Which
// runs a file needs is found once, by hand, before anything is timed.
std::vector<TRecordedRun> WithFactsRuns(const std::vector<TRecordedRun>& Runs);
// The runs per clip: each clip's runs start with its first identify run. Each clip's picture gets a
// scratch folder of its own, so that clips can run side by side.
std::vector<std::vector<TRecordedRun>> RunsPerClip(const std::vector<TRecordedRun>& Runs);

int Processors();
// Runs Count jobs, as many at once as there are processors.
void SideBySide(int Count, const std::function<void(int)>& Job);
// The runs made by hand, each clip's in turn, as many clips at once as processors; the seconds it took.
double ByHandSideBySide(const std::vector<std::vector<TRecordedRun>>& PerClip);
// The processor seconds (user and system) of the children this process has waited for.
double ChildrenCpuSeconds();
