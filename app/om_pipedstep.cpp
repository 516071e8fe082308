#include "app/om_pipedstep.h"

#include <chrono>
#include <csignal>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/om_runcontrol.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/Folders.h"
#include "platform/vcl/TApplication.h"

namespace {

// A step that prints nothing for this long after its writer ended is stuck (the encoder prints its
// progress twice a second while it works).
constexpr int kQuietMs = 60000;
// What an interrupted encoder gets to close its file before it is killed.
constexpr int kCloseMs = 3000;

// Opens the writing end of the pipe for a moment, without waiting: a reader blocked in opening its
// end because no writer ever came is let on, to find the pipe ended.
void LetTheReaderOn(const std::string& Pipe)
{
    const TOwnedFd end(::open(Pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
}

} // namespace

TPipedStep::~TPipedStep()
{
    End();
    if (!FPipe.empty())
        DeleteFile(FPipe);
}

bool TPipedStep::Start(const std::string& Command, const std::string& Pipe, const std::string& Directory)
{
    FFailure.clear();
    DeleteFile(Pipe);
    if (::mkfifo(Pipe.c_str(), 0600) != 0) {
        FFailure = "the pipe for the sound could not be made";
        return false;
    }
    FPipe = Pipe;
    TToolRunRequest request;
    request.Args = SplitCommandLine(Command);
    request.Directory = Directory;
    // A memory file takes what the tool prints: it never waits for a reader, and its last words are
    // there to read when it fails. A program killed outright takes the tool with it, as the runner's
    // own do.
    FLog.Reset(::memfd_create("ombrix-piped-step", MFD_CLOEXEC));
    request.OutputFd = FLog.Get();
    request.Errors = TToolErrors::WithOutput;
    request.EndWithParent = true;
    if (FLog.Get() < 0 || !FTool.Start(request)) {
        FFailure = "could not start " + (request.Args.empty() ? Command : request.Args.front());
        return false;
    }
    return true;
}

bool TPipedStep::Join(const std::function<bool()>& KeepGoing)
{
    if (!FTool.Running())
        return false;
    // A writer that never started never opened the pipe: the reader waiting for it is let on, to an
    // empty scratch.
    LetTheReaderOn(FPipe);
    using Clock = std::chrono::steady_clock;
    off_t logged = -1;
    auto moved = Clock::now();
    while (!FTool.HasEnded()) {
        if (!KeepGoing()) {
            End();
            FFailure = "the sound's encoding was interrupted";
            return false;
        }
        struct stat log {};
        ::fstat(FLog.Get(), &log);
        if (log.st_size != logged) {
            logged = log.st_size;
            moved = Clock::now();
        } else if (Clock::now() - moved > std::chrono::milliseconds(kQuietMs)) {
            End();
            FFailure = "the sound's encoder stopped answering";
            return false;
        }
        ServeUntil([this] { return FTool.HasEnded(); }, 100);
    }
    const unsigned code = FTool.Finish().ExitCode();
    if (code == 0)
        return true;
    const std::string said = LastWords();
    FFailure = "the sound could not be encoded" + (said.empty() ? " (exit code " + IntToStr(static_cast<int>(code)) + ")"
                                                                : ": " + said);
    return false;
}

void TPipedStep::End()
{
    // The encoder closes its file on an interrupt, and gets a moment for it, waited for by its own
    // end, not only while the window is served: a program that is closing still gives it the moment.
    // A reader still waiting for its writer is let on meanwhile, to find the pipe ended.
    FTool.End(kCloseMs, SIGINT, [this] {
        LetTheReaderOn(FPipe);
        if (!Application->Terminated())
            Application->ProcessMessages();
    });
}

std::string TPipedStep::LastWords() const
{
    std::string text;
    char buffer[4096];
    struct stat log {};
    ::fstat(FLog.Get(), &log);
    // The end of what it printed holds its complaint.
    const off_t from = log.st_size > static_cast<off_t>(sizeof buffer) ? log.st_size - static_cast<off_t>(sizeof buffer) : 0;
    const ssize_t n = ::pread(FLog.Get(), buffer, sizeof buffer, from);
    if (n > 0)
        text.assign(buffer, static_cast<std::size_t>(n));
    std::string last;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        // Its progress ("size= ... time= ...") and the summary every failed run ends with say nothing.
        if (!line.empty() && line.rfind("size=", 0) != 0 && line.rfind("Conversion failed", 0) != 0)
            last = line;
        at = end + 1;
    }
    return last;
}
