#include "app/om_toollines.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/sys/Folders.h"

namespace {

// Every complete line of Pending goes to OnLine; what is left is the start of the next one.
void TakeLines(std::string& Pending, const std::function<void(const std::string&)>& OnLine)
{
    std::size_t from = 0;
    for (std::size_t end; (end = Pending.find_first_of("\r\n", from)) != std::string::npos; from = end + 1)
        OnLine(Pending.substr(from, end - from));
    Pending.erase(0, from);
}

} // namespace

bool SpawnTool(const std::vector<std::string>& Args, const std::string& Directory, const TToolEnds& Ends, bool EndWithParent,
               TChildProcess& Child)
{
    const std::string program = Args.empty() ? std::string() : FindConsoleTool(Args.front());
    if (program.empty())
        return false;
    try {
        TSpawnRequest request;
        request.Program = program;
        request.Args = Args;
        request.Directory = Directory;
        request.StdIn = Ends.Input;
        request.StdOut = Ends.Output;
        request.StdErr = Ends.Errors;
        request.EndWithParent = EndWithParent;
        Child = SpawnProcess(request);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool StartTool(const std::vector<std::string>& Args, const std::string& Directory, bool WithErrors, bool EndWithParent,
               TChildProcess& Child, TOwnedFd* Input, TOwnedFd& Output)
{
    if (Args.empty() || FindConsoleTool(Args.front()).empty())
        return false;
    // The child's ends are ours only until it is started: its copies are all that is left of them
    // then, so our read sees the end of the output when the tool ends.
    TOwnedFd childInput, childOutput, input, output;
    try {
        int ends[2] = {-1, -1};
        if (Input) {
            MakePipe(ends);
            childInput.Reset(ends[0]);
            input.Reset(ends[1]);
        }
        MakePipe(ends);
        output.Reset(ends[0]);
        childOutput.Reset(ends[1]);
    } catch (const Exception&) {
        return false;
    }
    if (!SpawnTool(Args, Directory, {childInput.Get(), childOutput.Get(), WithErrors ? childOutput.Get() : -1}, EndWithParent, Child))
        return false;
    if (Input)
        *Input = std::move(input);
    Output = std::move(output);
    return true;
}

bool ReadUntilEnd(int Fd, const std::function<bool()>& Serve, int TimeoutMs,
                  const std::function<void(const std::string&)>& OnLine)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    std::string pending;
    char buffer[65536];
    while (true) {
        if ((Serve && !Serve()) || std::chrono::steady_clock::now() > deadline)
            return false;
        pollfd fd{Fd, POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0)
            continue;
        const ssize_t n = ::read(Fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 bytes: every writer is gone, the tool has ended.
        if (n <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(n));
        TakeLines(pending, OnLine);
    }
    pending += '\n';
    TakeLines(pending, OnLine);
    return true;
}

bool ReadToolLines(const std::vector<std::string>& Args, const std::function<bool()>& Serve, int TimeoutMs,
                   const std::function<void(const std::string&)>& OnLine, bool WithErrors)
{
    TChildProcess tool;
    TOwnedFd output;
    if (!StartTool(Args, std::string(), WithErrors, true, tool, nullptr, output))
        return false;
    if (ReadUntilEnd(output.Get(), Serve, TimeoutMs, OnLine)) {
        tool.Reap();
        return true;
    }
    // Given up: the tool and what it started (ours alone, through its pidfd and group) go for good.
    tool.EndGroup(kToolEndGraceMs);
    tool.Reap();
    return false;
}

std::string ConcatListEntry(const std::string& Path)
{
    if (Path.empty() || Path[0] != '/' || Path.find_first_of("\r\n") != std::string::npos)
        return std::string();
    // Between single quotes everything stands as written; a quote itself is closed, escaped and reopened.
    std::string quoted;
    for (const char c : Path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "file 'file:" + quoted + "'\n";
}
