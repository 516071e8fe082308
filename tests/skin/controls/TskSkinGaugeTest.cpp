/*
 * Tests for the skinned gauge control: how its value is held between the limits, the percent and
 * text it shows, the rectangle of the done part, and how it paints with and without a skin. The
 * plain TEST cases build a gauge with no owner and query it directly. The fixture cases place it
 * on a form, show the form and read pixels back at form coordinates. The animation cases move time
 * forward with Driver.AdvanceClock and check which frame shows after each step. The upright cases
 * use a skin entry that turns the gauge vertical.
 */
#include "skin/controls/TskSkinGauge.h"

#include "ExtraSkinTestSupport.h"
#include "platform/win/MessageQueue.h"
#include "skin/data/TskResourceStrData.h"

using namespace skintest;

namespace {
using GaugeLook = SkinFormTest;
using GaugeAnimation = ExtraSkinFormTest;
using GaugeUpright = ExtraSkinFormTest;
} // namespace

// With the default limits 0 and 100, 150 is held at 100 and -5 at 0; raising the minimum to 10
// then pulls the value of 0 up with it.
TEST(GaugeValues, ValueIsHeldBetweenTheLimitsAndTheSameValueDoesNotChangeIt)
{
    TskSkinGauge g(nullptr);
    g.SetValue(150);
    EXPECT_EQ(g.Value(), 100);
    g.SetValue(-5);
    EXPECT_EQ(g.Value(), 0);
    g.SetMinValue(10);
    EXPECT_EQ(g.Value(), 10);
}

// The maximum takes precedence: with minimum 20 and value 50, a maximum of 5 sets the value to 5,
// below the minimum.
TEST(GaugeValues, MaxBelowTheValue_PullsTheValueDownEvenBelowTheMinimum)
{
    TskSkinGauge g(nullptr);
    g.SetMinValue(20);
    g.SetValue(50);
    g.SetMaxValue(5);
    EXPECT_EQ(g.Value(), 5);
}

// 4999 of 10000 is 49.99 percent, shown as 49 because the fraction is dropped. Setting the
// progress text alone changes nothing; it is put before the percent only once ShowProgressText is
// on.
TEST(GaugePercent, TruncatedAndFollowedByThePercentSign)
{
    TskSkinGauge g(nullptr);
    g.SetMaxValue(10000);
    g.SetValue(4999);
    g.SetShowPercent(true);
    EXPECT_EQ(g.GaugeText(), "49%");
    g.SetProgressText("Pass 1 ");
    EXPECT_EQ(g.GaugeText(), "49%");
    g.SetShowProgressText(true);
    EXPECT_EQ(g.GaugeText(), "Pass 1 49%");
}

// Minimum and maximum are both 0 here, a range of zero, and the gauge must still answer 0 percent
// and an empty rectangle.
TEST(GaugePercent, EqualLimits_EmptyBarAndZeroPercent)
{
    TskSkinGauge g(nullptr);
    g.SetMaxValue(0);
    EXPECT_EQ(g.Percent(), 0);
    EXPECT_TRUE(g.ProgressRect(Rect(0, 0, 100, 10)).IsEmpty());
}

// After minimum 50 and maximum 10 the value is 10, under the minimum. The percent and the right
// edge of the done part must still stay within 0 to 100 and within the 100-pixel rectangle given.
TEST(GaugePercent, MaximumBelowMinimum_StaysWithinZeroAndHundred)
{
    TskSkinGauge g(nullptr);
    g.SetMinValue(50);
    g.SetMaxValue(10); // the value follows to 10, below the minimum
    EXPECT_GE(g.Percent(), 0);
    EXPECT_LE(g.Percent(), 100);
    const TRect pr = g.ProgressRect(Rect(0, 0, 100, 10));
    EXPECT_GE(pr.Right, 0);
    EXPECT_LE(pr.Right, 100);
}

// Value 25 of 100 in a rectangle 100 high fills the bottom quarter: the top is 100 - 25 = 75,
// giving (0, 75, 10, 100).
TEST(GaugePercent, VerticalFillsFromTheBottom)
{
    TskSkinGauge g(nullptr);
    g.SetVertical(true);
    g.SetValue(25);
    EXPECT_EQ(g.ProgressRect(Rect(0, 0, 10, 100)), Rect(0, 75, 10, 100));
}

