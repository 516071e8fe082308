/*
 * Draws a container control, skinned or plain. It sizes its client area from the skin entry or
 * from BorderStyle and the caption. The caption row can show a check box, a glyph or list image,
 * framed text and a roll-up arrow, and clicks on that row toggle checking and rolling. Paint takes
 * one of three routes: over a copy of the parent for the transparent look, the frame composed
 * straight on the canvas with DrawSkinImage giving only the top band, or the inherited off-screen
 * picture path. Each route ends in DrawOverPanel exactly once. Every paint records the caption's
 * rectangle in FCaptionRectDrawn, and MouseUp hit-tests against it.
 */
#include "skin/controls/TskSkinPanel.h"

#include <algorithm>

#include "platform/gfx/Text.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TCustomImageList.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinPanelControl.h"
#include "skin/data/TskSkinData.h"

namespace {
// The roll-up button's place at the caption's right end: the skin look's and the plain look's.
constexpr int RollButtonWidth = 12;
// Plain widths with no skin: the transparent row and the unskinned caption both use this one.
constexpr int DefaultRollButtonWidth = 10;
} // namespace

TskSkinPanel::TskSkinPanel(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    // csAcceptsControls lets other controls be dropped on and parented by the panel; csOpaque
    // means the panel covers its whole rectangle when painting.
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption,
        csOpaque, csReplicatable});
    // Lets large nine-part frames be composed straight on the canvas, not through a stretched
    // off-screen picture (see PaintDirect and CreateControlSkinImage).
    FPaintFrameDirectly = true;
    SetBounds(Left(), Top(), 150, 150);
    // Stays empty until ComputeSkinSize fills it for a found skin entry.
    FNewSkinClientRect = Rect(0, 0, 0, 0);
    SetSkinDataName("panel");
}

TskSkinPanel::~TskSkinPanel() = default;

TBitmap* TskSkinPanel::Glyph() const
{
    if (!FGlyph) FGlyph = std::make_unique<TBitmap>();
    return FGlyph.get();
}

void TskSkinPanel::SetBorderStyle(TskSkinBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    // Only the plain look depends on BorderStyle here; a realign follows because the 1-pixel
    // border inset changes the client area.
    FBorderStyle = Value;
    // Skinned, the look follows at the next paint.
    if (SkinIndex() != -1) return;
    Repaint();
    Realign();
}

void TskSkinPanel::SetCaptionMode(bool Value)
{
    if (Value == FCaptionMode) return;
    FCaptionMode = Value;
    Repaint();
    // The caption's height moves the client area's top, so children are realigned as well as
    // repainted.
    Realign();
}

void TskSkinPanel::SetDefaultCaptionHeight(int Value)
{
    if (Value == FDefaultCaptionHeight) return;
    FDefaultCaptionHeight = Value;
    // Skinned, the caption's height comes from the skin, so only the plain caption in caption mode
    // is affected.
    if (SkinIndex() == -1 && FCaptionMode) {
        Repaint();
        Realign();
    }
}

void TskSkinPanel::SetDefaultAlignment(TAlignment Value)
{
    if (Value == FDefaultAlignment) return;
    FDefaultAlignment = Value;
    if (SkinIndex() == -1 && FCaptionMode) Repaint();
}

void TskSkinPanel::SetRollUpMode(bool Value)
{
    if (Value == FRollUpMode) return;
    FRollUpMode = Value;
    if (SkinIndex() == -1 && FCaptionMode) Repaint();
}

void TskSkinPanel::SetCheckedMode(bool Value)
{
    if (Value == FCheckedMode) return;
    // The check box only shows in caption mode, but the repaint is unconditional because the
    // skinned caption is drawn whenever CheckedMode is on.
    FCheckedMode = Value;
    Repaint();
}

