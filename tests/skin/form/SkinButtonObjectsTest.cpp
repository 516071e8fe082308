/*
 * Checks the button-like skin objects that the shared fixture builds from its test skin: free
 * buttons, grouped buttons, caption buttons that run window commands, and animated strip buttons.
 * Most tests call an object's mouse methods directly, in the order the frame would deliver them,
 * and then read one painted pixel to tell which skin image the object drew. The frame's handlers
 * log enter, down, up and leave notifications into Events, so a test can assert which ones an
 * object raised and in what order. The last test moves a real pointer through the headless driver
 * to show that the frame routes input to these same objects.
 */
#include "skin/form/SkinButtonObjects.h"

#include <gtest/gtest.h>

#include "platform/vcl/TMenu.h"
#include "skin/data/SkinEntryWords.h"
#include "skin/data/TskDataSkinObject.h"
#include "tests/skin/form/SkinObjectsTestSupport.h"

using namespace objtest;

namespace {

// Adds only a click helper to the shared fixture, so every test here gets the skin, form, frame
// and event log.
struct SkinButtonObjectsTest : SkinObjectsTest {
    // A click as the frame delivers it: the pointer comes, presses, releases.
    void Click(TskActiveSkinObject* o)
    {
        // Entering comes first, as the frame does before a press reaches an object; the tests
        // below show that a release counts only while the object is under the pointer.
        o->MouseEnter();
        // X and Y turn the object point (2, 2) into frame coordinates, which lie inside the
        // object's rectangle.
        o->MouseDown(X(o, 2), Y(o, 2), mbLeft);
        o->MouseUp(X(o, 2), Y(o, 2), mbLeft);
    }
};

} // namespace

// ---- What a free button shows ----

TEST_F(SkinButtonObjectsTest, Button_AtRest_ShowsNormalImage)
{
    // With no hover or press, the object shows its normal image, which is the grey block at its
    // own rectangle in the frame picture.
    EXPECT_EQ(ColourAt(Obj<TskSkinButtonObject>("btn")), cNormal);
}

TEST_F(SkinButtonObjectsTest, Button_Hovered_ShowsActiveImage)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    // Hovering alone switches the object to the image at activeskinrect, cyan in this skin.
    b->MouseEnter();
    EXPECT_EQ(ColourAt(b), cActive);
}

TEST_F(SkinButtonObjectsTest, Button_PressedUnderPointer_ShowsDownImage)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    b->MouseEnter();
    b->MouseDown(X(b, 2), Y(b, 2), mbLeft);
    EXPECT_TRUE(b->Down);
    EXPECT_EQ(ColourAt(b), cDown);
}

TEST_F(SkinButtonObjectsTest, Button_HeldWhilePointerLeaves_ShowsNormalImage)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    b->MouseEnter();
    b->MouseDown(X(b, 2), Y(b, 2), mbLeft);
    // Leaving while the button is held draws it normal, but Down survives: entering again brings
    // the pressed image back without a new press.
    b->MouseLeave();
    EXPECT_EQ(ColourAt(b), cNormal);
    b->MouseEnter();
    EXPECT_EQ(ColourAt(b), cDown);
}


TEST_F(SkinButtonObjectsTest, Button_Disabled_ShowsDisabledImageAndIgnoresTheMouse)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    // A disabled button's enter, down and up raise no events and never set Down, and its look
    // comes from the disabled rectangle.
    b->Enabled = false;
    Click(b);
    EXPECT_FALSE(b->Down);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(ColourAt(b), cDisabled);
}

TEST_F(SkinButtonObjectsTest, Button_WindowInactive_ShowsInactiveImageOnlyWhenEnabled)
{
    // maxbtn is used because it is the only object in the test skin with an inactiveskinrect.
    auto* m = Obj<TskSkinStdButtonObject>("maxbtn");
    Frame->SetForcedActive(false);
    EXPECT_EQ(ColourAt(m), cInactive);
    // The disabled image takes precedence over the inactive-window image.
    m->Enabled = false;
    EXPECT_EQ(ColourAt(m), cDisabled);
}

// ---- Events of a free button ----

TEST_F(SkinButtonObjectsTest, Button_Click_RaisesEnterDownUpInOrder)
{
    Click(Obj<TskSkinButtonObject>("btn"));
    EXPECT_EQ(Events, (std::vector<std::string>{"enter btn", "down btn", "up btn"}));
}

