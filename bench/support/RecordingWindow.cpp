/*
 * Builds windows that record each tool run their own runner ends, and replays those runs by hand
 * to compare. MakeRecordingWindow puts a recorder in front of the runner's existing end handler.
 * TRecordingWindow stores each ended run's command line, and TScanWindow can also push
 * identification runs through the run control one at a time. WithFactsRuns adds the probing runs,
 * RunsPerClip splits the list per clip with scratch folders of its own, and ByHandSideBySide
 * replays the clips on a pool of threads sized by Processors.
 */
#include "bench/support/RecordingWindow.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/AppClasses.h"
#include "app/Unit1.h"
#include "app/om_queue.h"
#include "app/om_runcontrol.h"
#include "app/om_sourcefacts.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ByHand.h"
#include "platform/sys/CommandLine.h"
#include "platform/vcl/TImage.h"
#include "platform/vcl/TTimer.h"
#include "process/TOxCreateProcess.h"

std::unique_ptr<TForm1> MakeRecordingWindow(TTestSystemServices& System, std::function<void(TForm1&)> Recorded)
{
    RegisterAppClasses();
    System.OnListVolumes = [] { return std::vector<TOpticalVolume>{}; };
    auto form = std::make_unique<TForm1>(nullptr, System);
    form->DoCreate();
    TForm1& window = *form;
    TOxCreateProcess& runner = window.Session().Runner();
    const auto ended = runner.OnTerminate;
    // The earlier handler is captured by value and called after Recorded, so the recorder reads
    // the runner's command line and run state first; `window` is captured by reference, so the
    // runner must not call this after the form is gone.
    runner.OnTerminate = [&window, Recorded = std::move(Recorded), ended](TObject* Sender, DWORD ExitCode) {
        Recorded(window);
        if (ended)
            ended(Sender, ExitCode);
    };
    return form;
}

