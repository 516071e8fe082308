/*
 * Speed button with a drop-down part that opens a skinned popup menu, an images menu, or both.
 * MouseDown asks CanMenuTrack whether a press opens a menu. If it does, FMenuTracking keeps the
 * button down while TrackMenu opens the menus, and CloseTrackMenu releases it when the images
 * menu's close callback fires, WM_CLOSESKINMENU arrives, or nothing opened. The destructor ends
 * FAlive, and every method that calls out to a handler or a menu checks its watch afterwards and
 * returns if it reads false. Painting takes one of three paths: the plain speed button when there
 * is no menu, a new-style picture stretched from the resize entries, or the base picture path with
 * CreateButtonImage and DrawDefaultImage adding face and track mark.
 */
#include "skin/controls/TskSkinMenuSpeedButton.h"

#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TWinControl.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskSkinData.h"

namespace {

// For these resize entries the hit test uses the computed track zone rather than the entry's own
// track rectangle.
bool IsResizeName(const std::string& Name) { return Name == "resizebutton" || Name == "resizetoolbutton"; }

} // namespace

TskSkinMenuSpeedButton::TskSkinMenuSpeedButton(TComponent* AOwner) : TskSkinSpeedButton(AOwner)
{
    SetSkinDataName("toolmenubutton");
}

// Ending the watch here lets a callback still held elsewhere, such as the images menu's close
// handler, see that the button is gone.
TskSkinMenuSpeedButton::~TskSkinMenuSpeedButton() { FAlive.End(); }

// ---- properties

void TskSkinMenuSpeedButton::SetSkinPopupMenu(TPopupMenu* Value)
{
    if (FSkinPopupMenu == Value) return;
    FSkinPopupMenu = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetSkinImagesMenu(TComponent* Value)
{
    if (FSkinImagesMenu == Value) return;
    FSkinImagesMenu = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetUseImagesMenuImage(bool Value)
{
    if (FUseImagesMenuImage == Value) return;
    FUseImagesMenuImage = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetUseImagesMenuCaption(bool Value)
{
    if (FUseImagesMenuCaption == Value) return;
    FUseImagesMenuCaption = Value;
    Repaint();
}

void TskSkinMenuSpeedButton::SetTrackButtonMode(bool Value)
{
    if (FTrackButtonMode == Value) return;
    FTrackButtonMode = Value;
    // A skin entry draws the same picture in both modes; only the default look differs.
    if (SkinIndex() == -1) Repaint();
}

void TskSkinMenuSpeedButton::SetNewStyle(bool Value)
{
    if (FNewStyle == Value) return;
    FNewStyle = Value;
    if (Value) SetSkinDataName("resizetoolbutton");
    Repaint();
}

void TskSkinMenuSpeedButton::SetTrackPosition(TskTrackPosition Value)
{
    if (FTrackPosition == Value) return;
    FTrackPosition = Value;
    Repaint();
}

// ---- skin

void TskSkinMenuSpeedButton::FindSkinObject()
{
    TskSkinSpeedButton::FindSkinObject();
    // Reset on each lookup so that values from an earlier entry never linger when the new entry is
    // of another kind.
    FLook = TskButtonSkinValues();
    auto* button = SkinEntryAs<TskDataSkinButtonControl>();
    if (button != nullptr) {
        FLook.Read(*button, button->SkinRect);
    } else {
        // When the entry is not a button control, the active and down pictures both come from the
        // resizable entry's skin rectangle.
        FLook.ActiveSkinRect = FLook.DownSkinRect = ResizableEntry().SkinRect;
    }
}

// ---- geometry

TRect TskSkinMenuSpeedButton::TrackZone() const
{
    // SkinTrackZone px wide along the right, or along the bottom in the new style with bottom
    // position. For width 80 and height 22 at the right, the zone is (65,0,80,22) and FaceArea is
    // (0,0,65,22).
    if (TrackAtBottom()) return Rect(0, Height() - SkinTrackZone, Width(), Height());
    return Rect(Width() - SkinTrackZone, 0, Width(), Height());
}

TRect TskSkinMenuSpeedButton::FaceArea() const
{
    if (TrackAtBottom()) return Rect(0, 0, Width(), Height() - SkinTrackZone);
    return Rect(0, 0, Width() - SkinTrackZone, Height());
}

TRect TskSkinMenuSpeedButton::TrackHitRect() const
{
    auto* menu = SkinEntryAs<TskDataSkinMenuButtonControl>();
    // A menu-button entry's own track rectangle is used. In resize mode 2 with a skin 60 wide and
    // a button 100 wide, it moves 40 px right; mode 3 moves it down by the height difference in
    // the same way.
    if (menu != nullptr && !IsResizeName(SkinDataName())) {
        TRect r = menu->TrackButtonRect;
        // A stretched three-part picture keeps its drop-down part at the far end.
        if (FResizeMode == 2) OffsetRect(r, Width() - WidthOfRect(menu->SkinRect), 0);
        if (FResizeMode == 3) OffsetRect(r, 0, Height() - HeightOfRect(menu->SkinRect));
        return r;
    }
    return TrackZone();
}

bool TskSkinMenuSpeedButton::CanMenuTrack(int X, int Y) const
{
    if (!HasMenu()) return false;
    // With TrackButtonMode off, a press anywhere on the button opens the menu.
    if (!FTrackButtonMode) return true;
    return PointInRect(TrackHitRect(), Point(X, Y));
}

TRect TskSkinMenuSpeedButton::ScreenRect() const
{
    // Menus are placed against the button's screen rectangle, its client origin converted to
    // screen coordinates.
    const TPoint p = ClientToScreen(Point(0, 0));
    return Rect(p.X, p.Y, p.X + Width(), p.Y + Height());
}

// ---- mouse and menus

void TskSkinMenuSpeedButton::MarkPointer(bool Inside)
{
    FPointerIn = Inside;
    // FPointerIn is always updated, but the base gets an enter or leave message only when its own
    // hover mark differs, so it never sees a double enter or leave.
    if (MouseIn() == Inside) return;
    TMessage m{};
    m.Msg = Inside ? CM_MOUSEENTER : CM_MOUSELEAVE;
    TskSkinSpeedButton::WndProc(m);
}

void TskSkinMenuSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != mbLeft) {
        TskSkinSpeedButton::MouseDown(Button, Shift, X, Y);
        return;
    }
    // A disabled button or one being designed never opens its menu.
    FMenuTracking = Enabled() && !Designing() && CanMenuTrack(X, Y);
    MarkPointer(true);
    if (!FMenuTracking) {
        TskSkinSpeedButton::MouseDown(Button, Shift, X, Y);
        return;
    }
    // Down is set before the menus open, so the button is already drawn pressed while they are
    // shown.
    if (!Down()) SetDown(true);
    TrackMenu();
}

void TskSkinMenuSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // While a menu is tracking, the release never reaches the base, which would otherwise end the
    // press; CloseTrackMenu ends it instead.
    if (FMenuTracking) return;
    TskSkinSpeedButton::MouseUp(Button, Shift, X, Y);
}

