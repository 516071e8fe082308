/*
 * Lays out, paints and drives the caption strip of a list box. Button rectangles come either from
 * the skin entry, with pieces shifted as the control outgrows the skin picture, or from a default
 * row of squares sized from the default caption height. The mouse handlers keep the pressed button
 * in FCaptureButton and the hovered one in FActiveButton, and the owner's window timer feeds
 * TimerTick. The first tick only ends the initial delay and restarts the timer at RepeatInterval,
 * and each later tick moves the selection. A press must end through MouseUp, MouseLeave or Cancel
 * so that the timer is killed or paused.
 */
#include "skin/controls/TskSkinListBoxCaption.h"

#include <algorithm>

#include "platform/win/WinApi.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/TskSkinListBox.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinListBox.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"

namespace {
// Period between repeated moves once the first delay has passed.
constexpr UINT RepeatInterval = 100;
// Used instead when the pointer comes back onto the button still held down.
constexpr UINT ResumeInterval = 50;
// Largest side, in pixels, of a default-look caption button.
constexpr int MaxDefaultButton = 17;
} // namespace

const TskDataSkinListBox& TskSkinListBoxCaption::Entry() const { return FOwner->ListEntry(); }

TRect TskSkinListBoxCaption::SkinButtonPiece(int I, int State) const
{
    const TskDataSkinListBox& e = Entry();
    const TRect normal[3] = {e.UpButtonRect, e.DownButtonRect, e.CheckButtonRect};
    const TRect active[3] = {e.ActiveUpButtonRect, e.ActiveDownButtonRect, e.ActiveCheckButtonRect};
    const TRect down[3] = {e.DownUpButtonRect, e.DownDownButtonRect, e.DownCheckButtonRect};
    if (State == 0) return normal[I];
    // An active request, or a pressed one whose down piece is empty, gets the active piece.
    if (State == 1 || IsEmptyRect(down[I])) return active[I];
    return down[I];
}

bool TskSkinListBoxCaption::Skinned() const { return FOwner->SkinIndex() != -1; }

// ---- geometry

TRect TskSkinListBoxCaption::DefaultButtonRect(int I) const
{
    // Side of a default button is the caption height less 3, capped at 17: height 24 gives 17,
    // height 15 gives 12, height 3 gives no buttons.
    const int b = std::min(FOwner->FDefaultCaptionHeight - 3, MaxDefaultButton);
    if (b < 1) return {};
    // Buttons sit right to left from 2 px inside the right edge with no gap: width 200 and side 17
    // put up at 181..198, down at 164..181 and check at 147..164.
    const int right = FOwner->Width() - 2 - I * b;
    return Rect(right - b, 2, right, b + 2);
}

TRect TskSkinListBoxCaption::SkinButtonRect(int I) const
{
    TRect r = SkinButtonPiece(I, 0);
    if (IsEmptyRect(r)) return {};
    const TskDataSkinListBox& e = Entry();
    // How much larger the control is than the skin picture; pieces anchored past the corner points
    // move by this much so they follow the right or bottom edge.
    const int dw = FOwner->Width() - e.SkinRect.Width();
    const int dh = FOwner->Height() - e.SkinRect.Height();
    // A piece lower than the left-top point belongs to the bottom edge and moves down by dh, and
    // also right by dw if it lies right of the right-bottom point. A top piece moves right only
    // when it lies right of the right-top point. For example, with a skin 100 wide, a control 160
    // wide and RightTopPoint.X 70, a piece at Left 80 moves to 140.
    if (r.Top > e.LeftTopPoint.Y) {
        OffsetRect(r, 0, dh);
        if (r.Left > e.RightBottomPoint.X) OffsetRect(r, dw, 0);
    } else if (r.Left > e.RightTopPoint.X) {
        OffsetRect(r, dw, 0);
    }
    return r;
}

bool TskSkinListBoxCaption::HasButtons() const
{
    if (!FOwner->FCaptionMode) return false;
    // A skin has buttons when it gives an up or a down piece; a check piece alone does not count.
    if (Skinned()) return !IsEmptyRect(SkinButtonPiece(UpButton, 0)) || !IsEmptyRect(SkinButtonPiece(DownButton, 0));
    // The default look has buttons whenever the caption is at least 4 px tall, which gives a side
    // of at least 1.
    return !IsEmptyRect(DefaultButtonRect(UpButton));
}

