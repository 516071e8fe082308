/*
 * Status bar built on the skinned panel: it docks at the bottom, 21 pixels high, and can reserve a
 * grip square at its right end. GripRect takes the grip's size from the skin's gripper piece when
 * the entry and picture have one, and otherwise makes a square as tall as the client.
 * AdjustClientRect keeps children out of the grip, WndProc reports it as the bottom-right sizing
 * border, and DrawOverPanel paints it over the panel. Both grip setters repaint and realign, since
 * either can add or remove the grip.
 */
#include "skin/controls/TskSkinStatusBar.h"

#include <algorithm>
#include <cstdint>

#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinPanelControl.h"
#include "skin/data/TskSkinData.h"

TskSkinStatusBar::TskSkinStatusBar(TComponent* AOwner) : TskSkinPanel(AOwner)
{
    SetSkinDataName("statusbar");
    SetAlign(alBottom);
    SetHeight(21);
    SetBorderStyle(bvNone);
    // A bar is small: it is composed off-screen whole, grip included.
    FPaintFrameDirectly = false;
}

void TskSkinStatusBar::SetSizeGrip(bool Value)
{
    if (FSizeGrip == Value) return;
    FSizeGrip = Value;
    Repaint();
    Realign();
}

void TskSkinStatusBar::SetSizeGripActive(bool Value)
{
    if (FSizeGripActive == Value) return;
    FSizeGripActive = Value;
    Repaint();
    Realign();
}

const TskDataSkinPanelControl* TskSkinStatusBar::GripperEntry() const
{
    auto* entry = SkinEntryAs<TskDataSkinPanelControl>();
    // The entry counts only when it exists, the bar has a picture, and the gripper rectangle is
    // not empty.
    return entry != nullptr && FPicture != nullptr && !IsEmptyRect(entry->GripperRect) ? entry : nullptr;
}

TRect TskSkinStatusBar::GripRect()
{
    if (!HasGrip()) return Rect(0, 0, 0, 0);
    const TRect client = PanelClientRect();
    if (const TskDataSkinPanelControl* e = GripperEntry())
        return Rect(client.Right - e->GripperRect.Width(), client.Bottom - e->GripperRect.Height(), client.Right,
            client.Bottom);
    // Without a piece, the grip is a square of the client's height: a client 21 high gives a grip
    // 21 wide.
    const int side = client.Height();
    return Rect(client.Right - side, client.Top, client.Right, client.Bottom);
}

void TskSkinStatusBar::AdjustClientRect(TRect& R)
{
    TskSkinPanel::AdjustClientRect(R);
    // The children keep off the grip.
    if (HasGrip()) R.Right -= GripRect().Width();
}

void TskSkinStatusBar::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_NCHITTEST && !Designing() && HasGrip() && HandleAllocated()) {
        // The point comes in screen coordinates, two signed 16-bit halves.
        const auto lp = static_cast<std::uint32_t>(Message.LParam);
        // The 16-bit casts sign-extend, so negative coordinates on monitors left of or above the
        // primary one come through.
        const TPoint screen = Point(static_cast<std::int16_t>(lp & 0xFFFF), static_cast<std::int16_t>(lp >> 16));
        const TPoint p = ScreenToClient(screen);
        const TRect grip = GripRect();
        // HTBOTTOMRIGHT makes the system size the window from here. Everywhere else the bar
        // answers HTCLIENT rather than passing the message on.
        Message.Result = grip.Contains(p) ? HTBOTTOMRIGHT : HTCLIENT;
        return;
    }
    TskSkinPanel::WndProc(Message);
}

void TskSkinStatusBar::DrawOverPanel(TCanvas* C)
{
    if (!HasGrip()) return;
    const TRect grip = GripRect();
    if (IsEmptyRect(grip)) return;
    if (const TskDataSkinPanelControl* e = GripperEntry()) {
        const TRect& piece = e->GripperRect;
        const TRect dest = Rect(grip.Left, grip.Top, grip.Left + piece.Width(), grip.Top + piece.Height());
        // A transparent piece is copied with its transparent colour keyed out.
        if (e->GripperTransparent)
            C->BrushCopy(dest, FPicture, piece, e->GripperTransparentColor);
        else
            C->CopyRect(dest, FPicture->Canvas(), piece);
        return;
    }
    TColor shadow = clBtnShadow;
    TColor light = clBtnHighlight;
    if (SkinIndex() != -1 && SkinData()->SkinColors) {
        shadow = SkinData()->SkinColors->cBtnShadow;
        light = SkinData()->SkinColors->cBtnHighLight;
    }
    // Pairs of diagonals every 3 pixels, each from the bottom edge up to the right edge: a shadow line
    // and a light one beside it, the classic ridged corner.
    const int side = std::min(grip.Width(), grip.Height());
    auto diagonal = [&](int d, TColor colour) {
        for (int j = 0; j <= d; ++j) C->SetPixels(grip.Right - 1 - d + j, grip.Bottom - 1 - j, colour);
    };
    // For side 21, d runs 1, 4, 7, …, 19, giving 7 pairs. Diagonal d has d+1 pixels, from
    // (Right-1-d, Bottom-1) up to (Right-1, Bottom-1-d).
    for (int d = 1; d + 1 < side; d += 3) {
        diagonal(d, shadow);
        diagonal(d + 1, light);
    }
}
