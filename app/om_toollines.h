#pragma once
// A console tool run for its output alone: started without a shell, its lines read as they come and
// handed on one by one, the window served between looks. For the probing tool's long reports (a line
// per packet of a file), which are summed up as they are read and never kept whole.
#include <functional>
#include <string>
#include <vector>

// Runs the tool Args[0] (looked up as every console tool is) with Args, hands every line of its
// standard output (ended by a new line or a carriage return) to OnLine, and waits for its end. Serve
// is called between looks and returns false to give up. False when it could not be started, was given
// up, or did not end within TimeoutMs; the tool is ended then. WithErrors hands on the lines of its
// error output too (a decoder says there what it could not decode).
bool ReadToolLines(const std::vector<std::string>& Args, const std::function<bool()>& Serve, int TimeoutMs,
                   const std::function<void(const std::string&)>& OnLine, bool WithErrors = false);

// The entry of a list of the decoder's concat reader that names the file at Path (absolute), read
// from the disk by its own protocol, ended by a new line; "" when a list cannot carry the name (not
// absolute, or holding a line break: the list is read line by line).
std::string ConcatListEntry(const std::string& Path);
