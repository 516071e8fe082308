#pragma once
// A step of a part that runs beside the step before it. The first step writes its scratch into a
// pipe that stands where the file would be, and this step reads it as it comes: the sound's encoder
// (one core) works while the picture's encoder keeps the others busy, and is done soon after it,
// instead of starting alone when the picture is finished. The scratch never reaches the disk.
#include <functional>
#include <string>

#include "platform/sys/TOwnedFd.h"
#include "platform/sys/ToolRun.h"

class TPipedStep {
public:
    TPipedStep() = default;
    TPipedStep(const TPipedStep&) = delete;
    TPipedStep& operator=(const TPipedStep&) = delete;
    // A step still running is ended (it never outlives the part), and the pipe is removed.
    ~TPipedStep();

    // Makes the pipe at Pipe (whatever stood there goes) and starts Command, which reads it, in
    // Directory. False, with nothing left running, when either fails; Failure says why.
    bool Start(const std::string& Command, const std::string& Pipe, const std::string& Directory);

    // True once it has ended saying it failed. While its writer still runs, the writer is to be ended:
    // it holds the pipe open both ways, so it would wait for ever on a full pipe.
    bool GaveUp() const { return FTool.Running() && FTool.PeekStatus() > 0; }

    // After the writing step has ended, however it ended: waits for this step to finish what came
    // through the pipe, serving the window. KeepGoing false (Stop, Skip, the program closing) ends it
    // at once with an interrupt, on which the encoder still closes a playable file. True when it ended
    // by itself and said it succeeded.
    bool Join(const std::function<bool()>& KeepGoing);

    // What went wrong, in the tool's own last words where it said any.
    std::string Failure() const { return FFailure; }

private:
    // Interrupt, a moment to close its file, then the kill; reaped either way.
    void End();
    // The tool's last line that tells something (not its progress, not its closing summary).
    std::string LastWords() const;

    TToolRun FTool;
    TOwnedFd FLog; // everything the tool prints, kept in memory: nothing to drain while it runs
    std::string FPipe;
    std::string FFailure;
};