TEST_F(SkinButtonObjectsTest, Button_ReleasedAfterPointerLeft_RaisesNoMouseUp)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    b->MouseEnter();
    b->MouseDown(X(b, 2), Y(b, 2), mbLeft);
    b->MouseLeave();
    // The point (-1, -1) lies outside every object, so this is a release somewhere else: Down
    // clears and no "up" is logged.
    b->MouseUp(-1, -1, mbLeft);
    EXPECT_FALSE(b->Down);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter btn", "down btn", "leave btn"}));
}

TEST_F(SkinButtonObjectsTest, Button_DisabledUnderPointer_ReleaseIsNoClick)
{
    auto* b = Obj<TskSkinButtonObject>("btn");
    b->MouseEnter();
    // Disabling the button while the pointer is over it means the following leave logs nothing,
    // and a later release with no press raises no up.
    b->Enabled = false;
    b->MouseLeave();
    b->Enabled = true;
    b->MouseUp(X(b, 2), Y(b, 2), mbLeft);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter btn"}));
}

// ---- Grouped buttons ----

TEST_F(SkinButtonObjectsTest, Group_PressingSecond_ReleasesFirst)
{
    auto* g1 = Obj<TskSkinButtonObject>("grp1");
    auto* g2 = Obj<TskSkinButtonObject>("grp2");
    // grp1 and grp2 share groupindex 1, so at most one of them is down at a time.
    Click(g1);
    g1->MouseLeave();
    EXPECT_TRUE(g1->Down);
    EXPECT_EQ(ColourAt(g1), cDown); // a grouped button stays drawn down when the pointer left
    // Pressing the second button of the group releases the first and redraws it with its normal
    // image.
    Click(g2);
    EXPECT_FALSE(g1->Down);
    EXPECT_TRUE(g2->Down);
    EXPECT_EQ(ColourAt(g1), cNormal);
}

TEST_F(SkinButtonObjectsTest, Group_PressingTheDownButtonAgain_ChangesNothing)
{
    auto* g1 = Obj<TskSkinButtonObject>("grp1");
    Click(g1);
    // The event log is cleared so that only the second press and release remain to be checked.
    Events.clear();
    g1->MouseDown(X(g1, 2), Y(g1, 2), mbLeft);
    g1->MouseUp(X(g1, 2), Y(g1, 2), mbLeft);
    EXPECT_TRUE(g1->Down);
    EXPECT_EQ(ColourAt(g1), cDown);
}

// ---- Caption buttons ----

TEST_F(SkinButtonObjectsTest, Close_ReleasedInside_ClosesTheForm)
{
    int closes = 0;
    // Setting caNone keeps the form open, so the count shows only that a close was asked for, and
    // TearDown still has a form to free.
    Form->OnClose = [&](TObject*, TCloseAction& Action) {
        ++closes;
        Action = caNone;
    };
    // closebtn carries cmclose, which runs on a release inside the button.
    Click(Obj<TskSkinStdButtonObject>("closebtn"));
    EXPECT_EQ(closes, 1);
}

TEST_F(SkinButtonObjectsTest, Close_ReleasedOutside_ClosesNothing)
{
    int closes = 0;
    Form->OnClose = [&](TObject*, TCloseAction& Action) {
        ++closes;
        Action = caNone;
    };
    auto* c = Obj<TskSkinStdButtonObject>("closebtn");
    c->MouseEnter();
    c->MouseDown(X(c, 2), Y(c, 2), mbLeft);
    c->MouseLeave();
    // The release lands outside the button, so the close command does not run.
    c->MouseUp(-1, -1, mbLeft);
    EXPECT_EQ(closes, 0);
    // A caption button raises no mouse-down or mouse-up event.
    EXPECT_EQ(Events, (std::vector<std::string>{"enter closebtn", "leave closebtn"}));
    EXPECT_FALSE(c->Down);
}