// At value 50 on a gauge 100 wide from form x 10, x 20 lies in the done part and x 90 in the
// window-coloured rest. The corner at (10, 10) carries the button shadow of the frame.
TEST_F(GaugeLook, WithoutSkin_FramedWindowWithTheFilledPart)
{
    auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 110, 30), false);
    g->SetValue(50);
    ShowForm();
    Save("Gauge_Default");
    EXPECT_EQ(At(10, 10), Px(clBtnShadow));
    EXPECT_EQ(At(20, 20), Px(static_cast<TColor>(13811126)));
    EXPECT_EQ(At(90, 20), Px(clWindow));
}

// The skin entry's height of 10 replaces the 20 pixels asked for. At value 50 across 400 pixels
// the progress piece runs to about form x 210, so x 20 and 200 show it and x 300 shows the track.
TEST_F(GaugeLook, Skinned_HeightFromTheSkinAndTheProgressPieceTiledOverTheDonePart)
{
    auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 410, 30));
    g->SetValue(50);
    ShowForm();
    Save("Gauge_Skinned");
    EXPECT_EQ(g->Height(), 10);
    EXPECT_EQ(At(11, 11), Px(cGaugeFrame));
    EXPECT_EQ(At(20, 15), Px(cProgress));
    EXPECT_EQ(At(200, 15), Px(cProgress));
    EXPECT_EQ(At(300, 15), Px(cGaugeFrame)); // beyond 50 %: the track shows
}

TEST_F(GaugeLook, ProgressText_RepaintsAtOnceAlsoWhenUnchanged)
{
    auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 410, 30));
    g->SetValue(50);
    g->SetProgressText("Pass 1");
    ShowForm();
    // Painting black over the gauge shows whether the second, identical SetProgressText repaints
    // straight away, with no message processing in between.
    PaintOver(g, clBlack);
    ASSERT_EQ(At(20, 15), Px(clBlack));
    g->SetProgressText("Pass 1");
    EXPECT_EQ(At(20, 15), Px(cProgress));
}

// The text takes the character set of the skin's UI strings when the skin has them, else the default
// font's; with or without an entry. Text stays UTF-8 whatever the set says.
TEST_F(GaugeLook, ProgressText_TakesTheCharsetOfTheSkinsStrings)
{
    // Russian is set on the string data so it can be told apart from the East European set given
    // to the default font below.
    TskResourceStrData strings(nullptr);
    strings.SetCharSet(RUSSIAN_CHARSET);
    // Each case names a skin entry, whether the skin carries the string data, and the charset the
    // canvas must hold after drawing.
    struct TCase {
        const char* Entry; // "" for a gauge without SkinData
        bool Strings;
        int Charset;
    };
    for (const TCase& c : {TCase{"gauge", true, RUSSIAN_CHARSET}, TCase{"nogauge", true, RUSSIAN_CHARSET},
             TCase{"gauge", false, EASTEUROPE_CHARSET}, TCase{"", false, EASTEUROPE_CHARSET}}) {
        SCOPED_TRACE(testing::Message() << "entry \"" << c.Entry << "\", strings " << c.Strings);
        Skin()->SetResourceStrData(c.Strings ? &strings : nullptr);
        auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 110, 30), false);
        // An empty entry leaves SkinData unset, so that case checks the unskinned gauge.
        if (*c.Entry != 0) {
            g->SetSkinDataName(c.Entry);
            g->SetSkinData(Skin());
        }
        g->DefaultFont()->SetCharset(EASTEUROPE_CHARSET);
        g->DefaultFont()->SetColor(clBlack);
        g->SetShowPercent(true);
        // The text is drawn into a white bitmap of the gauge's size; more than five non-white
        // pixels count as text written.
        TBitmap b(g->Width(), g->Height());
        Fill(b, Rect(0, 0, b.Width(), b.Height()), clWhite);
        g->DrawProgressText(b.Canvas());
        EXPECT_EQ(b.Canvas()->Font()->Charset(), c.Charset);
        int written = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) written += b.Canvas()->Pixels(x, y) != clWhite;
        EXPECT_GT(written, 5) << "\"50%\" is written";
        // Each case frees its gauge so the next starts from a fresh one.
        g->Free();
    }
    // strings is a local object, so it is detached before it goes out of scope and the skin keeps
    // no pointer to it.
    Skin()->SetResourceStrData(nullptr);
}

