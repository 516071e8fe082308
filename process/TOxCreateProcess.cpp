/*
 * Starts a console tool as a child process and reports its output and its end through messages
 * posted to a hidden window of the component. Run builds the request, starts the child and, as the
 * console options ask, starts a wait thread (one that also feeds standard input when input is
 * redirected) and one or two readers, entering Waiting with the number of threads to be counted
 * down, or Running when nothing watches. Every thread message carries the run's serial, so
 * messages from an earlier run are dropped. The wait thread's end fixes the exit code and tells
 * the readers that the child ended. Each CM_THREADTERMINATED of the current run lowers the count,
 * and at zero the component returns to Ready and fires OnTerminate.
 */
#include "process/TOxCreateProcess.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/Folders.h"
#include "platform/sys/TOwnedFd.h"
#include "platform/win/MessageQueue.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Window.h"
#include "process/OxUtils.h"
#include "process/TOxConsoleThread.h"
#include "process/TOxReadThread.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Which thread a CM_THREADDONE comes from.
constexpr WPARAM kWaitThread = 0;
constexpr WPARAM kConsoleReader = 1;
constexpr WPARAM kErrorReader = 2;

// An empty or already absolute path is returned as it is; otherwise the working directory is put
// in front, so "bin/tool" run in "/work" gives "/work/bin/tool". When getcwd fails, the relative
// path is returned.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/') {
        return path;
    }
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

} // namespace

void TOxCPSStartupInfo::AssignTo(TPersistent* Dest)
{
    // The whole object is copied only when Dest is of this type or derives from it; every other
    // destination is left to the base class.
    if (auto* d = dynamic_cast<TOxCPSStartupInfo*>(Dest)) {
        *d = *this;
        return;
    }
    TPersistent::AssignTo(Dest);
}

TOxCreateProcess::TOxCreateProcess(TComponent* AOwner)
    : TOxComponent(AOwner),
      FConsoleReader(std::make_unique<TOxReader>(this, OnRead, OnRawRead)),
      FErrorReader(std::make_unique<TOxReader>(this, OnErrorRead, OnErrorRawRead))
{
    // A write to a child that has closed its input must fail with EPIPE, not end the program.
    IgnoreSigPipe();
}

// The threads are stopped while the window they post to still exists, and the readers go before
// the child's handles are closed. The window is freed last.
TOxCreateProcess::~TOxCreateProcess()
{
    StopWaiting();
    FConsoleReader.reset();
    FErrorReader.reset();
    CloseProcessHandles();
    if (FHandle) {
        DeallocateHWndEx(FHandle);
        FHandle = 0;
    }
}

void TOxCreateProcess::SetEnvironment(const TStrings* Value)
{
    // Assigning the list to itself would clear it before the copy, leaving it empty. A null Value
    // just clears the list.
    if (Value == &FEnvironment) {
        return;
    }
    FEnvironment.Clear();
    if (Value) {
        FEnvironment.AddStrings(*Value);
    }
}

void TOxCreateProcess::SetStartupInfo(TOxCPSStartupInfo* Value)
{
    if (Value && Value != &FStartupInfo) {
        FStartupInfo.Assign(Value);
    }
}

void TOxCreateProcess::SetWaitForTerminate(bool Value)
{
    // Throws while threads are still counted. It also drops the handles of a child left running
    // unwatched, just as a new Run would.
    GotoReadyState();
    FWaitForTerminate = Value;
}

HWND TOxCreateProcess::Handle()
{
    if (!FHandle) {
        // The window is created on first use, and every message it gets goes to WndProc.
        FHandle = AllocateHWndEx([this](TMessage& m) { WndProc(m); });
    }
    return FHandle;
}

void TOxCreateProcess::CheckNotWaiting() const
{
    // Waiting with a count of zero passes, so StopWaiting and DecRunningThreadCount can zero the
    // count first and then go back to Ready.
    if (FState == TState::Waiting && FRunningThreadCount >= 1) {
        throw EOxException(SCannotPerformWhenRunning);
    }
}

void TOxCreateProcess::CheckRunning() const
{
    if (FState == TState::Ready) {
        throw EOxException(SProcessNotRunning);
    }
}

void TOxCreateProcess::GotoReadyState()
{
    CheckNotWaiting();
    FState = TState::Ready;
    CloseProcessHandles();
    FRunningThreadCount = 0;
}

