#pragma once
// What a dropped file holds, looked at before any tool is given it. Two kinds of file are no video,
// whatever their names say, and handing them to the tools costs the scan dearly: a file that holds
// almost nothing (a preallocated download that never got its data: the tools read gigabytes of zeros
// before they say so), and a text that names other files (a web download's playlist, a concat list,
// a reference file): the tools follow its names wherever they lead, into a device, a pipe that never
// ends or another folder.
#include <string>

// Why the file at Path is no video to give the tools ("holds nothing but zeros", "holds almost nothing
// but zeros", "a playlist, not a video"); "" when it may be one, or cannot be looked at (whoever opens it next says why). Reads
// at most a few megabytes: its start, and a few probes across the rest when the start holds nothing.
std::string SourceContentFault(const std::string& Path);
