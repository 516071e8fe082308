/*
 * Tests the skinned button by driving the headless screen with keys, mouse moves, clicks and clock
 * ticks, then checking the recorded clicks, the Down state and single form pixels against the
 * solid piece colours of the test skins. ButtonTest's helper gives each button a click handler
 * that appends the button's creation name to Clicks, so expectations compare both the count and
 * the order of handlers that ran. ButtonExtrasTest adds a second loaded skin whose "abutton" entry
 * carries an animation strip and glow frames. Pixel reads follow ShowForm or ProcessMessages, so
 * queued paints have run before the form is read.
 */
#include "skin/controls/TskSkinButton.h"

#include <iostream>

#include "SkinButtonsTestSupport.h"
#include "tests/skin/data/ChildMeasure.h"
#include "platform/vcl/TAction.h"
#include "platform/vcl/TReader.h"
#include "platform/win/WinApi.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/TskSkinCheckRadioBox.h"

using namespace skintest;

namespace {

struct ButtonTest : SkinFormTest {
    // Names in click order; each handler captured its name by value, so a later SetCaption does
    // not change what is recorded.
    std::vector<std::string> Clicks;
    // With Skinned false the button gets no skin data and draws its default look, which the
    // plain-look assertions check against system colours.
    TskSkinButton* Button(TRect R, const std::string& Name, bool Skinned)
    {
        auto* b = new TskSkinButton(Form);
        b->SetParent(Form);
        if (Skinned) b->SetSkinData(Skin());
        b->SetBoundsRect(R);
        b->SetCaption(Name);
        // Captures this; the fixture outlives every button because Form, their owner, is freed in
        // TearDown.
        b->OnClick = [this, Name](TObject*) { Clicks.push_back(Name); };
        return b;
    }
};

using ButtonRoles = ButtonTest;
using ButtonKeys = ButtonTest;
using ButtonMouse = ButtonTest;
using ButtonLook = ButtonTest;
using ButtonAction = ButtonTest;
using ButtonImages = ButtonTest;
using ButtonAccelerator = ButtonTest;

// Buttons on the skin with the animation strip and the glow picture.
struct ButtonExtrasTest : ButtonTest {
    // A second loaded skin; tests change its settings before making buttons, so each Animated
    // button sees those settings from the start.
    TButtonsSkin Extra;
    TskSkinButton* Animated(TRect R)
    {
        auto* b = new TskSkinButton(Form);
        b->SetParent(Form);
        b->SetSkinDataName("abutton");
        b->SetSkinData(Extra.Skin.get());
        b->SetBoundsRect(R);
        return b;
    }
};

using ButtonFocusAnimation = ButtonExtrasTest;
using ButtonGlow = ButtonExtrasTest;

} // namespace

// Escape and Return are routed by the cancel and default roles, but a focused button stands in as
// the default while it holds the focus.
TEST_F(ButtonRoles, ReturnClicksTheDefaultAndEscapeTheCancelButton)
{
    auto* ok = Button(Rect(10, 10, 85, 35), "ok", false);
    auto* cancel = Button(Rect(100, 10, 175, 35), "cancel", false);
    auto* other = Make<TskSkinButton>(Form, Rect(200, 10, 275, 35), false);
    other->SetCanFocused(true);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    ShowForm();
    Form->FocusControl(nullptr);
    cancel->SetFocus(); // a button with the focus is the default for the time being
    Driver.ProcessMessages();
    Driver.Press(VK_ESCAPE);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(Form->ModalResult(), mrCancel);
    // Cancel still has the focus, so Return clicks cancel again, not ok, even though ok is the
    // default.
    Driver.Press(VK_RETURN);
    EXPECT_EQ(Clicks.back(), "cancel");
    Clicks.clear();
    // Once ok holds the focus it is both focused and default; Return clicks it and sets the form's
    // result to mrOk.
    ok->SetFocus();
    Driver.ProcessMessages();
    Driver.Press(VK_RETURN);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(ButtonRoles, DefaultSetOnAShownForm_EveryButtonLearnsWhichIsTheDefault)
{
    auto* first = Button(Rect(10, 10, 85, 35), "first", false);
    auto* second = Button(Rect(100, 10, 175, 35), "second", false);
    // A check box with a tab stop lets the focus sit on a control that is not a button, so Return
    // must find the default itself.
    auto* box = Make<TskSkinCheckRadioBox>(Form, Rect(200, 10, 300, 35), false);
    box->SetTabStop(true);
    first->SetDefault(true);
    ShowForm();
    box->SetFocus(); // the focus on a control that is no button: Return goes to the default
    Driver.ProcessMessages();
    Driver.Press(VK_RETURN);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"first"}));
    Clicks.clear();
    // The default moves while the form is shown and without refocusing; the next Return must reach
    // second, so each button learns of the change.
    first->SetDefault(false);
    second->SetDefault(true);
    Driver.Press(VK_RETURN);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"second"}));
}

