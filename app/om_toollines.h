#pragma once
// A console tool run for its output alone: started without a shell, its lines read as they come and
// handed on one by one, the window served between looks. For the probing tool's long reports (a line
// per packet of a file), which are summed up as they are read and never kept whole.
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Spawn.h"

// Runs the tool Args[0] (looked up as every console tool is) with Args, hands every line of its
// standard output (ended by a new line or a carriage return) to OnLine, and waits for its end. Serve
// is called between looks and returns false to give up. False when it could not be started, was given
// up, or did not end within TimeoutMs; the tool is ended then. WithErrors hands on the lines of its
// error output too (a decoder says there what it could not decode).
bool ReadToolLines(const std::vector<std::string>& Args, const std::function<bool()>& Serve, int TimeoutMs,
                   const std::function<void(const std::string&)>& OnLine, bool WithErrors = false);

// The descriptors a started tool reads and writes (-1: the program's own).
struct TToolEnds {
    int Input = -1;
    int Output = -1;
    int Errors = -1;
};
// Starts the console tool Args[0] in Directory (empty: ours) on Ends; false when it is not there or
// cannot be started. EndWithParent as TSpawnRequest has it.
bool SpawnTool(const std::vector<std::string>& Args, const std::string& Directory, const TToolEnds& Ends, bool EndWithParent,
               TChildProcess& Child);

// The pieces of ReadToolLines for a tool that is started ahead of what it is asked (a standby tool).
// StartTool starts the console tool Args[0] in Directory (empty: ours) with its standard output (and
// error, when WithErrors) on a pipe whose reading end goes to Output, and with its input on a pipe
// whose writing end goes to Input when Input is given; false, with nothing left open, when it cannot
// be started. EndWithParent as TSpawnRequest has it.
bool StartTool(const std::vector<std::string>& Args, const std::string& Directory, bool WithErrors, bool EndWithParent,
               TChildProcess& Child, TOwnedFd* Input, TOwnedFd& Output);
// Reads a tool's output lines from Fd into OnLine until its end (true), or until Serve gives up or
// TimeoutMs pass (false). Short looks, so the window is served between them.
bool ReadUntilEnd(int Fd, const std::function<bool()>& Serve, int TimeoutMs,
                  const std::function<void(const std::string&)>& OnLine);

// The entry of a list of the decoder's concat reader that names the file at Path (absolute), read
// from the disk by its own protocol, ended by a new line; "" when a list cannot carry the name (not
// absolute, or holding a line break: the list is read line by line).
std::string ConcatListEntry(const std::string& Path);