void TskSkinPanel::SetChecked(bool Value)
{
    // The same value still brings the children's Enabled in line and tells the owner.
    FChecked = Value;
    if (FCheckedMode) Repaint();
    // Children follow the check: unchecking disables every child control, checking enables them
    // all again.
    if (FAutoEnabledControls && FCheckedMode)
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetEnabled(FChecked);
    if (OnChecked) OnChecked(this);
}

void TskSkinPanel::SetTransparentMode(bool Value)
{
    if (FTransparentMode == Value) return;
    FTransparentMode = Value;
    Repaint();
    // Children that draw the panel as their background are told to repaint, except while designing
    // or streaming in.
    if (!Designing() && !ComponentState().Contains(csLoading)) SendParentBackgroundChanged();
}

void TskSkinPanel::SetGlyph(TBitmap* Value)
{
    // A copy of the picture: comparing pictures costs more than the repaint, and one changed in place must show.
    Glyph()->Assign(Value);
    Repaint();
}

void TskSkinPanel::SetNumGlyphs(int Value)
{
    // Clamped to 1 or 2 (one face, or enabled and disabled faces side by side): 0 becomes 1 and 5
    // becomes 2.
    Value = Value < 1 ? 1 : (Value > 2 ? 2 : Value);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Repaint();
}

