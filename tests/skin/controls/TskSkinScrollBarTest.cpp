/*
 * Checks TskSkinScrollBar's position arithmetic, its change events, where it places its buttons
 * and thumb, how it answers mouse and wheel input under a headless driver with a controllable
 * clock, and which pixels it paints in the default and the skin look. Tests that check only
 * numbers build a bar with no owner. The ScrollBarInput fixture instead puts an unskinned bar on
 * the test form, counts its OnChange calls and turns bar client points into form points. The skin
 * tests give every part its own colour, so each sampled pixel shows which part and state was
 * drawn.
 */
#include "skin/controls/TskSkinScrollBar.h"

#include "SkinControlsTestSupport.h"
#include "platform/win/Input.h"

using namespace skintest;

namespace {

struct ScrollBarInput : SkinFormTest {
    TskSkinScrollBar* Bar = nullptr;
    // Counts the bar's OnChange calls; the input tests compare it with the number of steps taken.
    int Changes = 0;

    // A plain (unskinned) bar at (10, 10), 200 wide.
    void MakeBar(TScrollBarKind kind)
    {
        // A horizontal bar is 200 x 19 and a vertical one 19 x 200, both with their top left at
        // (10, 10), which is the offset Screen adds back.
        Bar = Make<TskSkinScrollBar>(Form, kind == sbHorizontal ? Rect(10, 10, 210, 29) : Rect(10, 10, 29, 210), false);
        Bar->SetKind(kind);
        Bar->OnChange = [this](TObject*) { ++Changes; };
        // The form is shown only after the handler is set, so every change that input makes is
        // counted.
        ShowForm();
    }
    // Client point of the bar to form (= screen) point.
    TPoint Screen(int x, int y) { return Point(10 + x, 10 + y); }
};

} // namespace

// --- clamping and the numeric examples -----------------------------------------------------------------

TEST(ScrollBarPosition, PositionBeyondThePageLimitStoresTheTopLimit)
{
    // With range 0 .. 99 and page 10 the highest position is 99 - 10 + 1 = 90, so 200 is stored as
    // 90.
    TskSkinScrollBar b(nullptr);
    b.SetRange(0, 99, 10, 0);
    b.SetPosition(200);
    EXPECT_EQ(b.Position(), 90);
}

TEST(ScrollBarPosition, SetRangeWithAPageAsLargeAsTheRange_StoresMin)
{
    // A page of 10 over a range of ten values leaves a top limit of 9 - 10 + 1 = 0, so the
    // requested 5 becomes Min.
    TskSkinScrollBar b(nullptr);
    b.SetRange(0, 9, 10, 5);
    EXPECT_EQ(b.Position(), 0);
}

TEST(ScrollBarPosition, PageLargerThanTheRange_PositionNeverFallsBelowMin)
{
    // A page of 20 over ten values would put the top limit at -10, below Min, so the position is
    // held at Min. SetPosition(5) leaves it unchanged, so no OnChange is raised; raising Min to 3
    // later pulls the position up to 3.
    TskSkinScrollBar b(nullptr);
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    b.SetRange(0, 9, 20, 0);
    b.SetPosition(5);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_EQ(changes, 0);
    b.SetPositionQuiet(7);
    EXPECT_EQ(b.Position(), 0);
    b.SetRange(3, 9, 20, 8);
    EXPECT_EQ(b.Position(), 3);
}

TEST(ScrollBarPosition, PageSizeThatWouldNotFitIsIgnored)
{
    // The expected values fit a default range of 0 .. 100. Page 41 gives a top limit of 100 - 41 +
    // 1 = 60, which still holds position 60, while page 50 would give 51, so that page is refused
    // and PageSize stays 0.
    TskSkinScrollBar b(nullptr);
    b.SetPosition(60);
    b.SetPageSize(50);
    EXPECT_EQ(b.PageSize(), 0);
    b.SetPageSize(41);
    EXPECT_EQ(b.PageSize(), 41);
}

TEST(ScrollBarPosition, SetMaxWithPageMeasuresFromTheSpanAboveMin)
{
    // After SetMax the top limit here is (Max - Min) - Page + 1. Max 100 gives 90 - 10 + 1 = 81,
    // and Max 50 gives 31. Max 12 gives -7, which is below Min, so the position lands on Min, 10.
    TskSkinScrollBar b(nullptr);
    b.SetRange(10, 200, 10, 85);
    b.SetMax(100);
    EXPECT_EQ(b.Position(), 81);
    b.SetMax(50);
    EXPECT_EQ(b.Position(), 31);
    b.SetMax(12);
    EXPECT_EQ(b.Position(), 10);
}

