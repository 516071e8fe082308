/*
 * Paints a bevel in the colours of a skin entry reached through FSkinLink, and in the system's
 * button highlight and shadow colours when no entry is found. SetSkinData and RefreshBevelSkin
 * locate the entry again and repaint. Paint picks a first and a second colour from Style, then
 * draws them by Shape: either as the usual edge lines, or in divider mode as one 3D frame.
 * SetBounds lets a tool-bar parent choose the top.
 */
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinToolBar.h"

#include "skin/controls/TskSkinControl.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/TskDataSkinScrollBarControl.h"
#include "skin/data/TskSkinData.h"

TskSkinBevel::TskSkinBevel(TComponent* AOwner) : TBevel(AOwner) {}

void TskSkinBevel::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    FSkinLink.SetData(Value);
    RefreshBevelSkin();
}

void TskSkinBevel::SetDividerMode(bool Value)
{
    // An unchanged value returns early, so no repaint is made.
    if (Value == FDividerMode) return;
    FDividerMode = Value;
    Repaint();
}

TColor TskSkinBevel::LightColor() const
{
    // The entry is looked up at the index the link last located; it is null when none was found,
    // and then the system colour is used.
    auto* e = FSkinLink.EntryAs<TskDataSkinBevel>(FSkinLink.Index());
    return e != nullptr ? e->LightColor : clBtnHighlight;
}

TColor TskSkinBevel::DarkColor() const
{
    auto* e = FSkinLink.EntryAs<TskDataSkinBevel>(FSkinLink.Index());
    return e != nullptr ? e->DarkColor : clBtnShadow;
}

void TskSkinBevel::RefreshBevelSkin()
{
    FSkinLink.Locate();
    Repaint();
}

void TskSkinBevel::Paint()
{
    TCanvas* c = Canvas();
    const int w = Width();
    const int h = Height();
    // At run time a spacer paints nothing. At design time it gets a dotted black outline so it can
    // still be seen and picked.
    if (Shape() == bsSpacer) {
        if (ComponentState().Contains(csDesigning)) {
            c->Pen()->SetStyle(psDot);
            c->Pen()->SetColor(clBlack);
            c->Brush()->SetStyle(bsClear);
            c->Rectangle(0, 0, w, h);
        }
        return;
    }
    const TColor light = LightColor();
    const TColor dark = DarkColor();
    // A lowered bevel swaps the pair, so the dark colour comes first; any other style puts the
    // light colour first.
    const TColor first = Style() == bsLowered ? dark : light;
    const TColor second = Style() == bsLowered ? light : dark;
    if (FDividerMode) {
        // The groove runs from 2 pixels in to 2 pixels before the far edge, both ends drawn.
        TRect r = Rect(0, 0, w, h);
        // For example, with h = 10 a horizontal line becomes Rect(2, 4, w-1, 6), a band 2 pixels
        // high in the middle. A box or frame shape keeps the whole client rectangle.
        if (Shape() == bsTopLine || Shape() == bsBottomLine)
            r = Rect(2, h / 2 - 1, w - 1, h / 2 + 1);
        else if (Shape() == bsLeftLine || Shape() == bsRightLine)
            r = Rect(w / 2 - 1, 2, w / 2 + 1, h - 1);
        DrawFrame3D(c, r, first, second);
        return;
    }
    auto line = [c](TColor col, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(col);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (Shape()) {
    case bsBox:
        DrawFrame3D(c, Rect(0, 0, w, h), first, second);
        break;
    case bsFrame:
        // Two outlines offset by one pixel, each in a single colour, make the etched frame; the
        // second is drawn over the first where they cross.
        DrawFrame3D(c, Rect(0, 0, w - 1, h - 1), first, first);
        DrawFrame3D(c, Rect(1, 1, w, h), second, second);
        break;
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        // A bottom line uses the last two rows, h-2 and h-1, as a right line uses the last two
        // columns.
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        break;
    }
}

void TskSkinBevel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // On a tool bar the top comes from the bar, worked out from the new height; the given ATop is
    // ignored.
    if (auto* bar = dynamic_cast<TskSkinToolBar*>(Parent())) ATop = bar->CentredTop(AHeight);
    TBevel::SetBounds(ALeft, ATop, AWidth, AHeight);
}
