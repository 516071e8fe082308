/*
 * Tests TskSkinCheckRadioBox: how writes to its checked state fire OnClick, how a group index
 * unchecks the other boxes, how clicks and accelerator keys toggle it, and how it paints flat,
 * framed, skinned or plain, with images and a hover cross-fade. Each test builds its boxes with
 * the CheckBoxTest fixture's Box helper and then shows the form. Every OnClick is recorded by
 * caption in Clicks, so a test can compare both the count and the order of clicks. The aliases
 * only group the tests by name. CheckBoxFramed adds Extra, a second skin whose "mcheckbox" entry
 * the fade tests use.
 */
#include "skin/controls/TskSkinCheckRadioBox.h"

#include "SkinButtonsTestSupport.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCustomPanel.h"
#include "platform/vcl/TReader.h"

using namespace skintest;

namespace {

// Fixture shared by every check box test; Clicks collects the caption of each box whose OnClick
// fired, in firing order.
struct CheckBoxTest : SkinFormTest {
    std::vector<std::string> Clicks;
    // Creates a box owned by and placed on Form. A skinned box gets the fixture's skin before its
    // bounds and caption are set; a plain box gets none.
    TskSkinCheckRadioBox* Box(TRect R, const std::string& Name, bool Skinned)
    {
        auto* b = new TskSkinCheckRadioBox(Form);
        b->SetParent(Form);
        if (Skinned) b->SetSkinData(Skin());
        b->SetBoundsRect(R);
        b->SetCaption(Name);
        // Name is captured by value because the parameter is a reference that would dangle once
        // Box returns. Capturing this lets every box append to the same Clicks vector.
        b->OnClick = [this, Name](TObject*) { Clicks.push_back(Name); };
        return b;
    }
};

using CheckBoxWrites = CheckBoxTest;
using CheckBoxInput = CheckBoxTest;
using CheckBoxLook = CheckBoxTest;
using CheckBoxImages = CheckBoxTest;
using CheckBoxAccelerator = CheckBoxTest;

struct CheckBoxFramed : CheckBoxTest {
    TButtonsSkin Extra;
};

} // namespace

// A check box fires on every write, even when the value does not change: true, true, false gives
// three clicks.
TEST_F(CheckBoxWrites, SetChecked_FiresOnEveryWriteOfACheckBox)
{
    auto* b = Box(Rect(10, 10, 160, 35), "a", false);
    b->SetChecked(true);
    b->SetChecked(true);
    b->SetChecked(false);
    EXPECT_EQ(Clicks.size(), 3u);
}

// A radio box fires only when it becomes checked, so the unchecking write leaves Clicks empty.
TEST_F(CheckBoxWrites, RadioUncheckedByCode_FiresNothing)
{
    auto* b = Box(Rect(10, 10, 160, 35), "r", false);
    b->SetRadio(true);
    b->SetChecked(false);
    EXPECT_TRUE(Clicks.empty());
    b->SetChecked(true);
    EXPECT_EQ(Clicks.size(), 1u);
}