TEST(ScrollBarPosition, SetMaxWithoutPagePullsThePositionDown)
{
    // With no page the position is simply capped at the new Max.
    TskSkinScrollBar b(nullptr);
    b.SetPosition(80);
    b.SetMax(50);
    EXPECT_EQ(b.Position(), 50);
}

TEST(ScrollBarEvents, OnChangeFiresOnlyFromSetPosition)
{
    // The quiet setter, SetRange, SetMin and SetMax all move the position (10, then 20, then 30)
    // without raising OnChange. SetPosition raises it, and only when the value differs.
    TskSkinScrollBar b(nullptr);
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    b.SetPositionQuiet(10);
    b.SetRange(0, 50, 0, 20);
    b.SetMin(30);
    b.SetMax(40);
    EXPECT_EQ(changes, 0);
    b.SetPosition(35);
    EXPECT_EQ(changes, 1);
    b.SetPosition(35);
    EXPECT_EQ(changes, 1);
}

// --- the default layout ----------------------------------------------------------------------------------

TEST(ScrollBarLayout, DefaultHorizontalThumbFollowsThePosition)
{
    // Each button is 16 pixels wide inside a one-pixel inset, DownButton at the left end and
    // UpButton at the right. At position 0 the 16-pixel thumb sits just after DownButton.
    TskSkinScrollBar b(nullptr);
    b.SetBounds(0, 0, 200, 19);
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::DownButton), Rect(1, 1, 17, 18));
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::UpButton), Rect(183, 1, 199, 18));
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::Thumb), Rect(17, 1, 33, 18));
    // Position 100, the top of the default range, puts the thumb against UpButton.
    b.SetPosition(100);
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::Thumb), Rect(167, 1, 183, 18));
    b.SetPosition(50); // travel 25 .. 175: centre 100
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::Thumb), Rect(92, 1, 108, 18));
}

TEST(ScrollBarLayout, PageSizeSizesTheThumb)
{
    // The page makes the thumb proportional: 82 pixels here, out of the 166 between the buttons.
    TskSkinScrollBar b(nullptr);
    b.SetBounds(0, 0, 200, 19);
    b.SetRange(0, 99, 50, 0); // track 166 long, half of it for the page
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::Thumb).Width(), 82);
}

TEST(ScrollBarLayout, BothNarrowsTheDefaultLayoutByTheMarkerWidth)
{
    // With Both set, the layout gives up the marker width at the far end, moving UpButton 19
    // pixels left from 183 to 164, and the skin entry name gains a both prefix; clearing Both
    // restores the plain name.
    TskSkinScrollBar b(nullptr);
    b.SetBounds(0, 0, 200, 19);
    b.SetBothMarkerWidth(19);
    b.SetBoth(true);
    EXPECT_EQ(b.PartRect(TskSkinScrollBar::TPart::UpButton), Rect(164, 1, 180, 18));
    EXPECT_EQ(b.SkinDataName(), "bothhscrollbar");
    b.SetBoth(false);
    EXPECT_EQ(b.SkinDataName(), "hscrollbar");
}

// --- input ---------------------------------------------------------------------------------------------

TEST_F(ScrollBarInput, UpButtonStepsAtOnceWaitsThenRepeatsEvery50ms)
{
    MakeBar(sbHorizontal);
    // Client x = 190 falls on UpButton (183 .. 199).
    Driver.MoveTo(Screen(190, 9));
    Driver.ButtonDown();
    // The press steps once at once; the repeat then waits 500 ms and steps every 50 ms after that.
    EXPECT_EQ(Bar->Position(), 1);
    Driver.AdvanceClock(500);
    EXPECT_EQ(Bar->Position(), 1);
    Driver.AdvanceClock(50);
    EXPECT_EQ(Bar->Position(), 2);
    Driver.AdvanceClock(100);
    EXPECT_EQ(Bar->Position(), 4);
    // Off the button the repeat pauses; back on it, it resumes at 50 ms.
    Driver.MoveTo(Screen(120, 9));
    // While the pointer is off the button the held press makes no steps, though the mouse button
    // is still down.
    Driver.AdvanceClock(300);
    EXPECT_EQ(Bar->Position(), 4);
    Driver.MoveTo(Screen(190, 9));
    Driver.AdvanceClock(50);
    EXPECT_EQ(Bar->Position(), 5);
    Driver.ButtonUp();
    Driver.AdvanceClock(500);
    EXPECT_EQ(Bar->Position(), 5);
    // Five steps raise five OnChange calls: the first, three repeats and one more after returning.
    EXPECT_EQ(Changes, 5);
}

