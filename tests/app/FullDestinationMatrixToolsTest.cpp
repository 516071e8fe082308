// A destination that fills up while a one-step job writes straight into it: the cut file is judged
// by what it holds (not by its header), the job fails saying the destination is full, and the queue
// stops instead of failing every later job the same way. A two-step job's scratch goes through a pipe,
// so a work folder with no room for it takes nothing from the job. The full folder is a small memory
// filesystem mounted for the test (only where the machine lets the test mount one).
#include "app/om_convert.h"

#include "om_convertTesting.h"
#include "om_probeTesting.h"

#include "platform/vcl/TTimer.h"

#include <sys/mount.h>

using namespace omtest;

namespace {

struct FullDestination : ConvertFixture {
    std::string Small;
    bool Mounted = false;
    // Room for a part of the first file only.
    const char* Size = "size=384k";

    void SetUp() override
    {
        ConvertFixture::SetUp();
        Small = Dir / "small";
        fs::create_directories(Small);
        Mounted = ::mount("tmpfs", Small.c_str(), "tmpfs", 0, Size) == 0;
        if (!Mounted)
            GTEST_SKIP() << "no small filesystem can be mounted here (mounting needs the administrator)";
        Small += "/";
    }
    void TearDown() override
    {
        if (Mounted)
            ::umount2((Dir / "small").c_str(), MNT_DETACH);
        ConvertFixture::TearDown();
    }
};

// The same, with the work folder on the small filesystem.
struct FullWorkFolder : FullDestination {
    FullWorkFolder() { Size = "size=4m"; }
};

// Two clips of 40 s with sound, far more than the small filesystem holds; added to the queue.
void AddTwoLongClips(ConvertFixture& Test, std::vector<std::string>& Clips)
{
    for (const char* name : {"First", "Second"}) {
        Clips.push_back(Test.Dir / (std::string(name) + ".mp4"));
        ASSERT_TRUE(RunQuiet("ffmpeg -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi -i sine=sample_rate=44100 "
                             "-t 40 -c:v mpeg4 -b:v 600k -c:a aac '" + Clips.back() + "'"));
    }
    Test.Form->DropFiles(Clips);
    Test.Form->ScanTimerTimer(Test.Form->ScanTimer);
    ASSERT_EQ(Test.AddedRows.size(), 2u) << Test.Form->status->ProgressText();
}

} // namespace

TEST_F(FullDestination, OneStepJob_FailsAsFull_AndTheQueueStops)
{
    std::vector<std::string> clips;
    ASSERT_NO_FATAL_FAILURE(AddTwoLongClips(*this, clips));
    Choose("Windows Mobile");
    Options.Destination = Small;
    ConvertQueue(Form->Session(), *Form, Options);

    EXPECT_EQ(Source(AddedRows[0]).Selected(), TSelection::GivenUp);
    EXPECT_NE(Form->status->ProgressText().find("the destination is full"), std::string::npos) << Form->status->ProgressText();
    // The later job was never started: its source is still waiting, and nothing of it was written.
    EXPECT_EQ(Source(AddedRows[1]).Selected(), TSelection::Chosen);
    EXPECT_FALSE(fs::exists(Small + "Second.avi"));
    // The cut file keeps no final name, and it holds far less than the clip.
    EXPECT_FALSE(fs::exists(Small + "First.avi"));
    const std::string kept = Small + "First (incomplete).avi";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_LT(ProbeFrames(kept), 40 * 25 * 95 / 100);
}

TEST_F(FullWorkFolder, TwoStepJobsScratchGoesThroughAPipe_BothConvertWhole)
{
    std::vector<std::string> clips;
    ASSERT_NO_FATAL_FAILURE(AddTwoLongClips(*this, clips));
    Form->Session().WorkFolder = Small;
    fs::create_directories(Small + "temp");
    Choose("iPhone / iPod Touch");
    ConvertQueue(Form->Session(), *Form, Options);

    for (const int row : AddedRows)
        EXPECT_EQ(Source(row).Selected(), TSelection::Done) << Form->status->ProgressText();
    for (const char* name : {"First.mp4", "Second.mp4"})
        EXPECT_NEAR(ProbeFrames(Dest + name), 40 * 25, 2) << name;
    // The run's own lock and its note of where it writes stay while the program runs.
    for (const auto& entry : fs::recursive_directory_iterator(Small + "temp"))
        if (entry.path().filename() != "run.lock" && entry.path().filename() != "writes-into")
            EXPECT_FALSE(entry.is_regular_file() || entry.is_fifo()) << "left in the work folder: " << entry.path();
}