// Both boxes share group index 3, so checking b unchecks a. The expected order shows that a's
// click fires before b's.
TEST_F(CheckBoxWrites, CheckingOneOfAGroup_UnchecksTheOthersEachFiringItsClick)
{
    auto* a = Box(Rect(10, 10, 160, 35), "a", false);
    auto* b = Box(Rect(10, 40, 160, 65), "b", false);
    a->SetGroupIndex(3);
    b->SetGroupIndex(3);
    a->SetChecked(true);
    Clicks.clear();
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(Clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(CheckBoxWrites, UncheckingAGrayedBox_LeavesItGrayed)
{
    auto* b = Box(Rect(10, 10, 160, 35), "a", false);
    b->SetState(cbGrayed);
    b->SetChecked(false);
    EXPECT_EQ(b->State(), cbGrayed);
}

// (20, 22) lies inside a, which spans y 10 to 35, and (20, 52) lies inside r, which spans y 40 to
// 65. The second click on r leaves it checked.
TEST_F(CheckBoxInput, Click_TogglesOnceAndRadioNeverUnchecks)
{
    auto* a = Box(Rect(10, 10, 160, 35), "a", false);
    auto* r = Box(Rect(10, 40, 160, 65), "r", false);
    r->SetRadio(true);
    ShowForm();
    Driver.Click(Point(20, 22));
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(Clicks.size(), 1u);
    Driver.Click(Point(20, 22));
    EXPECT_FALSE(a->Checked());
    Driver.Click(Point(20, 52));
    Driver.Click(Point(20, 52));
    EXPECT_TRUE(r->Checked());
}

// With AllowGrayed set, each click moves to the next state: unchecked, grayed, checked, then
// unchecked again.
TEST_F(CheckBoxInput, AllowGrayed_CyclesUncheckedGrayedChecked)
{
    auto* a = Box(Rect(10, 10, 160, 35), "a", false);
    a->SetAllowGrayed(true);
    ShowForm();
    Driver.Click(Point(20, 22));
    EXPECT_EQ(a->State(), cbGrayed);
    Driver.Click(Point(20, 22));
    EXPECT_EQ(a->State(), cbChecked);
    Driver.Click(Point(20, 22));
    EXPECT_EQ(a->State(), cbUnchecked);
}

// A new box is not a tab stop, yet it can still take the focus.
TEST_F(CheckBoxInput, NewBox_IsNoTabStop)
{
    auto* a = Box(Rect(10, 10, 160, 35), "a", false);
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(a->CanFocused());
}

TEST_F(CheckBoxLook, FlatSkinned_CheckImageOverTheParent)
{
    auto* a = Box(Rect(10, 10, 160, 35), "Title 1", true);
    ShowForm();
    // (14, 23) is 4 pixels right of and 13 pixels below the box's corner at (10, 10), which puts
    // it inside the check image.
    EXPECT_EQ(At(14, 23), Px(cUncheck));
    EXPECT_EQ(At(150, 12), Px(clWhite)); // flat: the form shows through
    a->SetChecked(true);
    Driver.ProcessMessages();
    // Moves the pointer off the box so that a hover look does not change what is saved and
    // compared.
    Driver.MoveTo(Point(300, 300));
    Save("CheckBox_FlatSkinned");
    EXPECT_EQ(At(14, 23), Px(cCheck));
}

TEST_F(CheckBoxLook, FlatSkinned_CheckImageHolesShowTheParent)
{
    // Gives the form a colour other than white so that pixels showing through the image can be
    // told apart from the image itself.
    constexpr TColor parent = 0x00336699;
    Form->SetColor(parent);
    auto* a = Box(Rect(10, 10, 160, 35), "Title 1", true);
    ShowForm();
    Driver.MoveTo(Point(400, 400));
    // The image sits at (13, 16); its hole covers (17, 20) to (22, 25).
    EXPECT_EQ(At(14, 17), Px(cUncheck));
    EXPECT_EQ(At(19, 22), Px(parent));
    a->SetChecked(true);
    Driver.ProcessMessages();
    Save("CheckBox_TransparentCheckImage");
    EXPECT_EQ(At(14, 17), Px(cCheck));
    // (17, 20) and (21, 24) lie on the hole's edges, while (23, 25) lies just right of it and so
    // shows the image again.
    EXPECT_EQ(At(17, 20), Px(parent));
    EXPECT_EQ(At(21, 24), Px(parent));
    EXPECT_EQ(At(23, 25), Px(cCheck));
}

// Drawn straight onto the window's picture: a sibling over the box keeps its pixels; painted into
// another picture at an offset, the box still shows the parent under it.
TEST_F(CheckBoxLook, FlatSkinned_PartlyCoveredOrPaintedElsewhere_RightPixels)
{
    Form->SetColor(0x00336699);
    auto* a = Box(Rect(10, 10, 160, 35), "Title 1", true);
    auto* cover = new TPanel(Form);
    cover->SetParent(Form);
    cover->SetColor(0x00123456);
    // The panel covers x 80 to 200, which overlaps the right part of the box but not its check
    // image at x 13.
    cover->SetBoundsRect(Rect(80, 5, 200, 40));
    cover->BringToFront();
    ShowForm();
    a->SetChecked(true);
    Driver.ProcessMessages();
    EXPECT_EQ(At(14, 17), Px(cCheck));
    EXPECT_EQ(At(120, 22), Px(0x00123456));
    TBitmap copy(200, 60);
    // Painting at offset (7, 9) moves every box-local point to local + (7, 9). Copy pixel (11, 16)
    // is local (4, 7), the point that appears at (14, 17) on the form. Copy pixel (16, 21) is
    // local (9, 12), which lies inside the hole and so must show the form's colour.
    a->PaintTo(copy.Canvas()->Handle(), 7, 9);
    EXPECT_EQ(copy.Canvas()->Pixels(11, 16), cCheck);
    EXPECT_EQ(copy.Canvas()->Pixels(16, 21), 0x00336699);
}

TEST_F(CheckBoxLook, Framed_AnEraseOutsideItsPaintGetsTheWholeBox)
{
    auto* skinned = Box(Rect(10, 10, 160, 35), "Framed", true);
    auto* plain = Box(Rect(10, 50, 160, 75), "Plain", false);
    skinned->SetFlat(false);
    plain->SetFlat(false);
    ShowForm();
    Driver.MoveTo(Point(400, 400));
    Driver.ProcessMessages();
    // Both boxes must answer an erase outside their own paint with their whole picture, framed or
    // plain.
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, skinned), 0);
    EXPECT_EQ(ErasedPixelsUnlikeTheWindow(*this, plain), 0);
}

