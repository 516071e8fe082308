// The working files a run leaves in a destination: those of a run that is gone are set aside as
// incomplete when the program next looks, those of a copy that still runs stay.
#include "app/om_workfiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "om_testing.h"

using namespace omtest;

namespace {

std::vector<std::string> Names(const fs::path& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(WorkingFilesOfEndedRuns, GoneRunsSetAside_LiveCopiesKept)
{
    TempFolder dir;
    const std::string self = std::to_string(getpid());
    // This process runs: its file stays, also under a counter and as a part's file.
    dir.Write("live (converting " + self + ").avi", 10);
    dir.Write("live02 (converting " + self + ")(1).avi", 10);
    // Process 1 runs since boot, long before a file written now... but this one was last written
    // before it started: its id was handed out again.
    const std::string reused = dir.Write("reused (converting 1).mp4", 10);
    const timespec times[2] = {{0, UTIME_OMIT}, {1, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, reused.c_str(), times, 0), 0);
    // No process has the id the highest possible one.
    dir.Write("gone (converting 4194304).mp4", 10);
    dir.Write("empty (converting 4194304).avi", 0);
    // Not working names: a user's files.
    dir.Write("film (converting 12) extra.avi", 10);
    dir.Write("film (converting x).avi", 10);
    dir.Write("gone (incomplete).mp4", 10);

    EXPECT_EQ(SetAsideWorkingFilesOfEndedRuns(dir.Path.string()), 3);
    EXPECT_EQ(Names(dir.Path), (std::vector<std::string>{"film (converting 12) extra.avi", "film (converting x).avi",
                                                          "gone (incomplete)(1).mp4", "gone (incomplete).mp4",
                                                          "live (converting " + self + ").avi",
                                                          "live02 (converting " + self + ")(1).avi",
                                                          "reused (incomplete).mp4"}));
}

TEST(TitleWithinNameLimit, CutAtACharacterEdge_EveryNameFits)
{
    EXPECT_EQ(TitleWithinNameLimit("Short film", "mp4"), "Short film");
    std::string cjk;
    for (int i = 0; i < 85; ++i)
        cjk += "\xE6\x98\xA0";
    for (const std::string& title : {std::string(251, 'a'), cjk}) {
        const std::string cut = TitleWithinNameLimit(title, "mp4");
        ASSERT_LT(cut.size(), title.size());
        EXPECT_EQ(title.compare(0, cut.size(), cut), 0);
        EXPECT_NE(static_cast<unsigned char>(title[cut.size()]) & 0xC0, 0x80) << "cut inside a character";
        // The working name of a taken name's part file, with room left for its own counter.
        EXPECT_LE(fs::path(WorkingOutputPath("/d/" + cut + "(999)123.mp4")).filename().string().size() + 5, 255u);
    }
}
