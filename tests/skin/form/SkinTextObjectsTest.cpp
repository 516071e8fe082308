/*
 * Checks the text-drawing skin objects: the font label, the bitmap-font label and the form
 * caption. Each object is painted alone onto a white canvas, and the test counts pixels of an
 * expected colour in an area, which shows whether text is present, what colour it is and where it
 * is cut, without comparing glyph shapes. The caption tests also cover the activation strip that
 * UpdateActivation and AnimateStep drive, and the OnCaptionPaint handler that replaces the
 * caption's own text drawing.
 */
#include "skin/form/SkinTextObjects.h"

#include <gtest/gtest.h>

#include "skin/data/TskDataSkinCaption.h"
#include "tests/skin/form/SkinObjectsTestSupport.h"

using namespace objtest;

namespace {

// Adds pixel counting in object coordinates to the shared fixture.
struct SkinTextObjectsTest : SkinObjectsTest {
    // How many pixels of colour C the object paints inside R (object coordinates).
    int Count(TskActiveSkinObject* o, TRect r, TColor c, bool upDate = true)
    {
        // Each count paints afresh, so any change made to the object before the call shows up in
        // the count.
        auto pic = Paint(o, upDate);
        int n = 0;
        // R is in object coordinates and its Right and Bottom edges are excluded; the object's
        // rectangle offsets it onto the canvas.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((pic->Canvas()->Pixels(o->ObjectRect.Left + x, o->ObjectRect.Top + y) & 0xFFFFFF) == c) ++n;
        return n;
    }
    int CountAll(TskActiveSkinObject* o, TColor c, bool upDate = true)
    {
        // Counts over the whole object, from (0, 0) to its width and height.
        return Count(o, TRect{0, 0, o->ObjectRect.Width(), o->ObjectRect.Height()}, c, upDate);
    }
};

} // namespace

// ---- Label ----

TEST_F(SkinTextObjectsTest, Label_DrawsItsTextInTheFontColourOverItsImage)
{
    auto* l = Obj<TskSkinLabelObject>("label");
    EXPECT_EQ(l->TextValue, "WWW");
    // A count above 10 only asks that some text was drawn in the plain font colour.
    EXPECT_GT(CountAll(l, cLabelText), 10);
    // The point (1, 1) lies outside the centred text, so the grey normal image shows there.
    EXPECT_EQ(ColourAt(l, 1, 1), cNormal);
    SavePicture(*Paint(l), "skin-object-label");
}


TEST_F(SkinTextObjectsTest, Label_Hovered_UsesActiveFontColour)
{
    auto* l = Obj<TskSkinLabelObject>("label");
    l->MouseEnter();
    // While hovered, no text is left in the plain colour; all of it uses the active font colour.
    EXPECT_EQ(CountAll(l, cLabelText), 0);
    EXPECT_GT(CountAll(l, cLabelActiveText), 10);
    l->MouseLeave();
    EXPECT_GT(CountAll(l, cLabelText), 10);
    EXPECT_EQ(Events, (std::vector<std::string>{"enter label", "leave label"}));
}

TEST_F(SkinTextObjectsTest, Label_TextNeverLeavesTheObject)
{
    auto* l = Obj<TskSkinLabelObject>("label");
    // This text is far wider than the 100-pixel-wide object.
    l->TextValue = "WWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    auto pic = Paint(l);
    int outside = 0;
    // The whole canvas is scanned for text-coloured pixels that lie outside the object's
    // rectangle.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!l->ObjectRect.Contains(TPoint{x, y}) && (pic->Canvas()->Pixels(x, y) & 0xFFFFFF) == cLabelText)
                ++outside;
    EXPECT_EQ(outside, 0);
}

// ---- Bitmap-font label ----

TEST_F(SkinTextObjectsTest, BitLabel_DrawsEachCharactersCell)
{
    // The symbol line "0123" maps to 5 x 7 cells that are red, green, blue and yellow. In the
    // 17-pixel-wide object, "0213" gives cells starting at x = 0, 5, 10 and 15.
    auto* b = Obj<TskSkinBitLabelObject>("bitlabel");
    // "0213": red, blue, green, then yellow cut to two pixels at the right edge.
    EXPECT_EQ(ColourAt(b, 2, 3), cF1);
    EXPECT_EQ(ColourAt(b, 7, 3), cF3);
    EXPECT_EQ(ColourAt(b, 12, 3), cF2);
    EXPECT_EQ(ColourAt(b, 15, 3), cF4);
    EXPECT_EQ(ColourAt(b, 16, 3), cF4);
    EXPECT_EQ(ColourAt(b, 17, 3), clWhite); // outside the object: nothing after the cut
}