void TskSkinPanel::SetSpacing(int Value)
{
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

void TskSkinPanel::SetImagePosition(TskImagePosition Value)
{
    if (FImagePosition == Value) return;
    FImagePosition = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageList(TCustomImageList* Value)
{
    if (FCaptionImageList == Value) return;
    FCaptionImageList = Value;
    Repaint();
}

void TskSkinPanel::SetCaptionImageIndex(int Value)
{
    if (FCaptionImageIndex == Value) return;
    FCaptionImageIndex = Value;
    Repaint();
}

void TskSkinPanel::SetRollUpState(bool Value)
{
    if (FRollUpState == Value) return;
    // Outside roll-up mode the panel can't be rolled: the height limits saved by an earlier
    // roll-up are put back and the state is forced open, with no event fired.
    if (!FRollUpMode) {
        Constraints()->SetMinHeight(FSavedMinHeight);
        Constraints()->SetMaxHeight(FSavedMaxHeight);
        FRollUpState = false;
        return;
    }
    // The rolled size must not be refused by limits meant for the open panel.
    FSavedMinHeight = Constraints()->MinHeight();
    FSavedMaxHeight = Constraints()->MaxHeight();
    Constraints()->SetMinHeight(0);
    Constraints()->SetMaxHeight(0);
    // The state is set first because ApplyRollUp reads it; the event fires only after the height
    // has changed.
    FRollUpState = Value;
    ApplyRollUp();
    if (OnChangeRollUpState) OnChangeRollUpState(this);
}

void TskSkinPanel::ApplyRollUp()
{
    {
        // While FApplyingRollUp is held, CanAutoSize refuses an auto-size that would undo the
        // height set here.
        TValueGuard applyingRollUp(FApplyingRollUp);
        if (FRollUpState) {
            // Only the first roll records the open height; a roll again after a skin change keeps
            // it.
            if (FRealHeight < 0) FRealHeight = Height();
            // Hiding all children inside one DisableAlign/EnableAlign pair makes the panel realign
            // once, not once per child.
            DisableAlign();
            for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(false);
            EnableAlign();
            // Plain look: the caption bar plus one pixel, 23 with the default caption height of
            // 22.
            int h = FDefaultCaptionHeight + 1;
            if (SkinIndex() != -1) {
                int w = Width();
                int fullH = FRealHeight;
                ComputeSkinSize(w, fullH);
                // Skinned, the rolled panel keeps everything but the client area: an open height
                // of 200 with a 170-high stretched client rect rolls to 30, and never below 1.
                h = std::max(1, FRealHeight - FNewSkinClientRect.Height());
            }
            SetHeight(h);
        } else {
            // -1 means no open height was recorded, so the height is left alone; it is reset so
            // the next roll records a fresh one.
            if (FRealHeight >= 0) SetHeight(FRealHeight);
            FRealHeight = -1;
            for (int i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(true);
        }
    }
}

bool TskSkinPanel::CanAutoSize(int& NewWidth, int& NewHeight)
{
    // Only an auto-sizing roll-up panel in mid roll is refused; otherwise the base class decides.
    if (FApplyingRollUp && FRollUpMode && AutoSize()) return false;
    return TskSkinCustomControl::CanAutoSize(NewWidth, NewHeight);
}

void TskSkinPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The plain frame is drawn at the current size, so any bounds change repaints it; skinned
    // repaints come from the base class when the size changes.
    if (SkinIndex() == -1) Repaint();
}

const TskDataSkinPanelControl& TskSkinPanel::PanelEntry() const { return SkinEntryOrBlank<TskDataSkinPanelControl>(); }

void TskSkinPanel::RefreshSkin()
{
    TskSkinCustomControl::RefreshSkin();
    // A rolled panel's height depends on the skin's client rect, so a new skin means rolling
    // again.
    if (FRollUpState) {
        // Roll again for the new skin's caption height, keeping the open height.
        FRollUpState = true;
        ApplyRollUp();
    } else {
        Realign();
    }
}

void TskSkinPanel::ParentBackgroundChanged()
{
    // Only a transparent or alpha-blended panel shows its parent, so other panels ignore the
    // change and don't pass it on.
    if (!FTransparentMode && !AlphaBlend()) return;
    Repaint();
    SendParentBackgroundChanged();
}

void TskSkinPanel::AdjustClientRect(TRect& R)
{
    // The skin entry is looked up first, because the client area may be asked for before any paint
    // or resize has found it.
    FindSkinObject();
    if (SkinIndex() != -1 && FTransparentMode) {
        // Transparent skinned: a 2-pixel inset, and in caption mode the top starts at the caption
        // text's height, measured with the caption font on a throwaway 1x1 bitmap.
        int top = 2;
        if (FCaptionMode) {
            TBitmap probe(1, 1);
            SetCaptionFont(probe.Canvas());
            top = probe.Canvas()->TextHeight("Wg");
        }
        R = Rect(2, top, Width() - 2, Height() - 2);
        return;
    }
    if (SkinIndex() != -1 && !Designing()) {
        // A background picture or a frameless row covers the whole panel, so children get all of
        // it.
        const bool wholeArea =
            PanelEntry().BGPictureIndex != -1 || (FBorderStyle == bvNone && FResizeMode == 1 && !FCaptionMode);
        if (wholeArea) {
            R = Rect(0, 0, Width(), Height());
            return;
        }
        int w = Width();
        int h = Height();
        // ComputeSkinSize refreshes FNewSkinClientRect for the current size before it is used as
        // the client area.
        ComputeSkinSize(w, h);
        R = FNewSkinClientRect;
        return;
    }
    R = Rect(0, 0, Width(), Height());
    // Plain look: a 1-pixel border inset unless borderless, then the caption bar's height off the
    // top.
    if (FBorderStyle != bvNone) InflateRect(R, -1, -1);
    if (FCaptionMode) R.Top += FDefaultCaptionHeight;
}

TRect TskSkinPanel::PanelClientRect()
{
    TRect r = Rect(0, 0, Width(), Height());
    // The qualified call bypasses any descendant's override, giving the panel's own client area.
    TskSkinPanel::AdjustClientRect(r);
    return r;
}

TRect TskSkinPanel::CaptionBarRect() const
{
    // Skinned, the bar is wherever the last paint mapped the skin's caption rect; before any paint
    // it is the default empty rectangle.
    if (SkinIndex() != -1) return FCaptionRectDrawn;
    return Rect(1, 1, Width() - 1, FDefaultCaptionHeight);
}

void TskSkinPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Either change's handler may free the panel.
    const auto alive = FAlive.Watch();
    // Only a left click inside the caption bar, with check or roll-up mode on, toggles anything; a
    // panel with both toggles both.
    if (Button == mbLeft && FCaptionMode && (FCheckedMode || FRollUpMode) && CaptionBarRect().Contains(Point(X, Y))) {
        if (FCheckedMode) SetChecked(!FChecked);
        if (*alive && FRollUpMode) SetRollUpState(!FRollUpState);
    }
    if (*alive) TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinPanel::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MOVE:
        TskSkinCustomControl::WndProc(Message);
        // A transparent panel shows the parent beneath it, which changes when it moves, so it and
        // its children repaint.
        if (FTransparentMode) {
            Repaint();
            SendParentBackgroundChanged();
        }
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(Message);
        // The caption text is only drawn in caption mode.
        if (FCaptionMode) Repaint();
        return;
    default:
        TskSkinCustomControl::WndProc(Message);
    }
}

