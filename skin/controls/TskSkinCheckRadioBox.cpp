/*
 * Draws and drives a skinned check box or radio box in one of two looks. The framed look stretches
 * the skin picture and places the check picture and caption in the entry's areas, and can
 * cross-fade to the active picture while hovered. The flat look paints the parent's background,
 * then the check picture at the left, an optional image-list image and the caption. Writing
 * Checked or State repaints and fires OnClick, and checking clears every sibling with the same
 * group index. Mouse release, Space release and the caption's accelerator all go through Toggle.
 * DrawDefaultImage draws a plain box in system colours.
 */
#include "skin/controls/TskSkinCheckRadioBox.h"

#include "platform/gfx/Text.h"
#include "platform/vcl/TCustomImageList.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"

namespace {
// Pixels between the check picture and the caption in the flat look. With a 13-pixel-wide check
// picture the caption starts at 13 + 3 + 4 = 20.
constexpr int CaptionGap = 4;
// Pixels left after an image-list image before the caption starts.
constexpr int ImageGap = 8;
}

TskSkinCheckRadioBox::TskSkinCheckRadioBox(TComponent* AOwner) : TskSkinCustomControl(AOwner)
{
    // The control fires OnClick itself, on every write of Checked; the platform's click would add a second.
    SetControlStyle(ControlStyle() - csClickEvents);
    // Stays off until CanFocused is written, which sets the tab stop to match.
    SetTabStop(false);
    // Default size 150 x 25, kept from the left and top already set.
    SetBounds(Left(), Top(), 150, 25);
    SetSkinDataName("checkbox");
}

// ---- properties

void TskSkinCheckRadioBox::SetChecked(bool Value)
{
    FChecked = Value;
    // Writing false clears only a checked state, so a grayed box stays grayed.
    if (Value)
        FState = cbChecked;
    else if (FState == cbChecked)
        FState = cbUnchecked;
    Repaint();
    // Only siblings under the same parent are scanned. Each sibling's SetChecked(false) skips this
    // pass, because its value is false, so the recursion goes one level deep. An unchecked radio
    // sibling fires no OnClick; an unchecked check-box sibling does.
    if (Value && FGroupIndex != 0 && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TskSkinCheckRadioBox*>(Parent()->Controls(i));
            if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex && other->FChecked)
                other->SetChecked(false);
        }
    }
    // Callers rely on the event for every write to a check box, changed or not.
    if (OnClick && (!FRadio || Value)) OnClick(this);
}

void TskSkinCheckRadioBox::SetState(TCheckBoxState Value)
{
    // As for Checked, the event fires on every write, changed or not.
    FState = Value;
    // Grayed counts as not checked.
    FChecked = Value == cbChecked;
    Repaint();
    // Unlike SetChecked, this fires for radio boxes and for false values too.
    if (OnClick) OnClick(this);
}

void TskSkinCheckRadioBox::SetAllowGrayed(bool Value)
{
    if (Value == FAllowGrayed) return;
    FAllowGrayed = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetRadio(bool Value)
{
    if (Value == FRadio) return;
    FRadio = Value;
    // Only a designer's change made outside loading switches the skin entry between "radiobox" and
    // "checkbox" and moves the box into group 1 or out of any group. Loaded values are kept as
    // stored.
    if (Designing() && !ComponentState().Contains(csLoading)) {
        SetSkinDataName(Value ? "radiobox" : "checkbox");
        FGroupIndex = Value ? 1 : 0;
    }
    // Other skinned looks are not repainted here.
    if ((SkinIndex() == -1 && DrawDefault()) || Designing()) Repaint();
}

void TskSkinCheckRadioBox::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetWordWrap(bool Value)
{
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    // Wrapping is read only by the flat look's caption drawing, so a framed box needs no repaint.
    if (FFlat) Repaint();
}

void TskSkinCheckRadioBox::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    FImages = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Repaint();
}

void TskSkinCheckRadioBox::SetCanFocused(bool Value)
{
    // TabStop can be written on its own (a new check box has none): the same value still brings it in line.
    FCanFocused = Value;
    SetTabStop(Value);
}

// ---- skin

const TskDataSkinCheckRadioControl& TskSkinCheckRadioBox::CheckEntry() const
{
    // A blank entry stands in when none was found, so the callers read fields without null checks.
    return SkinEntryOrBlank<TskDataSkinCheckRadioControl>();
}