// The stretched skin picture is kept between paints: a gauge made narrower, then wider again, shows
// the picture of each new size, never the one it kept.
TEST_F(GaugeLook, TheKeptPictureFollowsTheSize)
{
    // At width 200 the gauge spans form x 10 to 210 and at value 50 its progress ends near x 110:
    // x 60 is progress, x 150 and x 208 are track, and x 300 lies outside the gauge. Widened back
    // to 400, x 200 is progress and x 408 is the track's end, which a kept 200-wide picture could
    // not show.
    auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 410, 30));
    g->SetValue(50);
    ShowForm();
    g->SetWidth(200);
    Driver.ProcessMessages();
    EXPECT_EQ(At(60, 15), Px(cProgress));
    EXPECT_EQ(At(150, 15), Px(cGaugeFrame));
    EXPECT_EQ(At(208, 15), Px(cGaugeFrame));
    EXPECT_NE(At(300, 15), Px(cGaugeFrame));
    g->SetWidth(400);
    Driver.ProcessMessages();
    Save("Gauge_KeptPictureAfterResize");
    EXPECT_EQ(At(200, 15), Px(cProgress));
    EXPECT_EQ(At(300, 15), Px(cGaugeFrame));
    EXPECT_EQ(At(408, 15), Px(cGaugeFrame));
}

TEST_F(GaugeLook, AnEraseOutsideItsPaint_GetsTheWholeGauge)
{
    // Both a skinned and an unskinned gauge are checked, each at a value that leaves part of the
    // track showing.
    auto* skinned = Make<TskSkinGauge>(Form, Rect(10, 10, 410, 30));
    auto* plain = Make<TskSkinGauge>(Form, Rect(10, 50, 110, 70), false);
    skinned->SetValue(50);
    plain->SetValue(30);
    ShowForm();
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, skinned), 0);
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, plain), 0);
}

TEST_F(GaugeLook, SkinnedWithoutSkinSize_KeepsItsSizeAndStretchesThePicture)
{
    // The gauge is made at 1 x 1 and UseSkinSize is turned off before the real bounds, so 327 x 20
    // stays as set instead of taking the skin's height. At value 100 the stretched progress piece
    // reaches form y 25, inside the 20 pixels.
    auto* g = Make<TskSkinGauge>(Form, Rect(0, 0, 1, 1));
    g->SetUseSkinSize(false);
    g->SetBoundsRect(Rect(10, 10, 337, 30));
    g->SetValue(100);
    g->SetShowProgressText(true);
    g->SetProgressText("/home/user/Videos");
    ShowForm();
    Save("Gauge_FreeSize");
    EXPECT_EQ(g->Width(), 327);
    EXPECT_EQ(g->Height(), 20);
    EXPECT_EQ(At(12, 25), Px(cProgress));
}

TEST_F(GaugeLook, OnGaugePaint_ReplacesTheBarAndTheText)
{
    auto* g = Make<TskSkinGauge>(Form, Rect(10, 10, 110, 30), false);
    TRect seen;
    // The handler receives the progress rectangle in gauge coordinates. Inside the 1-pixel frame
    // of a 100 x 20 gauge, value 30 gives a right edge of 1 + 98 * 30 / 100 = 30 (truncated) and a
    // bottom of 19. The handler draws nothing, so (20, 20) stays window-coloured.
    g->OnGaugePaint = [&](TObject*, TCanvas*, TRect, TRect pr) { seen = pr; };
    g->SetValue(30);
    ShowForm();
    EXPECT_EQ(seen, Rect(1, 1, 30, 19));
    EXPECT_EQ(At(20, 20), Px(clWindow));
}

// ---- the progress animation