void TskSkinMenuSpeedButton::TrackMenu()
{
    const auto alive = FAlive.Watch();
    bool opened = false;
    if (FSkinPopupMenu != nullptr) {
        // OnShowTrackMenu fires before each menu, so twice when both menus are set.
        if (OnShowTrackMenu) OnShowTrackMenu(this);
        if (!*alive) return;
        // Checked again because the show handler may have cleared the popup menu.
        if (FSkinPopupMenu != nullptr) {
            FSkinPopupMenu->PopupFromRect(this, ScreenRect(), false);
            if (!*alive) return;
            opened = true;
        }
    }
    if (FSkinImagesMenu != nullptr) {
        if (OnShowTrackMenu) OnShowTrackMenu(this);
        if (!*alive) return;
        // A component that is not a TskTrackImagesMenu is skipped.
        if (auto* images = dynamic_cast<TskTrackImagesMenu*>(FSkinImagesMenu.get())) {
            // The close callback holds the watch, so it does nothing once the button is destroyed.
            // It acts only while tracking, so a close that arrives after WM_CLOSESKINMENU already
            // ended the press does not fire OnHideTrackMenu again.
            TNotifyEvent onClose = [this, alive](TObject*) {
                if (*alive && FMenuTracking) CloseTrackMenu(true);
            };
            const bool shown = images->TrackPopup(ScreenRect(), onClose);
            if (!*alive) return;
            // True if the popup path ran or the images menu reported it was shown.
            opened = opened || shown;
        }
    }
    // Nothing opened (no images menu window could be shown): a button left down would wait for a close
    // that never comes.
    if (!opened && FMenuTracking) CloseTrackMenu(false);
}