TEST_F(SkinButtonObjectsTest, Maximize_Click_MaximizesAndShowsRestoreImagesAndHint)
{
    auto* m = Obj<TskSkinStdButtonObject>("maxbtn");
    m->MouseEnter();
    EXPECT_EQ(m->Hint, "Maximize");
    m->MouseDown(X(m, 2), Y(m, 2), mbLeft);
    m->MouseUp(X(m, 2), Y(m, 2), mbLeft);
    // The test stops here if the form is not maximized, because every later check depends on that
    // state.
    ASSERT_TRUE(Frame->Maximized());
    EXPECT_EQ(ColourAt(m), cRestoreActive); // still under the pointer
    m->MouseLeave();
    // Once maximized, the button shows the restore images in place of its normal ones.
    EXPECT_EQ(ColourAt(m), cRestore);
    m->MouseEnter();
    // While the form is maximized, the hint comes from restorehint.
    EXPECT_EQ(m->Hint, "Restore");
    m->MouseDown(X(m, 2), Y(m, 2), mbLeft);
    EXPECT_EQ(ColourAt(m), cRestoreDown);
    m->MouseUp(X(m, 2), Y(m, 2), mbLeft);
    EXPECT_FALSE(Frame->Maximized());
    // Restoring brings back the plain images, and the cyan hover image shows because the pointer
    // is still over the button.
    EXPECT_EQ(ColourAt(m), cActive);
}

TEST_F(SkinButtonObjectsTest, SystemMenuButton_OpensMenuOnPress)
{
    // Builds a one-item popup menu and hands it to the frame as the system menu.
    TPopupMenu menu(Form);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Item");
    menu.Items()->Add(item);
    Frame->SetSystemMenu(&menu);
    int opens = 0;
    Frame->OnSkinMenuOpen = [&](TObject*) { ++opens; };
    auto* s = Obj<TskSkinStdButtonObject>("sysbtn");
    s->MouseEnter();
    // The system menu opens on the press, not on the release. The button then stays down and
    // points its MenuItem at the menu's root items.
    s->MouseDown(X(s, 2), Y(s, 2), mbLeft);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(s->Down);
    EXPECT_EQ(s->MenuItem, menu.Items());
    // The menu closing releases the button.
    Frame->SkinMenuClose();
    EXPECT_FALSE(s->Down);
    // The system menu is cleared before the menu on the stack is destroyed, so the frame holds no
    // pointer to it.
    Frame->SetSystemMenu(nullptr);
}

TEST_F(SkinButtonObjectsTest, SystemMenuButton_DoubleClick_ClosesTheForm)
{
    int closes = 0;
    Form->OnClose = [&](TObject*, TCloseAction& Action) {
        ++closes;
        Action = caNone;
    };
    Obj<TskSkinStdButtonObject>("sysbtn")->DblClick();
    // Double-clicking the maximize button does not close the form, so the count stays at 1.
    Obj<TskSkinStdButtonObject>("maxbtn")->DblClick();
    EXPECT_EQ(closes, 1);
}

// ---- Caption buttons without a skin ----

TEST_F(SkinButtonObjectsTest, DefaultLook_FollowsHoverAndPress)
{
    // Passing no skin entry gives a caption button that paints a built-in look. At rest that look
    // is the button-face colour, and it changes when the button turns Active and again when it is
    // Down.
    TskSkinStdButtonObject b(Frame, nullptr);
    b.Command = cmClose;
    b.ObjectRect = TRect{20, 20, 40, 38};
    EXPECT_EQ(ColourAt(&b, 0, 0), ColorToRGB(clBtnFace));
    b.Active = true;
    EXPECT_EQ(ColourAt(&b, 0, 0), 0x800000);
    EXPECT_EQ(ColourAt(&b, 1, 1), 0xD2BDB6);
    b.Down = true;
    EXPECT_EQ(ColourAt(&b, 1, 1), 0xB59385);
}


// ---- Animated buttons ----


TEST_F(SkinButtonObjectsTest, Animate_Hover_PlaysForwardAndStopsOnLastFrame)
{
    // The anim strip has four frames, red through yellow, and the object rests on frame 1.
    auto* a = Obj<TskSkinAnimateObject>("anim");
    EXPECT_EQ(ColourAt(a), cF1);
    a->MouseEnter();
    std::vector<TColor> shown;
    while (a->AnimateStep()) shown.push_back(ColourAt(a));
    EXPECT_EQ(shown, (std::vector<TColor>{cF2, cF3, cF4}));
    EXPECT_EQ(a->Frame, 4);
}