TRect TskSkinListBoxCaption::ButtonRect(int I) const
{
    if (I < 0 || I > 2 || !HasButtons()) return {};
    return Skinned() ? SkinButtonRect(I) : DefaultButtonRect(I);
}

TRect TskSkinListBoxCaption::CaptionTextRect() const
{
    if (!Skinned()) {
        // The side is clamped at 0 so a short caption still gets a text area, and the text stops
        // short of room for three buttons: width 200 and side 17 end it at 146.
        const int b = std::max(0, std::min(FOwner->FDefaultCaptionHeight - 3, MaxDefaultButton));
        return Rect(3, 2, FOwner->Width() - 3 * b - 3, FOwner->FDefaultCaptionHeight - 2);
    }
    const TskDataSkinListBox& e = Entry();
    TRect r = e.CaptionRect;
    // The caption rectangle stretches with the control only when its right edge reaches the
    // right-top anchor.
    if (e.RightTopPoint.X <= r.Right) r.Right += FOwner->Width() - e.SkinRect.Width();
    return r;
}

int TskSkinListBoxCaption::ButtonAt(int X, int Y) const
{
    // Buttons are tried in the order up, down, check, and the first hit wins; -1 means no button.
    for (int i = 0; i < 3; ++i) {
        const TRect r = ButtonRect(i);
        if (!IsEmptyRect(r) && r.Contains(Point(X, Y))) return i;
    }
    return -1;
}

// ---- painting

void TskSkinListBoxCaption::DrawText(TCanvas* C, const TRect& R, TColor Color)
{
    if (IsEmptyRect(R)) return;
    TBitmap* glyph = FOwner->FGlyph.get();
    // The glyph holds FNumGlyphs cells side by side; at least 1 is used, so the division never
    // divides by zero.
    const int cells = std::max(1, FOwner->FNumGlyphs);
    const int cellWidth = glyph->Empty() ? 0 : glyph->Width() / cells;
    const std::string text = FOwner->Caption();
    const int textWidth = text.empty() ? 0 : C->TextWidth(text);
    // The width of glyph, spacing and text together is what alignment places. Centred content
    // wider than R starts left of R.Left and is cut by the clip below.
    const int content = textWidth + (glyph->Empty() ? 0 : cellWidth + FOwner->FSpacing);
    int x = R.Left;
    if (FOwner->FAlignment == taRightJustify)
        x = R.Right - content;
    else if (FOwner->FAlignment == taCenter)
        x = R.Left + (R.Width() - content) / 2;
    const HDC dc = C->Handle();
    // The clip is set inside a saved DC state so that it does not stay on the canvas after the
    // text is drawn.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
    if (!glyph->Empty()) {
        // With exactly two cells the second cell is the disabled picture; every other case draws
        // the first cell.
        const int cell = !FOwner->Enabled() && cells == 2 ? 2 : 1;
        DrawGlyph(C, x, R.Top + (R.Height() - glyph->Height()) / 2, glyph, cells, cell);
        x += cellWidth + FOwner->FSpacing;
    }
    if (!text.empty()) {
        C->Brush()->SetStyle(bsClear);
        C->Font()->SetColor(Color);
        C->TextOut(x, R.Top + (R.Height() - C->TextHeight(text)) / 2, text);
    }
    RestoreDC(dc, saved);
}