TEST_F(ScrollBarInput, DisablingTheBarStopsAHeldRepeat_EnablingItAgainDoesNotResumeIt)
{
    MakeBar(sbHorizontal);
    // The large change gives the press on the track a size to page by.
    Bar->SetLargeChange(10);
    // A held step button, then a held press on the track.
    for (const int x : {190, 150}) {
        SCOPED_TRACE(x);
        // x = 190 is on UpButton; x = 150 is on the track to the right of the thumb, which is
        // still near the left end after the first pass.
        Driver.MoveTo(Screen(x, 9));
        Driver.ButtonDown();
        Driver.AdvanceClock(550);
        const int held = Bar->Position();
        // Disabling the bar ends the held repeat, and enabling it again does not restart it while
        // the button stays down.
        Bar->SetEnabled(false);
        Driver.AdvanceClock(500);
        EXPECT_EQ(Bar->Position(), held);
        Bar->SetEnabled(true);
        Driver.AdvanceClock(500);
        EXPECT_EQ(Bar->Position(), held);
        Driver.ButtonUp();
    }
}

TEST_F(ScrollBarInput, TopButtonOfAVerticalBarDecreasesThePosition)
{
    // On a vertical bar the button at the top (y = 8) lowers the position and the one at the
    // bottom (y = 192) raises it.
    MakeBar(sbVertical);
    Bar->SetPosition(50);
    Driver.Click(Screen(9, 8));
    EXPECT_EQ(Bar->Position(), 49);
    Driver.Click(Screen(9, 192));
    EXPECT_EQ(Bar->Position(), 50);
}

TEST_F(ScrollBarInput, AssignedUpButtonClickReplacesTheStep)
{
    MakeBar(sbHorizontal);
    int clicks = 0;
    // With a handler assigned, the button calls it instead of stepping. The press and the repeats
    // at 550 and 600 ms give three calls and no change of position.
    Bar->OnUpButtonClick = [&](TObject*) { ++clicks; };
    Driver.MoveTo(Screen(190, 9));
    Driver.ButtonDown();
    Driver.AdvanceClock(600);
    Driver.ButtonUp();
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScrollBarInput, PagingStopsOnceTheThumbHasPassedThePointer)
{
    MakeBar(sbHorizontal);
    // OnPageDown counts the pages taken while the track to the right of the thumb is held.
    Bar->SetLargeChange(10);
    int pages = 0;
    Bar->OnPageDown = [&](TObject*) { ++pages; };
    Driver.MoveTo(Screen(60, 9));
    Driver.ButtonDown();
    // The press pages by the large change at once.
    EXPECT_EQ(Bar->Position(), 10);
    Driver.AdvanceClock(2000);
    const int stopped = Bar->Position();
    // The thumb for 20 spans 47 .. 63: it has passed x = 60 and no further step comes.
    EXPECT_EQ(stopped, 20);
    // At position 10 the thumb centre is 25 + 150 * 10 / 100 = 40, so the thumb spans 32 .. 48,
    // still left of x = 60, and one more page comes before the repeat stops.
    EXPECT_EQ(pages, 2);
    Driver.ButtonUp();
}

