/*
 * Checks each crop step alone on hand-made input: margins found on one picture, a vote among such
 * samples, the seconds those samples come from, margins widened to a screen's shape, and the crop
 * written into a job row's options. Test pictures are a grey pattern inside exact black bars, so
 * every expected margin is a known pixel count. Tables are built on a bare owner component, with
 * no window.
 */
#include "app/om_crop.h"

#include <gtest/gtest.h>

#include "app/om_jobplan.h"
#include "app/om_tables.h"
#include "platform/gfx/TSurface.h"
#include "platform/vcl/TComponent.h"
#include "skin/grids/TskSkinStringGrid.h"

namespace {

// A grey test picture with black bars of the given sizes.
TSurface Letterboxed(int W, int H, int Left, int Right, int Top, int Bottom)
{
    // The outside starts black and only the inside gets the pattern, so each bar is exactly the
    // requested size. Pattern values run from 40 to 239 and are never black; at (0,60) the value
    // is 780 % 200 + 40 = 220.
    TSurface s(W, H);
    s.Fill(0xFF000000);
    for (int y = Top; y < H - Bottom; ++y)
        for (int x = Left; x < W - Right; ++x)
            s.SetPixel(x, y, 0xFF000000 | static_cast<TPixel>((x * 7 + y * 13) % 200 + 40));
    return s;
}

// The bars ScanFrameMargins finds on a picture, as left, right, top and bottom; none when it finds no sample.
std::vector<int> Bars(const TSurface& Picture)
{
    TMargins m;
    if (!ScanFrameMargins(Picture, m))
        return {};
    return {m.Left, m.Right, m.Top, m.Bottom};
}

} // namespace

