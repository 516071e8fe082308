// The working files a run leaves in a destination: those of a run that is gone (its id unused, or
// handed out again since) are set aside as incomplete, those of a copy that still runs stay.
#include "app/om_workfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "om_testing.h"

using namespace omtest;

TEST(WorkingFilesOfEndedRuns, GoneRunsSetAside_LiveCopiesKept)
{
    TempFolder dir;
    const std::string live = "live02 (converting " + std::to_string(getpid()) + ")(1).avi";
    dir.Write(live, 10);
    // Process 1 started after this file was last written: its id was handed out again.
    const std::string reused = dir.Write("reused (converting 1).mp4", 10);
    const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, reused.c_str(), times, 0), 0);
    dir.Write("gone (converting 4194304).mp4", 10);
    dir.Write("gone (incomplete).mp4", 10);
    dir.Write("empty (converting 4194304).avi", 0);
    dir.Write("film (converting 12) extra.avi", 10); // a user's own name

    EXPECT_EQ(SetAsideWorkingFilesOfEndedRuns(dir.Path.string()), 3);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"film (converting 12) extra.avi", "gone (incomplete)(1).mp4",
                                            "gone (incomplete).mp4", live, "reused (incomplete).mp4"}));
}