void TskSkinMenuSpeedButton::CloseTrackMenu(bool HideBeforeLeave)
{
    const auto alive = FAlive.Watch();
    // Tracking and down are cleared before any handler runs, so OnHideTrackMenu sees the button
    // released.
    FMenuTracking = false;
    SetDown(false);
    // Closed by the images menu, the hide handler runs while the hover look is still on. Otherwise
    // the hover clears first and the handler runs after.
    if (HideBeforeLeave) {
        if (OnHideTrackMenu) OnHideTrackMenu(this);
        if (!*alive) return;
        MarkPointer(false);
    } else {
        MarkPointer(false);
        if (OnHideTrackMenu) OnHideTrackMenu(this);
        if (!*alive) return;
    }
    Repaint();
}

void TskSkinMenuSpeedButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CLOSESKINMENU:
        // Only the close of a menu this button opened raises it (the edit's or another control's menu
        // closing says nothing about ours).
        if (FMenuTracking) CloseTrackMenu(false);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        if (FMenuTracking && !Designing()) {
            // The look stays as it is while the menu is open.
            FPointerIn = Message.Msg == CM_MOUSEENTER;
            return;
        }
        // Outside a tracked menu the pointer is recorded and the base updates its hover look as
        // usual.
        FPointerIn = Message.Msg == CM_MOUSEENTER;
        TskSkinSpeedButton::WndProc(Message);
        return;
    default:
        TskSkinSpeedButton::WndProc(Message);
    }
}

// ---- painting

TskButtonFace TskSkinMenuSpeedButton::MenuFace() const
{
    TskButtonFace f;
    // Starts from the button's own face; with ShowCaption off the caption is empty.
    f.Caption = ShowCaption() ? Caption() : std::string();
    f.Glyph = Glyph();
    f.NumGlyphs = NumGlyphs();
    f.Images = ImageList();
    f.ImageIndex = ImageIndex();
    f.Layout = Layout();
    f.Margin = Margin();
    f.Spacing = Spacing();
    f.Enabled = Enabled();
    TCustomImageList* images = nullptr;
    int index = -1;
    std::string caption;
    const auto* imagesMenu = dynamic_cast<const TskTrackImagesMenu*>(FSkinImagesMenu.get());
    // A selected images-menu item replaces the glyph and image, and the caption when
    // UseImagesMenuCaption is on, ahead of any toolbar images.
    if (FUseImagesMenuImage && imagesMenu != nullptr && imagesMenu->TrackSelected(images, index, caption)) {
        f.Glyph = nullptr;
        f.Images = images;
        f.ImageIndex = index;
        if (FUseImagesMenuCaption) f.Caption = caption;
        return f;
    }
    auto* bar = dynamic_cast<TskSkinToolBar*>(Parent());
    // On a skin toolbar, a button with no glyph of its own takes the bar's image list: the
    // disabled list when disabled, the hot list when hovered or down, otherwise the normal list.
    // Its own ImageIndex is kept.
    if (bar != nullptr && (Glyph() == nullptr || Glyph()->Empty())) {
        TCustomImageList* list = bar->Images();
        if (!Enabled() && bar->DisabledImages() != nullptr)
            list = bar->DisabledImages();
        else if ((MouseIn() || Down()) && bar->HotImages() != nullptr)
            list = bar->HotImages();
        if (list != nullptr) {
            f.Glyph = nullptr;
            f.Images = list;
        }
    }
    return f;
}

void TskSkinMenuSpeedButton::DrawFace(TCanvas* C, const TRect& R, bool IsActive, bool IsDown, TColor Color)
{
    // The skin font is used only when skinned with UseSkinFont on, and skin data is passed only
    // once loaded.
    FLook.SelectFont(C, DefaultFont(), SkinIndex() != -1 && UseSkinFont(), SkinLoaded() ? SkinData() : nullptr);
    C->Font()->SetColor(Color);
    MenuFace().Draw(C, R, IsActive, IsDown);
}

