#pragma once
// The run state: what runs (each activity held by a guard), the tool's flag with the Stop and Skip
// requests, what the identify parser fills (the kind, the look, the row), the preview's picture
// shape, the window's title, the least length of a DVD title worth importing, and the counters of the
// conversion that runs. The session owns one (TOmSession::RunState, which the window reaches through
// TForm1::Session()); the handlers of the window, the units it hands its session to and the run
// control (by reference) all read and write that one, so a second window, a test's own for instance,
// starts from a state of its own.
#include <functional>
#include <string>

#include "app/om_sourcerow.h"

// Which look at a video file the identify lines come from: the player's report, its second look
// (the length and the rate only), or the probing tool (its lines are kept for reading afterwards).
enum class TIdentifyLook { Report, Refine, Shape };

// What the program runs besides the tool itself. One may run inside another: a crop grab inside a
// conversion, a picture grab inside a scan.
enum class TActivity {
    ScanRound,      // a round of the scan, from its first pending name to its last row
    Scan,           // the scan chain identifies the pending names
    Conversion,     // the conversion queue
    ConversionPart, // a part of a job: its tools read the source through
    Grab,           // a crop or picture grab: a few pictures of a source
    Preview,        // the player shows a source in the preview window
};
constexpr int kActivityCount = 6;

struct TRunState;

// Whether the window's tool runs. Read by everyone, said by one owner only, the run control
// (TRunControl): it holds while the window's runner watches a child, or while a run stands in for
// one. Nobody else can set or clear it, so no path can leave it on or take it away early.
class TToolRunningFlag {
public:
    operator bool() const { return FOwner && FOwner(); }

private:
    friend class TRunControl;
    std::function<bool()> FOwner;
};

// Holds one activity as running for as long as it lives; TRunState::Begin hands it out, and the
// activity is taken back when it goes, whatever way its scope ends.
class [[nodiscard]] TActivityGuard {
public:
    TActivityGuard(TActivityGuard&& Other) noexcept;
    TActivityGuard(const TActivityGuard&) = delete;
    TActivityGuard& operator=(const TActivityGuard&) = delete;
    TActivityGuard& operator=(TActivityGuard&&) = delete;
    ~TActivityGuard();

private:
    friend struct TRunState;
    TActivityGuard(TRunState& State, TActivity Activity);
    TRunState* FState;
    TActivity FActivity;
};

struct TRunState {
    // The runner's child runs (from its start until its end is reported), or a run stands in for it.
    TToolRunningFlag ToolRunning;
    bool AbortRequested = false;
    bool SkipRequested = false;

    // Activity runs from now until the guard handed back goes. No one sets an activity by hand, so
    // none can be left on by a path that forgot it.
    TActivityGuard Begin(TActivity Activity) { return TActivityGuard(*this, Activity); }
    // Whether a guard of Activity lives.
    bool Runs(TActivity Activity) const { return FRunning[static_cast<int>(Activity)] > 0; }
    // A tool plays a source through on purpose (a grab, the preview, a conversion part): its playback
    // status lines are then no sign that an identify run has read enough.
    bool PlaysSource() const
    {
        return Runs(TActivity::ConversionPart) || Runs(TActivity::Grab) || Runs(TActivity::Preview);
    }
    // A conversion, a scan or a grab works on the sources: no scan round and no preview starts.
    bool WorksOnSources() const
    {
        return Runs(TActivity::Conversion) || Runs(TActivity::Scan) || Runs(TActivity::Grab);
    }

    TScanKind ScanKind = TScanKind::None; // what is being identified
    TIdentifyLook IdentifyLook = TIdentifyLook::Report;
    int ScanRow = 0; // the source-table row the identify parser fills
    int PreviewAspectWidth = 0;
    int PreviewAspectHeight = 0;
    std::string MainTitle = "Ombrix Free 1.3";
    int MinTitleLength = 800; // seconds; a DVD title is imported only when strictly longer

    // Progress of the running conversion.
    std::string PendingProgressLine;
    int ConvertingRow = 0; // the source-table row of the job being converted
    // The running job's position and length in seconds; the driver moves the position
    // (MoveJobPosition), its row's gauge only shows it.
    int CurrentPos = 0;
    int CurrentTotal = 0;
    int LastPos = 0;
    double SpeedSum = 0;
    int SpeedTicks = 0;
    int QueueTotal = 0;
    // A job of several steps shows one position: the steps before the running one count for
    // StepStart of its length, the running one for StepShare (shares of what the job costs).
    double StepStart = 0;
    double StepShare = 1;
    std::string JobCounterText;

private:
    friend class TActivityGuard;
    int FRunning[kActivityCount] = {};
};

inline TActivityGuard::TActivityGuard(TRunState& State, TActivity Activity) : FState(&State), FActivity(Activity)
{
    ++FState->FRunning[static_cast<int>(FActivity)];
}

inline TActivityGuard::TActivityGuard(TActivityGuard&& Other) noexcept : FState(Other.FState), FActivity(Other.FActivity)
{
    Other.FState = nullptr;
}

inline TActivityGuard::~TActivityGuard()
{
    if (FState)
        --FState->FRunning[static_cast<int>(FActivity)];
}
