#include "app/om_toollines.h"

#include "platform/sys/ToolRun.h"

bool ReadToolLines(const std::vector<std::string>& Args, const std::function<bool()>& Serve, int TimeoutMs,
                   const std::function<void(const std::string&)>& OnLine, bool WithErrors)
{
    TToolRun tool;
    TToolRunRequest request;
    request.Args = Args;
    request.OutputPipe = true;
    request.Errors = WithErrors ? TToolErrors::WithOutput : TToolErrors::Own;
    request.EndWithParent = true;
    request.LimitMs = TimeoutMs;
    if (!tool.Start(request))
        return false;
    if (tool.ReadLines(OnLine, Serve)) {
        tool.Finish();
        return true;
    }
    // Given up: the tool and what it started (ours alone, through its pidfd and group) go for good.
    tool.End();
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