// ---- painting

void TskSkinPanel::SetCaptionFont(TCanvas* C)
{
    const TskDataSkinPanelControl& e = PanelEntry();
    // The skin's font face is used only when skinned and UseSkinFont is on; otherwise the default
    // font is selected.
    const bool skinFace = SkinIndex() != -1 && UseSkinFont();
    SelectEntryFont(C->Font(), skinFace ? nullptr : DefaultFont(), skinFace ? &e : nullptr, SkinData(),
        DefaultFont()->Charset());
    // Whenever skinned, the entry's colour applies even to the default face.
    if (SkinIndex() != -1) C->Font()->SetColor(e.FontColor);
}

void TskSkinPanel::Paint()
{
    // A zero-sized panel has nothing to draw.
    if (Width() < 1 || Height() < 1) return;
    FindSkinObject();
    if (SkinIndex() != -1 && FTransparentMode) {
        PaintTransparent();
        return;
    }
    // Unskinned panels, and stretch-effect skins when not painting directly, go through the
    // inherited off-screen painting.
    if (SkinIndex() == -1 || (!FPaintFrameDirectly && ResizableEntry().StretchEffect)) {
        TskSkinControl::Paint();
        return;
    }
    PaintDirect();
}

void TskSkinPanel::PaintDirect()
{
    TCanvas* c = Canvas();
    const TRect whole = Rect(0, 0, Width(), Height());
    const TskDataSkinPanelControl& e = PanelEntry();
    // Frameless row: no border, no caption, nine-part mode, painted directly and not
    // alpha-blended.
    if (FBorderStyle == bvNone && FResizeMode == 1 && !FCaptionMode && FPaintFrameDirectly && !AlphaBlend()) {
        // A frameless row: only the skin's client texture, edge to edge.
        const TskDataSkinCustomControl& frame = ResizableEntry();
        TRect piece = frame.ClientRect;
        // ClientRect is relative to the entry's SkinRect, so it is moved into the skin picture's
        // coordinates.
        OffsetRect(piece, frame.SkinRect.Left, frame.SkinRect.Top);
        if (frame.StretchEffect)
            StretchTileDraw(c, FPicture, piece, whole, frame.StretchType);
        else
            TileDraw(c, FPicture, piece, whole);
        DrawOverPanel(c);
        return;
    }
    TBitmap* bg = SkinPicture(e.BGPictureIndex);
    if (bg == nullptr) {
        // Large nine-part panels compose their frame straight on the canvas; DrawSkinImage is then
        // asked for the top band only, and what goes over the whole panel comes after.
        const bool direct = FPaintFrameDirectly && FResizeMode == 1 && !AlphaBlend();
        {
            TValueGuard paintingDirect(FPaintingDirect, direct);
            TskSkinCustomControl::Paint();
        }
        // DrawOverPanel runs here, after the whole frame, because DrawSkinImage skipped it while
        // FPaintingDirect was set.
        if (direct) DrawOverPanel(c);
        return;
    }
    const TRect all = Rect(0, 0, bg->Width(), bg->Height());
    if (!ResizableEntry().StretchEffect) {
        TileDraw(c, bg, all, whole);
    } else {
        int w = Width();
        int h = Height();
        ComputeSkinSize(w, h);
        const int type = ResizableEntry().StretchType;
        // With stFull the background fills only the stretched client rect; the other stretch types
        // cover the whole panel.
        StretchTileDraw(c, bg, all, type == stFull ? FNewSkinClientRect : whole, type);
    }
    DrawOverPanel(c);
}