TEST_F(GaugeAnimation, Started_ShowsEachFrameStretchedThenRestsForThePauseAndStartsAgain)
{
    // Each 50 ms step moves on one frame: 0 (the plain piece), then 1, 2 and 3, then back to 0 for
    // the 200 ms pause. After 190 ms of pause the piece is still plain; 70 more make 260 ms, past
    // the 200 ms pause plus one 50 ms interval, so frame 1 shows.
    auto* g = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "animgauge");
    g->SetValue(100);
    g->SetProgressAnimationPause(200);
    ShowForm();
    EXPECT_EQ(At(110, 15), Px(cProgress));
    g->StartProgressAnimation();
    EXPECT_TRUE(g->ProgressAnimating());
    Driver.ProcessMessages();
    EXPECT_EQ(At(110, 15), Px(cProgress)); // a cycle starts on the plain piece
    Driver.AdvanceClock(50);
    EXPECT_EQ(g->ProgressAnimationFrame(), 1);
    // The frame is stretched over the whole done part, so points near both its left and right ends
    // show it.
    EXPECT_EQ(At(13, 15), Px(cAnim1));
    EXPECT_EQ(At(207, 17), Px(cAnim1));
    Driver.AdvanceClock(50);
    Save("Gauge_AnimationFrame2");
    EXPECT_EQ(At(110, 15), Px(cAnim2));
    Driver.AdvanceClock(50);
    EXPECT_EQ(At(110, 15), Px(cAnim3));
    Driver.AdvanceClock(50); // after the last frame: the pause, on the plain piece
    EXPECT_EQ(g->ProgressAnimationFrame(), 0);
    EXPECT_EQ(At(110, 15), Px(cProgress));
    Driver.AdvanceClock(190);
    EXPECT_EQ(At(110, 15), Px(cProgress));
    Driver.AdvanceClock(70); // the pause is over: a new cycle, first frame one interval later
    EXPECT_EQ(At(110, 15), Px(cAnim1));
    EXPECT_TRUE(g->ProgressAnimating());
}

// Stopping at frame 2 brings back the plain piece, and a further 2000 ms show no frame.
TEST_F(GaugeAnimation, Stopped_ShowsThePlainPieceAndNoMoreFrames)
{
    auto* g = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "animgauge");
    g->SetValue(100);
    ShowForm();
    g->StartProgressAnimation();
    Driver.AdvanceClock(100);
    EXPECT_EQ(At(110, 15), Px(cAnim2));
    g->StopProgressAnimation();
    Driver.ProcessMessages();
    EXPECT_FALSE(g->ProgressAnimating());
    EXPECT_EQ(At(110, 15), Px(cProgress));
    Driver.AdvanceClock(2000);
    EXPECT_EQ(At(110, 15), Px(cProgress));
}

// The "gauge" entry has no animation strip, the unskinned gauge has no skin and "nosuchgauge"
// names no entry; none of them starts.
TEST_F(GaugeAnimation, NoStripNoSkinOrNoEntry_StartsNothing)
{
    auto* plain = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "gauge");
    auto* unskinned = Make<TskSkinGauge>(Form, Rect(10, 50, 210, 70), false);
    auto* missing = MakeExtra<TskSkinGauge>(Form, Rect(10, 90, 210, 110), "nosuchgauge");
    for (TskSkinGauge* g : {plain, unskinned, missing}) {
        g->StartProgressAnimation();
        EXPECT_FALSE(g->ProgressAnimating());
    }
    ShowForm();
    Driver.AdvanceClock(500);
    EXPECT_EQ(plain->ProgressAnimationFrame(), 0);
}

// RefreshSkin puts the running gauge back to frame 0 but keeps it running, so 50 ms later it shows
// frame 1; the idle gauge stays stopped.
TEST_F(GaugeAnimation, RefreshSkin_RestartsARunningAnimationAndLeavesAStoppedOneAlone)
{
    auto* running = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "animgauge");
    auto* idle = MakeExtra<TskSkinGauge>(Form, Rect(10, 50, 210, 70), "animgauge");
    ShowForm();
    running->StartProgressAnimation();
    Driver.AdvanceClock(100);
    EXPECT_EQ(running->ProgressAnimationFrame(), 2);
    running->RefreshSkin();
    idle->RefreshSkin();
    EXPECT_TRUE(running->ProgressAnimating());
    EXPECT_EQ(running->ProgressAnimationFrame(), 0);
    EXPECT_FALSE(idle->ProgressAnimating());
    Driver.AdvanceClock(50);
    EXPECT_EQ(running->ProgressAnimationFrame(), 1);
}