void TskSkinListBoxCaption::DrawButton(TCanvas* C, int I)
{
    const TRect r = ButtonRect(I);
    if (IsEmptyRect(r)) return;
    const TButton& b = FButtons[I];
    if (Skinned()) {
        TBitmap* picture = FOwner->FPicture;
        if (picture == nullptr) return;
        TRect src;
        // The source stays empty when the pointer is off the button, and an empty active or down
        // piece also falls back to the normal piece. Only the normal piece is relative to the skin
        // rectangle, so it alone is moved into picture coordinates.
        if (b.Down && b.MouseIn)
            src = SkinButtonPiece(I, 2);
        else if (b.MouseIn)
            src = SkinButtonPiece(I, 1);
        if (IsEmptyRect(src)) {
            src = SkinButtonPiece(I, 0);
            OffsetRect(src, Entry().SkinRect.Left, Entry().SkinRect.Top);
        }
        // The destination takes the source's size, so the piece is copied unstretched from the
        // button's top-left corner.
        C->CopyRect(Rect(r.Left, r.Top, r.Left + src.Width(), r.Top + src.Height()), picture->Canvas(), src);
        return;
    }
    if (b.Down && b.MouseIn)
        FillFramed(C, r, SkinNavyFrame, SkinPressedFill);
    else if (b.MouseIn)
        FillFramed(C, r, SkinNavyFrame, SkinHotFill);
    else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBtnFace);
        C->FillRect(r);
    }
    // In the default look, check draws a mark 4 px inside the button, and up and down draw arrows
    // of kinds 3 and 4.
    if (I == CheckButton)
        DrawCheckImage(C, r.Left + 4, r.Top + 4, clBlack);
    else
        DrawArrowImage(C, r, clBlack, I == UpButton ? 3 : 4);
}

void TskSkinListBoxCaption::DrawDefault(TCanvas* C)
{
    if (!FOwner->FCaptionMode) return;
    // The font goes on the canvas before DrawText because DrawText measures the caption with the
    // canvas font.
    C->Font()->Assign(FOwner->FDefaultCaptionFont.get());
    DrawText(C, CaptionTextRect(), FOwner->FDefaultCaptionFont->Color());
    // The separator runs along the caption's last pixel row, between 1 px insets.
    const int y = FOwner->FDefaultCaptionHeight - 1;
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(1, y);
    C->LineTo(FOwner->Width() - 1, y);
    for (int i = 0; i < 3; ++i) DrawButton(C, i);
}

void TskSkinListBoxCaption::DrawSkin(TCanvas* C)
{
    if (!FOwner->FCaptionMode) return;
    const TRect r = CaptionTextRect();
    if (!IsEmptyRect(r)) {
        const TskDataSkinListBox& e = Entry();
        const TskEntryFont face(e.CaptionFontName, e.CaptionFontHeight, e.CaptionFontStyle);
        // The skin font is built from the entry's caption name, height and style, with the charset
        // of the control's default font.
        SelectEntryFont(C->Font(), nullptr, &face, FOwner->SkinData(), FOwner->DefaultFont()->Charset());
        DrawText(C, r, e.CaptionFontColor);
    }
    for (int i = 0; i < 3; ++i) DrawButton(C, i);
}

// ---- mouse and repeat

bool TskSkinListBoxCaption::HasEvent(int I) const
{
    // Any index other than up or down is asked about the check button's event.
    switch (I) {
    case UpButton: return static_cast<bool>(FOwner->OnUpButtonClick);
    case DownButton: return static_cast<bool>(FOwner->OnDownButtonClick);
    default: return static_cast<bool>(FOwner->OnCheckButtonClick);
    }
}

void TskSkinListBoxCaption::StartTimer(UINT Ms)
{
    // Without a window handle no timer is set and FTimerOn stays false, so the repeat just never
    // starts.
    if (!FOwner->HandleAllocated()) return;
    // Setting a timer with the same id on the same window replaces the running one, so changing
    // the interval never leaves two timers.
    SetTimer(FOwner->Handle(), RepeatTimer, Ms);
    FTimerOn = true;
}

void TskSkinListBoxCaption::StopTimer()
{
    if (FTimerOn && FOwner->HandleAllocated()) KillTimer(FOwner->Handle(), RepeatTimer);
    FTimerOn = false;
}

void TskSkinListBoxCaption::MoveSelection(int Delta)
{
    const int index = FOwner->ItemIndex();
    const int count = FOwner->Items()->Count();
    // Moves stop at either end without wrapping. With no selection (-1), up does nothing and down
    // selects item 0 if the list has any items.
    if (Delta < 0 && index > 0) FOwner->SetItemIndex(index - 1);
    if (Delta > 0 && index < count - 1) FOwner->SetItemIndex(index + 1);
}