TEST_F(ButtonKeys, SpaceClicksOnRelease)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", false);
    ShowForm();
    b->SetFocus();
    Driver.ProcessMessages();
    // Key down only presses the button; the click waits for the key to come up.
    Driver.KeyDown(VK_SPACE);
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(Clicks.empty());
    Driver.KeyUp(VK_SPACE);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(ButtonKeys, SpaceWithRepeatMode_ClicksOnPressAndOnRelease)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", false);
    b->SetRepeatMode(true);
    ShowForm();
    b->SetFocus();
    Driver.ProcessMessages();
    // In repeat mode the key press clicks at once and the release clicks again: two clicks in all.
    Driver.KeyDown(VK_SPACE);
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_TRUE(b->Down());
    Driver.KeyUp(VK_SPACE);
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_FALSE(b->Down());
}

TEST_F(ButtonMouse, DragOffBeforeRelease_NoClick)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", false);
    ShowForm();
    // The press starts inside the button and the release happens at 300,300, outside it: the
    // button is raised and no click fires.
    Driver.Drag(Point(40, 20), Point(300, 300));
    EXPECT_TRUE(Clicks.empty());
    EXPECT_FALSE(b->Down());
    // A normal click afterwards counts exactly once, so the aborted press left nothing behind that
    // swallows or doubles the next click.
    Driver.Click(Point(40, 20));
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(ButtonMouse, RepeatMode_500ThenInterval)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", false);
    b->SetRepeatMode(true);
    b->SetRepeatInterval(50);
    ShowForm();
    Driver.MoveTo(Point(40, 20));
    Driver.ButtonDown();
    // At 499 ms no repeat has fired yet. At 600 ms repeats have fired at 500, 550 and 600 ms,
    // giving three clicks; the release then adds a fourth.
    Driver.AdvanceClock(499);
    EXPECT_TRUE(Clicks.empty());
    Driver.AdvanceClock(101);
    EXPECT_EQ(Clicks.size(), 3u);
    Driver.ButtonUp();
    EXPECT_EQ(Clicks.size(), 4u);
}

TEST_F(ButtonMouse, Grouped_NoTabStopClicksOnPressAndRaisesTheOthers)
{
    auto* a = Button(Rect(10, 10, 85, 35), "a", false);
    auto* b = Button(Rect(100, 10, 175, 35), "b", false);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    // Giving a button a group index turns its tab stop off.
    EXPECT_FALSE(a->TabStop());
    ShowForm();
    Driver.MoveTo(Point(40, 20));
    // A grouped button clicks on the press itself, before any release.
    Driver.ButtonDown();
    EXPECT_EQ(Clicks.size(), 1u);
    Driver.ButtonUp();
    // Pressing b leaves b down and raises a, its group partner.
    Driver.Click(Point(130, 20));
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
}

TEST_F(ButtonMouse, GlowMessagePostedBeforeDestruction_IsDropped)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", true);
    ShowForm();
    // The handle is kept before Free, because b must not be touched afterwards.
    const HWND h = b->Handle();
    PostMessage(h, WM_SHOWLAYER, 0, 0);
    b->Free();
    // The queued message now targets a destroyed window and must be dropped without an exception.
    EXPECT_NO_THROW(Driver.ProcessMessages());
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(ButtonLook, DefaultAndSkinnedStates)
{
    auto* plain = Button(Rect(10, 10, 85, 35), "Plain", false);
    auto* skinned = Button(Rect(100, 10, 175, 35), "Skinned", true);
    plain->SetCanFocused(false);    // at rest: neither focused nor hot
    skinned->SetCanFocused(false);
    ShowForm();
    Save("Button_Rest");
    // 10,10 is the plain button's corner edge and 12,12 lies inside its face.
    EXPECT_EQ(At(10, 10), Px(clBtnShadow));
    EXPECT_EQ(At(12, 12), Px(clBtnFace));
    // The nine-part button entry has no fixed size, so the skinned button keeps its 25-pixel
    // height (10 to 35) instead of the 20-pixel picture.
    EXPECT_EQ(skinned->Height(), 25);
    EXPECT_EQ(At(101, 11), Px(cNormal));
    Driver.MoveTo(Point(40, 20));
    // Hovering the plain button fills it with the hot colour.
    EXPECT_EQ(At(12, 12), Px(SkinHotFill));
    Driver.MoveTo(Point(140, 20));
    EXPECT_EQ(At(101, 11), Px(cActive));
    Driver.ButtonDown();
    Save("Button_SkinnedDown");
    EXPECT_EQ(At(101, 11), Px(cDown));
    Driver.ButtonUp();
    skinned->SetEnabled(false);
    Driver.ProcessMessages();
    EXPECT_EQ(At(101, 11), Px(cDisabled));
}