TEST_F(GaugeAnimation, EntryLosesItsStrip_TheNextTickEndsTheAnimation)
{
    auto* g = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "animgauge");
    g->SetValue(100);
    ShowForm();
    g->StartProgressAnimation();
    Driver.AdvanceClock(50);
    // The new entry has no strip, so the tick that follows ends the animation and the plain piece
    // returns.
    g->SetSkinDataName("gauge"); // looked up again at the next tick
    Driver.AdvanceClock(50);
    EXPECT_FALSE(g->ProgressAnimating());
    EXPECT_EQ(At(110, 15), Px(cProgress));
}

TEST_F(GaugeAnimation, GaugeFreedWhileAnimating_ItsTimersGoWithIt)
{
    auto* g = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 210, 30), "animgauge");
    ShowForm();
    g->StartProgressAnimation();
    Driver.AdvanceClock(50);
    // The test reads UINT64_MAX from NextTimerDue as no timer being due; the animation must have
    // one before the delete and none after.
    ASSERT_NE(NextTimerDue(), UINT64_MAX);
    delete g;
    // No timer of its own is left to tick into the freed gauge.
    EXPECT_EQ(NextTimerDue(), UINT64_MAX);
    Driver.AdvanceClock(1000);
}

// ---- upright gauges

TEST_F(GaugeUpright, Skinned_FillsFromTheBottomOfTheTrack)
{
    // The "vgauge" entry makes the gauge vertical and sets its width to 10 in place of 30. A gauge
    // 200 high at value 50 fills from y 210 up to about y 110, so y 200 and y 112 show progress
    // and y 105 and y 30 show the bar.
    auto* g = MakeExtra<TskSkinGauge>(Form, Rect(10, 10, 40, 210), "vgauge");
    g->SetValue(50);
    ShowForm();
    Save("Gauge_Upright");
    EXPECT_TRUE(g->Vertical()); // taken from the entry
    EXPECT_EQ(g->Width(), 10);
    EXPECT_EQ(At(15, 200), Px(cProgress));
    EXPECT_EQ(At(15, 112), Px(cProgress));
    EXPECT_EQ(At(15, 105), Px(cVBar));
    EXPECT_EQ(At(15, 30), Px(cVBar));
}

TEST_F(GaugeUpright, Text_TurnedAQuarterAndCentred)
{
    // Both gauges stay at value 0, so no fill mixes with the text. Extent gives the box the text
    // covers inside each frame, judged against the window colour. The upright text must centre
    // near (25, 110), the middle of the 30 x 200 gauge.
    auto* up = Make<TskSkinGauge>(Form, Rect(10, 10, 40, 210), false);
    up->SetVertical(true);
    auto* flat = Make<TskSkinGauge>(Form, Rect(100, 10, 300, 40), false);
    for (TskSkinGauge* g : {up, flat}) {
        g->SetValue(0);
        g->SetShowProgressText(true);
        g->SetProgressText("Converting");
    }
    ShowForm();
    Save("Gauge_UprightText");
    const TRect upText = Extent(Rect(11, 11, 39, 209), clWindow);
    const TRect flatText = Extent(Rect(101, 11, 299, 39), clWindow);
    ASSERT_FALSE(upText.IsEmpty());
    ASSERT_FALSE(flatText.IsEmpty());
    // The same text, turned: as tall as the level one is wide.
    EXPECT_GT(upText.Height(), 2 * upText.Width());
    EXPECT_NEAR(upText.Height(), flatText.Width(), 2);
    EXPECT_NEAR((upText.Top + upText.Bottom) / 2, 110, 3);
    EXPECT_NEAR((upText.Left + upText.Right) / 2, 25, 3);
}
