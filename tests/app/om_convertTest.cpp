// The driver with the stand-in encoder: how a job ends, and what an "mp4x" job is judged on.
#include "app/om_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "om_recordsTesting.h"
#include "om_testing.h"

#include "app/om_runcontrol.h"
#include "platform/rtl/TStringList.h"
#include "platform/vcl/TTimer.h"

namespace {

struct Driver : omtest::FormTest {
    omtest::TempFolder Dir;
    std::string Dest;
    TStringList Produced;
    TConvertOptions Options;

    void SetUp() override
    {
        FormTest::SetUp();
        TOmSession& session = Form->Session();
        omtest::InstallFakeEncoder(session.WorkFolder);
        omtest::ChooseDeviceProfile(session.Tables, "Windows Mobile");
        Dest = Dir / "out/";
        std::filesystem::create_directories(Dest);
        Options.Destination = Dest;
        Options.Playlist = &Produced;
        Options.Quality = 30;
        omtest::AddVideoSource(session.Tables, Dir.Write("Film.avi"), "Film");
    }
    // Every codec row keyed "divx5_mp3" gets the extension "mp4x". Jobs planned from it are then
    // judged by whether a ".mp4" appears, not by the file the encoder writes.
    void UseMp4x()
    {
        TOmTables& tables = Form->Session().Tables;
        for (int r = 0; r < tables.codecgrid->StoredRowCount(); ++r)
            if (tables.Codec(r).Key() == "divx5_mp3")
                tables.Codec(r).SetExtension("mp4x");
    }
    TSelection Outcome() { return Form->Session().Tables.Source(0).Selected(); }
};

} // namespace

TEST_F(Driver, FinishedFile_IsDoneAndListedInThePlaylist)
{
    ConvertQueue(Form->Session(), *Form, Options);
    EXPECT_EQ(Outcome(), TSelection::Done);
    ASSERT_EQ(Produced.Count(), 1);
    EXPECT_EQ(Produced.Strings(0), Dest + "Film.avi");
}

// The encoder leaves only temp.mp4x, and with no Film.mp4 beside it the job is given up and the
// playlist stays empty.
TEST_F(Driver, Mp4xJob_WithOnlyTheTempFile_IsGivenUp)
{
    UseMp4x();
    ConvertQueue(Form->Session(), *Form, Options);
    EXPECT_TRUE(std::filesystem::exists(Dest + "temp.mp4x"));
    EXPECT_EQ(Outcome(), TSelection::GivenUp);
    EXPECT_EQ(Produced.Count(), 0);
}

TEST_F(Driver, Mp4xJob_WhenTheMp4IsMade_IsDoneAsMp4)
{
    UseMp4x();
    TOmSession& session = Form->Session();
    omtest::HoldFakeEncoder(session.WorkFolder, 1);
    // The step outside the program that makes the ".mp4", done while the encoder still runs.
    WhileAToolRuns([this] { std::ofstream(Dest + "Film.mp4") << "mp4"; });
    ConvertQueue(Form->Session(), *Form, Options);
    EXPECT_EQ(Outcome(), TSelection::Done);
    // Once the ".mp4" exists, the job row is rewritten to that extension and name, and the
    // playlist lists Film.mp4 instead of Film.avi.
    EXPECT_EQ(session.Tables.Job(0).OutputExt(), "mp4");
    EXPECT_EQ(session.Tables.Job(0).OutputFile(), "Film.mp4");
    ASSERT_EQ(Produced.Count(), 1);
    EXPECT_EQ(Produced.Strings(0), Dest + "Film.mp4");
}
