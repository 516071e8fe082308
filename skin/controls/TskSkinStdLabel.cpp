/*
 * Label that paints its own text through DoDrawText, which both draws and measures. Paint calls it
 * once to measure for a non-top layout and once to draw, and CanAutoSize measures on a 1x1 scratch
 * bitmap. SelectTextFont builds the font from the label's font or DefaultFont combined with the
 * "stdlabel" entry the skin link finds. Setting SkinData or calling RefreshStdLabelSkin locates
 * the entry again, resizes to the text and repaints.
 */
#include "skin/controls/TskSkinStdLabel.h"

#include "platform/gfx/Text.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/TskDataSkinEditControl.h"
#include "skin/data/TskSkinData.h"

// The label owns FDefaultFont, and the destructor deletes it.
TskSkinStdLabel::TskSkinStdLabel(TComponent* AOwner) : TCustomLabel(AOwner), FDefaultFont(new TFont)
{
    SetTransparent(true);
}

TskSkinStdLabel::~TskSkinStdLabel() { delete FDefaultFont; }

void TskSkinStdLabel::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    FSkinLink.SetData(Value);
    // A null skin only clears the link; the look is not refreshed.
    if (Value == nullptr) return;
    RefreshStdLabelSkin();
}

void TskSkinStdLabel::SetEllipsType(TskEllipsType Value)
{
    if (FEllipsType == Value) return;
    FEllipsType = Value;
    Invalidate();
}

const TskDataSkinStdLabelControl& TskSkinStdLabel::LabelEntry() const
{
    return FSkinLink.EntryOrBlank<TskDataSkinStdLabelControl>(FSkinLink.Index());
}

void TskSkinStdLabel::RefreshStdLabelSkin()
{
    FSkinLink.Locate();
    if (AutoSize()) AdjustSize();
    Repaint();
}

void TskSkinStdLabel::SelectTextFont(TCanvas* C)
{
    const TskDataSkinStdLabelControl& entry = LabelEntry();
    const bool skinned = FSkinLink.Index() != -1;
    // Unskinned, a label meant to wear the skin's font wears its default one instead.
    TFont* base = !skinned && FUseSkinFont ? FDefaultFont : Font();
    SelectEntryFont(C->Font(), base, skinned && FUseSkinFont ? &entry : nullptr, SkinData(), FDefaultFont->Charset());
    // Skinned, the colour is the entry's FontColor, or the label's own colour when UseSkinColor is
    // off; unskinned, whatever SelectEntryFont set is kept.
    if (skinned) C->Font()->SetColor(FUseSkinColor ? entry.FontColor : Font()->Color());
}

namespace {
const std::string kBlank = " ";
}

void TskSkinStdLabel::DoDrawText(TCanvas* C, TRect& R, UINT Flags)
{
    // The link is located before every draw or measure, so the font below reads the current entry.
    FSkinLink.Locate();
    const bool measuring = (Flags & DT_CALCRECT) != 0;
    const std::string caption = Caption();
    // An empty caption still measures one line high.
    const bool blank = measuring && (caption.empty() || (ShowAccelChar() && caption == "&"));
    const std::string& text = blank ? kBlank : caption;
    if (!ShowAccelChar()) Flags |= DT_NOPREFIX;
    if (FEllipsType == sketEndEllips) Flags |= DT_END_ELLIPSIS;
    if (FEllipsType == sketPathEllips) Flags |= DT_PATH_ELLIPSIS;
    SelectTextFont(C);
    C->Brush()->SetStyle(bsClear);
    // Measuring never draws embossed; only a disabled label being drawn takes the two-pass path.
    if (measuring || Enabled()) {
        C->TextRect(R, text, Flags);
        return;
    }
    // Disabled: embossed, a light copy one pixel down-right under the shadow-coloured text.
    TskSkinColors* colors = FSkinLink.Index() != -1 && SkinData()->SkinColors ? SkinData()->SkinColors.get() : nullptr;
    TRect shifted = R;
    OffsetRect(shifted, 1, 1);
    C->Font()->SetColor(colors != nullptr ? colors->cBtnHighLight : clBtnHighlight);
    C->TextRect(shifted, text, Flags);
    C->Font()->SetColor(colors != nullptr ? colors->cBtnShadow : clBtnShadow);
    C->TextRect(R, text, Flags);
}

bool TskSkinStdLabel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    TBitmap scratch(1, 1);
    // A word-wrapped label measures within its current width and keeps it; otherwise it measures
    // from zero width and takes the text's width.
    TRect r = Rect(0, 0, WordWrap() ? Width() : 0, 0);
    DoDrawText(scratch.Canvas(), r, DrawTextFlags() | DT_CALCRECT);
    NewWidth = WordWrap() ? Width() : r.Width();
    NewHeight = r.Height();
    return true;
}

void TskSkinStdLabel::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!Transparent()) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    // Without word wrap the text is one line, so the measured height below is one line's height.
    const UINT flags = DrawTextFlags() | (WordWrap() ? 0u : static_cast<UINT>(DT_SINGLELINE));
    if (Layout() != tlTop) {
        TRect calc = r;
        DoDrawText(c, calc, flags | DT_CALCRECT);
        // For a client 40 high and text 16 high, tlBottom moves the top down 24 and centring moves
        // it down 12.
        r.Top += Layout() == tlBottom ? r.Height() - calc.Height() : (r.Height() - calc.Height()) / 2;
    }
    DoDrawText(c, r, flags);
}
