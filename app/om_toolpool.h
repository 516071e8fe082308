#pragma once
// Console tools run side by side: a pool of runners, each the same runner component the window uses
// for its own tool (same splitting, same tool lookup, standard error on the output pipe), of which up
// to Slots run at once. Each run keeps its complete output lines; what follows a run (a second run
// that depends on the first one's report, say) is done on the GUI thread when it has ended. Everything
// happens on the GUI thread: the runners report through the window's messages, so the pool works
// while the window serves them, and the window answers all along.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TOxCreateProcess;
class TTimer;

struct TPoolRun {
    std::string CommandLine;
    // Runs of a lower rank start first; runs of one rank in the order they were added.
    int Rank = 0;
    // A line (complete or still growing) that ends the run: the tool is ended when it shows up.
    std::function<bool(const std::string& Line)> EndsWhen;
    // When given, takes every complete line as it comes, and Lines stays empty: for a long report
    // that is summed up as it is read.
    std::function<void(const std::string& Line)> OnLine;
    // Called once the run has ended (also when it could not start, or was ended by EndAll).
    std::function<void(const TPoolRun& Run)> Then;
    // The run is given up this long after its start (0: never): its tool and what that started are
    // asked to end (SIGTERM) and killed after a grace. A run that blocks (a tool waiting on a pipe or
    // a device) thus frees its runner for the runs queued behind it, whoever waits for them.
    int LimitMs = 0;

    // Filled by the pool.
    std::vector<std::string> Lines; // every complete line, as the runner handed it (without OnLine)
    bool Ended = false;
    bool Cut = false; // ended by EndAll, End or its bound before its own end
    bool GaveUp = false; // ended by its bound
    bool StartFailed = false;
    unsigned long ExitCode = 0;
    std::chrono::steady_clock::time_point Started; // the epoch while the run waits for a runner
};

class TToolPool {
public:
    // The tools run in Directory (empty: the program's own folder).
    TToolPool(int Slots, std::string Directory);
    // Ends whatever still runs (only the pool's own children) without waiting for their reports.
    ~TToolPool();

    // Queues a run; it starts as soon as a runner is free. Ignored after EndAll.
    void Add(TPoolRun Run);
    // The run added with that command line; nullptr when there is none.
    const TPoolRun* Find(const std::string& CommandLine) const;
    // Nothing queued and nothing running.
    bool Idle() const;
    // True from EndAll on.
    bool Ending() const { return FEnding; }
    // The caller has taken what it needs of an ended run: its report goes, and Find no longer knows
    // it. The reports of a long round would otherwise all stay until the pool goes, among the rows
    // the round builds. A run not yet ended is left as it is.
    void Forget(const TPoolRun& Run);
    // Gives up the tool of Run when it is running: SIGTERM to it and what it started, SIGKILL after a
    // grace (its end is reported as any other); Run counts as cut.
    void End(const TPoolRun& Run);
    // Starts nothing more, ends every running tool and its process group, and serves messages until
    // their ends are reported (at most TimeoutMs). Queued runs never start and get no Then.
    void EndAll(int TimeoutMs = 3000);

    // The number of runs at once for this machine: its processor count.
    static int DefaultSlots();

private:
    struct TSlot {
        std::unique_ptr<TOxCreateProcess> Runner;
        TPoolRun* Run = nullptr;
        bool Ending = false;
    };
    void StartNext();
    // Asks the slot's tool and its group to end, and has KeepBounds kill them after the grace.
    void GiveUp(TSlot& Slot);
    // Has each run's tool keep its bound and its grace (TToolRun::KeepBound).
    void KeepBounds();
    void EndSlot(TSlot& Slot);
    void Start(TSlot& Slot, TPoolRun& Run);
    void Read(TSlot& Slot, const std::string& Line, bool EndsLine);
    void Ended(TSlot& Slot, unsigned long ExitCode, bool StartFailed);

    std::string FDirectory;
    std::vector<std::unique_ptr<TSlot>> FSlots;
    std::deque<TPoolRun> FRuns; // stable addresses: Find hands them out
    std::unordered_map<std::string, TPoolRun*> FByCommand;
    std::vector<TPoolRun*> FQueued;
    bool FEnding = false;
    // Looks at the bounds while runs are under way.
    std::unique_ptr<TTimer> FBoundTimer;
};
