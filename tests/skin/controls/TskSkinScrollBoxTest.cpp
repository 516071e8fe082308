/*
 * Checks how TskSkinScrollBox drives a linked vertical TskSkinScrollBar. The bar's range follows
 * the height of the children, the bar shows only while that content is taller than the client, and
 * the bar's position moves the children up. Further tests cover the wheel, the keys, track clicks,
 * bringing a focused child into view, the horizontal bar's Both look, the default and skinned
 * frames, unlinking a freed bar, and a box, bar and slider read from stored form text. The
 * ScrollBox fixture builds a frameless 200 x 150 box at (10, 10) with a 19 x 150 bar to its right,
 * and Child adds 100-wide rows that the form owns but the box holds.
 */
#include "skin/controls/TskSkinScrollBox.h"

#include <algorithm>
#include <vector>

#include "SkinControlsTestSupport.h"
#include "platform/vcl/TCustomControl.h"
#include "platform/vcl/TReader.h"
#include "skin/controls/TskSkinSlider.h"

using namespace skintest;

namespace {

struct ScrollBox : SkinFormTest {
    TskSkinScrollBox* Box = nullptr;
    TskSkinScrollBar* VBar = nullptr;

    // An unskinned, frameless box at (10, 10), 200 x 150, with a vertical bar beside it.
    void MakeBox(TWinControl* parent = nullptr)
    {
        // Only the box takes the optional parent; the bar always goes on the form, beside the
        // box's default place.
        Box = Make<TskSkinScrollBox>(parent ? parent : Form, Rect(10, 10, 210, 160), false);
        Box->SetBorderStyle(bvNone);
        VBar = Make<TskSkinScrollBar>(Form, Rect(210, 10, 229, 160), false);
        VBar->SetKind(sbVertical);
        Box->SetVScrollBar(VBar);
    }
    // The bounds are set before the alignment, so an aligned row starts at the given top and is
    // then realigned among its siblings.
    TCustomControl* Child(int top, int height, TAlign align = alNone)
    {
        auto* c = new TCustomControl(Form);
        c->SetParent(Box);
        c->SetBounds(0, top, 100, height);
        c->SetAlign(align);
        return c;
    }
};

} // namespace

TEST_F(ScrollBox, ContentTallerThanTheBoxShowsTheBarWithTheContentRange)
{
    MakeBox();
    ShowForm();
    EXPECT_FALSE(VBar->Visible());
    // These children are not aligned, and the bar is updated by an explicit call below.
    Child(0, 60);
    Child(60, 60);
    Child(120, 60);
    Box->UpdateVScrollBar();
    EXPECT_TRUE(VBar->Visible());
    EXPECT_EQ(VBar->Min(), 0);
    // Content 0 .. 180 gives Max = 179 and a page of the 150-pixel client, so the highest position
    // is 180 - 150 = 30 and 100 is cut to 30.
    EXPECT_EQ(VBar->Max(), 179);
    EXPECT_EQ(VBar->PageSize(), 150);
    VBar->SetPosition(100);
    EXPECT_EQ(VBar->Position(), 30);
}

TEST_F(ScrollBox, ScrolledContentThatFitsAgainMovesBackAndHidesTheBar)
{
    MakeBox();
    ShowForm();
    TCustomControl* first = Child(0, 60);
    Child(60, 60);
    TCustomControl* third = Child(120, 60);
    Box->UpdateVScrollBar();
    // Position 30 moves every child up by 30 pixels.
    VBar->SetPosition(30);
    EXPECT_EQ(first->Top(), -30);
    third->Free();
    // With the third row gone, 120 pixels fit in 150: the rows return to their places, the bar
    // hides, and its Max and position go back to 0.
    Box->UpdateVScrollBar();
    EXPECT_EQ(first->Top(), 0);
    EXPECT_FALSE(VBar->Visible());
    EXPECT_EQ(VBar->Max(), 0);
    EXPECT_EQ(VBar->Position(), 0);
}

