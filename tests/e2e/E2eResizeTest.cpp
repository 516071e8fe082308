// The main window sized by a person: its corner dragged out shows more queue rows with the controls
// where they were, dragged in it stops at the size it was made with, and the window manager's own
// maximise and restore (or its maximise and the window's own restore) give it the whole work area and
// its size and place back.
#include <cstdlib>
#include <functional>

#include "E2eJourney.h"

namespace {

class TResizeJourney : public TJourney {
protected:
    // The main window once its rectangle Fits, or false when it never does.
    bool WaitForWindow(const std::function<bool(const TRect&)>& Fits)
    {
        return WaitUntil([&] { RefreshMain(); return Fits(Main.Whole()); }, 15s);
    }
    // ... once it has the size Width x Height (any place), fills the work area (within the window
    // manager's rounding), or is Rect again.
    bool WaitForSize(int Width, int Height)
    {
        return WaitForWindow([&](const TRect& W) { return W.Width() == Width && W.Height() == Height; });
    }
    bool WaitForMaximised()
    {
        const TRect work = D().WorkArea();
        return WaitForWindow([&](const TRect& W) {
            return std::abs(W.Width() - work.Width()) <= 2 && std::abs(W.Height() - work.Height()) <= 2;
        });
    }
    bool WaitForRect(const TRect& Rect) { return WaitForWindow([&](const TRect& W) { return W == Rect; }); }
    std::string Where() const
    {
        const TRect w = Main.Whole();
        return std::to_string(w.Left) + ", " + std::to_string(w.Top) + ", " + std::to_string(w.Width()) + " x " + std::to_string(w.Height());
    }
    // Drags the bottom-right corner of the main window by (Dx, Dy).
    void DragCorner(int Dx, int Dy)
    {
        const TRect w = Main.Whole();
        D().Drag(w.Right - 2, w.Bottom - 2, w.Right - 2 + Dx, w.Bottom - 2 + Dy, 12);
    }
    // A row's thumbnail is the clip's colour bars; the bottom bar that lies there otherwise is grey.
    bool RowShown(const TSurface& Screen, int R) { return ColourfulShare(Crop(Screen, Main.RowThumbnail(R))) > 0.3; }
};

TEST_P(TResizeJourney, CornerDraggedShowsMoreRows_NeverBelowItsMadeSize_WindowManagerMaximisesAndRestores)
{
    for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi", "e.avi"})
        PlaceClip(TestClip(2, true), ClipFolder, name);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const TRect made = Main.Whole();
    ASSERT_NO_FATAL_FAILURE(AddFolderWithMouse(3));
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    const TSurface small = D().Grab(D().ScreenRect());
    EXPECT_FALSE(RowShown(small, 3)) << "the window as made shows a fourth row already";
    const TMainWindow before = Main;

    // Out by the corner: the queue grows with the window and shows every row; the controls above stay.
    DragCorner(200, 150);
    ASSERT_TRUE(WaitForSize(made.Width() + 200, made.Height() + 150)) << "the corner did not size the window";
    EXPECT_TRUE(WaitForRows(5, 20s)) << "the larger window does not show more queue rows";
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("larger");
    const TSurface large = D().Grab(D().ScreenRect());
    EXPECT_EQ(DifferentPixels(Crop(large, Main.AddFiles()), Crop(small, before.AddFiles())), 0) << "Add files moved";
    EXPECT_EQ(DifferentPixels(Crop(large, Main.Device()), Crop(small, before.Device())), 0) << "the device box moved";
    // The bottom bar goes down with the window's bottom edge, Start with its right edge.
    const TRect start = Main.Start();
    const TRect startNow{start.Left + 200, start.Top + 150, start.Right + 200, start.Bottom + 150};
    EXPECT_EQ(DifferentPixels(Crop(large, startNow), Crop(small, before.Start())), 0) << "Start is not at the window's corner";

    // In by the corner, far: the size the window was made with is the smallest it takes.
    DragCorner(-500, -400);
    EXPECT_TRUE(WaitForSize(made.Width(), made.Height())) << "the window went below the size it was made with: " << Where();
    Picture("smallest");

    if (!WithWm()) {
        ExpectMainWindowAnswers();
        return;
    }
    // The window manager's own maximise: the whole work area, and every row.
    const TRect normal = Main.Whole();
    D().SetMaximized(Main.Window.Id, true);
    EXPECT_TRUE(WaitForMaximised()) << "the window manager's maximise did not size the window: " << Where();
    EXPECT_TRUE(WaitForRows(5, 20s)) << "the maximised window does not show every queue row";
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("maximised-by-window-manager");
    // And its restore: the size and the place from before.
    D().SetMaximized(Main.Window.Id, false);
    EXPECT_TRUE(WaitForRect(normal)) << "the window manager's restore did not bring the window back: " << Where();
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("restored-by-window-manager");
    EXPECT_FALSE(RowShown(D().Grab(D().ScreenRect()), 3)) << "the restored window still shows the rows of the larger one";

    // Maximised by the window manager again, and restored by the window's own caption button: the
    // window manager lets it go, and it comes back to the same size and place.
    D().SetMaximized(Main.Window.Id, true);
    ASSERT_TRUE(WaitForMaximised()) << Where();
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    ClickCaptionButton(Main.Window, 1);
    EXPECT_TRUE(WaitForRect(normal)) << "the caption button's restore did not bring the window back: " << Where();
    ASSERT_TRUE(D().WaitForStill(Main.Whole()));
    Picture("restored-by-caption-button");
    ExpectMainWindowAnswers();
}

E2E_WINDOW_JOURNEY(TResizeJourney);

} // namespace
