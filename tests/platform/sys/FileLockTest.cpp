// A lock says a file is being written for as long as its holder has it, whoever asks: another process,
// or another descriptor of the same one; it goes with the holder however the holder ends.
#include "platform/sys/FileLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TScratchFolder.h"

namespace fs = std::filesystem;

TEST(FileLock, HeldWhileItsHolderHasIt_FreeOnceItLetsGo)
{
    TScratchFolder dir;
    const std::string path = dir.Path() + "/out (converting 7).avi";
    {
        TFileLock lock(path);
        ASSERT_TRUE(lock.Held());
        EXPECT_TRUE(fs::exists(path)) << "the file to write is made with its lock";
        // Asked through a descriptor of its own, the holder's process sees the lock as any other would.
        EXPECT_EQ(LockStateOf(path), TLockState::Held);
        EXPECT_FALSE(TFileLock(path).Held()) << "a second holder of one file";
        EXPECT_EQ(LockStateOf(path), TLockState::Held) << "a failed second lock dropped the first";
        TFileLock moved(std::move(lock));
        EXPECT_EQ(LockStateOf(path), TLockState::Held);
    }
    EXPECT_EQ(LockStateOf(path), TLockState::Free);
    EXPECT_EQ(LockStateOf(dir.Path() + "/none.avi"), TLockState::Unknown);
    fs::create_symlink(path, dir.Path() + "/link.avi");
    EXPECT_EQ(LockStateOf(dir.Path() + "/link.avi"), TLockState::Unknown);
}

TEST(FileLock, AKilledHoldersLockGoesWithIt)
{
    TScratchFolder dir;
    const std::string path = dir.Path() + "/run.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const TFileLock lock(path);
        const char held = lock.Held() ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = write(ready[1], &held, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(LockStateOf(path), TLockState::Held);
    EXPECT_FALSE(TFileLock(path).Held());
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(LockStateOf(path), TLockState::Free);
    EXPECT_TRUE(TFileLock(path).Held());
}