void TOxCreateProcess::GotoRunningState()
{
    CheckNotWaiting();
    FState = TState::Running;
}

void TOxCreateProcess::GotoWaitState(int ThreadCount)
{
    CheckNotWaiting();
    FState = TState::Waiting;
    FRunningThreadCount = ThreadCount;
}

void TOxCreateProcess::CloseProcessHandles()
{
    if (!FRun.Running()) {
        return;
    }
    // A child that has ended is reaped now; one still running (given up by StopWaiting, or started
    // without watching) is collected in the background when it ends.
    if (FRun.HasEnded()) {
        FRun.Finish();
    } else {
        FRun.Release();
    }
}

void TOxCreateProcess::Run()
{
    GotoReadyState();
    FExitCode = 0;
    FTerminateCalled = false;

    // The program comes from ApplicationName, or else from the first argument. With
    // ApplicationName empty and CommandLine "tool -v", program is "tool" and args is ["tool",
    // "-v"]. With an empty CommandLine, args becomes [program].
    std::vector<std::string> args = SplitCommandLine(FCommandLine);
    std::string program = Trim(FApplicationName);
    if (program.empty() && !args.empty()) {
        program = args[0];
    }
    if (args.empty()) {
        args.push_back(program);
    }
    const std::string tool = FindConsoleTool(program);
    if (tool.empty()) {
        RaiseOSError(ENOENT, program);
    }

    TToolRunRequest request;
    request.Program = AbsolutePath(tool);
    request.Args = std::move(args);
    request.Directory = Trim(FCurrentDirectory);
    if (FEnvironment.Count() > 0) {
        StringsToMultiSz(FEnvironment); // raises for an empty line, before anything starts
        for (int i = 0; i < FEnvironment.Count(); ++i) {
            request.Environment.push_back(FEnvironment.Strings(i));
        }
    }
    // Only lowering is possible without privileges; the higher classes run at normal priority.
    request.Nice = FPriority == ppIdle ? 19 : 0;
    // A tool left behind by a program that was killed would go on writing (or spinning) on its own.
    request.EndWithParent = true;

    const bool redirect = FConsoleOptions.Contains(coRedirect);
    const bool separateError = FConsoleOptions.Contains(coSeparateError);
    const bool input = redirect && FConsoleOptions.Contains(coInput);
    if (redirect) {
        request.OutputPipe = true;
        request.InputPipe = input;
        // Standard error shares the output pipe unless asked apart, so both arrive in the order they
        // were written.
        request.Errors = separateError ? TToolErrors::Pipe : TToolErrors::WithOutput;
    }
    // The window exists before the child starts, so every thread gets it as the target for its
    // messages.
    HWND wnd = Handle();
    if (!FRun.Start(request)) {
        throw EOSError(FRun.Exit().StartFailure, FRun.Exit().StartError);
    }
    // Raised only after a successful start. Messages still queued from the threads of earlier runs
    // carry an older serial and are ignored by WndProc.
    ++FSerial;

    if (redirect) {
        // One share for the wait thread and one for each reader: 2 with standard error on the
        // output pipe, 3 with it apart.
        GotoWaitState(separateError ? 3 : 2);
        if (input) {
            // Release hands the write end of the child's standard input to the console thread,
            // which closes it from then on.
            FWaitThread = std::make_unique<TOxConsoleThread>(FRun.PidFd(), FRun.Input().Release(), wnd, kWaitThread, FSerial);
        } else {
            FWaitThread = std::make_unique<TOxWaitForProcessThread>(FRun.PidFd(), wnd, kWaitThread, FSerial);
        }
        FWaitThread->Start();
        FConsoleReader->StartRead(FRun.Output().Release(), wnd, kConsoleReader, FSerial);
        if (separateError) {
            FErrorReader->StartRead(FRun.Errors().Release(), wnd, kErrorReader, FSerial);
        }
    } else if (FWaitForTerminate) {
        GotoWaitState(1);
        FWaitThread = std::make_unique<TOxWaitForProcessThread>(FRun.PidFd(), wnd, kWaitThread, FSerial);
        FWaitThread->Start();
    } else {
        // No thread watches the child, so OnTerminate never fires for this run.
        GotoRunningState();
    }
}