// A fixed-size entry sizes its control by its rectangle: one reaching past its picture is cut to the
// picture at load, and one wholly outside it leaves the control its own size. Painting either then takes
// no more than the picture; measured in a process of its own, so the peak is the paint's.
TEST_F(ButtonLook, FixedEntryRectangleBeyondItsPicture_SizesTheButtonNoLargerThanThePicture)
{
    TTestSkinBuilder builder("Oversize");
    builder.Picture("small.bmp", 64, 32, cNormal, {})
        .Control("past", "button", "pictureindex=0\nskinrect=0,0,10000,10000\n")
        .Control("outside", "button", "pictureindex=0\nskinrect=150,150,2000000000,2000000000\n");
    for (const char* entry : {"past", "outside"}) {
        SCOPED_TRACE(entry);
        const childmeasure::TMeasured paint = childmeasure::MeasureInChild([&] {
            TLoadedTestSkin oversize(builder);
            // The button starts unskinned; the entry name is set before the oversize skin is
            // assigned.
            auto* b = Button(Rect(10, 10, 85, 35), "OK", false);
            b->SetSkinDataName(entry);
            // b is freed before oversize leaves scope, keeping the loaded skin alive for as long
            // as the button uses it.
            b->SetSkinData(oversize.Skin.get());
            ShowForm();
            const std::string size = std::to_string(b->Width()) + "x" + std::to_string(b->Height());
            b->Free();
            return size;
        });
        ASSERT_TRUE(paint.Ran);
        std::cout << entry << ": peak " << paint.PeakMb << " MB (grown " << paint.GrownMb() << "), " << paint.Seconds << " s\n";
        // "past" is cut to the 64 x 32 picture. "outside" lies wholly outside it, so the button
        // keeps its own 75 x 25 (85 - 10 by 35 - 10).
        EXPECT_EQ(paint.Outcome, std::string(entry) == "past" ? "64x32" : "75x25");
        // Memory growth is asserted only when childmeasure reports that it can measure.
        if (childmeasure::Measurable) {
            EXPECT_LT(paint.GrownMb(), 256);
        }
    }
}

TEST_F(ButtonLook, AnEraseOutsideItsPaint_GetsTheWholeButton)
{
    auto* skinned = Button(Rect(10, 10, 85, 35), "Skin", true);
    auto* plain = Button(Rect(100, 10, 175, 35), "Plain", false);
    ShowForm();
    // The pointer is moved away so neither button is hot and the window shows each button's
    // resting look for the comparison.
    Driver.MoveTo(Point(400, 400));
    Driver.ProcessMessages();
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, skinned), 0);
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, plain), 0);
}

TEST_F(ButtonLook, MarginBelowMinusOneIsIgnored)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", false);
    b->SetMargin(3);
    // -2 is refused and the margin stays 3, while -1 is accepted.
    b->SetMargin(-2);
    EXPECT_EQ(b->Margin(), 3);
    b->SetMargin(-1);
    EXPECT_EQ(b->Margin(), -1);
}

TEST_F(ButtonLook, UseSkinSizeOff_KeepsAnySizeAndStretchesAFixedPicture)
{
    auto* sized = new TskSkinButton(Form);
    sized->SetParent(Form);
    sized->SetSkinDataName("fixed");
    sized->SetSkinData(Skin());
    sized->SetBounds(10, 10, 75, 25);
    // With the skin's size in use, the fixed entry overrides the requested 75 x 25 with its own 20
    // x 10.
    EXPECT_EQ(sized->Width(), 20);
    EXPECT_EQ(sized->Height(), 10);
    auto* free = new TskSkinButton(Form);
    free->SetParent(Form);
    // UseSkinSize is turned off before the skin is assigned, so the fixed size never replaces the
    // bounds set below.
    free->SetUseSkinSize(false);
    free->SetSkinDataName("fixed");
    free->SetSkinData(Skin());
    free->SetBounds(100, 10, 75, 25);
    free->SetCanFocused(false);
    ShowForm();
    EXPECT_EQ(free->Width(), 75);
    EXPECT_EQ(free->Height(), 25);
    // The fixed entry's mask would keep only the left half; without the skin's size there is no outline.
    EXPECT_FALSE(free->HasWindowRegion());
    Save("Button_FixedUnsized");
    // 170,30 lies in the button's right part, which the mask would have cut away; with no region
    // the stretched fixed picture shows there.
    EXPECT_EQ(At(170, 30), Px(cFixed));
}

