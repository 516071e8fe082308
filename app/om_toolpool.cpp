#include "app/om_toolpool.h"

#include <algorithm>
#include <thread>

#include "app/om_runcontrol.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/sys/ToolRun.h"
#include "platform/vcl/TTimer.h"
#include "process/TOxCreateProcess.h"

namespace {

// How often the bounds of the runs under way are looked at: well within the grace and the bounds.
constexpr unsigned kBoundLookMs = 250;

} // namespace

TToolPool::TToolPool(int Slots, std::string Directory) : FDirectory(std::move(Directory))
{
    for (int i = 0; i < std::max(Slots, 1); ++i) {
        auto slot = std::make_unique<TSlot>();
        slot->Runner = std::make_unique<TOxCreateProcess>(nullptr);
        // Standard error shares the pipe, as with the window's own runner: the player writes some of
        // its report there, and the lines must come in the order they were written.
        slot->Runner->SetConsoleOptions({coOwnerData, coRedirect});
        TSlot* s = slot.get();
        slot->Runner->OnRead = [this, s](TObject*, const std::string& Line, bool, bool EndsLine) { Read(*s, Line, EndsLine); };
        slot->Runner->OnTerminate = [this, s](TObject*, DWORD ExitCode) { Ended(*s, ExitCode, false); };
        FSlots.push_back(std::move(slot));
    }
    FBoundTimer = std::make_unique<TTimer>(nullptr);
    FBoundTimer->SetEnabled(false);
    FBoundTimer->SetInterval(kBoundLookMs);
    FBoundTimer->OnTimer = [this](TObject*) { KeepBounds(); };
}

TToolPool::~TToolPool()
{
    FBoundTimer->SetEnabled(false);
    for (const auto& slot : FSlots) {
        TOxCreateProcess& runner = *slot->Runner;
        runner.OnRead = nullptr;
        runner.OnTerminate = nullptr;
        if (!runner.Waiting())
            continue;
        // Killed through its pidfd and process group, so only our own child and what it started are
        // hit; the runner then lets go of it and a background reaper collects it.
        try {
            runner.Terminate();
        } catch (const Exception&) {
            // It ended in the meantime.
        }
        runner.StopWaiting();
    }
}

int TToolPool::DefaultSlots()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

void TToolPool::Add(TPoolRun Run)
{
    if (FEnding)
        return;
    FRuns.push_back(std::move(Run));
    TPoolRun* run = &FRuns.back();
    FByCommand[run->CommandLine] = run;
    // After every queued run of the same rank or lower.
    const auto at = std::upper_bound(FQueued.begin(), FQueued.end(), run->Rank,
                                     [](int Rank, const TPoolRun* Queued) { return Rank < Queued->Rank; });
    FQueued.insert(at, run);
    StartNext();
}

const TPoolRun* TToolPool::Find(const std::string& CommandLine) const
{
    const auto it = FByCommand.find(CommandLine);
    return it == FByCommand.end() ? nullptr : it->second;
}

void TToolPool::Forget(const TPoolRun& Run)
{
    if (!Run.Ended)
        return;
    if (const auto it = FByCommand.find(Run.CommandLine); it != FByCommand.end() && it->second == &Run)
        FByCommand.erase(it);
    // The run itself stays where it is (others may still hold its address); only what it holds goes.
    std::vector<std::string>().swap(const_cast<TPoolRun&>(Run).Lines);
}

bool TToolPool::Idle() const
{
    if (!FQueued.empty())
        return false;
    return std::none_of(FSlots.begin(), FSlots.end(), [](const auto& Slot) { return Slot->Run != nullptr; });
}

void TToolPool::EndAll(int TimeoutMs)
{
    FEnding = true;
    FQueued.clear();
    for (const auto& slot : FSlots)
        if (slot->Run)
            EndSlot(*slot);
    ServeUntil([this] { return Idle(); }, TimeoutMs);
}

void TToolPool::End(const TPoolRun& Run)
{
    for (const auto& slot : FSlots)
        if (slot->Run == &Run)
            GiveUp(*slot);
}