TEST_F(SkinTextObjectsTest, BitLabel_MissingCharacter_LeavesAGap)
{
    auto* b = Obj<TskSkinBitLabelObject>("bitlabel");
    // '?' is not in the symbol line, so x 5 to 9 keep the normal image, and the '1' still lands in
    // the third cell.
    b->TextValue = "0?1";
    EXPECT_EQ(ColourAt(b, 2, 3), cF1);
    EXPECT_EQ(ColourAt(b, 7, 3), cNormal);
    EXPECT_EQ(ColourAt(b, 12, 3), cF2);
}

TEST_F(SkinTextObjectsTest, BitLabel_Transparent_ShowsTheFramePictureThroughTheCells)
{
    auto* b = Obj<TskSkinBitLabelObject>("bitlabel");
    b->Transparent = true;
    // The '2' cell is entirely blue, so with blue as the transparent colour the frame picture
    // shows through it, while the red '0' cell stays drawn.
    b->TransparentColor = cF3;
    EXPECT_EQ(ColourAt(b, 2, 3), cF1);
    EXPECT_EQ(ColourAt(b, 7, 3), cNormal);
}

TEST_F(SkinTextObjectsTest, BitLabel_FindsMultiByteCharacters)
{
    auto* b = Obj<TskSkinBitLabelObject>("bitlabel");
    b->Symbols = {U"\u00e9\u00e8"};
    // TextValue holds UTF-8 bytes, so the object has to decode the two-byte sequence into one
    // character to find it at index 1 of the line, which is the green cell.
    b->TextValue = "\xc3\xa8"; // the second symbol of the line
    EXPECT_EQ(ColourAt(b, 2, 3), cF2);
}

// ---- Caption ----

TEST_F(SkinTextObjectsTest, Caption_DrawsTheFormsTitleInItsTextRectangle)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    const int h = c->ObjectRect.Height();
    // The text rectangle spans x 10 to 170 of the object, and the forced-active window draws the
    // title in activefontcolor 255; the 10-pixel left margin gets no text.
    EXPECT_GT(Count(c, TRect{10, 0, 170, h}, 255), 10);
    EXPECT_EQ(Count(c, TRect{0, 0, 10, h}, 255), 0);
    // An empty title draws no text at all.
    Form->SetCaption("");
    EXPECT_EQ(CountAll(c, 255), 0);
}

TEST_F(SkinTextObjectsTest, Caption_InactiveWindow_UsesThePlainLook)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    Frame->SetForcedActive(false);
    EXPECT_EQ(CountAll(c, 255), 0);
    // In an inactive window the title uses the skin's plain fontcolor.
    EXPECT_GT(CountAll(c, 8421376), 10);
}

TEST_F(SkinTextObjectsTest, Caption_LongTitle_IsCutAtItsTextRectangle)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    Form->SetCaption(std::string(80, 'W'));
    const int h = c->ObjectRect.Height();
    // An 80-character title reaches the right end of the text rectangle but draws nothing past x =
    // 170.
    EXPECT_GT(Count(c, TRect{150, 0, 170, h}, 255), 0);
    EXPECT_EQ(Count(c, TRect{170, 0, 180, h}, 255), 0);
}

TEST_F(SkinTextObjectsTest, Caption_WiderObject_KeepsTheTextsDistanceFromTheRightEnd)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    // The skin leaves 10 pixels between the text rectangle and each end of the 180-pixel-wide
    // object, and widening the object stretches the text area so both margins stay 10.
    c->ObjectRect.Right += 10;
    EXPECT_EQ(c->TextArea().Right, c->ObjectRect.Right - 10);
    EXPECT_EQ(c->TextArea().Left, c->ObjectRect.Left + 10);
}

TEST_F(SkinTextObjectsTest, Caption_PaintHandler_DrawsTheTextInstead)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    bool told = false;
    // When this handler is set, the caption draws no text of its own; the handler receives the
    // active flag and the whole object rectangle.
    Frame->OnCaptionPaint = [&](TCanvas*, const TRect& R, bool AActive) {
        told = AActive && R == c->ObjectRect;
    };
    EXPECT_EQ(CountAll(c, 255), 0);
    EXPECT_TRUE(told);
}