TEST_F(ScrollBarInput, DraggingPastTheEndsGivesExactlyMinOrTheTopLimit_LastChangeOnceAtRelease)
{
    MakeBar(sbHorizontal);
    // Page 10 makes 90 the highest position a drag can reach.
    Bar->SetRange(0, 99, 10, 0);
    int last = 0;
    Bar->OnLastChange = [&](TObject*) { ++last; };
    const TRect t = Bar->PartRect(TskSkinScrollBar::TPart::Thumb);
    // Starting at the thumb's centre grabs the thumb rather than pressing the track.
    const int cx = (t.Left + t.Right) / 2;
    // Dragging to x = 400, far beyond the bar, must give exactly 90, and OnLastChange fires once,
    // on release.
    Driver.Drag(Screen(cx, 9), Screen(400, 9));
    EXPECT_EQ(Bar->Position(), 90);
    EXPECT_EQ(last, 1);
    const TRect t2 = Bar->PartRect(TskSkinScrollBar::TPart::Thumb);
    Driver.Drag(Screen((t2.Left + t2.Right) / 2, 9), Screen(-5, 9));
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(last, 2);
    const TRect t3 = Bar->PartRect(TskSkinScrollBar::TPart::Thumb);
    // A click on the thumb without moving still ends a drag, so OnLastChange fires a third time.
    Driver.Click(Screen((t3.Left + t3.Right) / 2, 9));
    EXPECT_EQ(last, 3);
}

TEST_F(ScrollBarInput, WheelStepsAFocusedBarTowardsTheUserForward)
{
    MakeBar(sbHorizontal);
    // The bar must be able to take focus, and the form gets a focus-in first so that SetFocus can
    // move the focus to the bar.
    Bar->SetCanFocused(true);
    Driver.FocusIn(Form->Handle());
    Bar->SetFocus();
    Driver.ProcessMessages();
    Bar->SetPosition(10);
    // The wheel goes to what lies under the pointer.
    Driver.MoveTo(Bar->ClientToScreen({Bar->Width() / 2, Bar->Height() / 2}));
    // A delta of -120 (one notch towards the user) raises the position by one; each +120 lowers it
    // by one.
    Driver.Wheel(-120);
    EXPECT_EQ(Bar->Position(), 11);
    Driver.Wheel(120);
    Driver.Wheel(120);
    EXPECT_EQ(Bar->Position(), 9);
}

// --- the default look ------------------------------------------------------------------------------------

TEST_F(ScrollBarInput, DefaultLookShowsButtonsThumbAndTheBothCorner)
{
    MakeBar(sbHorizontal);
    Bar->SetBothMarkerWidth(19);
    Bar->SetBoth(true);
    Bar->SetPosition(0);
    Driver.ProcessMessages();
    Save("scrollbar-default");
    // Form y = 19 is the bar's middle row (client y = 9); client x = 195 lies in the Both corner,
    // to the right of UpButton at 164 .. 180.
    EXPECT_EQ(At(10 + 200 - 5, 19), Px(clBtnFace)); // the Both corner
    EXPECT_EQ(At(10 + 1, 19), Px(clBtnShadow));       // down button frame
    EXPECT_EQ(At(10 + 25, 12), Px(clBtnFace));         // thumb face
    EXPECT_EQ(At(10 + 17, 19), Px(clBtnShadow));       // thumb frame
}

TEST_F(ScrollBarInput, PageSize_RepaintsAtOnceWhenTheSameAndWhenRefused)
{
    MakeBar(sbHorizontal);
    // Page 10 fits the default range; the loop then sets 10 again, and 1000, which is refused.
    Bar->SetPageSize(10);
    Driver.ProcessMessages();
    const TPixel face = At(10 + 1, 19);
    for (const int page : {10, 1000}) {
        SCOPED_TRACE(page);
        // Painting over the bar first makes a repaint visible; with no ProcessMessages, the pixel
        // comes back only if SetPageSize painted at once.
        PaintOver(Bar, clFuchsia);
        ASSERT_EQ(At(10 + 1, 19), Px(clFuchsia));
        Bar->SetPageSize(page);
        EXPECT_EQ(Bar->PageSize(), 10);
        EXPECT_EQ(At(10 + 1, 19), face);
    }
}

TEST_F(ScrollBarInput, DisabledBarPaintsNoThumb)
{
    MakeBar(sbHorizontal);
    Bar->SetPosition(50);
    Driver.ProcessMessages();
    // While the bar is enabled, the thumb's left edge at position 50 is drawn in the shadow frame
    // colour; once it is disabled that pixel shows plain face.
    const TRect t = Bar->PartRect(TskSkinScrollBar::TPart::Thumb);
    EXPECT_EQ(At(10 + t.Left, 19), Px(clBtnShadow));
    Bar->SetEnabled(false);
    Driver.ProcessMessages();
    EXPECT_EQ(At(10 + t.Left, 19), Px(clBtnFace));
}

// --- the skin look ---------------------------------------------------------------------------------------