void TskSkinMenuSpeedButton::DrawTrackMark(TCanvas* C, bool IsActive, bool IsDown)
{
    TRect zone = TrackZone();
    // Pressed or tracking moves the mark 2 px right and down.
    if (TrackShifted()) OffsetRect(zone, 2, 2);
    if (SkinIndex() != -1 && FPicture != nullptr) {
        const TskDataSkinButtonControl& e = SkinEntryOrBlank<TskDataSkinButtonControl>();
        TRect marker = e.MenuMarkerRect;
        // Down piece while tracking or down, active piece when hot, flat piece when flat and
        // resting; each falls back to MenuMarkerRect when its piece is empty.
        if (FMenuTracking || IsDown) {
            if (!IsEmptyRect(e.MenuMarkerDownRect)) marker = e.MenuMarkerDownRect;
        } else if (IsActive) {
            if (!IsEmptyRect(e.MenuMarkerActiveRect)) marker = e.MenuMarkerActiveRect;
        } else if (Flat() && !IsEmptyRect(e.MenuMarkerFlatRect)) {
            marker = e.MenuMarkerFlatRect;
        }
        if (!IsEmptyRect(marker)) {
            const int w = WidthOfRect(marker);
            const int h = HeightOfRect(marker);
            // Centred in the zone: a 15 px zone and a 7 px marker put it 4 px in.
            const int x = zone.Left + (WidthOfRect(zone) - w) / 2;
            const int y = zone.Top + (HeightOfRect(zone) - h) / 2;
            C->BrushCopy(Rect(x, y, x + w, y + h), FPicture, marker, e.MenuMarkerTransparentColor);
            return;
        }
    }
    // Without a skin marker a drawn arrow is used, in the skin's button text colour if the skin
    // has colours, and in the shadow colour when disabled.
    TColor color = clBtnText;
    if (SkinIndex() != -1 && SkinData() != nullptr && SkinData()->SkinColors != nullptr)
        color = SkinData()->SkinColors->cBtnText;
    if (!Enabled()) color = clBtnShadow;
    DrawDownArrowImage(C, zone, color);
}

void TskSkinMenuSpeedButton::Paint()
{
    // A zero-sized button paints nothing.
    if (Width() < 1 || Height() < 1) return;
    if (!HasMenu() && !FNewStyle) {
        TskSkinSpeedButton::Paint();
        return;
    }
    // The entry is read again on every paint so that FLook matches the current skin.
    FindSkinObject();
    if (FNewStyle) {
        PaintNewStyle();
        return;
    }
    if (SkinIndex() == -1) {
        // The default look, through the off-screen bitmap (DrawDefaultImage).
        TskGraphicSkinCustomControl::Paint();
        return;
    }
    // A flat skinned button at rest is drawn straight onto the canvas with no picture behind it; a
    // grouped button held down does not count as resting.
    const bool restingFlat = Flat() && !MouseIn() && !FMenuTracking && !(Down() && GroupIndex() != 0);
    if (restingFlat) {
        PaintFlatRest();
        return;
    }
    // The speed button picks the state picture (and the cross-fade); CreateButtonImage adds our parts.
    TskSkinSpeedButton::Paint();
}

void TskSkinMenuSpeedButton::PaintFlatRest()
{
    DrawFace(Canvas(), FaceArea(), false, false, RestingFlatTextColor());
    DrawTrackMark(Canvas(), false, false);
}

void TskSkinMenuSpeedButton::CreateButtonImage(TBitmap* B, const TRect& R, bool IsActive, bool IsDown)
{
    if (!HasMenu()) {
        TskSkinSpeedButton::CreateButtonImage(B, R, IsActive, IsDown);
        return;
    }
    // The background picture comes first; the face is then kept left of the drop-down part so the
    // text never runs under the mark.
    ComposePicture(B, R);
    const TColor color = FLook.TextColor(Enabled(), UseSkinFontColor(), DefaultFont()->Color(), IsActive, IsDown);
    TRect area = ContentRect();
    area.Right = std::min(area.Right, FaceArea().Right);
    DrawFace(B->Canvas(), area, IsActive, IsDown, color);
    DrawTrackMark(B->Canvas(), IsActive, IsDown);
}

void TskSkinMenuSpeedButton::DrawDefaultImage(TBitmap* B)
{
    if (!HasMenu()) {
        TskSkinSpeedButton::DrawDefaultImage(B);
        return;
    }
    TCanvas* c = B->Canvas();
    // FPointerIn is used rather than the base hover mark, which stays frozen while a menu is open.
    const bool pressed = Down() && FPointerIn;
    const bool hot = FPointerIn && Enabled();
    auto fill = [c](const TRect& r, int State) {
        if (State == 2)
            FillFramed(c, r, SkinNavyFrame, SkinPressedFill);
        else if (State == 1)
            FillFramed(c, r, SkinNavyFrame, SkinHotFill);
        else
            FillFramed(c, r, clBtnShadow, clBtnFace);
    };
    int faceState = 0;
    // Face and drop-down part are filled separately here. While tracking, the face shows hot and
    // the part pressed; pressed or hot states fill both the same way.
    if (FTrackButtonMode) {
        int trackState = 0;
        if (FMenuTracking) {
            faceState = 1;
            trackState = 2;
        } else if (pressed) {
            faceState = trackState = 2;
        } else if (hot) {
            faceState = trackState = 1;
        }
        fill(Rect(0, 0, Width() - SkinTrackZone, Height()), faceState);
        fill(Rect(Width() - SkinTrackZone, 0, Width(), Height()), trackState);
    } else {
        faceState = FMenuTracking || pressed ? 2 : (hot ? 1 : 0);
        fill(Rect(0, 0, Width(), Height()), faceState);
    }
    // Text uses the default font colour, or the shadow colour when disabled.
    DrawFace(c, FaceArea(), faceState >= 1, pressed, Enabled() ? DefaultFont()->Color() : clBtnShadow);
    DrawTrackMark(c, faceState >= 1, pressed);
}

