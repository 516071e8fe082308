// Skip and Stop in the middle of long conversions: what was cut short never has its final name, is kept
// only set aside as incomplete, and is not reported done.
#include "E2eJourney.h"

namespace {

class TRunControlJourney : public TJourney {};

TEST_P(TRunControlJourney, SkipThenStop_NothingDone_WhatWasWrittenSetAside)
{
    // Five minutes of video each: far longer than the journey waits.
    PlaceClip(TestClip(300, false), ClipFolder, "long one.avi");
    PlaceClip(TestClip(300, false), ClipFolder, "long two.avi");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(2));
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface before = D().Grab(D().ScreenRect());

    Click(Main.Start());
    const std::optional<TScreenWindow> destination = WaitForFolderDialog("Select destination folder");
    ASSERT_TRUE(destination.has_value()) << "Start did not ask for the destination";
    ASSERT_TRUE(ConfirmFolderDialog(*destination));

    // The first row's gauge moves: its conversion is under way. Skip it.
    TSurface shown;
    const auto moving = [&](int Row) {
        return D().WaitForPicture(Main.RowProgress(Row),
            [&](const TSurface& s) { return DifferentPixels(s, Crop(before, Main.RowProgress(Row))) > 20 && Program().RunsAnyOf({"mencoder", "ffmpeg"}); },
            shown, 60s);
    };
    ASSERT_TRUE(moving(0)) << "the first conversion shows no progress";
    Picture("first-running");
    ASSERT_TRUE(D().WaitForPicture(Main.Skip(), [&](const TSurface& s) { return DifferentPixels(s, Crop(before, Main.Skip())) > 20; }, shown, 10s))
        << "Skip did not become usable";
    // The run holds the device and the quality it started with: the device box opens no list (one
    // open would take the click on Skip below), and a drag on the quality slider changes nothing.
    const TSurface qualityBefore = D().Grab(Main.QualityText());
    Click(Main.Device());
    Click(Main.Skip());

    // The second one starts; Stop (the Start button, while a queue runs) ends it and the queue.
    ASSERT_TRUE(moving(1)) << "after Skip the second conversion shows no progress";
    EXPECT_TRUE(PopupGone());
    Picture("second-running");
    D().Drag(Main.Quality().Left + 10, Middle(Main.Quality()).Y, Main.Quality().Right - 4, Middle(Main.Quality()).Y);
    Click(Main.Start());
    const bool stopped = WaitUntil([&] { return !Program().RunsAnyOf({"mencoder", "ffmpeg"}); }, 30s);
    EXPECT_TRUE(stopped) << "Stop left the encoder running";
    EXPECT_TRUE(WaitForQueueEnd(Crop(before, Main.Start()), 30s)) << "the Start button did not come back";
    Picture("stopped");
    EXPECT_EQ(DifferentPixels(D().Grab(Main.QualityText()), qualityBefore), 0) << "the quality changed during the run";

    // The sound's step writes the device file beside the encoder: what it wrote before the cut is kept
    // as incomplete (an empty one is removed).
    for (const std::string& file : FilesIn(Home.DefaultDestination()))
        EXPECT_TRUE(file == "long one (incomplete).mp4" || file == "long two (incomplete).mp4")
            << "a cut-short conversion left " << file;
    // Neither row is reported done: both keep their ticked boxes.
    const TSurface after = D().Grab(D().ScreenRect());
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(DifferentPixels(Crop(after, Main.RowCheck(r)), Crop(before, Main.RowCheck(r))), 0) << "row " << r;
    // With the run over, the device can be chosen again.
    EXPECT_TRUE(ChooseFromCombo(Main.Device(), 3)) << "the device box did not come back after the run";
    EXPECT_TRUE(Program().Running());
}

E2E_JOURNEY(TRunControlJourney);

} // namespace