TEST_F(ScrollBox, AFourthRowMakesTheBarAppearWithoutResizingTheBox)
{
    MakeBox();
    ShowForm();
    // These rows are aligned, so adding one updates the bar with no explicit call.
    for (int i = 0; i < 3; ++i) Child(i * 40, 40, alTop);
    EXPECT_FALSE(VBar->Visible());
    TCustomControl* fourth = Child(200, 40, alTop);
    EXPECT_TRUE(VBar->Visible());
    // Four rows are 160 high, so Max is 159, and the aligned fourth row stands at 120 rather than
    // at its given 200.
    EXPECT_EQ(VBar->Max(), 159);
    EXPECT_EQ(fourth->Top(), 120);
    // The last row can now be scrolled into view.
    VBar->SetPosition(10);
    // The top limit is 160 - 150 = 10, so 10 is the end of the range.
    EXPECT_EQ(fourth->Top(), 110);
    Driver.ProcessMessages();
    Save("scrollbox-four-rows");
}

TEST_F(ScrollBox, RemovingARowOfScrolledContentBringsItBackAndHidesTheBar)
{
    MakeBox();
    ShowForm();
    TCustomControl* first = nullptr;
    TCustomControl* last = nullptr;
    for (int i = 0; i < 4; ++i) {
        last = Child(i * 40, 40, alTop);
        if (i == 0) first = last;
    }
    VBar->SetPosition(10);
    EXPECT_EQ(first->Top(), -10);
    last->Free();
    // Freeing the row is enough to hide the bar and restore the rows.
    EXPECT_FALSE(VBar->Visible());
    EXPECT_EQ(first->Top(), 0);
}

TEST_F(ScrollBox, EnlargingAScrolledAlignedBoxKeepsTheContentEndAtTheBottom)
{
    auto* host = new TCustomControl(Form);
    host->SetParent(Form);
    host->SetBounds(10, 10, 200, 150);
    Box = new TskSkinScrollBox(Form);
    Box->SetParent(host);
    Box->SetBorderStyle(bvNone);
    Box->SetAlign(alClient);
    VBar = Make<TskSkinScrollBar>(Form, Rect(300, 10, 319, 160), false);
    VBar->SetKind(sbVertical);
    Box->SetVScrollBar(VBar);
    ShowForm();
    TCustomControl* first = Child(0, 60);
    Child(60, 60);
    Child(120, 60);
    Box->UpdateVScrollBar();
    VBar->SetPosition(30);
    // The box fills its host, so growing the host to 170 lowers the top limit from 30 to 180 - 170
    // = 10. The position follows, which keeps the last row's bottom at the box's bottom.
    host->SetBounds(10, 10, 200, 170);
    EXPECT_EQ(Box->Height(), 170);
    EXPECT_EQ(VBar->Position(), 10);
    EXPECT_EQ(first->Top(), -10);
}

TEST_F(ScrollBox, WheelMovesTheBarByItsLineAndOnlyWhenItShows)
{
    MakeBox();
    // The wheel moves by the bar's small change for each notch.
    VBar->SetSmallChange(25);
    Box->SetCanFocused(true);
    ShowForm();
    // The wheel goes to what lies under the pointer, a child of the box here, which hands it up.
    TCustomControl* first = Child(0, 60, alTop);
    const TPoint over = first->ClientToScreen({10, 10});
    Driver.MoveTo(over);
    // A negative delta scrolls down, towards larger positions.
    Driver.Wheel(-WHEEL_DELTA);
    Driver.ProcessMessages();
    // Everything fits: nothing moves.
    EXPECT_EQ(first->Top(), 0);
    Child(60, 60, alTop);
    Child(120, 60, alTop);
    ASSERT_TRUE(VBar->Visible());
    Driver.Wheel(-WHEEL_DELTA);
    Driver.ProcessMessages();
    EXPECT_EQ(VBar->Position(), 25);
    EXPECT_EQ(first->Top(), -25);
    // Two notches at once, and no further than the end.
    Driver.Wheel(-2 * WHEEL_DELTA);
    Driver.ProcessMessages();
    // Two notches ask for 25 + 50 = 75, but the top limit 180 - 150 stops it at 30; one notch back
    // gives 5.
    EXPECT_EQ(VBar->Position(), 30);
    Driver.Wheel(WHEEL_DELTA);
    Driver.ProcessMessages();
    EXPECT_EQ(VBar->Position(), 5);
}