void TOxCreateProcess::Terminate()
{
    // Throws both in Ready and when the child is no longer running. FTerminateCalled makes a death
    // by signal report exit code 0.
    CheckRunning();
    if (!FRun.Running()) {
        throw EOxException(SProcessNotRunning);
    }
    FTerminateCalled = true;
    // Through the pidfd and the group of an unreaped child: never another process that reused the id.
    FRun.Kill();
}

bool TOxCreateProcess::Interrupt()
{
    // Unlike Terminate, these return false instead of throwing when there is no running child.
    if (FState == TState::Ready || !FRun.Running()) {
        return false;
    }
    return FRun.Interrupt();
}

bool TOxCreateProcess::AskToEnd()
{
    if (FState == TState::Ready || !FRun.Running()) {
        return false;
    }
    return FRun.AskToEnd();
}

void TOxCreateProcess::StopWaiting()
{
    if (FState != TState::Waiting) {
        return;
    }
    // The thread's hook is cleared before the thread is stopped, so it does not run. The thread is
    // joined here, on the calling thread.
    if (FWaitThread) {
        FWaitThread->OnTerminate = nullptr;
        FWaitThread->TerminateThread();
        FWaitThread->Join();
        FWaitThread.reset();
    }
    FConsoleReader->CloseRead();
    FErrorReader->CloseRead();
    // The count is zeroed first so the check in GotoReadyState passes. The component's OnTerminate
    // does not fire for a wait that was stopped.
    FRunningThreadCount = 0;
    GotoReadyState();
}

bool TOxCreateProcess::Write(const std::string& S)
{
    // Only a console thread queues input. Without redirected input, or once the wait thread has
    // ended and been taken away, the result is false.
    auto* console = dynamic_cast<TOxConsoleThread*>(FWaitThread.get());
    return console ? console->Write(S) : false;
}

void TOxCreateProcess::WndProc(TMessage& Message)
{
    try {
        switch (Message.Msg) {
        case CM_READ:
            // A CM_READ message carries the reader's address in WParam.
            if (Message.LParam == FSerial) {
                reinterpret_cast<TOxReader*>(Message.WParam)->HandleReadEvent();
            }
            break;
        case CM_THREADDONE:
            if (Message.LParam == FSerial) {
                ThreadDone(Message.WParam);
            }
            break;
        case CM_THREADTERMINATED:
            if (Message.LParam == FSerial) {
                DecRunningThreadCount();
            }
            break;
        default:
            Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
            break;
        }
    } catch (...) {
        // An event handler's exception is reported like any other and never stops the runner.
        Message.Result = 0;
        Application->HandleException(this);
    }
}

void TOxCreateProcess::ThreadDone(WPARAM Kind)
{
    switch (Kind) {
    case kWaitThread:
        // A CM_THREADDONE posted before StopWaiting joined the thread can still arrive with the
        // current serial. The null check makes such a message do nothing.
        if (FWaitThread) {
            WaitThreadTerminated();
        }
        break;
    case kConsoleReader:
    case kErrorReader: {
        TOxReader* reader = Kind == kConsoleReader ? FConsoleReader.get() : FErrorReader.get();
        if (!reader->ThreadTerminated()) {
            // A line handler of this reader is still running further up the stack: come back later.
            PostMessage(FHandle, CM_THREADDONE, Kind, FSerial);
        }
        break;
    }
    default:
        break;
    }
}

void TOxCreateProcess::WaitThreadTerminated()
{
    // Join returns at once here, because the thread posts CM_THREADDONE as its last step.
    FWaitThread->Join();
    const int status = FWaitThread->WaitStatus();
    // A negative status means the wait was stopped or failed. A death by signal after Terminate
    // counts as a clean end with code 0. Any other status is converted by ExitCodeFromStatus.
    if (status < 0) {
        FExitCode = kWaitStopped;
    } else if (WIFSIGNALED(status) && FTerminateCalled) {
        FExitCode = 0;
    } else {
        FExitCode = ExitCodeFromStatus(status);
    }
    // The thread is moved out first, so FWaitThread is already empty while its hook runs. The
    // object is destroyed when this method returns.
    std::unique_ptr<TOxWaitForProcessThread> done = std::move(FWaitThread);
    if (done->OnTerminate) {
        done->OnTerminate();
    }
    // The child is gone; a grandchild may still hold the output pipe, which must not hold up the end.
    FConsoleReader->ChildEnded();
    FErrorReader->ChildEnded();
    // This is the wait thread's share of the count kept by DecRunningThreadCount.
    PostMessage(FHandle, CM_THREADTERMINATED, 0, FSerial);
}