TEST_F(SkinTextObjectsTest, Caption_ShadowAndLight_DrawnBesideTheText)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    TskDataSkinCaption& entry = EntryOf<TskDataSkinCaption>(c);
    // Shadow and light are each drawn in their own active colour, beside text that is still red.
    entry.Shadow = true;
    entry.ActiveShadowColor = cF3;
    entry.Light = true;
    entry.ActiveLightColor = cF2;
    EXPECT_GT(CountAll(c, cF3), 0);
    EXPECT_GT(CountAll(c, cF2), 0);
    EXPECT_GT(CountAll(c, 255), 0);
}

TEST_F(SkinTextObjectsTest, Caption_Activation_PlaysTheStripThenShowsTheActiveLook)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    TskDataSkinCaption& entry = EntryOf<TskDataSkinCaption>(c);
    // The object is cut to one 20-pixel-wide cell and its text rectangle is emptied, so the pixel
    // at (1, 1) shows the strip frame and no text covers it.
    entry.AnimateSkinRect = TRect{0, 20, 80, 35}; // four frames of 20 x 15
    entry.FrameCount = 4;
    c->SkinRect = TRect{10, 78, 30, 98};
    c->ObjectRect = TRect{10, 78, 30, 98};
    entry.TextRect = TRect{};
    Frame->SetForcedActive(true);
    // The first frame is already showing when activation starts, before any step is taken.
    c->UpdateActivation(true, true);
    std::vector<TColor> shown{ColourAt(c, 1, 1)};
    // Only steps that show a strip frame are sampled. After frame 4 the strip hides and the active
    // look takes over.
    while (c->AnimateStep())
        if (c->AnimationShown()) shown.push_back(ColourAt(c, 1, 1));
    EXPECT_EQ(shown, (std::vector<TColor>{cF1, cF2, cF3, cF4}));
    EXPECT_FALSE(c->AnimationShown());
    EXPECT_TRUE(c->ActiveLook());
}

TEST_F(SkinTextObjectsTest, Caption_DuringTheStrip_TextKeepsTheLookBeingLeft)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    TskDataSkinCaption& entry = EntryOf<TskDataSkinCaption>(c);
    entry.AnimateSkinRect = TRect{0, 20, 80, 35};
    entry.FrameCount = 4;
    c->UpdateActivation(true, true);
    // While the activation strip plays, the text keeps the inactive look.
    EXPECT_FALSE(c->ActiveLook());
    c->UpdateActivation(false, true); // without an inactive animation: plain at once
    EXPECT_FALSE(c->AnimationShown());
    entry.InactiveAnimation = true;
    Frame->SetForcedActive(false);
    // With an inactive animation, deactivating plays the strip back from frame 4, and the text
    // keeps the active look until it ends.
    c->UpdateActivation(false, true);
    EXPECT_EQ(c->Frame, 4);
    EXPECT_TRUE(c->ActiveLook());
}


TEST_F(SkinTextObjectsTest, Caption_MouseUp_RaisedAlsoAfterThePointerLeft)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    c->MouseDown(X(c, 2), Y(c, 2), mbLeft);
    // A caption raises its up even for a release far outside it, and a press with no movement does
    // not leave the frame dragging.
    c->MouseUp(500, 500, mbLeft);
    EXPECT_EQ(Events, (std::vector<std::string>{"down caption", "up caption"}));
    EXPECT_FALSE(Frame->Dragging());
}

TEST_F(SkinTextObjectsTest, Caption_RedrawnAloneWiderThanItsImage_LeavesNoOldTitle)
{
    auto* c = Obj<TskSkinCaptionObject>("caption");
    // The object is made 15 pixels wider than its image; the prefilled yellow stands for an
    // earlier paint, and redrawing alone has to cover every pixel of the wider rectangle.
    c->ObjectRect.Right += 15;
    auto pic = std::make_unique<TBitmap>(220, 100);
    Fill(*pic, Rect(0, 0, 220, 100), cF4); // what an earlier paint left there
    c->Draw(pic->Canvas(), true);
    int stale = 0;
    for (int y = c->ObjectRect.Top; y < c->ObjectRect.Bottom; ++y)
        for (int x = c->ObjectRect.Left; x < c->ObjectRect.Right; ++x)
            if ((pic->Canvas()->Pixels(x, y) & 0xFFFFFF) == cF4) ++stale;
    EXPECT_EQ(stale, 0);
}