void TskSkinListBoxCaption::Act(int I)
{
    switch (I) {
    case UpButton: MoveSelection(-1); break;
    case DownButton: MoveSelection(1); break;
    default: FOwner->FListBox->Click(); break;
    }
}

void TskSkinListBoxCaption::TestActive(int X, int Y)
{
    int hot = ButtonAt(X, Y);
    // While a button is held, no other button can turn hot.
    if (FCaptureButton != -1 && hot != FCaptureButton) hot = -1;
    if (hot == FActiveButton) return;
    FOldActiveButton = FActiveButton;
    FActiveButton = hot;
    if (FOldActiveButton != -1) {
        FButtons[FOldActiveButton].MouseIn = false;
        // Off the held button the repeat pauses.
        if (FOldActiveButton == FCaptureButton && FRepeatMode != 0) StopTimer();
    }
    if (hot != -1) {
        FButtons[hot].MouseIn = true;
        // If the first delay had not run out, the next tick only switches to RepeatInterval before
        // moving anything.
        if (hot == FCaptureButton && FRepeatMode != 0) StartTimer(ResumeInterval);
    }
    FOwner->Repaint();
}

void TskSkinListBoxCaption::MouseDown(int X, int Y)
{
    const int b = ButtonAt(X, Y);
    if (b == -1) return;
    FCaptureButton = b;
    FActiveButton = b;
    FButtons[b].MouseIn = true;
    FButtons[b].Down = true;
    FOwner->Repaint();
    // Check, and any button with its own event, only acts on release and never repeats.
    if (b == CheckButton || HasEvent(b)) return;
    FRepeatMode = b == UpButton ? 1 : 2;
    FWaitFirstRepeat = true;
    // The first tick comes after SkinRepeatDelay; TimerTick then shortens the period.
    StartTimer(SkinRepeatDelay);
}

void TskSkinListBoxCaption::MouseMove(int X, int Y) { TestActive(X, Y); }

void TskSkinListBoxCaption::MouseUp(int X, int Y)
{
    const int b = FCaptureButton;
    if (b == -1) return;
    // Whether the release is still over the button that was pressed.
    const bool over = ButtonAt(X, Y) == b;
    FButtons[b].Down = false;
    if (!over) {
        FButtons[b].MouseIn = false;
        if (FActiveButton == b) FActiveButton = -1;
    }
    // The press state is cleared and repainted before any handler runs, so a handler sees no held
    // button. For up and down, Act below adds one more step after any repeated ones.
    StopTimer();
    FRepeatMode = 0;
    FCaptureButton = -1;
    FOwner->Repaint();
    // Only a release over the button hands it to the button's own event; let go elsewhere (or with
    // no event), the button does its own work.
    if (over && HasEvent(b)) {
        TNotifyEvent event = b == UpButton ? FOwner->OnUpButtonClick
                                           : (b == DownButton ? FOwner->OnDownButtonClick : FOwner->OnCheckButtonClick);
        event(FOwner);
        return;
    }
    Act(b);
}

void TskSkinListBoxCaption::MouseLeave()
{
    bool changed = false;
    for (TButton& b : FButtons) {
        if (!b.MouseIn) continue;
        b.MouseIn = false;
        changed = true;
    }
    // Leaving only pauses the repeat; FCaptureButton stays set so that MouseUp or Cancel still
    // ends the press.
    if (FCaptureButton != -1 && FRepeatMode != 0) StopTimer();
    FActiveButton = -1;
    if (changed) FOwner->Repaint();
}

void TskSkinListBoxCaption::TimerTick()
{
    // A tick after the repeat has ended only kills the timer.
    if (FRepeatMode == 0) {
        StopTimer();
        return;
    }
    if (FWaitFirstRepeat) {
        FWaitFirstRepeat = false;
        StartTimer(RepeatInterval);
        return;
    }
    MoveSelection(FRepeatMode == 1 ? -1 : 1);
}

void TskSkinListBoxCaption::Cancel()
{
    StopTimer();
    FRepeatMode = 0;
    FCaptureButton = -1;
    FActiveButton = -1;
    // Resets every button's hot and down marks without a repaint; the caller repaints if needed.
    for (TButton& b : FButtons) b = TButton{};
}
