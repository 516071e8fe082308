#include "app/om_toollines.h"

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/sys/Spawn.h"
#include "platform/sys/TOwnedFd.h"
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

bool ReadToolLines(const std::vector<std::string>& Args, const std::function<bool()>& Serve, int TimeoutMs,
                   const std::function<void(const std::string&)>& OnLine, bool WithErrors)
{
    const std::string program = Args.empty() ? std::string() : FindConsoleTool(Args.front());
    if (program.empty())
        return false;
    TChildProcess tool;
    TOwnedFd output;
    {
        int ends[2] = {-1, -1};
        try {
            MakePipe(ends);
        } catch (const Exception&) {
            return false;
        }
        output.Reset(ends[0]);
        // Only the child keeps the writing end: our read sees the output's end when the tool ends.
        TOwnedFd writing(ends[1]);
        TSpawnRequest request;
        request.Program = program;
        request.Args = Args;
        request.StdOut = writing.Get();
        request.StdErr = WithErrors ? writing.Get() : -1;
        request.EndWithParent = true;
        try {
            tool = SpawnProcess(request);
        } catch (const Exception&) {
            return false;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    std::string pending;
    char buffer[65536];
    bool ended = false;
    while (true) {
        if ((Serve && !Serve()) || std::chrono::steady_clock::now() > deadline)
            break;
        // Short looks, so that the window is served between them.
        pollfd fd{output.Get(), POLLIN, 0};
        if (::poll(&fd, 1, 20) <= 0)
            continue;
        const ssize_t n = ::read(output.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 bytes: every writer is gone, the tool has ended.
        if (n <= 0) {
            ended = true;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        TakeLines(pending, OnLine);
    }
    if (ended) {
        pending += '\n';
        TakeLines(pending, OnLine);
        tool.Reap();
        return true;
    }
    // Given up: the tool (ours alone, through its pidfd) goes for good.
    tool.SignalGroup(SIGKILL);
    tool.Reap();
    return false;
}