TEST_F(SkinButtonObjectsTest, Animate_Leave_PlaysBackToFirstFrame)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    a->MouseEnter();
    a->AnimateStep();
    a->AnimateStep();
    // After two steps the object is on frame 3; leaving plays the strip backwards, to 2 and then
    // to 1.
    a->MouseLeave();
    std::vector<TColor> shown;
    while (a->AnimateStep()) shown.push_back(ColourAt(a));
    EXPECT_EQ(shown, (std::vector<TColor>{cF2, cF1}));
}

TEST_F(SkinButtonObjectsTest, Animate_Cycle_LoopsWhileHovered)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    // With Cycle on, the strip wraps from frame 4 back to 1, and AnimateStep keeps returning true
    // while the pointer stays over the object.
    EntryOf<TskDataSkinAnimate>(a).Cycle = true;
    a->MouseEnter();
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(a->AnimateStep());
        frames.push_back(a->Frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2, 3}));
}

TEST_F(SkinButtonObjectsTest, Animate_Interval_CountsTicksBetweenFrames)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    EXPECT_EQ(a->Interval, 25); // the skin's 10 is shorter than a tick
    a->Interval = 100;
    a->MouseEnter();
    int ticks = 0;
    while (a->Frame == 1 && a->AnimateStep()) ++ticks;
    EXPECT_EQ(ticks, 4); // three ticks gather 75 ms, the fourth steps
}

TEST_F(SkinButtonObjectsTest, Animate_WithoutButtonStyle_NeverRuns)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    // Without ButtonStyle, hovering does not start the animation at all.
    EntryOf<TskDataSkinAnimate>(a).ButtonStyle = false;
    a->MouseEnter();
    EXPECT_FALSE(a->AnimateStep());
    EXPECT_EQ(a->Frame, 1);
}

TEST_F(SkinButtonObjectsTest, Animate_WithoutFrames_StopsInsteadOfRunningForever)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    // A strip with no frames must still settle. The cap of 100 keeps the test from hanging if the
    // strip never stops.
    EntryOf<TskDataSkinAnimate>(a).CountFrames = 0;
    a->MouseEnter();
    int ticks = 0;
    while (a->AnimateStep() && ticks < 100) ++ticks;
    a->MouseLeave();
    while (a->AnimateStep() && ticks < 100) ++ticks;
    EXPECT_LT(ticks, 100);
    EXPECT_EQ(a->Frame, 1);
}


TEST_F(SkinButtonObjectsTest, Animate_DefaultCommandWithoutMenu_NeverWaitsForAMenu)
{
    auto* a = Obj<TskSkinAnimateObject>("anim");
    // The anim object's command is cmdefault and no menu is set, so a click acts like a free
    // button's and raises all three events.
    Click(a);
    EXPECT_FALSE(a->MenuOpened);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter anim", "down anim", "up anim"}));
}

// ---- Registration ----


// ---- Through the window: the frame routes the pointer to the objects ----

TEST_F(SkinButtonObjectsTest, Window_ClickOnAButton_ReachesItThroughTheFrame)
{
    Form->Show();
    // The window has to be shown and its messages processed before the pointer can reach it.
    Driver.ProcessMessages();
    auto* b = Obj<TskSkinButtonObject>("btn");
    // The form has no border and the frame draws in the client area, so the screen point is the
    // form's origin plus the object's point (5, 5).
    const TPoint at{Form->Left() + X(b, 5), Form->Top() + Y(b, 5)};
    Driver.MoveTo(at);
    Driver.ProcessMessages();
    Driver.Click(at);
    Driver.ProcessMessages();
    EXPECT_EQ(Events, (std::vector<std::string>{"enter btn", "down btn", "up btn"}));
    // Only the low 24 bits are compared, and the result is cyan because the pointer is still over
    // the button after the click.
    EXPECT_EQ(Driver.PixelAt(Form->Handle(), X(b, 5), Y(b, 5)) & 0xFFFFFF, ColorToPixel(cActive) & 0xFFFFFF);
    // Saves the window's picture for a person to look at.
    Driver.SaveWindow(Form->Handle(), "skin-objects-form", OMBRIX_TEST_PICTURES);
}