TEST_F(ButtonAction, LinkedAction_LendsCaptionAndEnabledAndRunsWhenThereIsNoOnClick)
{
    auto* action = new TAction(Form);
    action->SetCaption("Go");
    int runs = 0;
    action->OnExecute = [&runs](TObject*) { ++runs; };
    auto* b = Make<TskSkinButton>(Form, Rect(10, 10, 85, 35), false);
    b->SetAction(action);
    // Linking the action copies its caption onto the button.
    EXPECT_EQ(b->Caption(), "Go");
    ShowForm();
    Driver.Click(Point(40, 20));
    EXPECT_EQ(runs, 1);
    action->SetEnabled(false);
    // Disabling the action disables the button, so the next click runs nothing.
    EXPECT_FALSE(b->Enabled());
    Driver.Click(Point(40, 20));
    EXPECT_EQ(runs, 1);
    action->SetEnabled(true);
    // A handler of the button's own wins over the action's.
    b->OnClick = [this](TObject*) { Clicks.push_back("own"); };
    Driver.Click(Point(40, 20));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"own"}));
    delete action;
    // Deleting the action clears the button's link to it.
    EXPECT_EQ(b->Action(), nullptr);
}

TEST_F(ButtonImages, ImageWithinTheList_StandsInForTheGlyph)
{
    auto* images = SolidImages(Form, {clRed, clBlue});
    auto* b = Button(Rect(10, 10, 85, 35), "", false);
    b->SetCanFocused(false);
    TBitmap glyph(16, 16);
    Fill(glyph, Rect(0, 0, 16, 16), clLime);
    Fill(glyph, Rect(0, 15, 1, 16), clBlack); // the glyph's transparent colour
    b->SetGlyph(&glyph);
    // A glyph alone leaves the image index at -1.
    EXPECT_EQ(b->ImageIndex(), -1);
    b->SetImageList(images);
    b->SetImageIndex(1);
    ShowForm();
    Save("Button_ImageList");
    // 47,22 is the middle of the 75 x 25 button; index 1 is the blue image.
    EXPECT_EQ(At(47, 22), Px(clBlue));
    b->SetImageIndex(2); // beyond the list: the glyph again
    Driver.ProcessMessages();
    // The list holds two images, so index 2 falls outside it and the glyph is drawn again.
    EXPECT_EQ(At(47, 22), Px(clLime));
    b->SetImageIndex(0);
    delete images;
    // Deleting the list clears the button's reference, and the lime glyph returns.
    EXPECT_EQ(b->ImageList(), nullptr);
    b->Repaint();
    EXPECT_EQ(At(47, 22), Px(clLime));
}

TEST_F(ButtonImages, StoredForm_ReadsImageListAndImageIndex)
{
    // The classes are registered first so the reader can create TskSkinButton by its stored name.
    RegisterSkinControlClasses();
    TForm form(nullptr);
    ReadComponentFromText(&form, "object F: TForm\n  object IL: TImageList\n  end\n"
                                 "  object B: TskSkinButton\n    ImageList = IL\n    ImageIndex = 3\n  end\nend\n");
    auto* b = dynamic_cast<TskSkinButton*>(form.FindComponent("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ImageList(), form.FindComponent("IL"));
    // Index 3 is kept as stored, even though the list it refers to is empty.
    EXPECT_EQ(b->ImageIndex(), 3);
}

TEST_F(ButtonAccelerator, DialogCharOfTheMarkedLetter_FocusesAndClicks)
{
    auto* open = Button(Rect(10, 10, 85, 35), "&Open", false);
    auto* both = Button(Rect(100, 10, 175, 35), "Save && Quit", false);
    ShowForm();
    // No caption marks 'x', so the form reports the character as not handled.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'q', 0), 0); // "&&" shows "&" and marks nothing
    EXPECT_TRUE(Clicks.empty());
    // The marked letter focuses the button, clicks it, and is reported as handled.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'o', 0), 1);
    EXPECT_EQ(Clicks, (std::vector<std::string>{"&Open"}));
    EXPECT_TRUE(open->Focused());
    EXPECT_FALSE(both->Focused());
    open->SetCanFocused(false);
    // Once the button cannot take the focus, its accelerator is refused, even with the letter in
    // upper case.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'O', 0), 0);
}

TEST_F(ButtonFocusAnimation, FocusRunsTheStripForwardAndItsLossBackward)
{
    auto* other = Button(Rect(10, 10, 85, 35), "other", false);
    auto* b = Animated(Rect(100, 10, 175, 35));
    ShowForm();
    // The other button takes the focus first, so b starts at rest.
    other->SetFocus();
    Driver.ProcessMessages();
    EXPECT_EQ(At(101, 11), Px(cNormal));
    b->SetFocus();
    Driver.ProcessMessages();
    // Each 30 ms tick moves the strip one frame forward: frame 1, 2, then 3 by 90 ms.
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cFrame1));
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cFrame2));
    Driver.AdvanceClock(30);
    Save("Button_FocusAnimationLastFrame");
    EXPECT_EQ(At(101, 11), Px(cFrame3));
    Driver.AdvanceClock(30);
    // At 120 ms the run is over.
    EXPECT_EQ(At(101, 11), Px(cActive)); // the run is over: the focused button's hot picture
    other->SetFocus();
    Driver.ProcessMessages();
    // On focus loss the strip runs backward from frame 2 to the resting picture, and the frame
    // counter returns to 0.
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cFrame2));
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cFrame1));
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cNormal));
    EXPECT_EQ(b->AnimationFrame(), 0);
}

