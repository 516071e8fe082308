/*
 * Tests TskSkinCoolBar: its defaults, the frame and background it takes from the skin's
 * "controlbar" entry, how SkinBevel sets aside a border, how it answers frame-painting messages,
 * how it forgets a freed skin, how it draws band grabbers, and how it reads and frees stored
 * forms. The fixture's MakeBar builds a 300 x 60 bar at (10, 10) with one band that holds a navy
 * panel. It then optionally skins the bar and shows the form, so each test starts from a laid-out
 * bar. The last test reads 400,000 bands in a child process to bound the time it takes to free
 * them.
 */
#include "skin/controls/TskSkinCoolBar.h"

#include <iostream>

#include "BarsTestSkin.h"
#include "tests/skin/data/ChildMeasure.h"
#include "platform/vcl/FormParser.h"
#include "platform/vcl/TReader.h"
#include "platform/vcl/TCustomPanel.h"
#include "platform/vcl/TypInfo.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/data/SkinMessages.h"

using namespace skintest;

namespace {

struct CoolBarSkinTest : SkinFormTest {
    TBarsSkin Bars;
    TskSkinCoolBar* Bar = nullptr;
    TPanel* Child = nullptr;

    // Registers the skin classes for every test in the fixture, so that the form reader and the
    // skin entry names can resolve them.
    void SetUp() override
    {
        SkinFormTest::SetUp();
        RegisterSkinControlClasses();
    }
    // The band is added before the skin is set. Applying the skin therefore lays out an existing
    // band, with SkinBevel already chosen.
    TskSkinCoolBar* MakeBar(bool Skinned, bool SkinBevel = true)
    {
        Bar = new TskSkinCoolBar(Form);
        Bar->SetParent(Form);
        Bar->SetBounds(10, 10, 300, 60);
        Bar->SetSkinBevel(SkinBevel);
        Child = new TPanel(Form);
        Child->SetParent(Bar);
        Child->SetBounds(0, 0, 100, 21);
        Child->SetColor(clNavy);
        Bar->Bands()->Add()->SetControl(Child);
        if (Skinned) Bar->SetSkinData(Bars.Skin.get());
        ShowForm();
        return Bar;
    }
};

using CoolBarSkinFrame = CoolBarSkinTest;
using CoolBarSkinBands = CoolBarSkinTest;

} // namespace

TEST_F(CoolBarSkinFrame, Creation_ControlBarEntryWithItsBevel)
{
    auto* bar = new TskSkinCoolBar(Form);
    EXPECT_EQ(bar->SkinDataName(), "controlbar");
    EXPECT_TRUE(bar->SkinBevel());
    EXPECT_EQ(bar->SkinIndex(), -1);
}

TEST_F(CoolBarSkinFrame, WithEntry_FrameAroundAndSkinBackgroundInside)
{
    MakeBar(true);
    Save("CoolBar_Skinned");
    ASSERT_NE(Bar->SkinIndex(), -1);
    // The skinned frame takes 4 pixels on each side: 300 - 8 = 292 wide and 60 - 8 = 52 high.
    EXPECT_EQ(Bar->ClientWidth(), 300 - 8);
    EXPECT_EQ(Bar->ClientHeight(), 60 - 8);
    EXPECT_EQ(At(11, 11), Px(cBarFrame));
    // (309, 69) is the bar's last pixel, 10 + 299 and 10 + 59, which is still part of the frame.
    EXPECT_EQ(At(10 + 299, 10 + 59), Px(cBarFrame));
    EXPECT_EQ(At(10 + 200, 10 + 45), Px(cBarClient));
}

TEST_F(CoolBarSkinFrame, SkinBevelOff_NoFrameButTheBackgroundStillFromTheSkin)
{
    MakeBar(true, false);
    Save("CoolBar_SkinnedNoBevel");
    EXPECT_EQ(Bar->ClientWidth(), 300);
    // Without the bevel the whole 300-pixel width is client area, and the skin's background
    // reaches y 68 near the bottom edge.
    EXPECT_EQ(At(10 + 200, 10 + 58), Px(cBarClient));
}

TEST_F(CoolBarSkinFrame, WithoutSkin_ThePlainCoolBar)
{
    MakeBar(false);
    Save("CoolBar_Default");
    EXPECT_EQ(Bar->ClientWidth(), 300);
    EXPECT_EQ(At(10 + 200, 10 + 50), Px(clBtnFace));
}

TEST_F(CoolBarSkinFrame, BarSmallerThanItsFrame_KeepsItsWholeAreaAsClient)
{
    MakeBar(true);
    // A 6 x 6 bar is smaller than the 8 pixels the frame needs. The client keeps the full 6 x 6
    // instead of becoming negative.
    Bar->SetBounds(10, 10, 6, 6);
    Driver.ProcessMessages();
    EXPECT_EQ(Bar->ClientWidth(), 6);
    EXPECT_EQ(Bar->ClientHeight(), 6);
}