TEST_F(ScrollBox, ALongStackOfRowsScrolledAnyWayShowsEachRowInItsPlace)
{
    MakeBox();
    ShowForm();
    std::vector<TCustomControl*> rows;
    for (int i = 0; i < 40; ++i) rows.push_back(Child(i * 30, 30, alTop));
    // 40 rows of 30 make 1200 pixels, so the top limit is 1200 - 150 = 1050, the largest position
    // in the list below.
    ASSERT_EQ(VBar->Max(), 40 * 30 - 1);
    // The rows that meet the view stand where the position puts them, and a click there hits them.
    const auto showsPosition = [&](int Position) {
        for (int i = 0; i < 40; ++i) {
            const int top = i * 30 - Position;
            // Rows wholly above or below the client are skipped.
            if (top + 30 <= 0 || top >= Box->ClientHeight()) continue;
            if (rows[static_cast<size_t>(i)]->Top() != top) return ::testing::AssertionFailure() << "row " << i << " at " << Position;
            // The middle is clamped into the client, so a row that shows only in part is hit where
            // it shows.
            const TPoint middle{50, std::clamp(top + 15, 0, Box->ClientHeight() - 1)};
            if (Box->ControlAtPos(middle, true) != rows[static_cast<size_t>(i)])
                return ::testing::AssertionFailure() << "hit at row " << i << " at " << Position;
        }
        return ::testing::AssertionSuccess();
    };
    // Row by row down, a jump to the end, back up by odd steps, and to the start.
    std::vector<int> positions;
    for (int p = 30; p <= 300; p += 30) positions.push_back(p);
    for (int p : {1050, 1037, 1000, 640, 611, 0, 17}) positions.push_back(p);
    for (int p : positions) {
        VBar->SetPosition(p);
        Driver.ProcessMessages();
        EXPECT_TRUE(showsPosition(p));
    }
    // A row added at the end lengthens the range; every row then stands in its place.
    TCustomControl* added = Child(40 * 30, 30, alTop);
    EXPECT_EQ(VBar->Max(), 41 * 30 - 1);
    EXPECT_EQ(VBar->Position(), 17);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)]->Top(), i * 30 - 17);
    EXPECT_EQ(added->Top(), 40 * 30 - 17);
    // SetPosition(Max) is cut to 1230 - 150 = 1080, which puts the added row at 1200 - 1080 = 120,
    // flush with the bottom.
    VBar->SetPosition(VBar->Max());
    Driver.ProcessMessages();
    EXPECT_EQ(added->Top(), Box->ClientHeight() - 30);
    // Placing the children again must leave them where they are.
    Box->PlaceChildren();
    EXPECT_EQ(rows[0]->Top(), -VBar->Position());
}

TEST_F(ScrollBox, FocusedBoxScrollsByArrowPageHomeAndEndKeys)
{
    MakeBox();
    VBar->SetSmallChange(20);
    Box->SetCanFocused(true);
    ShowForm();
    // A click on the box's own empty place gives it the keyboard.
    Driver.Click(Box->ClientToScreen({5, 5}));
    Driver.ProcessMessages();
    ASSERT_TRUE(Box->Focused());
    for (int i = 0; i < 10; ++i) Child(i * 40, 40, alTop);
    ASSERT_TRUE(VBar->Visible());
    // Ten rows make 400 pixels, top limit 250. Arrows step by the small change 20 and page keys by
    // the client height 150: 20, 170, back to 150, End 250, 250 - 150 = 100, Home 0.
    const std::pair<WORD, int> steps[] = {{VK_DOWN, 20}, {VK_NEXT, 170}, {VK_UP, 150}, {VK_END, 250}, {VK_PRIOR, 100}, {VK_HOME, 0}};
    for (const auto& [key, position] : steps) {
        Driver.Press(key);
        Driver.ProcessMessages();
        EXPECT_EQ(VBar->Position(), position) << "key " << key;
    }
}