void TskSkinMenuSpeedButton::PaintNewStyle()
{
    TskSkinData* skin = SkinData();
    auto entry = [this](const std::string& Name) { return FSkinLink.FindAs<TskDataSkinButtonControl>(Name); };
    // "resizetoolbutton" is tried before "resizebutton"; with neither entry, or no picture for it,
    // the default look paints instead.
    TskDataSkinButtonControl* face = entry("resizetoolbutton");
    if (face == nullptr) face = entry("resizebutton");
    TBitmap* picture = face != nullptr ? SkinPicture(face->PictureIndex) : nullptr;
    if (face == nullptr || picture == nullptr) {
        TskGraphicSkinCustomControl::Paint();
        return;
    }
    TskButtonSkinValues look;
    look.Read(*face, face->SkinRect);
    // An open menu counts as pressed even when the pointer is elsewhere.
    const bool pressed = FMenuTracking || (Down() && MouseIn());
    const bool hot = MouseIn() && Enabled();
    TRect src = face->SkinRect;
    // Pictures are tried in the order disabled (only if the entry gives one), pressed, hot,
    // normal.
    if (!Enabled() && !IsEmptyRect(look.DisabledSkinRect))
        src = look.DisabledSkinRect;
    else if (pressed)
        src = look.DownSkinRect;
    else if (hot)
        src = look.ActiveSkinRect;

    // Composed off-screen and handed to ShowImage at the end.
    TBitmap b(Width(), Height());
    const bool withZone = HasMenu();
    const TRect faceRect = withZone ? FaceArea() : Rect(0, 0, Width(), Height());
    TBitmap part;
    // The chosen piece is stretched to the face area's size using the entry's ClientRect.
    StretchButtonPicture(&part, picture, src, face->ClientRect, faceRect.Width(), faceRect.Height());
    b.Canvas()->Draw(faceRect.Left, faceRect.Top, &part);
    // FLook takes the resize entry's values so that DrawFace picks its font and text colour from
    // them.
    FLook = look;
    const TColor color = look.TextColor(Enabled(), UseSkinFontColor(), DefaultFont()->Color(), hot || pressed, pressed);
    DrawFace(b.Canvas(), faceRect, hot || pressed, pressed, color);
    if (withZone) {
        const TRect zone = TrackZone();
        // The bottom position uses "htracktoolbutton" and the right one "vtracktoolbutton".
        // Without that entry or its picture only the arrow is drawn in the zone.
        TskDataSkinButtonControl* track = entry(FTrackPosition == sktpBottom ? "htracktoolbutton" : "vtracktoolbutton");
        TBitmap* trackPicture = track != nullptr ? SkinPicture(track->PictureIndex) : nullptr;
        if (track != nullptr && trackPicture != nullptr) {
            TskButtonSkinValues trackLook;
            trackLook.Read(*track, track->SkinRect);
            TRect tsrc = track->SkinRect;
            if (pressed) tsrc = trackLook.DownSkinRect;
            else if (hot) tsrc = trackLook.ActiveSkinRect;
            TBitmap zonePart;
            StretchButtonPicture(&zonePart, trackPicture, tsrc, track->ClientRect, zone.Width(), zone.Height());
            b.Canvas()->Draw(zone.Left, zone.Top, &zonePart);
        }
        TRect arrow = zone;
        if (TrackShifted()) OffsetRect(arrow, 2, 2);
        TColor arrowColor = skin->SkinColors != nullptr ? skin->SkinColors->cBtnText : clBtnText;
        if (!Enabled()) arrowColor = clBtnShadow;
        DrawDownArrowImage(b.Canvas(), arrow, arrowColor);
    }
    ShowImage(&b);
}
