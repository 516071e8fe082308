#pragma once
// One run of a console tool, from its start to its exit report. Every tool this program runs goes
// through it, so each is started, bounded, read and ended the same way:
// - started without a shell, as the leader of a process group of its own, reading /dev/null unless it
//   is given an input, and killed with the program where that is asked;
// - given up when its bound passes (SIGTERM to its group, SIGKILL after a grace);
// - read line by line, a line ended by a new line or a carriage return (the encoders redraw their
//   progress with the latter);
// - ended with the same two signals, and always reaped, so its id is never left to be reused while
//   something may still signal it;
// - reported once: its exit code or signal, whether this program cut it or gave it up, or whether it
//   never started.
// Only this program's own children are ever signalled: through the pidfd and the group of a child that
// is still unreaped.
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Spawn.h"
#include "platform/sys/TOwnedFd.h"

// How long a tool that is given up has, after SIGTERM, to end by itself (an encoder closes its file)
// before it is killed.
constexpr int kToolEndGraceMs = 2000;

// Where a run's error output goes.
enum class TToolErrors {
    Own,        // this program's own error output
    WithOutput, // the same pipe or descriptor as its output, in the order it was written
    Pipe,       // a pipe of its own (TToolRun::Errors)
};

struct TToolRunRequest {
    // The argument vector; Args[0] names the tool.
    std::vector<std::string> Args;
    // The program's path; empty: Args[0] looked up as every console tool is (FindConsoleTool).
    std::string Program;
    // Working folder; empty keeps ours.
    std::string Directory;
    // NAME=value lines; empty means our environment.
    std::vector<std::string> Environment;
    int Nice = 0;
    // The tool is killed when the thread that starts it ends (see TSpawnRequest).
    bool EndWithParent = false;
    // Its standard input: a pipe this program writes (TToolRun::Input), the descriptor InputFd, or
    // /dev/null when neither is given.
    bool InputPipe = false;
    int InputFd = -1;
    // Its standard output: a pipe this program reads (TToolRun::Output), the descriptor OutputFd, or
    // ours when neither is given.
    bool OutputPipe = false;
    int OutputFd = -1;
    TToolErrors Errors = TToolErrors::Own;
    // The run is given up this long after its start (0: never).
    int LimitMs = 0;
};

// How a run ended.
struct TToolExit {
    bool StartFailed = false;
    int StartError = 0;         // the errno of a failed start
    std::string StartFailure;   // and its text, as the system error names it
    bool Ended = false;         // reaped: WaitStatus holds
    bool Cut = false;           // asked to end by this program (given up, ended) before its own end
    bool GaveUp = false;        // cut because its bound passed
    int WaitStatus = -1;        // the raw wait status

    // The exit status, or 128 + the signal that killed it; 0 before its end.
    unsigned ExitCode() const { return WaitStatus >= 0 ? ExitCodeFromStatus(WaitStatus) : 0; }
    // The signal that killed it; 0 when it exited.
    int Signal() const;
    // Ended by itself and said it succeeded.
    bool Succeeded() const { return Ended && !Cut && WaitStatus == 0; }
};

class TToolRun {
public:
    TToolRun() = default;
    TToolRun(const TToolRun&) = delete;
    TToolRun& operator=(const TToolRun&) = delete;
    // A run still going is ended (SIGTERM, the grace, SIGKILL) and reaped: no tool outlives its run.
    ~TToolRun();

    // Starts the tool. False when it cannot be started (no such tool, no pipe, a failed exec): Exit
    // says why, and nothing is left open or running. A run still going is ended first.
    bool Start(const TToolRunRequest& Request);

    bool Running() const { return FChild.Assigned(); }
    pid_t Pid() const { return FChild.Pid(); }
    // Readable once the child has ended; -1 when none.
    int PidFd() const { return FChild.PidFd(); }
    // Our ends of the pipes the request asked for (-1 when none); a caller may take them over.
    TOwnedFd& Input() { return FInput; }
    TOwnedFd& Output() { return FOutput; }
    TOwnedFd& Errors() { return FErrors; }

    // The run is given up LimitMs from now (0: never).
    void Bound(int LimitMs);
    // The bound has passed.
    bool PastBound() const;

    // Signals to the tool's whole group; false when nothing runs. Interrupt (SIGINT) asks the encoders
    // to close their files; Kill (SIGKILL) ends everything at once.
    bool Interrupt() const;
    bool Kill() const;
    // The first step of giving the run up: SIGTERM to its group now; KeepBound kills it when it is
    // still there a grace later. The run counts as cut. False when the signal could not be sent.
    bool AskToEnd(int GraceMs = kToolEndGraceMs);
    // Never blocks: gives the run up when its bound has passed (it counts as given up), and kills a
    // run asked to end that has not ended within its grace. True while there is something left to
    // watch (a bound, a grace).
    bool KeepBound();

    bool HasEnded() const { return FChild.HasEnded(); }
    // The raw wait status of a tool that has ended and is not yet reaped; -1 while it runs.
    int PeekStatus() const { return FChild.PeekStatus(false); }
    // Waits up to TimeoutMs for the end; true once it has ended.
    bool WaitForEnd(int TimeoutMs) const { return FChild.WaitForEnd(TimeoutMs); }

    // Hands every line of Output to OnLine until the output ends (true: every writer is gone, the
    // last line without its end included), or until Serve, called between short looks, returns false
    // or the bound passes (false; the run counts as given up then). The tool is not ended here.
    bool ReadLines(const std::function<void(const std::string&)>& OnLine, const std::function<bool()>& Serve);

    // Ends the run: FirstSignal to the group, up to GraceMs for it to end (Meanwhile called between
    // short looks), then SIGKILL to what is left of the group, and the reap. A run that has already
    // ended is only reaped (it does not count as cut).
    const TToolExit& End(int GraceMs = kToolEndGraceMs, int FirstSignal = SIGTERM,
                         const std::function<void()>& Meanwhile = nullptr);
    // Waits for the tool's end and reaps it.
    const TToolExit& Finish();
    // Lets go of a tool that goes on running: a background reaper collects it when it ends. Its pipes
    // are closed. Nothing is reported.
    void Release();

    // The report of the last run (complete once it has ended and been reaped).
    const TToolExit& Exit() const { return FExit; }

private:
    void Reaped(int WaitStatus);
    void ClosePipes();

    TChildProcess FChild;
    TOwnedFd FInput, FOutput, FErrors;
    TToolExit FExit;
    using TClock = std::chrono::steady_clock;
    TClock::time_point FDeadline{};   // the epoch: no bound
    TClock::time_point FKillAt{};     // the epoch: not asked to end
    bool FKilled = false;             // killed by KeepBound after its grace
};

// Every complete line of Pending (ended by "\n" or "\r") goes to OnLine; what is left is the start of
// the next one.
void TakeToolLines(std::string& Pending, const std::function<void(const std::string&)>& OnLine);