TEST_F(CoolBarSkinFrame, PaintFrameRequests_AnsweredByTheirCodes)
{
    MakeBar(true);
    TBitmap target(300, 60);
    const WPARAM dc = reinterpret_cast<WPARAM>(target.Canvas()->Handle());
    // A request with a DC paints the frame into that DC and returns the value the test expects. A
    // null DC, or a bar with SkinBevel off, answers 0.
    EXPECT_EQ(Bar->Perform(CM_PAINTSKINFRAME, dc, 0), 0x3233);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1) & 0x00FFFFFF, cBarFrame);
    EXPECT_EQ(Bar->Perform(CM_PAINTSKINFRAME, 0, 0), 0);
    // Any other message number returns the lParam it was given.
    EXPECT_EQ(Bar->Perform(0xBC4B, dc, 0x41A2), 0x41A2);
    Bar->SetSkinBevel(false);
    EXPECT_EQ(Bar->Perform(CM_PAINTSKINFRAME, dc, 0), 0);
}

TEST_F(CoolBarSkinFrame, SkinFreed_IsForgottenAndThePlainLookReturns)
{
    MakeBar(true);
    // Resetting the pointer frees the skin, and the bar forgets it at once, before any refresh
    // happens.
    Bars.Skin.reset();
    EXPECT_EQ(Bar->SkinData(), nullptr);
    Bar->RefreshSkin();
    Driver.ProcessMessages();
    EXPECT_EQ(Bar->SkinIndex(), -1);
    EXPECT_EQ(Bar->ClientWidth(), 300);
}

TEST_F(CoolBarSkinBands, Grabber_FromTheVerticalGripPictureBeforeTheControl)
{
    MakeBar(true);
    // The control sits after its 13-pixel caption; the grabber is 1 pixel after the band's start.
    const TPoint control = Child->ClientToScreen(Point(0, 0));
    // The band starts 13 pixels before its control. The strip from start + 1 to start + 5 is 4 x
    // 21 = 84 pixels, and more than 20 of them must have the grip colour.
    const int start = control.X - 13;
    EXPECT_GT(CountColour(*this, Rect(start + 1, control.Y, start + 5, control.Y + 21), cGrip), 20);
    EXPECT_EQ(At(control.X + 50, control.Y + 10), Px(clNavy));
}

TEST_F(CoolBarSkinBands, NoGripPictures_TwoRaisedOutlinesOverTheSkinBackground)
{
    MakeBar(true);
    // An entry with no grip pictures, so the grabber falls back to drawn outlines.
    Bar->SetSkinDataName("plaincontrolbar");
    Bar->RefreshSkin();
    Driver.ProcessMessages();
    Save("CoolBar_SkinnedPlainGrabber");
    const TPoint control = Child->ClientToScreen(Point(0, 0));
    // The strip from control.X - 12 to control.X - 8 is the same band-relative place as in the
    // picture-grabber test.
    const TRect grabber = Rect(control.X - 12, control.Y, control.X - 8, control.Y + 21);
    EXPECT_GT(CountColour(*this, grabber, clBtnHighlight), 10);
    EXPECT_GT(CountColour(*this, grabber, clBtnShadow), 10);
    EXPECT_EQ(CountColour(*this, grabber, cGrip), 0);
}

TEST(CoolBarSkinRegistration, KnownToTheFormReaderWithItsProperties)
{
    RegisterSkinControlClasses();
    const TClassInfo* info = FindClassInfo("TskSkinCoolBar");
    ASSERT_NE(info, nullptr);
    // Each name must be a published property, so that the form reader can set it.
    for (const char* name : {"SkinData", "SkinDataName", "SkinBevel", "Bands", "Vertical"})
        EXPECT_NE(info->FindProp(name), nullptr) << name;
}

// A stored form may give a cool bar any number of bands: freeing them takes time in step with their
// number, not with its square (400,000 bands freed from the back, each looked for from the front, took
// half a minute; a quarter of a second now). Measured in a process of its own; the bound is processor
// time, far above what a linear free takes even on a loaded machine.
TEST(CoolBarStoredForm, FourHundredThousandBandsOfAStoredForm_AreReadAndFreedInLinearTime)
{
    RegisterSkinControlClasses();
    std::string text = "object Form1: TForm\n  object CoolBar1: TskSkinCoolBar\n    Bands = <";
    // Each item is an empty band, which gives 400,000 bands for the reader to build and the form
    // to free.
    for (int i = 0; i < 400000; ++i)
        text += "\n      item\n      end";
    text += ">\n  end\nend\n";
    const childmeasure::TMeasured run = childmeasure::MeasureInChild([&] {
        TFormObject tree = ParseFormText(text);
        auto* form = new TForm(nullptr);
        TReader reader(form);
        reader.ReadRootComponent(tree);
        const auto* bar = dynamic_cast<TskSkinCoolBar*>(form->FindComponent("CoolBar1"));
        // The child returns the band count as text, or "no bar" if the bar was not read, and the
        // parent compares that string.
        const std::string bands = bar != nullptr ? std::to_string(bar->Bands()->Count()) : "no bar";
        form->Free();
        return bands;
    });
    ASSERT_TRUE(run.Ran);
    std::cout << "400,000 bands: peak " << run.PeakMb << " MB (grown " << run.GrownMb() << "), " << run.Seconds << " s\n";
    EXPECT_EQ(run.Outcome, "400000");
    // The time bound holds only where the child's processor time can be measured; the band count
    // is checked everywhere.
    if (childmeasure::Measurable) {
        EXPECT_LT(run.Seconds, 5.0);
    }
}