TEST_F(ScrollBox, AClickInTheBarsTrackPagesByTheVisibleHeight)
{
    MakeBox();
    ShowForm();
    for (int i = 0; i < 10; ++i) Child(i * 40, 40, alTop);
    ASSERT_TRUE(VBar->Visible());
    // The track runs from 17 to 133 of the bar's 150 pixels; the thumb starts at its top.
    const std::pair<int, int> clicks[] = {{120, 150}, {120, 250}, {30, 100}, {30, 0}};
    for (const auto& [y, position] : clicks) {
        Driver.Click(VBar->ClientToScreen({9, y}));
        Driver.ProcessMessages();
        EXPECT_EQ(VBar->Position(), position) << "click at " << y;
    }
}

TEST_F(ScrollBox, AChildThatTakesTheFocusOutOfSightIsScrolledIntoView)
{
    MakeBox();
    ShowForm();
    std::vector<TCustomControl*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Child(i * 40, 40, alTop));
    // A row below the client comes up to its bottom, one above comes down to its top; a row in sight
    // stays where it is. The focus may also land on a control inside a row.
    auto* inner = new TCustomControl(Form);
    inner->SetParent(rows[9]);
    inner->SetBounds(10, 20, 20, 10);
    // rows[7] spans 280 .. 320 and is brought up to the bottom at 320 - 150 = 170. rows[6] then
    // shows at 70 .. 110, so nothing moves. rows[1] at 40 .. 80 lies above the view and comes down
    // to the top at 40. The inner control of rows[9] takes the view to 250, where rows[9] stands
    // at 360 - 250 = 110.
    const std::pair<TWinControl*, int> focus[] = {{rows[7], 170}, {rows[6], 170}, {rows[1], 40}, {inner, 250}};
    for (const auto& [control, position] : focus) {
        control->SetFocus();
        Driver.ProcessMessages();
        EXPECT_EQ(VBar->Position(), position) << control->Top();
    }
    EXPECT_EQ(rows[9]->Top(), 110);
}

TEST_F(ScrollBox, HorizontalBarTakesItsBothLookWhileTheVerticalBarShows)
{
    MakeBox();
    auto* hbar = Make<TskSkinScrollBar>(Form, Rect(10, 160, 210, 179), false);
    // The box also links a horizontal bar placed under it.
    Box->SetHScrollBar(hbar);
    ShowForm();
    EXPECT_FALSE(hbar->Both());
    TCustomControl* tall = Child(0, 300, alTop);
    // A 300-pixel row shows the vertical bar, and the horizontal bar takes its Both look; freeing
    // the row takes the look away again.
    EXPECT_TRUE(hbar->Both());
    tall->Free();
    EXPECT_FALSE(hbar->Both());
}

TEST_F(ScrollBox, DefaultFrameInsetsTheClientByOnePixel)
{
    MakeBox();
    Box->SetColor(clWhite);
    // bvFrame takes one pixel from each side and draws it in the shadow colour, checked at both
    // outer corners.
    Box->SetBorderStyle(bvFrame);
    ShowForm();
    EXPECT_EQ(Box->ClientWidth(), 198);
    EXPECT_EQ(Box->ClientHeight(), 148);
    EXPECT_EQ(At(10, 10), Px(clBtnShadow));
    EXPECT_EQ(At(209, 159), Px(clBtnShadow));
    EXPECT_EQ(At(12, 12), Px(clWhite));
}

TEST_F(ScrollBox, FreedBarIsUnlinked)
{
    MakeBox();
    VBar->Free();
    // Freeing the bar clears the box's link to it.
    EXPECT_EQ(Box->VScrollBar(), nullptr);
    Child(0, 300);
    Box->UpdateVScrollBar(); // no bar: nothing to do, no crash
}

// The bar's leaving realigns the form and widens the box while the bar's own parts are going (the
// sanitizers tell a call on the half-destroyed bar).
TEST_F(ScrollBox, ABarFreedBesideAnAlignedBox_IsNotKeptInLineOnItsWayOut)
{
    MakeBox();
    Child(0, 3000);
    // The bar is right-aligned beside a client-aligned box, so freeing it realigns the box to the
    // full width while the bar is being destroyed.
    VBar->SetAlign(alRight);
    Box->SetAlign(alClient);
    const int width = Box->Width();
    VBar->Free();
    EXPECT_EQ(Box->VScrollBar(), nullptr);
    EXPECT_GT(Box->Width(), width);
}