TEST_F(CheckBoxLook, FlatDefault_BoxAndMark)
{
    auto* a = Box(Rect(10, 10, 160, 35), "Title 1", false);
    a->SetChecked(true);
    ShowForm();
    Save("CheckBox_FlatDefault");
    // (13, 16) is box-local (3, 6), the frame's corner for a box 25 high: 25 div 2 - 7 = 5 from
    // the top edge, plus the 1 the frame adds.
    EXPECT_EQ(At(13, 16), Px(clBtnShadow)); // the box's frame at (3, Height div 2 - 7)
    EXPECT_EQ(At(150, 12), Px(clWhite));
}

TEST_F(CheckBoxImages, FlatSkinned_ImageAfterTheCheckAndTheCaptionMovedOn)
{
    auto* images = SolidImages(Form, {clRed, clBlue});
    auto* a = Box(Rect(10, 10, 160, 35), "Title", true);
    a->SetImages(images);
    a->SetImageIndex(1);
    ShowForm();
    Save("CheckBox_FlatImage");
    // Check image 13 wide at x 3; the image at 13 + 7, vertically centred (25 div 2 - 8).
    EXPECT_EQ(At(10 + 20, 10 + 4), Px(clBlue));
    EXPECT_EQ(At(10 + 35, 10 + 19), Px(clBlue));
    // x 47 falls after the image, which ends at box x 35, and before the caption.
    EXPECT_EQ(At(10 + 37, 10 + 12), Px(clWhite)); // the gap before the caption
    // The caption starts past the image and the gap.
    EXPECT_EQ(CountOther(*this, Rect(30, 10, 54, 35), clWhite), 16 * 16);
    EXPECT_GT(CountOther(*this, Rect(54, 10, 160, 35), clWhite), 0);
    // Only indexes 0 and 1 exist, so index 2 draws no image while the caption keeps its place.
    a->SetImageIndex(2); // beyond the list: none
    Driver.ProcessMessages();
    EXPECT_EQ(At(10 + 20, 10 + 4), Px(clWhite));
    a->SetImageIndex(0);
    // Deleting the image list clears the box's reference to it, so a repaint draws no image at
    // all.
    delete images;
    EXPECT_EQ(a->Images(), nullptr);
    a->Repaint();
    EXPECT_EQ(At(10 + 20, 10 + 4), Px(clWhite));
}

TEST_F(CheckBoxImages, FlatDefault_ImageWhereTheCaptionWouldStart)
{
    auto* images = SolidImages(Form, {clRed});
    // With no skin and an empty caption, the image starts 1 pixel further left, at box x 19, than
    // in the skinned layout.
    auto* a = Box(Rect(10, 10, 160, 35), "", false);
    a->SetImages(images);
    ShowForm();
    EXPECT_EQ(At(10 + 19, 10 + 4), Px(clRed));
    EXPECT_EQ(At(10 + 34, 10 + 19), Px(clRed));
}

