#include "platform/sys/ToolRun.h"

#include <cerrno>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/sys/Folders.h"

namespace {

// How long one look at a pipe or a child waits: short enough that the window is served between them.
constexpr int kLookMs = 20;

// A pipe whose two ends are owned here until the child is started: its copies are all that is left of
// the child's ends then, so our read sees the end of the output once the tool (and what it started)
// has gone.
struct TChildPipe {
    TOwnedFd Ours;
    TOwnedFd Childs;
    void Make(bool ChildReads)
    {
        int ends[2] = {-1, -1};
        MakePipe(ends);
        Ours.Reset(ChildReads ? ends[1] : ends[0]);
        Childs.Reset(ChildReads ? ends[0] : ends[1]);
    }
};

} // namespace

int TToolExit::Signal() const
{
    return WaitStatus >= 0 && WIFSIGNALED(WaitStatus) ? WTERMSIG(WaitStatus) : 0;
}

void TakeToolLines(std::string& Pending, const std::function<void(const std::string&)>& OnLine)
{
    std::size_t from = 0;
    for (std::size_t end; (end = Pending.find_first_of("\r\n", from)) != std::string::npos; from = end + 1)
        OnLine(Pending.substr(from, end - from));
    Pending.erase(0, from);
}

TToolRun::~TToolRun()
{
    End();
}

bool TToolRun::Start(const TToolRunRequest& Request)
{
    End();
    FExit = TToolExit();
    FDeadline = FKillAt = TClock::time_point();
    FKilled = false;
    const std::string program =
        !Request.Program.empty() ? Request.Program : Request.Args.empty() ? std::string() : FindConsoleTool(Request.Args.front());
    try {
        if (program.empty())
            RaiseOSError(ENOENT, Request.Args.empty() ? std::string() : Request.Args.front());
        TChildPipe input, output, errors;
        TSpawnRequest spawn;
        spawn.Program = program;
        spawn.Args = Request.Args;
        spawn.Directory = Request.Directory;
        spawn.Environment = Request.Environment;
        spawn.Nice = Request.Nice;
        spawn.EndWithParent = Request.EndWithParent;
        spawn.StdIn = Request.InputFd;
        if (Request.InputPipe) {
            input.Make(true);
            spawn.StdIn = input.Childs.Get();
        }
        spawn.StdOut = Request.OutputFd;
        if (Request.OutputPipe) {
            output.Make(false);
            spawn.StdOut = output.Childs.Get();
        }
        if (Request.Errors == TToolErrors::WithOutput) {
            spawn.StdErr = spawn.StdOut;
        } else if (Request.Errors == TToolErrors::Pipe) {
            errors.Make(false);
            spawn.StdErr = errors.Childs.Get();
        }
        FChild = SpawnProcess(spawn);
        FInput = std::move(input.Ours);
        FOutput = std::move(output.Ours);
        FErrors = std::move(errors.Ours);
    } catch (const EOSError& e) {
        FExit.StartFailed = true;
        FExit.StartError = e.ErrorCode;
        FExit.StartFailure = e.what();
        return false;
    } catch (const Exception& e) {
        FExit.StartFailed = true;
        FExit.StartFailure = e.what();
        return false;
    }
    Bound(Request.LimitMs);
    return true;
}

void TToolRun::Bound(int LimitMs)
{
    FDeadline = LimitMs > 0 ? TClock::now() + std::chrono::milliseconds(LimitMs) : TClock::time_point();
}

bool TToolRun::PastBound() const
{
    return FDeadline != TClock::time_point() && TClock::now() > FDeadline;
}

bool TToolRun::Interrupt() const
{
    return FChild.SignalGroup(SIGINT);
}

bool TToolRun::Kill() const
{
    return FChild.SignalGroup(SIGKILL);
}

bool TToolRun::AskToEnd(int GraceMs)
{
    if (!Running())
        return false;
    // Asked again, it is asked again; its grace still counts from the first time.
    if (FKillAt == TClock::time_point()) {
        FExit.Cut = !FChild.HasEnded();
        FKillAt = TClock::now() + std::chrono::milliseconds(GraceMs);
    }
    return FChild.SignalGroup(SIGTERM);
}

bool TToolRun::KeepBound()
{
    if (!Running())
        return false;
    if (FKillAt == TClock::time_point()) {
        if (!PastBound())
            return FDeadline != TClock::time_point();
        FExit.GaveUp = !FChild.HasEnded();
        AskToEnd();
        return true;
    }
    if (FKilled)
        return false;
    if (TClock::now() < FKillAt)
        return true;
    // Also when the child itself has ended: what it started may still hold the group (and its pipes).
    Kill();
    FKilled = true;
    return false;
}

bool TToolRun::ReadLines(const std::function<void(const std::string&)>& OnLine, const std::function<bool()>& Serve)
{
    std::string pending;
    char buffer[65536];
    while (true) {
        if (Serve && !Serve())
            return false;
        if (PastBound()) {
            FExit.GaveUp = true;
            return false;
        }
        pollfd look{FOutput.Get(), POLLIN, 0};
        if (::poll(&look, 1, kLookMs) <= 0)
            continue;
        const ssize_t n = ::read(FOutput.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 bytes: every writer is gone, the tool has ended.
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(n));
        TakeToolLines(pending, OnLine);
    }
    // The last line may have come without its end.
    if (!pending.empty())
        OnLine(pending);
    return true;
}

const TToolExit& TToolRun::End(int GraceMs, int FirstSignal, const std::function<void()>& Meanwhile)
{
    if (!Running())
        return FExit;
    // The pipes go first: a tool blocked writing its output, or waiting for more input, is let on.
    ClosePipes();
    if (!FChild.HasEnded()) {
        FExit.Cut = true;
        FChild.SignalGroup(FirstSignal);
        const auto until = TClock::now() + std::chrono::milliseconds(GraceMs);
        while (!FChild.HasEnded() && TClock::now() < until) {
            if (Meanwhile)
                Meanwhile();
            FChild.WaitForEnd(Meanwhile ? kLookMs : GraceMs);
        }
    }
    // Also when the child itself has ended: what it started may still hold the group.
    Kill();
    Reaped(FChild.Reap());
    return FExit;
}

const TToolExit& TToolRun::Finish()
{
    if (Running())
        Reaped(FChild.Reap());
    ClosePipes();
    return FExit;
}

void TToolRun::Release()
{
    ClosePipes();
    FChild.Release();
}

void TToolRun::Reaped(int WaitStatus)
{
    FExit.Ended = true;
    FExit.WaitStatus = WaitStatus;
    FDeadline = FKillAt = TClock::time_point();
    FKilled = false;
}

void TToolRun::ClosePipes()
{
    FInput.Close();
    FOutput.Close();
    FErrors.Close();
}