TEST_F(ButtonFocusAnimation, SkinEffectsOff_NoStrip)
{
    Extra.Skin->SetEnableSkinEffects(false);
    auto* b = Animated(Rect(100, 10, 175, 35));
    ShowForm();
    b->SetFocus();
    Driver.ProcessMessages();
    // With skin effects off, focus jumps straight to the hot picture and no frame is ever counted.
    Driver.AdvanceClock(30);
    EXPECT_EQ(At(101, 11), Px(cActive));
    EXPECT_EQ(b->AnimationFrame(), 0);
}

TEST_F(ButtonGlow, HoverShowsTheGlowFrameAndLeavingHidesIt)
{
    auto* b = Animated(Rect(100, 10, 175, 35));
    // The button cannot take the focus, so only hovering can affect the glow.
    b->SetCanFocused(false);
    ShowForm();
    EXPECT_FALSE(b->GlowVisible());
    Driver.MoveTo(Point(130, 20));
    Driver.ProcessMessages();
    EXPECT_TRUE(b->GlowVisible());
    Driver.MoveTo(Point(400, 400));
    Driver.ProcessMessages();
    EXPECT_FALSE(b->GlowVisible());
}

TEST_F(ButtonGlow, SkinWithoutGlowFrames_OnlyWhenTheButtonAsksAlways)
{
    Extra.Skin->SetShowButtonGlowFrames(false);
    auto* b = Animated(Rect(100, 10, 175, 35));
    b->SetCanFocused(false);
    ShowForm();
    Driver.MoveTo(Point(130, 20));
    Driver.ProcessMessages();
    EXPECT_FALSE(b->GlowVisible());
    // The pointer leaves before the flag is set, so the next move counts as a fresh entry.
    Driver.MoveTo(Point(400, 400));
    // Asking for the layered frame always overrides the skin's switch.
    b->SetAlwaysShowLayeredFrame(true);
    Driver.MoveTo(Point(130, 20));
    Driver.ProcessMessages();
    EXPECT_TRUE(b->GlowVisible());
}

TEST_F(ButtonGlow, PlainButtonOfTheBaseSkin_HasNoGlow)
{
    auto* b = Button(Rect(100, 10, 175, 35), "b", true);
    ShowForm();
    Driver.MoveTo(Point(130, 20));
    Driver.ProcessMessages();
    // The base skin's button entry offers no glow, so hovering shows none.
    EXPECT_FALSE(b->GlowVisible());
}

TEST_F(ButtonMouse, ClickHandlerThatFreesTheButton_EndsTheReleaseQuietly)
{
    auto* b = Button(Rect(10, 10, 85, 35), "b", true);
    // The handler deletes the button while its click is still being delivered.
    b->OnClick = [b](TObject*) { delete b; };
    ShowForm();
    Driver.Click(Point(40, 20));
    // The button is gone from the form after the click.
    EXPECT_EQ(Form->ControlCount(), 0);
    Driver.MoveTo(Point(300, 300));
    // Moving the pointer and letting 200 ms pass then run the hover and timer paths, which must
    // not throw once the button is gone.
    EXPECT_NO_THROW(Driver.AdvanceClock(200));
}