void TskSkinPanel::PaintTransparent()
{
    // Composed off-screen, then copied to the canvas in one Draw at the end.
    TBitmap b(Width(), Height());
    TCanvas* c = b.Canvas();
    PaintParentBackground(this, c);
    TskSkinColors* colors = SkinData()->SkinColors.get();
    // The skin's shadow colour when the skin has colours, else the system's.
    const TColor shadow = colors != nullptr ? colors->cBtnShadow : clBtnShadow;
    c->Pen()->SetColor(shadow);
    if (!FCaptionMode) {
        if (FBorderStyle != bvNone) {
            c->Brush()->SetColor(shadow);
            c->FrameRect(Rect(0, 0, Width(), Height()));
        }
    } else {
        SetCaptionFont(c);
        const TColor textColor = c->Font()->Color();
        const std::string text = Caption();
        const int th = c->TextHeight("Wg");
        // The frame's top edge runs through the middle of the caption text, as in a group box.
        const int y = th / 2;
        // The caption row: check image, glyph or image, text, then the roll-up arrow, from x 5; the
        // frame's top edge leaves a gap for it.
        const TSize check = CheckImageSize();
        const TSize img = CaptionImageSize();
        const int tw = c->TextWidth(text);
        int width = 0;
        if (FCheckedMode) width += check.cx + 3;
        if (img.cx > 0) width += img.cx + FSpacing;
        width += tw;
        if (FRollUpMode) width += 2 + DefaultRollButtonWidth;
        // Example: check 13+3, image 16+2, text 50, arrow 2+10 give width 96, so end is 101 and
        // the top line resumes at 103, leaving the gap from 4 to 103.
        const int end = 5 + width;
        c->MoveTo(0, y);
        c->LineTo(4, y);
        c->MoveTo(end + 2, y);
        c->LineTo(Width() - 1, y);
        c->LineTo(Width() - 1, Height() - 1);
        c->LineTo(0, Height() - 1);
        c->LineTo(0, y);
        int x = 5;
        if (FCheckedMode) {
            PaintCaptionCheck(c, x, 0, th);
            x += check.cx + 3;
        }
        if (img.cx > 0) {
            PaintCaptionImage(c, x, 0, th);
            x += img.cx + FSpacing;
        }
        c->Brush()->SetStyle(bsClear);
        // Set again right before the text so its colour doesn't depend on what the check and image
        // drawing left in the font.
        c->Font()->SetColor(textColor);
        c->TextOut(x, 0, text);
        x += tw;
        if (FRollUpMode) PaintRollButton(c, Rect(x + 2, 0, x + 2 + DefaultRollButtonWidth, th), textColor);
        // The whole width of the text row is the clickable caption.
        FCaptionRectDrawn = Rect(0, 0, Width(), th);
    }
    DrawPanelHook(c);
    DrawOverPanel(c);
    Canvas()->Draw(0, 0, &b);
}

// ---- the caption's pieces

TSize TskSkinPanel::CheckImageSize() const
{
    const TRect& piece = FChecked ? PanelEntry().CheckImageRect : PanelEntry().UncheckImageRect;
    // The skin's check or uncheck piece when it has one; otherwise the plain 13x13 box.
    if (SkinIndex() != -1 && FPicture != nullptr && !IsEmptyRect(piece)) return TSize{piece.Width(), piece.Height()};
    return TSize{13, 13};
}