void TskSkinCheckRadioBox::RefreshSkin()
{
    // Each refresh starts the fade from the resting picture. A framed box that is hovered with
    // fading on is then set straight to the active picture.
    FMorph.Stop();
    FMorph.SetFactor(0.0);
    if (!FFlat) {
        TskSkinCustomControl::RefreshSkin();
        if (MorphAvailable() && Hot()) FMorph.SetFactor(1.0);
        return;
    }
    // Flat boxes keep any size.
    FindSkinObject();
    Repaint();
}

bool TskSkinCheckRadioBox::MorphAvailable() const
{
    // Only the framed look has two pictures to fade between.
    return !FFlat && SkinIndex() != -1 && CheckEntry().Morphing && SkinData() != nullptr &&
           SkinData()->EnableSkinEffects();
}

void TskSkinCheckRadioBox::RefreshLook()
{
    // With fading, the morph runs toward the new state; otherwise the box is simply invalidated
    // and repainted as it is.
    if (MorphAvailable())
        FMorph.Start();
    else
        Invalidate();
}

void TskSkinCheckRadioBox::ParentBackgroundChanged()
{
    if (FFlat) Repaint();
}

void TskSkinCheckRadioBox::ComputeSkinSize(int& AWidth, int& AHeight)
{
    // The flat look keeps its own size and leaves the areas as they are.
    if (FFlat) return;
    TskSkinCustomControl::ComputeSkinSize(AWidth, AHeight);
    const TskDataSkinCheckRadioControl& e = CheckEntry();
    const int dw = AWidth - e.SkinRect.Width();
    FNewTextArea = e.TextArea;
    FNewTextArea.Right += dw;
    FNewCheckImageArea = e.CheckImageArea;
    // For example, with a SkinRect 100 wide and a control 150 wide, dw = 50: the text area grows
    // 50 to the right. A check area starting at or after the text area's right edge moves 50 too,
    // so it stays at the right side.
    if (e.CheckImageArea.Left >= e.TextArea.Right) OffsetRect(FNewCheckImageArea, dw, 0);
}

TRect TskSkinCheckRadioBox::CheckImagePiece() const
{
    const TskDataSkinCheckRadioControl& e = CheckEntry();
    // Grayed counts as checked when the checked or unchecked pair is chosen.
    const bool checked = FState != cbUnchecked;
    const TRect& plain = checked ? e.CheckImageRect : e.UncheckImageRect;
    if (!Enabled()) {
        // The entry's disabled pair is used when it gives the disabled checked picture; else the plain pair.
        if (IsEmptyRect(e.UnEnabledCheckImageRect)) return plain;
        return checked ? e.UnEnabledCheckImageRect : e.UnEnabledUncheckImageRect;
    }
    // If the entry gives neither grayed piece, a grayed box falls through to the checked piece, or
    // the active checked piece while hovered.
    if (FState == cbGrayed) {
        if (FMouseIn && !IsEmptyRect(e.ActiveGrayedCheckImageRect)) return e.ActiveGrayedCheckImageRect;
        if (!IsEmptyRect(e.GrayedCheckImageRect)) return e.GrayedCheckImageRect;
    }
    if (FMouseIn) {
        const TRect& active = checked ? e.ActiveCheckImageRect : e.ActiveUncheckImageRect;
        return IsEmptyRect(active) ? plain : active;
    }
    return plain;
}

// ---- painting

