/*
 * Checks the thumbnail filter built from a row's frame and display sizes, which crops the picture
 * to 4:3 before scaling it to 320x240, and the path of the picture a scan writes for a row. The
 * fixture's For writes four sizes into row 0 of a fresh table through its source-row handle, then
 * builds the filter from that row of the grid.
 */
#include "app/om_thumbs.h"

#include <gtest/gtest.h>

#include "app/om_tables.h"
#include "platform/vcl/TComponent.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

struct Filter : ::testing::Test {
    TComponent owner{nullptr};
    TOmTables t{&owner};
    std::string For(const char* FW, const char* FH, const char* DW, const char* DH)
    {
        TSourceRow source = t.Source(0);
        source.SetVideoWidth(FW);
        source.SetVideoHeight(FH);
        source.SetDisplayWidth(DW);
        source.SetDisplayHeight(DH);
        return BuildThumbnailFilter(*t.StringGrid1, 0);
    }
};

} // namespace

TEST_F(Filter, WideDvdFrame_CutToFourByThree)
{
    // A 1024x576 display is 16:9: the 4:3 part keeps 544 of the 720 frame pixels, and a left
    // offset of (720 - 544) / 2 = 88 centres it.
    EXPECT_EQ(For("720", "576", "1024", "576"), "-vf crop=544:576:88:0,scale=320:240,eq=2:-10 ");
    // The bars cut off the thumbnail are the crop a job of the source starts with.
    TJobRow job = t.Job(0);
    job.StartFrom(t.Source(0));
    EXPECT_EQ(job.Crop().Left, 90);
}

TEST_F(Filter, FourByThree_WholePicture)
{
    EXPECT_EQ(For("640", "480", "640", "480"), "-vf crop=640:480:0:0,scale=320:240,eq=2:-10 ");
}

TEST_F(Filter, MissingDisplaySize_UsesFrameSize)
{
    EXPECT_EQ(For("640", "480", "", ""), "-vf crop=640:480:0:0,scale=320:240,eq=2:-10 ");
}

TEST_F(Filter, NoSize_NoFilterAndNoThrow)
{
    EXPECT_EQ(For("", "", "", ""), "");
    // A non-numeric width or a zero height counts as no size, even when the display size is given.
    EXPECT_EQ(For("abc", "0", "1024", "576"), "");
}

TEST_F(Filter, ScanThumbnailPath_SafeNameInTheWorkFolder)
{
    TSourceRow source = t.Source(0);
    source.SetOutputName("../Film");
    source.SetSourcePath("/a/Film.avi");
    // Only the last part of the output name is used, so "../Film" still lands inside /w/temp/.
    const std::string pic = ScanThumbnailPath(*t.StringGrid1, 0, "/w/");
    EXPECT_EQ(pic.rfind("/w/temp/Film-", 0), 0u) << pic;
    EXPECT_EQ(pic.substr(pic.size() - 4), ".jpg");
    // The same name in another folder is another picture; the same source is the same one.
    source.SetSourcePath("/b/Film.avi");
    EXPECT_NE(ScanThumbnailPath(*t.StringGrid1, 0, "/w/"), pic);
    source.SetSourcePath("/a/Film.avi");
    EXPECT_EQ(ScanThumbnailPath(*t.StringGrid1, 0, "/w/"), pic);
    source.SetOutputName("");
    EXPECT_EQ(ScanThumbnailPath(*t.StringGrid1, 0, "/w/"), "");
}