TEST(ScanFrameMargins, BarsOfEachShape_AtLeastFourEverywhere)
{
    // A side with no bar comes back as 4, not 0: on 720x576 with no side bars, left and right read
    // 4.
    EXPECT_EQ(Bars(Letterboxed(720, 576, 0, 0, 60, 60)), (std::vector<int>{4, 4, 60, 60}));
    EXPECT_EQ(Bars(Letterboxed(720, 576, 0, 0, 0, 0)), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(Bars(Letterboxed(640, 480, 80, 80, 0, 0)), (std::vector<int>{80, 80, 4, 4}));
}

TEST(ScanFrameMargins, NoPictureOrOneShade_NoSample)
{
    TMargins m;
    EXPECT_FALSE(ScanFrameMargins(TSurface(), m));
    // A picture one pixel wide gives no sample, and neither does an empty one.
    EXPECT_FALSE(ScanFrameMargins(TSurface(1, 100), m));
    // Bars of 360 on each side of a 720-wide picture leave nothing but black.
    EXPECT_FALSE(ScanFrameMargins(Letterboxed(720, 576, 360, 360, 0, 0), m)); // all black, a flash's white alike
}

TEST(VoteMargin, MajorityWins_TieGoesToEarliest)
{
    // 60 appears three times in five and wins. In the next case all five differ, so the first, 12,
    // wins. No votes give 0.
    EXPECT_EQ(VoteMargin({8, 60, 60, 8, 60}), 60);
    EXPECT_EQ(VoteMargin({12, 16, 20, 24, 28}), 12);
    EXPECT_EQ(VoteMargin({}), 0);
}

TEST(CropPositions, StepFromLengthCappedAt300)
{
    // Each length yields five positions at multiples of one step: 100 s gives a step of 12. For
    // 10800 s the step stops at 300, and an empty length gives five zeros.
    EXPECT_EQ(CropPositions("100", "\"a.avi\""), (std::vector<int>{12, 24, 36, 48, 60}));
    EXPECT_EQ(CropPositions("10800", "\"a.avi\""), (std::vector<int>{300, 600, 900, 1200, 1500}));
    EXPECT_EQ(CropPositions("", "\"a.avi\""), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(WidenToFill, WidePictureOnFourByThreeScreen_GrowsLeftAndRight)
{
    TMargins m;
    // Shown at 1024x576 (16:9) on a 4:3 screen, the kept shown width is 768, so 128 shown pixels
    // go on each side. In stored pixels that is 128 * 720 / 1024 = 90.
    WidenToFill(720, 576, 1024, 576, 320, 240, m);
    EXPECT_EQ(m.Left, 90);
    EXPECT_EQ(m.Right, 90);
    EXPECT_EQ(m.Top, 0);
}

TEST(WidenToFill, PhoneClipOnItsSide_IsCutWhereTheUprightPictureOverflows)
{
    // Stored 1280 x 720, shown 720 x 1280: its upright top and bottom, the stored left and right, go.
    TMargins m{4, 4, 4, 4};
    // Keeping 712 stored rows at 176:144 leaves 712 * 144 / 176 ≈ 582 stored columns, so about 698
    // go from left and right together.
    WidenShownToFill(1280, 720, 1280, 720, 176, 144, true, m);
    EXPECT_EQ(m.Top + m.Bottom, 8);
    EXPECT_NEAR((720.0 - m.Top - m.Bottom) / (1280 - m.Left - m.Right), 176.0 / 144, 0.01);
}

TEST(WidenToFill, PictureATwelfthNarrowerThanTheScreen_IsCutToTheScreensShape)
{
    TMargins m{4, 4, 4, 4};
    // At 720x576 with 4:3 wanted, 712 kept columns need 534 kept rows, so top and bottom together
    // grow to about 42.
    WidenToFill(720, 576, 720, 576, 192, 144, m);
    EXPECT_NEAR((720.0 - m.Left - m.Right) / (576 - m.Top - m.Bottom), 4.0 / 3, 0.01);
}

TEST(WidenToFill, MissingSizes_ChangeNothing)
{
    TMargins m{4, 4, 4, 4};
    // A zero stored width or zero shown height leaves the margins untouched.
    WidenToFill(0, 576, 1024, 0, 320, 240, m);
    EXPECT_EQ(m.Left, 4);
    EXPECT_EQ(m.Top, 4);
}

TEST(BuildCropOptions, MinimumMargins_On720x576_Crop704x576AtOrigin)
{
    TComponent owner(nullptr);
    TOmTables t(&owner);
    TSourceRow source = t.Source(0);
    source.SetVideoWidth("720");
    source.SetVideoHeight("576");
    TJobRow job = t.Job(0);
    job.StartFrom(source);
    job.SetCrop({4, 4, 4, 4});
    job.SetSourceRow(0);
    source.SetCrop({12, 0, 0, 0});
    // The job finds its source through SetSourceRow(0), which gives it the 720x576 size.
    BuildCropOptions(*t.convertgrid, *t.StringGrid1, 0);
    EXPECT_EQ(job.CropFilter(), "crop=704:576:0:0");
    EXPECT_EQ(job.ClipOptions(), "-v_clip 4 4 4 4");
    EXPECT_EQ(job.FfmpegCrop(), "-croptop 4 -cropbottom 4 -cropleft 4 -cropright 4");
    EXPECT_EQ(job.CroppedWidth(), 704);
    // The source's thumbnail crop was the job's to start from: the next job starts with none.
    TJobRow next = t.Job(1);
    next.StartFrom(source);
    EXPECT_EQ(next.Crop().Left, 0);
}

TEST(BuildCropOptions, NoFrameSize_NoCropInsteadOfNegativeSizes)
{
    TComponent owner(nullptr);
    TOmTables t(&owner);
    // Empty tables have no frame size, so the filter stays empty and the crop stays 0.
    BuildCropOptions(*t.convertgrid, *t.StringGrid1, 0);
    EXPECT_EQ(t.Job(0).CropFilter(), "");
    EXPECT_EQ(t.Job(0).Crop().Left, 0);
}