bool TskSkinCheckRadioBox::HasImage() const
{
    // The index must lie inside the list; otherwise no image is drawn and no room is made for one.
    return FImages != nullptr && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

void TskSkinCheckRadioBox::SelectFont(TCanvas* C)
{
    // The entry is passed only when one was found and UseSkinFont is set; otherwise null is passed
    // with the default font.
    SelectEntryFont(C->Font(), DefaultFont(), SkinIndex() != -1 && UseSkinFont() ? &CheckEntry() : nullptr, SkinData(),
        DefaultFont()->Charset());
}

void TskSkinCheckRadioBox::DrawFocus(TCanvas* C, TRect R)
{
    // The focus rectangle grows 2 pixels sideways and 1 up and down around what it marks, over a
    // brush in the skin's button face colour, or the system's without a skin.
    InflateRect(R, 2, 1);
    TskSkinColors* colors = SkinLoaded() ? SkinData()->SkinColors.get() : nullptr;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(colors != nullptr ? colors->cBtnFace : clBtnFace);
    C->DrawFocusRect(R);
}

void TskSkinCheckRadioBox::DrawFocusOnCheck(TCanvas* C, const TRect& Place)
{
    // Here the focus marks the check picture only when there is no caption or image to carry it.
    if (Focused() && FCanFocused && Caption().empty() && !HasImage()) DrawFocus(C, Place);
}

void TskSkinCheckRadioBox::DrawCaption(TCanvas* C, TRect R, TColor Color)
{
    C->Font()->SetColor(Color);
    C->Brush()->SetStyle(bsClear);
    const std::string text = Caption();
    if (text.empty()) return;
    // A wrapped caption is measured first, then centred vertically. dy is clamped at 0: with R 25
    // high and the text 32 high, it starts at the top. Right is reset because measuring may narrow
    // the rectangle.
    if (FWordWrap && FFlat) {
        TRect calc = R;
        DrawWideText(C, text, calc, DT_WORDBREAK | DT_EXPANDTABS | DT_CALCRECT);
        const int dy = (R.Height() - calc.Height()) / 2;
        OffsetRect(calc, 0, dy > 0 ? dy : 0);
        calc.Right = R.Right;
        DrawWideText(C, text, calc, DT_WORDBREAK | DT_EXPANDTABS);
    } else {
        DrawTextVCenter(C, text, R);
    }
    // The focus rectangle spans one line of the text's width, centred on the control's height,
    // even when the caption wraps.
    if (Focused() && FCanFocused) {
        const int h = C->TextHeight(text);
        const int top = Height() / 2 - h / 2;
        DrawFocus(C, Rect(R.Left, top, R.Left + C->TextWidth(text), top + h));
    }
}

void TskSkinCheckRadioBox::DrawImageAndCaption(TCanvas* C, TRect R, TColor Color, bool WithImage)
{
    if (WithImage && HasImage()) {
        const int x = R.Left;
        // The image is centred vertically at R.Left, and the caption then starts ImageGap pixels
        // after it.
        const int y = Height() / 2 - FImages->Height() / 2;
        FImages->Draw(C, x, y, FImageIndex, Enabled());
        R.Left += FImages->Width() + ImageGap;
        // With no caption, the focus goes around the image.
        if (Caption().empty() && Focused() && FCanFocused)
            DrawFocus(C, Rect(x, y, x + FImages->Width(), y + FImages->Height()));
    }
    DrawCaption(C, R, Color);
}

void TskSkinCheckRadioBox::DrawCheckPiece(TCanvas* C, const TRect& Place, const TRect& Piece)
{
    if (FPicture == nullptr || IsEmptyRect(Piece)) return;
    // Check images are drawn without the skin picture's transparent colour, so round or cut images
    // show what lies under them (the parent's background in the flat look).
    const TColor transparent = FPicture->TransparentColor();
    // This branch is taken whenever the entry has no grayed picture, whichever piece
    // CheckImagePiece chose.
    if (FState == cbGrayed && IsEmptyRect(CheckEntry().GrayedCheckImageRect)) {
        // No grayed picture: the checked one, lightened by half; its transparent pixels stay transparent.
        const int w = Piece.Width(), h = Piece.Height();
        TBitmap light(w, h);
        light.Canvas()->CopyRect(Rect(0, 0, w, h), FPicture->Canvas(), Piece);
        TskEffectBmp e(light.Handle());
        e.ChangeBrightness(0.5);
        // Only the RGB bits are compared; the top byte is masked off on both sides.
        const TPixel key = ColorToPixel(transparent) & 0x00FFFFFF;
        // An unchanged copy keeps the original pixels. Brightening also shifts the transparent
        // colour, so the pixels that matched it are put back and BrushCopy still leaves them out.
        TBitmap original(w, h);
        original.Canvas()->CopyRect(Rect(0, 0, w, h), FPicture->Canvas(), Piece);
        // The lightened result is written back into light before the original transparent pixels
        // are restored over it.
        e.DrawToDC(light.Canvas()->Handle(), 0, 0);
        for (int y = 0; y < h; ++y) {
            const TPixel* from = original.ScanLine(y);
            TPixel* to = light.ScanLine(y);
            for (int x = 0; x < w; ++x)
                if ((from[x] & 0x00FFFFFF) == key) to[x] = from[x];
        }
        C->BrushCopy(Place, &light, Rect(0, 0, w, h), transparent);
    } else {
        C->BrushCopy(Place, FPicture, Piece, transparent);
    }
}

void TskSkinCheckRadioBox::DrawFramed(TBitmap* B, bool Active)
{
    int w = Width();
    int h = Height();
    // Called to place FNewTextArea and FNewCheckImageArea for the current size.
    ComputeSkinSize(w, h);
    const TskDataSkinCheckRadioControl& e = CheckEntry();
    // A look without its own active picture is the same when active.
    const TRect& look = Active && !IsEmptyRect(e.ActiveSkinRect) ? e.ActiveSkinRect : ResizableEntry().SkinRect;
    CreateControlSkinImage(B, FPicture, look);
    TCanvas* c = B->Canvas();
    const TRect piece = CheckImagePiece();
    const TRect& a = FNewCheckImageArea;
    // The piece is centred in the check area. For example, an area 20 wide at left 10 with a piece
    // 13 wide gives x = 10 + 3 = 13.
    const int x = a.Left + (a.Width() - piece.Width()) / 2;
    const int y = a.Top + (a.Height() - piece.Height()) / 2;
    const TRect place = Rect(x, y, x + piece.Width(), y + piece.Height());
    DrawCheckPiece(c, place, piece);
    DrawFocusOnCheck(c, place);
    SelectFont(c);
    // The caption colour is the disabled, active or normal colour from the entry. When
    // UseSkinFontColor is off, the default font's colour replaces it.
    TColor color = !Enabled() ? e.UnEnabledFontColor : (Active ? e.ActiveFontColor : e.FontColor);
    if (!FUseSkinFontColor) color = DefaultFont()->Color();
    DrawCaption(c, FNewTextArea, color);
}

void TskSkinCheckRadioBox::DrawSkinImage(TBitmap* B)
{
    if (!FFlat) {
        // While a fade is between its ends, both looks are drawn and blended by the factor into
        // the resting picture, which is then copied onto B.
        if (MorphAvailable() && FMorph.InBetween() && Enabled()) {
            TBitmap rest(Width(), Height());
            TBitmap hot(Width(), Height());
            DrawFramed(&rest, false);
            DrawFramed(&hot, true);
            TskEffectBmp from(rest.Handle());
            TskEffectBmp to(hot.Handle());
            MorphByKind(from, to, CheckEntry().MorphKind, FMorph.Factor());
            from.DrawToDC(B->Canvas()->Handle(), 0, 0);
            return;
        }
        // With fading, the active look appears only once the factor reaches 1; without it, Hot
        // decides.
        DrawFramed(B, MorphAvailable() ? FMorph.Factor() >= 1.0 : Hot());
        return;
    }
    DrawFlat(B->Canvas());
}

bool TskSkinCheckRadioBox::DrawSkinImageOnCanvas()
{
    // The flat look covers the control with the parent's background before anything else, and reads
    // back only what it drew itself: it goes straight onto the window's picture. The parent's background
    // is placed by the viewport, so a canvas whose viewport is moved (a control painted into another
    // picture) goes through a picture of the control's own.
    if (!FFlat) return false;
    TCanvas* c = Canvas();
    TPoint origin;
    GetViewportOrgEx(c->Handle(), &origin);
    if (origin.X != 0 || origin.Y != 0) return false;
    DrawFlat(c);
    return true;
}

void TskSkinCheckRadioBox::DrawFlat(TCanvas* C)
{
    PaintParentBackground(this, C);
    const TRect piece = CheckImagePiece();
    const TskDataSkinCheckRadioControl& e = CheckEntry();
    // The top comes from the checked picture's height for every state, so all pieces share one
    // vertical position; the left is always 3.
    const int top = Height() / 2 - e.CheckImageRect.Height() / 2;
    const TRect place = Rect(3, top, 3 + piece.Width(), top + piece.Height());
    DrawCheckPiece(C, place, piece);
    DrawFocusOnCheck(C, place);
    SelectFont(C);
    TColor color = Enabled() ? e.FrameFontColor : e.UnEnabledFontColor;
    if (!FUseSkinFontColor) color = DefaultFont()->Color();
    // The caption and image area starts after the check picture's width, the left margin of 3 and
    // CaptionGap.
    DrawImageAndCaption(C, Rect(e.CheckImageRect.Width() + 3 + CaptionGap, 0, Width(), Height()), color, true);
}

void TskSkinCheckRadioBox::DrawDefaultBox(TCanvas* C)
{
    // A 14 x 14 box at x 3 to 17, centred: with Height 25 it runs from 5 to 19.
    const TRect box = Rect(3, Height() / 2 - 7, 17, Height() / 2 + 7);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWindow);
    C->FillRect(box);
    C->Brush()->SetColor(FMouseIn ? SkinNavyFrame : clBtnShadow);
    C->FrameRect(box);
    const TColor mark = Enabled() ? clBlack : clBtnShadow;
    // The grayed mark is drawn only on check boxes. A grayed radio box has FChecked false, so it
    // shows an empty box.
    if (FState == cbGrayed && !FRadio)
        DrawCheckImage(C, 7, Height() / 2 - 4, clGrayText);
    else if (FChecked && FRadio)
        DrawRadioImage(C, 7, Height() / 2 - 3, mark);
    else if (FChecked)
        DrawCheckImage(C, 7, Height() / 2 - 4, mark);
}