void TOxCreateProcess::DecRunningThreadCount()
{
    // Messages that arrive after StopWaiting or a new Run have no count left to lower.
    if (FState != TState::Waiting) {
        return;
    }
    --FRunningThreadCount;
    if (FRunningThreadCount <= 0) {
        FRunningThreadCount = 0;
        // The component is back in Ready before OnTerminate runs, so the handler may call Run
        // again.
        GotoReadyState();
        if (OnTerminate) {
            OnTerminate(this, FExitCode);
        }
    }
}

void RegisterOxCreateProcess()
{
    // The lambda initialises a function-local static, so the registration runs only on the first
    // call. A trailing argument to Prop is that property's default value.
    static const bool registered = [] {
        RegisterEnum<TOxConsoleOption>({"coOwnerData", "coRedirect", "coSeparateError", "coInput"});
        RegisterEnum<TOxProcessPriority>({"ppIdle", "ppNormal", "ppHigh", "ppRealTime"});
        RegisterEnum<TOxCPSFlag>({"cfDefaultErrorMode", "cfNewConsole", "cfNewProcGroup", "cfSeparateWdm", "cfSharedWdm",
            "cfSuspended", "cfUnicode", "cfDetached"});
        RegisterEnum<TOxCPSShowWindow>({"swHide", "swMinimize", "swMaximize", "swNormal"});
        using S = TOxCPSStartupInfo;
        RegisterClass<S, TPersistent>("TOxCPSStartupInfo")
            .Prop("Desktop", &S::Desktop, &S::SetDesktop)
            .Prop("Title", &S::Title, &S::SetTitle)
            .Prop("Left", &S::Left, &S::SetLeft, 0)
            .Prop("Top", &S::Top, &S::SetTop, 0)
            .Prop("DefaultPosition", &S::DefaultPosition, &S::SetDefaultPosition, true)
            .Prop("Width", &S::Width, &S::SetWidth, 0)
            .Prop("Height", &S::Height, &S::SetHeight, 0)
            .Prop("DefaultSize", &S::DefaultSize, &S::SetDefaultSize, true)
            .Prop("ShowWindow", &S::ShowWindow, &S::SetShowWindow, swNormal)
            .Prop("DefaultWindowState", &S::DefaultWindowState, &S::SetDefaultWindowState, true)
            .Prop("ForceOnFeedback", &S::ForceOnFeedback, &S::SetForceOnFeedback, false)
            .Prop("ForceOffFeedback", &S::ForceOffFeedback, &S::SetForceOffFeedback, false);
        using P = TOxCreateProcess;
        RegisterClass<TOxComponent, TComponent>("TOxComponent");
        RegisterClass<P, TOxComponent>("TOxCreateProcess")
            .Prop("ApplicationName", &P::ApplicationName, &P::SetApplicationName)
            .Prop("CommandLine", &P::CommandLine, &P::SetCommandLine)
            .Prop("CreationFlags", &P::CreationFlags, &P::SetCreationFlags, TOxCPSFlags{})
            .Prop("CurrentDirectory", &P::CurrentDirectory, &P::SetCurrentDirectory)
            .Prop("Environment", &P::Environment)
            .Prop("Priority", &P::Priority, &P::SetPriority, ppNormal)
            .Prop("StartupInfo", &P::StartupInfo)
            .Prop("WaitForTerminate", &P::WaitForTerminate, &P::SetWaitForTerminate, true)
            .Prop("ConsoleOptions", &P::ConsoleOptions, &P::SetConsoleOptions, TOxConsoleOptions{coOwnerData})
            .Event("OnTerminate", &P::OnTerminate)
            .Event("OnRead", &P::OnRead)
            .Event("OnRawRead", &P::OnRawRead)
            .Event("OnErrorRead", &P::OnErrorRead)
            .Event("OnErrorRawRead", &P::OnErrorRawRead);
        return true;
    }();
    (void)registered;
}