TEST(ScrollBoxForm, StoredQueueBoxLinksItsBarAndTheSliderReadsItsRange)
{
    THeadlessDriver driver;
    // The classes are registered before reading, so the stored text can create them by their
    // names.
    RegisterSkinControlClasses();
    RegisterSkinScrollBarClass();
    RegisterSkinSliderClass();
    RegisterSkinScrollBoxClass();
    TForm form(nullptr);
    // Box names Bar as its VScrollBar by its component name.
    ReadComponentFromText(&form, R"(object F: TForm
  Width = 300
  Height = 200
  object Bar: TskSkinScrollBar
    Left = 280
    Width = 19
    Height = 150
    Kind = sbVertical
    SkinDataName = 'vscrollbar'
  end
  object Box: TskSkinScrollBox
    Width = 280
    Height = 150
    BorderStyle = bvNone
    VScrollBar = Bar
  end
  object vq: TskSkinSlider
    Top = 150
    MaxValue = 40
    Value = 25
    Options = [soShowPoints, soSmooth]
  end
end
)");
    auto* box = dynamic_cast<TskSkinScrollBox*>(form.FindComponent("Box"));
    auto* bar = dynamic_cast<TskSkinScrollBar*>(form.FindComponent("Bar"));
    auto* vq = dynamic_cast<TskSkinSlider*>(form.FindComponent("vq"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(vq, nullptr);
    EXPECT_EQ(box->VScrollBar(), bar);
    EXPECT_EQ(box->BorderStyle(), bvNone);
    EXPECT_EQ(bar->Kind(), sbVertical);
    // The box has no children, so the bar stays hidden.
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(vq->MaxValue(), 40);
    EXPECT_EQ(vq->Value(), 25);
    // Options lists only two flags, so soShowFocus is off after reading.
    EXPECT_FALSE(vq->Options().Contains(soShowFocus));
}

namespace {

// A skin with one "scrollbox" entry: a 30 x 30 nine-part picture, a 5-pixel red frame round green.
struct TScrollBoxSkin : skintest::TLoadedTestSkin {
    // A 30 x 30 picture in cFrame with a 20 x 20 cClient square at (5, 5); the four points and the
    // client rect mark a 5-pixel frame on every side.
    TScrollBoxSkin()
        : TLoadedTestSkin(TTestSkinBuilder("Box Test")
                              .Picture("box.bmp", 30, 30, cFrame, {{Rect(5, 5, 25, 25), cClient}})
                              .Control("scrollbox", "scrollbox",
                                  "pictureindex=0\nskinrect=0,0,30,30\nlefttoppoint=5,5\nrighttoppoint=25,5\n"
                                  "leftbottompoint=5,25\nrightbottompoint=25,25\nclientrect=5,5,25,25\n"))
    {
    }
};

} // namespace

TEST_F(ScrollBox, SkinFrameBecomesTheNonClientBorderAndTheClientPieceIsTiled)
{
    TScrollBoxSkin skin;
    Box = Make<TskSkinScrollBox>(Form, Rect(10, 10, 210, 160), false);
    Box->SetSkinData(skin.Skin.get());
    // RefreshSkin applies the entry before the form is shown.
    Box->RefreshSkin();
    ShowForm();
    // The 5-pixel frame leaves a 190 x 140 client. Form pixels (12, 12) and (207, 157) lie in the
    // frame and (110, 80) in the tiled client piece.
    EXPECT_EQ(Box->ClientWidth(), 190);
    EXPECT_EQ(Box->ClientHeight(), 140);
    EXPECT_EQ(At(12, 12), Px(cFrame));
    EXPECT_EQ(At(207, 157), Px(cFrame));
    EXPECT_EQ(At(110, 80), Px(cClient));
    Save("scrollbox-skin");
    // Without a border the client takes the full 200 width, and the client piece reaches the
    // corner.
    Box->SetBorderStyle(bvNone);
    Driver.ProcessMessages();
    EXPECT_EQ(Box->ClientWidth(), 200);
    EXPECT_EQ(At(12, 12), Px(cClient));
}