void TskSkinCheckRadioBox::DrawDefaultImage(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    if (FFlat) {
        PaintParentBackground(this, c);
    } else {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(Rect(0, 0, Width(), Height()));
        // The plain framed look outlines the whole control while it is focused or hovered.
        if (Focused() || FMouseIn) {
            c->Brush()->SetColor(clBtnShadow);
            c->FrameRect(Rect(0, 0, Width(), Height()));
        }
    }
    DrawDefaultBox(c);
    DrawFocusOnCheck(c, Rect(3, Height() / 2 - 7, 17, Height() / 2 + 7));
    c->Font()->Assign(DefaultFont());
    // The caption starts at x 19, after the box. The image-list image is drawn only in the flat
    // look.
    DrawImageAndCaption(c, Rect(19, 0, Width(), Height()), Enabled() ? DefaultFont()->Color() : clBtnShadow, FFlat);
}

// ---- input

void TskSkinCheckRadioBox::Toggle()
{
    // Clicking a radio box only checks it; it never unchecks it.
    if (FRadio) {
        if (!FChecked) SetChecked(true);
        return;
    }
    // With grayed allowed, the state cycles unchecked, grayed, checked, then unchecked.
    if (FAllowGrayed) {
        switch (FState) {
        case cbUnchecked:
            SetState(cbGrayed);
            return;
        case cbGrayed:
            SetChecked(true);
            return;
        case cbChecked:
            SetChecked(false);
            return;
        }
    }
    SetChecked(!FChecked);
}

void TskSkinCheckRadioBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press that could not take the focus goes no further.
    if (Button == mbLeft && FCanFocused && !TakeFocusForPress()) return;
    // A left press marks the box as hovered, so the release over it toggles. Leaving the box
    // clears the mark, so a release outside does nothing.
    if (Button == mbLeft && !FMouseIn) {
        FMouseIn = true;
        Repaint();
    }
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinCheckRadioBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The click handler may free the box.
    const auto alive = FAlive.Watch();
    if (Button == mbLeft && FMouseIn) Toggle();
    if (*alive) TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCheckRadioBox::KeyUp(WORD& Key, TShiftState Shift)
{
    const auto alive = FAlive.Watch();
    // Space toggles on release, and only while the box can take the focus and has it.
    if (Key == VK_SPACE && FCanFocused && Focused()) Toggle();
    if (*alive) TskSkinCustomControl::KeyUp(Key, Shift);
}

void TskSkinCheckRadioBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // The flat look shows its parent's background, which an erase would cover.
        if (FFlat)
            TskSkinCustomControl::WndProc(Message);
        else
            PaintOnErase(Message);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(Message);
        if (!Designing()) {
            FMouseIn = Message.Msg == CM_MOUSEENTER;
            RefreshLook();
        }
        return;
    case CM_ENABLEDCHANGED:
        TskSkinCustomControl::WndProc(Message);
        // Enabling or disabling clears the hover and the fade, so the new look starts from rest.
        FMouseIn = false;
        FMorph.Stop();
        FMorph.SetFactor(0.0);
        RefreshLook();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(Message);
        // A caption change repaints only a box that is skinned, in design or drawn in the default
        // look.
        if (SkinIndex() != -1 || Designing() || DrawDefault()) RefreshLook();
        return;
    case CM_DIALOGCHAR:
        // The accelerator focuses and toggles the box; a result of 1 marks the key as handled.
        if (IsAccel(Message.WParam, Caption()) && FCanFocused && CanFocus()) {
            SetFocus();
            Toggle();
            Message.Result = 1;
            return;
        }
        TskSkinCustomControl::WndProc(Message);
        return;
    case CN_COMMAND:
        // The notification a press sends while it focuses the box is not a toggle of its own.
        if (TakingFocus()) return;
        TskSkinCustomControl::WndProc(Message);
        return;
    case WM_MOVE:
        TskSkinCustomControl::WndProc(Message);
        // A move repaints the box, so a look drawn from what lies under it, like the flat look's
        // parent background, matches its new place.
        RefreshLook();
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(Message);
        // A focus change repaints only a box that can take the focus, since the focus rectangle is
        // drawn only then.
        if (FCanFocused) RefreshLook();
        return;
    default:
        TskSkinCustomControl::WndProc(Message);
    }
}