void UseScratchHome(const std::string& Dir)
{
    std::filesystem::create_directories(Dir + "/home");
    setenv("HOME", (Dir + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("OMBRIX_BACKEND", "headless", 1);
}

void RunByHandAsRecorded(const TRecordedRun& Run)
{
    if (!Run.ScratchFolder.empty())
        std::filesystem::create_directories(Run.ScratchFolder);
    if (!Run.StopsAtStatusLine) {
        RunByHand(Run.CommandLine);
        return;
    }
    // Only a status line that follows a newline counts: output that begins with "A:" and has no
    // newline before it keeps the run going.
    RunByHand(Run.CommandLine, [](const std::string& Seen) {
        return Seen.find("\nA:") != std::string::npos || Seen.find("\nV:") != std::string::npos;
    });
}

void ForgetThumbnails(const std::string& WorkFolder)
{
    namespace fs = std::filesystem;
    const fs::path temp = fs::path(WorkFolder) / "temp";
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    fs::create_directories(temp, ignored);
}

TRecordingWindow::TRecordingWindow()
{
    Form = MakeRecordingWindow(System, [this](TForm1& Window) {
        // The window ends a player run at its first status line only outside a picture grab.
        Runs.push_back({Window.Session().Runner().CommandLine(), !Window.Session().RunState.PlaysSource(), {}});
    });
    ForgetThumbnails(Form->Session().WorkFolder);
}

double TRecordingWindow::Drop(const std::string& Name)
{
    // The timed span is the drop plus one direct timer call, so the scan counts as over only when
    // ScanTimerTimer returns.
    return SecondsOf([&] {
        Form->DropFiles({Name});
        Form->ScanTimerTimer(Form->ScanTimer);
    });
}

std::string TRecordingWindow::Check(int Expected) const
{
    TOmQueue* queue = Form->Queue;
    if (!queue)
        return "the window has no queue";
    for (int r = 0; r < Expected; ++r) {
        if (!queue->HasRow(r))
            return "no queue row " + std::to_string(r);
        const TImage* picture = queue->RowPicture(r);
        if (!picture || picture->Picture()->Width() <= 0)
            return "queue row " + std::to_string(r) + " has no thumbnail";
    }
    // A row at index Expected means the window made more rows than there were clips.
    if (queue->HasRow(Expected))
        return "more queue rows than records";
    return "";
}

// The base constructor has already built Form, so this handler only affects runs made from here
// on.
TScanWindow::TScanWindow(bool OneByOne)
{
    if (!OneByOne)
        return;
    TForm1& window = *Form;
    System.OnRunTool = [&window](const std::string& CommandLine) {
        TRunControl& run = window.Session().RunControl();
        // The wait happens only when RunTool reports a started run, so each identification ends
        // before the next begins.
        if (run.RunTool(CommandLine, TToolKind::Identify, window.Session().WorkFolder))
            run.WaitForTool();
    };
}

std::vector<TRecordedRun> WithFactsRuns(const std::vector<TRecordedRun>& Runs)
{
    std::vector<TRecordedRun> all;
    for (const TRecordedRun& run : Runs) {
        all.push_back(run);
        if (run.CommandLine.find("-af volume=-200 -vo null -identify") == std::string::npos)
            continue;
        // The last word of the identify command line is taken as the file to probe.
        TFactsProbe probe(SplitCommandLine(run.CommandLine).back());
        while (!probe.Done()) {
            all.push_back({probe.NextCommandLine(), false, {}});
            // Each probing run is made by hand here, untimed, and its output is fed to the probe
            // line by line; a last line without a newline is not read.
            const std::string output = RunByHand(probe.NextCommandLine());
            std::size_t from = 0;
            for (std::size_t end; (end = output.find('\n', from)) != std::string::npos; from = end + 1)
                probe.ReadLine(output.substr(from, end - from));
            probe.RunEnded(!output.empty());
        }
    }
    return all;
}

std::vector<std::vector<TRecordedRun>> RunsPerClip(const std::vector<TRecordedRun>& Runs)
{
    std::vector<std::vector<TRecordedRun>> clips;
    for (TRecordedRun run : Runs) {
        // A new clip starts at each identify run; runs that come before the first identify run
        // form a group of their own.
        if (run.CommandLine.find("-af volume=-200 -vo null -identify") != std::string::npos || clips.empty())
            clips.emplace_back();
        // The window's scratch folder is its process's ("temp/run-<id>-<start>/"), made as it starts.
        if (const std::size_t at = run.CommandLine.find("/temp/run-"); at != std::string::npos) {
            // at + 6 is just past "/temp/", so ".../temp/run-12-345/x.jpg" becomes
            // ".../temp/by-hand-3/x.jpg" when this is the third clip; ScratchFolder is the text
            // from the opening quote up to that folder.
            const std::size_t end = run.CommandLine.find('/', at + 6);
            const std::size_t start = run.CommandLine.rfind('"', at) + 1;
            run.CommandLine.replace(at + 6, end - at - 6, "by-hand-" + std::to_string(clips.size()));
            run.ScratchFolder = run.CommandLine.substr(start, run.CommandLine.find('/', at + 6) - start);
        }
        clips.back().push_back(run);
    }
    return clips;
}

int Processors()
{
    // hardware_concurrency may return 0 when it cannot tell; the floor keeps the pool at one
    // thread at least.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

double ChildrenCpuSeconds()
{
    // Only children already waited for are counted, so a tool still running is not in the figure.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& Time) { return static_cast<double>(Time.tv_sec) + Time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SideBySide(int Count, const std::function<void(int)>& Job)
{
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < Processors(); ++w)
        workers.emplace_back([&] {
            // Each worker takes the next free index until Count is reached, so every job runs once
            // in no fixed order; a Count of 0 ends every worker at once.
            for (int i = next++; i < Count; i = next++)
                Job(i);
        });
    for (std::thread& worker : workers)
        worker.join();
}

double ByHandSideBySide(const std::vector<std::vector<TRecordedRun>>& PerClip)
{
    return SecondsOf([&] {
        SideBySide(static_cast<int>(PerClip.size()), [&](int i) {
            for (const TRecordedRun& run : PerClip[i])
                RunByHandAsRecorded(run);
        });
    });
}