namespace {

constexpr TColor cTrack = 0x00808080;   // grey track
constexpr TColor cLeftBtn = 0x000000FF; // red: the button at the left end, at rest
constexpr TColor cRightBtn = 0x0000FF00; // green: the button at the right end, at rest
constexpr TColor cHot = 0x00FFFF00;     // cyan
constexpr TColor cPressed = 0x00800080; // purple
constexpr TColor cThumb = 0x000080FF;   // orange

// A skin with one horizontal bar entry, 100 x 19, stretched in its middle.
TTestSkinBuilder ScrollBarTestSkin()
{
    // Each part is a distinct solid colour on a white 200 x 40 picture: the 100 x 19 bar with a
    // button at each end, hot and pressed UpButton pictures beside it, a hot DownButton below the
    // hot UpButton, and a 16-pixel thumb.
    TTestSkinBuilder skin("Bar Test");
    skin.Picture("bar.bmp", 200, 40, clWhite,
            {{Rect(0, 0, 100, 19), cTrack}, {Rect(0, 0, 17, 19), cLeftBtn}, {Rect(83, 0, 100, 19), cRightBtn},
                {Rect(100, 0, 117, 19), cHot}, {Rect(117, 0, 134, 19), cPressed}, {Rect(100, 20, 117, 39), cHot},
                {Rect(140, 0, 156, 19), cThumb}})
        .Control("hscrollbar", "scrollbar",
            "pictureindex=0\nskinrect=0,0,100,19\nlefttoppoint=17,0\n"
            "righttoppoint=82,0\ntrackarea=17,0,83,19\ndownbuttonrect=0,0,17,19\n"
            "upbuttonrect=83,0,100,19\nactiveupbuttonrect=100,0,117,19\n"
            "downupbuttonrect=117,0,134,19\nactivedownbuttonrect=100,20,117,39\n"
            "thumbrect=140,0,156,19\n");
    return skin;
}

struct TScrollBarSkin : skintest::TLoadedTestSkin {
    // Loads the built skin; tests reach it through the Skin member.
    TScrollBarSkin() : TLoadedTestSkin(ScrollBarTestSkin()) {}
};

} // namespace

TEST_F(ScrollBarInput, SkinLookStretchesTheTrackAndShowsTheButtonStates)
{
    TScrollBarSkin skin;
    // Same place and size as MakeBar, but with no OnChange counter, and skinned before the form
    // shows.
    Bar = Make<TskSkinScrollBar>(Form, Rect(10, 10, 210, 29), false);
    Bar->SetSkinData(skin.Skin.get());
    ShowForm();
    // Skin buttons are 17 wide with no inset, so UpButton spans 183 .. 200, while the thumb keeps
    // the skin's 16-pixel width.
    EXPECT_EQ(Bar->PartRect(TskSkinScrollBar::TPart::UpButton), Rect(183, 0, 200, 19));
    EXPECT_EQ(Bar->PartRect(TskSkinScrollBar::TPart::Thumb), Rect(17, 0, 33, 19));
    // Client x = 5 and 190 sample the two end buttons, 25 the thumb at position 0, and 120 the
    // stretched middle of the track.
    EXPECT_EQ(At(10 + 5, 19), Px(cLeftBtn));
    EXPECT_EQ(At(10 + 190, 19), Px(cRightBtn));
    EXPECT_EQ(At(10 + 25, 19), Px(cThumb));
    EXPECT_EQ(At(10 + 120, 19), Px(cTrack));
    Driver.MoveTo(Screen(190, 9));
    // Hovering gives UpButton its active picture and pressing gives it the pressed one, with a
    // step to 1.
    EXPECT_EQ(At(10 + 190, 19), Px(cHot));
    Driver.ButtonDown();
    EXPECT_EQ(At(10 + 190, 19), Px(cPressed));
    EXPECT_EQ(Bar->Position(), 1);
    Save("scrollbar-skin");
    Driver.ButtonUp();
    Driver.MoveTo(Screen(5, 9));
    Driver.ButtonDown();
    Driver.ButtonUp();
    EXPECT_EQ(Bar->Position(), 0); // the left end steps back
    Bar->SetEnabled(false);
    Driver.ProcessMessages();
    // A disabled bar draws no thumb, so the track shows where the thumb was.
    EXPECT_EQ(At(10 + 25, 19), Px(cTrack));
}
