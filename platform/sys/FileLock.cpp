#include "platform/sys/FileLock.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// The whole file, from its start to whatever length it grows to. An open-description lock names no
// process (l_pid 0).
struct flock WholeFile(short Type)
{
    struct flock range {};
    range.l_type = Type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    range.l_pid = 0;
    return range;
}

} // namespace

TFileLock::TFileLock(const std::string& Path)
{
    // Close-on-exec: a tool the program starts must not hold the lock on after the program ended. No
    // truncation: a tool writes the file from its start anyway.
    FFile.Reset(open(Path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (FFile.Get() < 0)
        return;
    struct flock range = WholeFile(F_WRLCK);
    // Never waits: a lock held by another is no lock of ours.
    FHeld = fcntl(FFile.Get(), F_OFD_SETLK, &range) == 0;
}

TFileLock& TFileLock::operator=(TFileLock&& Other) noexcept
{
    FFile = std::move(Other.FFile);
    FHeld = Other.FHeld;
    Other.FHeld = false;
    return *this;
}

void TFileLock::Release()
{
    FFile.Reset(-1);
    FHeld = false;
}

TLockState LockStateOf(const std::string& Path)
{
    // Read-only and non-blocking: asking must not wait on a fifo, nor change the file.
    const TOwnedFd file(open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.Get() < 0)
        return TLockState::Unknown;
    // Asked, not taken: a lock taken here even for a moment would make a writer that starts meanwhile
    // think another holds its file.
    struct flock range = WholeFile(F_WRLCK);
    if (fcntl(file.Get(), F_OFD_GETLK, &range) != 0)
        return TLockState::Unknown;
    return range.l_type == F_UNLCK ? TLockState::Free : TLockState::Held;
}
