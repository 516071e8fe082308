#pragma once
// Run control of the console tools: every tool run of the converter goes through RunTool and
// WaitForTool here, so a failed start can never leave the tool-running flag set, and stopping a tool
// only ever reaches the child this program started (never another program's mplayer or ffmpeg).
// The disc tray and the file manager are reached through two small interfaces; the main window hands
// its system services (app/TSystemServices.h) for both, tests may hand their own.
#include <functional>
#include <memory>
#include <string>

class TOxCreateProcess;
struct TRunState;

// What the runner is running, so that a control acts only on a run of its own kind (the preview's
// Stop must not end an encoder that runs while the preview window is open).
enum class TToolKind { None, Identify, Thumbnail, Crop, Encode, Preview };

// How a tool run that is waited for with a bound ended: by itself (or as its reader ended it), never
// started, or given up when the bound passed.
enum class TToolEnd { Ended, NotStarted, GaveUp };

// Opens the tray of the disc drive whose volume is mounted at a root path.
class IEjector {
public:
    virtual ~IEjector() = default;
    virtual bool Eject(const std::string& RootPath) = 0;
};

// Shows a folder in the user's file manager.
class ILauncher {
public:
    virtual ~ILauncher() = default;
    virtual void OpenFolder(const std::string& Folder) = 0;
};

// The device behind the mount point: unmounted by the system's umount tool when it is mounted, then
// the CDROMEJECT request on the device. The window is served while umount runs; the answer comes when
// it has ended. False when it is no optical volume, the drive refuses or the program closes meanwhile.
class TCdromEjector : public IEjector {
public:
    bool Eject(const std::string& RootPath) override;
};

class TRunControl {
public:
    // The run flags it sets and clears are those of State (the window's own; tests hand one of theirs).
    // It owns State's tool-running flag from now on, until it goes.
    TRunControl(TOxCreateProcess& Runner, TRunState& State);
    ~TRunControl();
    TRunControl(const TRunControl&) = delete;
    TRunControl& operator=(const TRunControl&) = delete;

    // Holds the tool-running flag, for as long as it lives, for a run that stands in for the window's
    // tool (the report of a run made ahead, handed as the window's own tool would hand it).
    class [[nodiscard]] TStandIn {
    public:
        explicit TStandIn(TRunControl& Control) : FControl(&Control) { ++Control.FStandIns; }
        TStandIn(TStandIn&& Other) noexcept : FControl(Other.FControl) { Other.FControl = nullptr; }
        TStandIn(const TStandIn&) = delete;
        TStandIn& operator=(const TStandIn&) = delete;
        TStandIn& operator=(TStandIn&&) = delete;
        ~TStandIn()
        {
            if (FControl)
                --FControl->FStandIns;
        }

    private:
        TRunControl* FControl;
    };
    TStandIn StandIn() { return TStandIn(*this); }

    // Sets the command and the folder, and starts the tool (the tool-running flag holds while it runs).
    // When the start fails (what runs around the tool is its caller's), the status text gets
    // "could not start <tool>" and the result is false: the caller treats the run as failed.
    bool RunTool(const std::string& CommandLine, TToolKind Kind, const std::string& Directory = std::string());

    // Serves the window's messages until the tool has ended (its end reported). It sleeps in the
    // message wait with a 100 ms limit instead of spinning. It also returns when the application is
    // terminating, so a closing window is never used after the loop, and when no child is watched and
    // nothing is queued any more (a stand-in's flag), so the wait cannot hang.
    void WaitForTool();

    // How a wait tells a tool that no longer works from one that does: Mark changes whenever the tool
    // moves (a line, a file that grows), SaidEnd is true once it has reported its end.
    struct TToolWatch {
        std::function<std::string()> Mark;
        std::function<bool()> SaidEnd;
        int QuietMs = 60000;    // no move for this long: the tool is stuck
        int AfterEndMs = 10000; // still there this long after its end report: it will not exit
        int PaceMs = 0;         // lines coming closer than this are served together (0: each at once)
        // Called on every round of the wait: what runs beside the tool is looked after.
        std::function<void()> Meanwhile;
    };
    // WaitForTool that never waits without bound: a stuck tool, or one that does not exit after its
    // end report, is interrupted and then killed. True when the tool was ended so; its file is then
    // judged as it stands.
    bool WaitForTool(const TToolWatch& Watch);

    // Ends the runner's own child (and its process group): SIGTERM, up to TimeoutMs for it to end,
    // then SIGKILL. Nothing else on the machine is touched. Returns when the end was delivered.
    void KillTools(int TimeoutMs = 2000);

    // Stop: AbortRequested and SkipRequested set, SIGINT to the running tool (the encoders finish a
    // playable file on it), then the tool is ended if it has not stopped within a second.
    void Stop();
    // Skip: SkipRequested set and SIGINT to the running tool; only the current part ends.
    void Skip();

    // The kind of the run in progress (None when nothing runs).
    TToolKind RunningKind() const;
    // The exit code of the last run that ended (the runner's ExitCode).
    unsigned long LastExitCode() const;
    // True when the last RunTool could not start its tool.
    bool LastStartFailed() const { return FStartFailed; }

    TOxCreateProcess& Runner() { return FRunner; }

    // The status text (the window's `status` gauge); may be empty.
    std::function<void(const std::string&)> OnStatus;

private:
    TOxCreateProcess& FRunner;
    TRunState& FState;
    TToolKind FKind = TToolKind::None;
    bool FStartFailed = false;
    int FStandIns = 0;
};

// Serves the window's messages until Done holds, the application terminates or Ms milliseconds have
// passed (a negative Ms: no limit).
void ServeUntil(const std::function<bool()>& Done, int Ms);

// The tool a command line starts ("mencoder" for "\"mencoder\" -o ...").
std::string CommandTool(const std::string& CommandLine);
