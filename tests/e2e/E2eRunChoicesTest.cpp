// The choices a run was started with, during the run: each job was built from them at Start, so the
// window holds them greyed (a row's tracks, name and convert box, the destination, the crop and
// "Nicer subtitles") until the run has ended, and they can be changed again afterwards.
#include "E2eJourney.h"

namespace {

class TRunChoicesJourney : public TJourney {
protected:
    // Row R's audio box: right of its "Audio:" label, on the track line below the name.
    TRect AudioBox(int R) const { return Main.Area(2 + 126 + 44, 88 + R * 47 + 18, 86, 27); }
    TRect NicerSubtitles() const { return Main.Area(254, 34 + 4, 120, 20); }
    TRect NoCropping() const { return Main.Area(6, 62 + 2, 110, 20); }
};

TEST_P(TRunChoicesJourney, RowTracksAndCropHeldDuringTheRun_FreeAgainAfterIt)
{
    // The first job outlasts the journey's look at the second row; the second row offers two tracks.
    PlaceClip(TestClip(300, false), ClipFolder, "a long one.avi");
    PlaceClip(ClipWithTracks(), ClipFolder, "b tracks.mkv");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(2));
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    // Before the run the second row's audio box offers its tracks.
    ASSERT_TRUE(ChooseFromCombo(AudioBox(1), 0, 2)) << "the second row's audio box opened no list before the run";
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface before = D().Grab(D().ScreenRect());

    ASSERT_NO_FATAL_FAILURE(StartConverting());
    // The first row's gauge moves: its job is under way, and the window shows the run.
    TSurface shown;
    ASSERT_TRUE(D().WaitForPicture(Main.RowProgress(0),
        [&](const TSurface& s) { return DifferentPixels(s, Crop(before, Main.RowProgress(0))) > 20 && Program().RunsAnyOf({"mencoder", "ffmpeg"}); },
        shown, 60s))
        << "the first job shows no progress";

    // The held choices look greyed, and a click on them changes nothing (the pointer then leaves the
    // window: a control under it may show that).
    const TRect choices[] = {AudioBox(1), NicerSubtitles(), NoCropping()};
    for (const TRect& area : choices)
        EXPECT_TRUE(D().WaitForPicture(area, [&](const TSurface& s) { return DifferentPixels(s, Crop(before, area)) > 20; }, shown, 15s))
            << "a choice the run holds does not look held at " << area.Left << "," << area.Top;
    D().MoveTo(Main.Whole().Right + 40, Main.Whole().Bottom + 40);
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface held = D().Grab(D().ScreenRect());
    Picture("choices-held");
    Click(AudioBox(1));
    EXPECT_FALSE(WaitForPopup(3s).has_value()) << "the second row's audio box opened its list during the run";
    Click(NicerSubtitles());
    Click(NoCropping());
    D().MoveTo(Main.Whole().Right + 40, Main.Whole().Bottom + 40);
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface clicked = D().Grab(D().ScreenRect());
    for (const TRect& area : choices)
        EXPECT_EQ(DifferentPixels(Crop(clicked, area), Crop(held, area)), 0) << "a click changed a held choice at " << area.Left << "," << area.Top;

    // Stop: the run ends, and the choices are free again.
    Click(Main.Start());
    EXPECT_TRUE(WaitUntil([&] { return !Program().RunsAnyOf({"mencoder", "ffmpeg"}); }, 30s)) << "Stop left the encoder running";
    ASSERT_TRUE(WaitForQueueEnd(Crop(before, Main.Start()), 30s)) << "the Start button did not come back";
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("choices-free");
    const TSurface after = D().Grab(D().ScreenRect());
    for (const TRect& area : choices)
        EXPECT_EQ(DifferentPixels(Crop(after, area), Crop(before, area)), 0) << "a choice still looks held at " << area.Left << "," << area.Top;
    EXPECT_TRUE(ChooseFromCombo(AudioBox(1), 1, 2)) << "the second row's audio box did not come back after the run";
}

E2E_JOURNEY(TRunChoicesJourney);

} // namespace