void TskSkinPanel::PaintCaptionCheck(TCanvas* C, int X, int Top, int H)
{
    const TRect piece = FChecked ? PanelEntry().CheckImageRect : PanelEntry().UncheckImageRect;
    if (SkinIndex() != -1 && FPicture != nullptr && !IsEmptyRect(piece)) {
        // Centred vertically in the row: a 9-high piece in a 22-high row sits 6 pixels down.
        const int y = Top + (H - piece.Height()) / 2;
        C->CopyRect(Rect(X, y, X + piece.Width(), y + piece.Height()), FPicture->Canvas(), piece);
        return;
    }
    const int y = Top + (H - 13) / 2;
    const TRect box = Rect(X, y, X + 13, y + 13);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWindow);
    C->FillRect(box);
    C->Brush()->SetColor(clBtnShadow);
    C->FrameRect(box);
    // The check mark is inset 3 across and 2 down inside the 13x13 box.
    if (FChecked) DrawCheckImage(C, box.Left + 3, box.Top + 2, clBtnText);
}

TSize TskSkinPanel::CaptionImageSize() const
{
    // A glyph with two faces is split in half: a 32-wide glyph with NumGlyphs 2 shows 16 wide.
    if (HasGlyph()) return TSize{FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
    // An index outside the list counts as no image, so nothing is drawn and no spacing is
    // reserved.
    if (FCaptionImageList != nullptr && FCaptionImageIndex >= 0 && FCaptionImageIndex < FCaptionImageList->Count())
        return TSize{FCaptionImageList->Width(), FCaptionImageList->Height()};
    return TSize{0, 0};
}

void TskSkinPanel::PaintCaptionImage(TCanvas* C, int X, int Top, int H)
{
    const TSize size = CaptionImageSize();
    if (size.cx <= 0) return;
    const int y = Top + (H - size.cy) / 2;
    if (HasGlyph())
        DrawGlyph(C, X, y, FGlyph.get(), FNumGlyphs, Enabled() || FNumGlyphs < 2 ? 1 : 2);
    else
        FCaptionImageList->Draw(C, X, y, FCaptionImageIndex, Enabled());
}

void TskSkinPanel::PaintRollButton(TCanvas* C, const TRect& R, TColor Color)
{
    const TRect& face = PanelEntry().MarkFrameRect;
    if (SkinIndex() != -1 && FPicture != nullptr && !IsEmptyRect(face)) {
        // The skin's button face, centred in the button's place, under the arrow.
        const int w = face.Width();
        const int h = face.Height();
        const int x = R.Left + (R.Width() - w) / 2;
        const int y = R.Top + (R.Height() - h) / 2;
        C->CopyRect(Rect(x, y, x + w, y + h), FPicture->Canvas(), face);
    }
    // The arrow is drawn in every case, its kind following the roll state.
    DrawArrowImage(C, R, Color, FRollUpState ? 4 : 3);
}

bool TskSkinPanel::HasTextFrame() const
{
    return SkinIndex() != -1 && FPicture != nullptr && !IsEmptyRect(PanelEntry().FrameRect);
}

namespace {
// The text's margins inside the caption's text frame: from "frametextrect" (relative to "framerect")
// when the entry gives one, else the frame's end caps.
void FrameMargins(const TskDataSkinPanelControl& E, int& L, int& R)
{
    if (!IsEmptyRect(E.FrameTextRect)) {
        L = std::max(0, E.FrameTextRect.Left);
        // The right margin is what FrameRect extends past the text rect: a 40-wide frame with a
        // text rect ending at 34 leaves 6.
        R = std::max(0, E.FrameRect.Width() - E.FrameTextRect.Right);
    } else {
        L = std::max(0, E.FrameLeftOffset);
        R = std::max(0, E.FrameRightOffset);
    }
}
} // namespace

int TskSkinPanel::TextBlockWidth(TCanvas* C, const std::string& Text)
{
    // An empty string gives just the frame's margins, which DrawCaptionText uses to reserve them.
    const int tw = Text.empty() ? 0 : WideTextWidth(C, Text);
    if (!HasTextFrame()) return tw;
    int l = 0, r = 0;
    FrameMargins(PanelEntry(), l, r);
    return l + tw + r;
}

void TskSkinPanel::PaintTextBlock(TCanvas* C, int X, const TRect& Row, const std::string& Text, TColor Color)
{
    TRect textRect = Rect(X, Row.Top, X + TextBlockWidth(C, Text), Row.Bottom);
    if (HasTextFrame()) {
        // The frame is sized round the text, its ends kept, its middle tiled.
        const TskDataSkinPanelControl& e = PanelEntry();
        int l = 0, r = 0;
        FrameMargins(e, l, r);
        const int fw = textRect.Width();
        const int fh = e.FrameRect.Height();
        // The frame keeps its skin height and is centred vertically in the row.
        const int fy = Row.Top + (Row.Height() - fh) / 2;
        TBitmap frame;
        CreateHSkinImage(e.FrameLeftOffset, e.FrameRightOffset, &frame, FPicture, e.FrameRect, fw, fh, false);
        if (!frame.Empty()) C->Draw(X, fy, &frame);
        // The text sits inside the margins; FrameTextRect, when present, also sets its top and
        // bottom within the frame.
        textRect = Rect(X + l, fy, X + fw - r, fy + fh);
        if (!IsEmptyRect(e.FrameTextRect)) {
            textRect.Top = fy + e.FrameTextRect.Top;
            textRect.Bottom = fy + e.FrameTextRect.Bottom;
        }
    }
    // An empty caption still gets its frame drawn.
    if (Text.empty()) return;
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(Color);
    DrawWideText(C, Text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
}

void TskSkinPanel::DrawCaptionText(TCanvas* C, TRect R, TAlignment Align, TColor Color)
{
    const bool skinned = SkinIndex() != -1;
    // Space is taken from the ends in order: the roll-up button from the right, the check box from
    // the left, then a left-placed image.
    if (FRollUpMode) {
        const int bw = skinned ? RollButtonWidth : DefaultRollButtonWidth;
        PaintRollButton(C, Rect(R.Right - bw, R.Top, R.Right, R.Bottom), skinned ? Color : clBtnText);
        R.Right -= bw;
    }
    if (FCheckedMode) {
        PaintCaptionCheck(C, R.Left + 2, R.Top, R.Height());
        // At least 20 pixels go to the check, more for a wider skin piece (width plus 7).
        R.Left += std::max(20, CheckImageSize().cx + 7);
    }
    const TSize img = CaptionImageSize();
    int imagePart = img.cx > 0 ? img.cx + FSpacing : 0;
    if (imagePart > 0 && FImagePosition == skimgpLeft) {
        // The image keeps the caption's left end; the text is aligned in what is left.
        PaintCaptionImage(C, R.Left + 2, R.Top, R.Height());
        R.Left += 2 + imagePart;
        imagePart = 0;
    }
    // Otherwise the image goes with the text, just before it, wherever the alignment puts the text.
    std::string text = Caption();
    // Room for the text is the row less a 2-pixel margin each side, the image and the frame
    // margins; 200 wide with an 18-pixel image and no frame leaves 178.
    const int room = R.Width() - 4 - imagePart - TextBlockWidth(C, "");
    // Text wider than the room is shortened to fit it; a negative room is treated as 0.
    if (!text.empty() && WideTextWidth(C, text) > room) CorrectTextByWidth(C, text, std::max(0, room));
    const int block = imagePart + TextBlockWidth(C, text);
    int x = R.Left + 2;
    if (Align == taCenter)
        x = R.Left + (R.Width() - block) / 2;
    else if (Align == taRightJustify)
        x = R.Right - 2 - block;
    // A block wider than the row starts at its left edge, not before it.
    x = std::max(x, R.Left);
    if (imagePart > 0) {
        PaintCaptionImage(C, x, R.Top, R.Height());
        x += imagePart;
    }
    PaintTextBlock(C, x, R, text, Color);
}

void TskSkinPanel::DrawSkinImage(TBitmap* B)
{
    const TskDataSkinPanelControl& e = PanelEntry();
    const TskDataSkinCustomControl& frame = ResizableEntry();
    // The frameless row without stretch just tiles the skin's client texture over the picture.
    if (FBorderStyle == bvNone && FResizeMode == 1 && !FCaptionMode && !frame.StretchEffect) {
        TRect piece = frame.ClientRect;
        OffsetRect(piece, frame.SkinRect.Left, frame.SkinRect.Top);
        TileDraw(B->Canvas(), FPicture, piece, Rect(0, 0, B->Width(), B->Height()));
        // Skipped when painting directly, since PaintDirect calls DrawOverPanel once the whole
        // frame is drawn.
        if (!FPaintingDirect) DrawOverPanel(B->Canvas());
        return;
    }
    TskSkinCustomControl::DrawSkinImage(B);
    TRect r;
    MapSkinRect(e.CaptionRect, r);
    // Recorded even when empty, since MouseUp hit-tests this rectangle.
    FCaptionRectDrawn = r;
    // The caption is drawn unless there is neither text, check nor roll-up button to show.
    if (!IsEmptyRect(r) && !(Caption().empty() && !FCheckedMode && !FRollUpMode)) {
        SetCaptionFont(B->Canvas());
        DrawCaptionText(B->Canvas(), r, e.Alignment, e.FontColor);
    }
    if (!FPaintingDirect) DrawOverPanel(B->Canvas());
}

void TskSkinPanel::DrawDefaultImage(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    const int w = B->Width();
    const int h = B->Height();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(Rect(0, 0, w, h));
    const TRect all = Rect(0, 0, w, h);
    switch (FBorderStyle) {
    case bvFrame:
        // bvFrame is a flat shadow-coloured outline; raised and lowered swap the highlight and
        // shadow sides.
        DrawFrame3D(c, all, clBtnShadow, clBtnShadow);
        break;
    case bvRaised:
        DrawFrame3D(c, all, clBtnHighlight, clBtnShadow);
        break;
    case bvLowered:
        DrawFrame3D(c, all, clBtnShadow, clBtnHighlight);
        break;
    case bvNone:
        break;
    }
    if (FCaptionMode) {
        TRect bar;
        // A framed panel's caption bar spans the full width from the top; otherwise it sits inside
        // the 1-pixel bevel as a sunken rim around a raised face.
        if (FBorderStyle == bvFrame) {
            bar = Rect(0, 0, w, FDefaultCaptionHeight);
            DrawFrame3D(c, bar, clBtnShadow, clBtnShadow);
            TRect inner = bar;
            InflateRect(inner, -1, -1);
            DrawFrame3D(c, inner, clBtnHighlight, clBtnFace);
        } else {
            bar = Rect(1, 1, w - 1, FDefaultCaptionHeight);
            DrawFrame3D(c, bar, clBtnShadow, clBtnHighlight);
            TRect inner = bar;
            InflateRect(inner, -1, -1);
            DrawFrame3D(c, inner, clBtnHighlight, clBtnShadow);
        }
        c->SetFont(DefaultFont());
        TRect text = bar;
        InflateRect(text, -2, -2);
        // Clicks hit-test against the whole bar, while the text is laid out 2 pixels inside it.
        FCaptionRectDrawn = bar;
        DrawCaptionText(c, text, FDefaultAlignment, DefaultFont()->Color());
    }
    DrawOverPanel(c);
}

// ---- TskSkinGroupBox

TskSkinGroupBox::TskSkinGroupBox(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    SetSkinDataName("groupbox");
    // A group box starts in caption mode with the skin entry "groupbox", not "panel".
    TskSkinPanel::SetCaptionMode(true);
}