void TToolPool::EndSlot(TSlot& Slot)
{
    if (Slot.Ending || !Slot.Runner->Waiting())
        return;
    Slot.Ending = true;
    Slot.Run->Cut = true;
    try {
        Slot.Runner->Terminate();
    } catch (const Exception&) {
        // It ended in the meantime; its end report is on its way.
    }
}

void TToolPool::GiveUp(TSlot& Slot)
{
    if (Slot.Ending || !Slot.Runner->Waiting())
        return;
    Slot.Ending = true;
    Slot.Run->Cut = true;
    Slot.Runner->ToolRun().AskToEnd();
    FBoundTimer->SetEnabled(true);
}

void TToolPool::KeepBounds()
{
    bool watched = false;
    for (const auto& slot : FSlots) {
        TPoolRun* run = slot->Run;
        if (!run || !slot->Runner->Waiting())
            continue;
        // Past its bound the run is given up (SIGTERM), and killed when still there a grace later.
        TToolRun& tool = slot->Runner->ToolRun();
        watched = tool.KeepBound() || watched;
        if (tool.Exit().GaveUp && !run->GaveUp) {
            run->GaveUp = true;
            run->Cut = true;
            slot->Ending = true;
        }
    }
    if (!watched)
        FBoundTimer->SetEnabled(false);
}

void TToolPool::StartNext()
{
    // A run that cannot start ends at once and frees its runner again, so the loop goes on with the
    // next one.
    for (const auto& slot : FSlots) {
        if (FEnding || FQueued.empty())
            return;
        if (slot->Run || slot->Runner->Waiting())
            continue;
        TPoolRun* run = FQueued.front();
        FQueued.erase(FQueued.begin());
        Start(*slot, *run);
    }
}

void TToolPool::Start(TSlot& Slot, TPoolRun& Run)
{
    Slot.Run = &Run;
    Slot.Ending = false;
    Run.Started = std::chrono::steady_clock::now();
    Slot.Runner->SetCommandLine(Run.CommandLine);
    Slot.Runner->SetCurrentDirectory(FDirectory);
    try {
        Slot.Runner->Run();
    } catch (const Exception&) {
        Ended(Slot, 0, true);
        return;
    }
    if (Run.LimitMs > 0) {
        Slot.Runner->ToolRun().Bound(Run.LimitMs);
        FBoundTimer->SetEnabled(true);
    }
}

void TToolPool::Read(TSlot& Slot, const std::string& Line, bool EndsLine)
{
    if (!Slot.Run)
        return;
    if (EndsLine && Slot.Run->OnLine)
        Slot.Run->OnLine(Line);
    else if (EndsLine)
        Slot.Run->Lines.push_back(Line);
    if (Slot.Ending || !Slot.Run->EndsWhen || !Slot.Run->EndsWhen(Line))
        return;
    // Only the signal goes out here: the runner reports the end once the rest of the output is in.
    // Its bound no longer holds: the run has ended as it was to.
    Slot.Ending = true;
    Slot.Runner->ToolRun().Bound(0);
    try {
        Slot.Runner->Terminate();
    } catch (const Exception&) {
        // It ended on its own in the meantime.
    }
}

void TToolPool::Ended(TSlot& Slot, unsigned long ExitCode, bool StartFailed)
{
    TPoolRun* run = Slot.Run;
    if (!run)
        return;
    Slot.Run = nullptr;
    run->Ended = true;
    run->StartFailed = StartFailed;
    run->ExitCode = ExitCode;
    // The freed runner takes the next run even when Then raises. A failed start is inside StartNext's
    // own loop, which goes on by itself.
    const TScopeExit next([this, StartFailed] {
        if (!StartFailed)
            StartNext();
    });
    if (run->Then)
        run->Then(*run);
    // Nothing calls them after the end: what they hold (a copy of the run's names and commands) goes.
    run->EndsWhen = nullptr;
    run->OnLine = nullptr;
    run->Then = nullptr;
}