TEST_F(CheckBoxImages, StoredForm_ReadsImagesAndImageIndex)
{
    RegisterSkinControlClasses();
    TForm form(nullptr);
    // The stored text names the list before the box, so the reader can resolve Images = IL to the
    // list it has already made.
    ReadComponentFromText(&form, "object F: TForm\n  object IL: TImageList\n  end\n"
                                 "  object C: TskSkinCheckRadioBox\n    Images = IL\n    ImageIndex = 1\n  end\nend\n");
    auto* c = dynamic_cast<TskSkinCheckRadioBox*>(form.FindComponent("C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Images(), form.FindComponent("IL"));
    EXPECT_EQ(c->ImageIndex(), 1);
}

TEST_F(CheckBoxAccelerator, DialogCharFocusesAndToggles)
{
    auto* a = Box(Rect(10, 10, 160, 35), "&Queue all", false);
    auto* r = Box(Rect(10, 40, 160, 65), "&Radio", false);
    r->SetRadio(true);
    ShowForm();
    // 'a' is not the accelerator, because the ampersand marks the Q. An unmatched key answers 0
    // and a matched one answers 1.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'a', 0), 0);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'q', 0), 1);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(a->Focused());
    // The match ignores case: 'Q' toggles the box back off.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'Q', 0), 1);
    EXPECT_FALSE(a->Checked());
    Form->Perform(CM_DIALOGCHAR, 'r', 0);
    Form->Perform(CM_DIALOGCHAR, 'r', 0);
    EXPECT_TRUE(r->Checked()); // the user never unchecks a radio box
    // A box that cannot take the focus ignores its accelerator, so the box stays unchecked.
    a->SetCanFocused(false);
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'q', 0), 0);
    EXPECT_FALSE(a->Checked());
}

TEST_F(CheckBoxFramed, HoverCrossFadesTheFramedPictureInFifthsEvery20ms)
{
    auto* a = new TskSkinCheckRadioBox(Form);
    a->SetParent(Form);
    // A framed box whose focus is off, so that only the hover decides its look.
    a->SetFlat(false);
    a->SetCanFocused(false);
    a->SetSkinDataName("mcheckbox");
    a->SetSkinData(Extra.Skin.get());
    a->SetBoundsRect(Rect(10, 10, 160, 35));
    ShowForm();
    EXPECT_EQ(At(11, 11), Px(cNormal));
    Driver.MoveTo(Point(100, 20));
    // Each 20 ms tick adds a fifth to MorphFactor. After 20 ms the colour at (11, 11) is neither
    // the normal nor the active one, but a blend of the two.
    Driver.AdvanceClock(20);
    EXPECT_NEAR(a->MorphFactor(), 0.2, 1e-9);
    EXPECT_NE(At(11, 11), Px(cNormal));
    EXPECT_NE(At(11, 11), Px(cActive));
    // Four more ticks reach 1.0, the full active picture. Leaving the box takes five ticks back
    // down to 0.0.
    Driver.AdvanceClock(80);
    EXPECT_DOUBLE_EQ(a->MorphFactor(), 1.0);
    EXPECT_EQ(At(11, 11), Px(cActive));
    Save("CheckBox_FramedHot");
    Driver.MoveTo(Point(400, 400));
    Driver.AdvanceClock(100);
    EXPECT_DOUBLE_EQ(a->MorphFactor(), 0.0);
    EXPECT_EQ(At(11, 11), Px(cNormal));
}

TEST_F(CheckBoxFramed, FlatBox_NeverFades)
{
    // SetFlat is never called here, so the box stays flat, and a flat box keeps its MorphFactor at
    // 0 under the pointer.
    auto* a = new TskSkinCheckRadioBox(Form);
    a->SetParent(Form);
    a->SetSkinDataName("mcheckbox");
    a->SetSkinData(Extra.Skin.get());
    a->SetBoundsRect(Rect(10, 10, 160, 35));
    ShowForm();
    Driver.MoveTo(Point(100, 20));
    Driver.AdvanceClock(20);
    EXPECT_DOUBLE_EQ(a->MorphFactor(), 0.0);
}
