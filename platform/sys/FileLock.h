#pragma once
// Advisory locks that say "a running program writes here". The lock lives as long as its holder's open
// file does and goes with the process, however it ends (killed, crashed), so a file on which no lock is
// held is nobody's any more. Unlike a process id, a lock means the same to every process that can see
// the file: one in another process-id namespace (a sandboxed copy) or on another machine sharing the
// folder over a file system that keeps locks.
//
// The locks are held on an open file description (not by the process): another descriptor of the same
// file that the program opens and closes never drops one, and two descriptors of one process are two
// holders, so the program sees its own locks as another copy would.
#include <string>
#include <utility>

#include "platform/sys/TOwnedFd.h"

class TFileLock {
public:
    TFileLock() = default;
    // Opens Path for writing (made empty when it is not there; never through a link) and holds a write
    // lock on the whole of it. The file is made even when no lock can be held there: Held() says.
    explicit TFileLock(const std::string& Path);
    TFileLock(TFileLock&& Other) noexcept : FFile(std::move(Other.FFile)), FHeld(Other.FHeld) { Other.FHeld = false; }
    TFileLock& operator=(TFileLock&& Other) noexcept;

    // Whether the lock is held: false when the file could not be opened, or its file system keeps no
    // locks (then the file's liveness can only be guessed another way).
    bool Held() const { return FHeld; }
    // Lets go of the lock (the file stays).
    void Release();

private:
    TOwnedFd FFile;
    bool FHeld = false;
};

enum class TLockState {
    Held,    // some process holds a lock on the file: it is being written
    Free,    // no process holds one
    Unknown, // cannot be told: the file cannot be opened, or its file system keeps no locks
};

// Whether a lock is held on the file at Path (a link is not followed: Unknown).
TLockState LockStateOf(const std::string& Path);
