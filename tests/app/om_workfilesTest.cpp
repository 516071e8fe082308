// The working files a run leaves in a destination: those of a run that is gone (no lock held on them)
// are set aside as incomplete, those of a copy that still writes stay, whatever process id their name
// carries; the same for the runs' scratch folders.
#include "app/om_workfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "om_testing.h"
#include "platform/sys/FileLock.h"

using namespace omtest;

TEST(WorkingFilesOfEndedRuns, GoneRunsSetAside_LiveCopiesKept)
{
    TempFolder dir;
    // A copy this process cannot see writes these: one with this process's id, one with an id no
    // process here has (its own process-id namespace, another machine).
    const std::string live = "live02 (converting " + std::to_string(getpid()) + ")(1).avi";
    const TFileLock liveLock(dir.Write(live, 10));
    const std::string foreign = "foreign (converting 4194304).avi";
    const TFileLock foreignLock(dir.Write(foreign, 10));
    // Process 1 runs and started before this file was written, but no lock is held on it: a gone
    // run's, whose id process 1 has in the namespace that looks.
    dir.Write("unlocked (converting 1).avi", 10);
    // Process 1 started after this file was last written: its id was handed out again.
    const std::string reused = dir.Write("reused (converting 1).mp4", 10);
    const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, reused.c_str(), times, 0), 0);
    dir.Write("gone (converting 4194304).mp4", 10);
    dir.Write("gone (incomplete).mp4", 10);
    dir.Write("empty (converting 4194304).avi", 0);
    dir.Write("film (converting 12) extra.avi", 10); // a user's own name

    EXPECT_EQ(SetAsideWorkingFilesOfEndedRuns(dir.Path.string()), 4);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"film (converting 12) extra.avi", "gone (incomplete)(1).mp4",
                                            "gone (incomplete).mp4", live, foreign, "reused (incomplete).mp4",
                                            "unlocked (incomplete).avi"}));
}

TEST(ScratchOfEndedRuns, LockedFoldersKept_UnlockedRemoved)
{
    TempFolder work;
    // A copy in a process-id namespace of its own holds its folder's lock; its id means nothing here.
    const TFileLock foreign(work.Write("temp/run-4194304-77/run.lock", 0));
    work.Write("temp/run-4194304-78/run.lock", 0);
    work.Write("temp/run-4194304-78/convert.avi", 10);
    // This process's id and start, but no lock: a gone run's.
    work.Write("temp/run-" + std::to_string(getpid()) + "-1/run.lock", 0);
    const std::string own = RunScratchFolder(work.Path.string());

    EXPECT_EQ(RemoveScratchOfEndedRuns(work.Path.string()), 2);
    EXPECT_TRUE(fs::exists(work / "temp/run-4194304-77"));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_EQ(OtherLiveRuns(work.Path.string()), 1);
    RemoveRunScratch(work.Path.string());
    EXPECT_FALSE(fs::exists(own));
}
