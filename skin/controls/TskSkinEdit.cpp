/*
 * Implements an edit control whose frame and client background are drawn from a skin's edit entry,
 * or from a plain two-pixel frame when no usable entry is found. RefreshEditSkin reads the entry,
 * picks the font and height, recreates the window so WM_NCCALCSIZE can size the frame from the
 * entry, and then calls CalcRects. The rectangles from CalcRects and CalcImageRects (FEditRect,
 * FButtonRect, FLImageRect, FRImageRect) are shared by painting, hit testing and mouse handling,
 * so they must be recomputed after every size or skin change. WM_NCPAINT paints the frame, and
 * WM_ERASEBKGND and WM_PAINT paint the client; FBGPainted ties these two client steps together.
 * When LookKept allows, finished pictures are cached under a TLookKey that holds every input they
 * depend on.
 */
#include "skin/controls/TskSkinEdit.h"

#include <algorithm>
#include <cstdint>

#include "platform/gfx/Text.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/TskSkinControl.h"
#include "skin/controls/TskSkinNumEdit.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskDataSkinEditControl.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"

namespace {

// True only for a non-null list and an index in [0, Count); with 3 images, index 3 or -1 is
// rejected.
bool ValidImage(TCustomImageList* Images, int Index) { return Images != nullptr && Index >= 0 && Index < Images->Count(); }

} // namespace

// The default font is filled in before its OnChange hook is set, so those first settings never
// reach DefaultFontChanged. Font() copies the default font before CalcRects, which computes the
// rectangles for the starting size.
TskSkinCustomEdit::TskSkinCustomEdit(TComponent* AOwner) : TskCustomEdit(AOwner), FDefaultFont(new TFont)
{
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
    FDefaultFont->SetColor(clBlack);
    FDefaultFont->OnChange = [this](TObject* Sender) { DefaultFontChanged(Sender); };
    SetAutoSize(false);
    FHeight = 20;
    // The text is drawn over the skin's background, which the edit paints itself.
    SetTransparent(true);
    Font()->Assign(FDefaultFont);
    CalcRects();
}

// The hook is cleared first, so freeing the font cannot call DefaultFontChanged on an edit that is
// being destroyed.
TskSkinCustomEdit::~TskSkinCustomEdit()
{
    FDefaultFont->OnChange = nullptr;
    delete FDefaultFont;
}

// ---- skin

void TskSkinCustomEdit::SetSkinData(TskSkinData* Value)
{
    // The same skin is written again to re-read one that was reloaded in place.
    if (FSkinLink.SetData(Value) && !Designing()) RefreshEditSkin();
}

void TskSkinCustomEdit::ReadEditSkin()
{
    // Locate picks the entry index, and EditEntry and FacePicture below read through that same
    // index.
    auto* entry = FSkinLink.EntryAs<TskDataSkinEditControl>(FSkinLink.Locate());
    // An entry of another kind, or one without a picture, has nothing to paint an edit with: such an edit
    // keeps the default look rather than an empty frame.
    if (entry == nullptr || IsEmptyRect(entry->SkinRect) || FacePicture() == nullptr) FSkinLink.Forget();
}

// May be null when the entry's PictureIndex names no picture; ReadEditSkin treats that case as
// unskinned.
TBitmap* TskSkinCustomEdit::FacePicture() const { return FSkinLink.Picture(EditEntry().PictureIndex); }

const TskDataSkinEditControl& TskSkinCustomEdit::EditEntry() const
{
    return FSkinLink.EntryOrBlank<TskDataSkinEditControl>(FSkinLink.Index());
}

TRect TskSkinCustomEdit::FaceSource()
{
    const TskDataSkinEditControl& e = EditEntry();
    // The active piece is used only while the edit looks active and the entry actually gives one;
    // otherwise the normal SkinRect is used.
    return LooksActive() && !IsEmptyRect(e.ActiveSkinRect) ? e.ActiveSkinRect : e.SkinRect;
}

int TskSkinCustomEdit::LeftOffset() const { return EditEntry().LeftTopPoint.X; }

// Width of the part of the picture to the right of RightTopPoint: with SkinRect 100 wide and
// RightTopPoint.X 90, this gives 10.
int TskSkinCustomEdit::RightOffset() const { return WidthOfRect(EditEntry().SkinRect) - EditEntry().RightTopPoint.X; }

void TskSkinCustomEdit::RefreshEditSkin()
{
    {
        // FInRefresh stays set until the closing brace, so the font and height changes below do
        // not trigger the font-height handling of CM_FONTCHANGED.
        TValueGuard inRefresh(FInRefresh);
        ReadEditSkin();
        // With the skin font, the font comes from the entry; otherwise it comes from FDefaultFont.
        // Either way, the charset of the default font is passed along.
        const bool skinFace = Skinned() && FUseSkinFont;
        SelectEntryFont(Font(), skinFace ? nullptr : FDefaultFont, skinFace ? &EditEntry() : nullptr, SkinData(),
            FDefaultFont->Charset());
        // Unskinned, an edit returns to its default size, but only for defaults above zero.
        // Skinned with the skin font, its height is fixed to the picture's height.
        if (!Skinned()) {
            if (FDefaultWidth > 0) SetWidth(FDefaultWidth);
            if (FDefaultHeight > 0) SetHeight(FDefaultHeight);
        } else if (FUseSkinFont) {
            SetHeight(HeightOfRect(EditEntry().SkinRect));
        }
        // The frame's width comes from the entry: the window asks for it again.
        RecreateWnd();
        // The state color is applied after the font is chosen, so it overrides whatever color the
        // selected font carries.
        ApplyFontColor();
        if (!FUseSkinFont) SetHeight(HeightForFont());
        // The rectangles are computed only once every height change above is done.
        CalcRects();
        if (FImages != nullptr) {
            CalcImageRects();
            Invalidate();
        }
    }
    // The frame and client are repainted after the guard is released, so the final state is what
    // gets drawn.
    RepaintFrame();
    Invalidate();
}

void TskSkinCustomEdit::ApplyFontColor()
{
    // Enabled: unskinned uses the default font's color, skinned uses the active or normal entry
    // color. Disabled: skinned uses the entry's disabled color, unskinned uses clGrayText.
    TColor c;
    if (Enabled())
        c = !Skinned() ? FDefaultFont->Color() : LooksActive() ? EditEntry().ActiveFontColor : EditEntry().FontColor;
    else
        c = Skinned() ? EditEntry().DisabledFontColor : clGrayText;
    // The color is written only when it differs, which avoids a needless font change.
    if (Font()->Color() != c) Font()->SetColor(c);
}

int TskSkinCustomEdit::HeightForFont()
{
    // A memory DC is enough to measure the font. The old font is selected back in before the DC is
    // deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT old = SelectObject(dc, Font()->Handle());
    TEXTMETRIC tm;
    GetTextMetrics(dc, tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    // Adds the frame's thickness to the text height. Skinned, with tmHeight 16, a SkinRect 22 high
    // and a ClientRect 16 high, this gives 22. Unskinned, it adds 4, for the two-pixel frame on
    // each side set in WM_NCCALCSIZE.
    return tm.tmHeight + (Skinned() ? HeightOfRect(EditEntry().SkinRect) - HeightOfRect(EditEntry().ClientRect) : 4);
}

void TskSkinCustomEdit::Loaded()
{
    TskCustomEdit::Loaded();
    // Once the stored properties are in, the font's charset is adjusted to the skin's.
    Font()->SetCharset(SkinTextCharset(SkinData(), Font()->Charset()));
}


// ---- properties

void TskSkinCustomEdit::SetDefaultColor(TColor Value)
{
    if (Value == FDefaultColor) return;
    FDefaultColor = Value;
    // FDefaultColor is drawn only on the unskinned paths, so a skinned edit has nothing to
    // repaint.
    if (!Skinned()) Invalidate();
}

// Assigning to FDefaultFont goes through its OnChange hook, so an unskinned edit updates its font
// at once.
void TskSkinCustomEdit::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

void TskSkinCustomEdit::DefaultFontChanged(TObject*)
{
    // A skinned edit takes its font from the skin, so changes to the default font are ignored.
    if (Skinned()) return;
    Font()->Assign(FDefaultFont);
    // Copying the default font also copies its color, so the color for the current state is
    // applied again.
    ApplyFontColor();
}

void TskSkinCustomEdit::SetDefaultWidth(int Value)
{
    // Unskinned, the same size still puts a control that was resized since back to it.
    FDefaultWidth = Value;
    // Values below 1 are only stored; RefreshEditSkin also treats them as having no default width.
    if (!Skinned() && Value >= 1) SetWidth(Value);
}

void TskSkinCustomEdit::SetDefaultHeight(int Value)
{
    // Unskinned, the same size still puts a control that was resized since back to it.
    FDefaultHeight = Value;
    if (Skinned() || Value < 1) return;
    // Unless the skin font is used, the height follows the font, not the value asked for: a font
    // 16 high gives 20 unskinned, whatever the value.
    SetHeight(FUseSkinFont ? Value : HeightForFont());
}

void TskSkinCustomEdit::SetButtonMode(bool Value)
{
    if (Value == FButtonMode) return;
    FButtonMode = Value;
    // At design time, the skin entry name follows the mode.
    if (Designing()) FSkinLink.SetName(Value ? "buttonedit" : "edit");
    CalcRects();
    // The window is recreated because the unskinned frame in WM_NCCALCSIZE is wider on the right
    // in button mode.
    RecreateWnd();
    RepaintFrame();
}

void TskSkinCustomEdit::SetAlignment(TAlignment Value)
{
    if (Value == Alignment()) return;
    TskCustomEdit::SetAlignment(Value);
    // The window is recreated so it picks up the new alignment.
    RecreateWnd();
}

void TskSkinCustomEdit::SetAlphaBlend(bool Value)
{
    if (FAlphaBlend == Value) return;
    FAlphaBlend = Value;
    RepaintFrame();
    Invalidate();
}

void TskSkinCustomEdit::SetAlphaBlendValue(BYTE Value)
{
    if (Value == FAlphaBlendValue) return;
    FAlphaBlendValue = Value;
    // The value is used only in BlendWithParent, so nothing needs repainting while blending is
    // off.
    if (!FAlphaBlend) return;
    RepaintFrame();
    Invalidate();
}

void TskSkinCustomEdit::SetImages(TCustomImageList* Value)
{
    if (FImages == Value) return;
    FImages = Value;
    // Changes to the images move the text's formatting rectangle, so the rectangles are recomputed
    // before repainting.
    CalcImageRects();
    Invalidate();
}

void TskSkinCustomEdit::SetLeftImageIndex(int Value)
{
    if (Value == FLeftImageIndex) return;
    FLeftImageIndex = Value;
    CalcImageRects();
    Invalidate();
}

void TskSkinCustomEdit::SetRightImageIndex(int Value)
{
    if (Value == FRightImageIndex) return;
    FRightImageIndex = Value;
    CalcImageRects();
    Invalidate();
}

// ---- geometry

void TskSkinCustomEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The entry is read first, so the heights below use the current skin.
    ReadEditSkin();
    const bool changed = AWidth != Width() || AHeight != Height();
    // Once the size changes, the height is forced: to the SkinRect height with the skin font,
    // otherwise to the font's height. Only an unskinned edit using the skin font keeps the height
    // it was given.
    if (changed && (Skinned() || !FUseSkinFont))
        AHeight = FUseSkinFont ? HeightOfRect(EditEntry().SkinRect) : HeightForFont();
    // An aligned edit on a tool bar sits in the middle of it, as the bar's buttons do.
    if (Align() != alNone) ATop = TskSkinToolBar::CentredTopIn(this, ATop, AHeight);
    TskCustomEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    // After the base class moves the window, the rectangles, the image slots and both paintings
    // are brought up to date.
    CalcRects();
    CalcImageRects();
    Invalidate();
    RepaintFrame();
}

void TskSkinCustomEdit::CalcRects()
{
    const int w = Width(), h = Height();
    if (Skinned()) {
        const TskDataSkinEditControl& e = EditEntry();
        // dw and dh are how far the control is from the picture's own size; a 150-wide edit on a
        // 100-wide SkinRect gives dw 50.
        const int dw = w - WidthOfRect(e.SkinRect);
        const int dh = h - HeightOfRect(e.SkinRect);
        FEditRect = e.ClientRect;
        FEditRect.Right += dw;
        // With the skin font, the height equals the picture's, so only the width grows.
        if (!FUseSkinFont) FEditRect.Bottom += dh;
        FButtonRect = FButtonMode ? e.ButtonRect : TRect{};
        // A button that starts inside the right part of the picture moves with the right edge.
        // With RightTopPoint.X 80, a button left of 82 and dw 50, the button moves to 132.
        if (FButtonMode && WidthOfRect(e.SkinRect) - RightOffset() <= FButtonRect.Left) OffsetRect(FButtonRect, dw, 0);
        if (FButtonMode && !FUseSkinFont) FButtonRect.Bottom += dh;
        return;
    }
    if (FButtonMode) {
        // Unskinned, the button is a square as wide as the control is high, at the right end, and
        // the text keeps a 2-pixel margin around it.
        FButtonRect = Rect(w - h, 0, w, h);
        FEditRect = Rect(2, 2, FButtonRect.Left - 2, h - 2);
    } else {
        FButtonRect = TRect{};
        FEditRect = Rect(2, 2, w - 2, h - 2);
    }
}

void TskSkinCustomEdit::CalcImageRects()
{
    FLImageRect = TRect{};
    FRImageRect = TRect{};
    if (FImages == nullptr) {
        // With no images, any earlier formatting rectangle is dropped. A null rectangle returns
        // the edit to its default formatting rectangle.
        if (HandleAllocated() && HasFormatRect()) Perform(EM_SETRECTNP, 0, 0);
        return;
    }
    TRect r = ClientRect();
    const int iw = FImages->Width();
    // Space is kept for any non-negative index, even one beyond the list; DrawImages then skips
    // drawing it. The text begins 2 pixels past the image.
    if (FLeftImageIndex >= 0) {
        FLImageRect = Rect(r.Left, r.Top, r.Left + iw, r.Bottom);
        r.Left += iw + 2;
    }
    if (FRightImageIndex >= 0) {
        FRImageRect = Rect(r.Right - iw, r.Top, r.Right, r.Bottom);
        r.Right -= iw + 2;
    }
    // When both images are wider than the client, the rectangle shrinks to zero width instead of
    // turning inside out.
    if (r.Right < r.Left) r.Right = r.Left;
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TskSkinCustomEdit::CreateParams(TCreateParams& Params)
{
    TskCustomEdit::CreateParams(Params);
    // The skinned edit paints its own background, so nothing shows through it.
    Params.ExStyle &= ~WS_EX_TRANSPARENT;
}

// ---- painting

void TskSkinCustomEdit::Invalidate()
{
    // The flag is cleared so the next WM_PAINT paints the client, even if no erase step runs
    // before it. RDW_ERASE asks for that erase step.
    FBGPainted = false;
    if (HandleAllocated()) RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void TskSkinCustomEdit::RepaintFrame()
{
    // Sent with wParam 0, so the WM_NCPAINT handler also invalidates the client.
    if (HandleAllocated()) SendMessage(FHandle, WM_NCPAINT, 0, 0);
}

void TskSkinCustomEdit::BlendWithParent(TBitmap* B, TPoint Offset)
{
    // The parent's background is painted for the whole control, then the part under B, found at
    // Offset, is copied out and mixed into B.
    if (Parent() == nullptr || B->Width() < 1 || B->Height() < 1) return;
    TBitmap whole(std::max(1, Width()), std::max(1, Height()));
    PaintParentBackground(this, whole.Canvas());
    TBitmap under(B->Width(), B->Height());
    BitBlt(under.Canvas()->Handle(), 0, 0, B->Width(), B->Height(), whole.Canvas()->Handle(), Offset.X, Offset.Y, SRCCOPY);
    TskEffectBmp own(B->Handle());
    TskEffectBmp back(under.Handle());
    // The mix factor is 1 - AlphaBlendValue/255: a value of 51 gives 0.8, 255 gives 0 and 0 gives
    // 1.
    own.Morph(back, 1.0 - FAlphaBlendValue / 255.0);
    own.DrawToDC(B->Canvas()->Handle(), 0, 0);
}

void TskSkinCustomEdit::DrawBackground(TBitmap* B)
{
    const int w = B->Width(), h = B->Height();
    if (Skinned()) {
        const TskDataSkinEditControl& e = EditEntry();
        const TRect& cl = e.ClientRect;
        const TRect src = FaceSource();
        // piece is the client part of the current face picture, and lo and ro are the offsets
        // measured from that piece's edges. With LeftOffset 10 and ClientRect.Left 3, lo is 7; an
        // offset inside the frame gives 0.
        const TRect piece = Rect(src.Left + cl.Left, src.Top + cl.Top, src.Left + cl.Right, src.Top + cl.Bottom);
        const int lo = std::max(0, LeftOffset() - cl.Left);
        const int ro = std::max(0, RightOffset() - (WidthOfRect(e.SkinRect) - cl.Right));
        TBitmap middle;
        CreateHSkinImage(lo, ro, &middle, FacePicture(), piece, w, h, e.StretchEffect);
        // When the built image comes out at another height, it is stretched to fill B.
        if (middle.Height() == h)
            B->Canvas()->Draw(0, 0, &middle);
        else if (middle.Width() > 0 && middle.Height() > 0)
            B->Canvas()->StretchDraw(Rect(0, 0, w, h), &middle);
    } else {
        B->Canvas()->Brush()->SetStyle(bsSolid);
        B->Canvas()->Brush()->SetColor(FDefaultColor);
        B->Canvas()->FillRect(Rect(0, 0, w, h));
    }
    // B holds only the client, so blending uses the client's offset within the window.
    if (FAlphaBlend) BlendWithParent(B, ClientOffset());
}

int TskSkinCustomEdit::ImageFor(int Normal, int Hot, int Down, bool IsHot, bool IsDown) const
{
    // The pressed picture shows only while the image is both pressed and hot. A missing hot or
    // down picture falls back to the normal one, so index 5 for hot is used only if the list has
    // more than 5 images.
    if (IsDown && IsHot && ValidImage(FImages, Down)) return Down;
    if (IsHot && ValidImage(FImages, Hot)) return Hot;
    return Normal;
}

void TskSkinCustomEdit::DrawImages(TCanvas* C, TPoint Offset)
{
    if (FImages == nullptr) return;
    auto draw = [&](const TRect& r, int index) {
        if (IsEmptyRect(r) || !ValidImage(FImages, index)) return;
        // The image is centred vertically but never placed above the slot's top, even when it is
        // taller than the slot.
        const int y = std::max(r.Top, r.Top + (r.Height() - FImages->Height()) / 2);
        FImages->Draw(C, r.Left + Offset.X, y + Offset.Y, index, Enabled());
    };
    if (FLeftImageIndex >= 0)
        draw(FLImageRect, ImageFor(FLeftImageIndex, FLeftImageHotIndex, FLeftImageDownIndex, FLeftImageHot, FLeftImageDown));
    if (FRightImageIndex >= 0)
        draw(FRImageRect, ImageFor(FRightImageIndex, FRightImageHotIndex, FRightImageDownIndex, FRightImageHot, FRightImageDown));
}

void TskSkinCustomEdit::DrawDisabledText(TCanvas* C, TRect R)
{
    // R is moved to the origin, since only its size matters for placing the text.
    OffsetRect(R, -R.Left, -R.Top);
    C->Font()->Assign(Font());
    C->Font()->SetColor(Skinned() ? EditEntry().DisabledFontColor : clGrayText);
    C->Brush()->SetStyle(bsClear);
    const std::string shown = CharsToUtf8(DisplayChars());
    const int tw = C->TextWidth(shown);
    int x = R.Left + 2;
    if (Alignment() == taRightJustify) x = R.Right - 1 - tw;
    // The +2 and -2 cancel out: a width of 100 with text 40 wide starts at x 30.
    if (Alignment() == taCenter) x = R.Left + 2 + R.Width() / 2 - tw / 2 - 2;
    C->TextOut(x, R.Top, shown);
}

void TskSkinCustomEdit::Paint()
{
    // A disabled edit draws its text in the disabled color itself, instead of through the base
    // paint.
    if (!Enabled()) {
        DrawDisabledText(Canvas(), ClientRect());
        return;
    }
    TskCustomEdit::Paint();
}

void TskSkinCustomEdit::PaintClient(HDC DC)
{
    const int w = ClientWidth(), h = ClientHeight();
    if (w < 1 || h < 1) return;
    // The cached picture is used only without images, because image pictures change with hot and
    // pressed states that the key does not hold.
    if (LookKept() && FImages == nullptr) {
        // The client key is made without the button, so it shares no cached entry with the whole
        // frame.
        TBitmap& kept = FClientLook.Get(typeid(*this), LookKey(w, h, false), [&](TBitmap* B) {
            B->SetSize(w, h);
            DrawBackground(B);
        });
        BitBlt(DC, 0, 0, w, h, kept.Canvas()->Handle(), 0, 0, SRCCOPY);
    } else {
        TBitmap bg(w, h);
        DrawBackground(&bg);
        DrawImages(bg.Canvas(), {0, 0});
        BitBlt(DC, 0, 0, w, h, bg.Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    // The edit's own text and caret go on top, with nothing filled behind them.
    PaintWindow(DC);
}

void TskSkinCustomEdit::DrawButton(TCanvas* C)
{
    if (!FButtonMode || IsEmptyRect(FButtonRect)) return;
    // Pressed shows only while the pointer is still on the button; a press dragged off the button
    // shows the normal look.
    const bool hot = FButtonActive;
    const bool down = FButtonDown && FButtonActive;
    const TskDataSkinEditControl& e = EditEntry();
    TBitmap* face = FacePicture();
    if (Skinned() && face != nullptr && !IsEmptyRect(e.ButtonRect)) {
        // An empty pressed piece is the hot one.
        const TRect& pressed = IsEmptyRect(e.DownButtonRect) ? e.ActiveButtonRect : e.DownButtonRect;
        TRect r = down ? pressed : hot ? e.ActiveButtonRect : e.ButtonRect;
        if (!Enabled() && !IsEmptyRect(e.UnEnabledButtonRect)) r = e.UnEnabledButtonRect;
        if (IsEmptyRect(r)) r = e.ButtonRect;
        // The button's rectangles, like the client's, are given relative to the entry's picture.
        OffsetRect(r, e.SkinRect.Left, e.SkinRect.Top);
        C->CopyRect(FButtonRect, face->Canvas(), r);
        return;
    }
    if (Skinned()) {
        // A skin whose edit entry has no button of its own lends the edit its general button pictures.
        for (const char* name : {"editbutton", "resizebutton"}) {
            auto* entry = FSkinLink.FindAs<TskDataSkinButtonControl>(name);
            if (entry == nullptr) continue;
            TBitmap* picture = FSkinLink.Picture(entry->PictureIndex);
            TRect r = down && !IsEmptyRect(entry->DownSkinRect) ? entry->DownSkinRect
                : hot && !IsEmptyRect(entry->ActiveSkinRect)    ? entry->ActiveSkinRect
                                                                 : entry->SkinRect;
            if (picture == nullptr || IsEmptyRect(r)) continue;
            TBitmap b(FButtonRect.Width(), FButtonRect.Height());
            CreateStretchSkinImage(&b, picture, r, entry->ClientRect, true);
            C->Draw(FButtonRect.Left, FButtonRect.Top, &b);
            return;
        }
    }
    // With no skin picture at all, plain filled rectangles are drawn, with a different fill for
    // pressed and for hot.
    if (down)
        FillFramed(C, FButtonRect, SkinNavyFrame, SkinPressedFill);
    else if (hot)
        FillFramed(C, FButtonRect, SkinNavyFrame, SkinHotFill);
    else
        FillFramed(C, FButtonRect, clBtnShadow, clBtnFace);
}

TskSkinCustomEdit::TLookKey TskSkinCustomEdit::LookKey(int W, int H, bool WithButton)
{
    TLookKey k;
    // The skin's Generation is part of the key, with 0 when there is no skin.
    k.Generation = SkinData() != nullptr ? SkinData()->Generation() : 0;
    k.Picture = FacePicture();
    k.Source = FaceSource();
    k.Client = EditEntry().ClientRect;
    k.Width = W;
    k.Height = H;
    k.LOffset = LeftOffset();
    k.ROffset = RightOffset();
    k.Stretch = EditEntry().StretchEffect;
    k.UseSkinFont = FUseSkinFont;
    // The whole frame and the client alone are different pictures, even at one size.
    k.Frame = WithButton;
    if (WithButton) {
        k.Button = FButtonRect;
        // State bits: 1 for button mode, 2 for hot, 4 for pressed, 8 for enabled; a hot, enabled
        // button edit gives 11.
        k.State = (FButtonMode ? 1 : 0) | (FButtonActive ? 2 : 0) | (FButtonDown ? 4 : 0) | (Enabled() ? 8 : 0);
    }
    return k;
}

TBitmap& TskSkinCustomEdit::FramePicture()
{
    // The size is clamped to at least 1, so a zero-sized control still gets a valid bitmap.
    return FFrameLook.Get(typeid(*this), LookKey(std::max(1, Width()), std::max(1, Height()), true), [this](TBitmap* B) { DrawFrameLook(B); });
}

void TskSkinCustomEdit::GetSkinImage(TBitmap* B)
{
    const int w = std::max(1, Width()), h = std::max(1, Height());
    // The frame is copied from the cache when allowed, or else drawn straight into B. The text,
    // images and blend are then added on top, since the cache does not hold them.
    if (LookKept()) {
        B->SetSize(w, h);
        BitBlt(B->Canvas()->Handle(), 0, 0, w, h, FramePicture().Canvas()->Handle(), 0, 0, SRCCOPY);
    } else {
        DrawFrameLook(B);
    }
    TCanvas* c = B->Canvas();
    // The text as the client shows it, for those who ask for a picture of the whole edit.
    if (!IsEmptyRect(FEditRect)) {
        const int saved = SaveDC(c->Handle());
        IntersectClipRect(c->Handle(), FEditRect.Left, FEditRect.Top, FEditRect.Right, FEditRect.Bottom);
        c->Font()->Assign(Font());
        c->Brush()->SetStyle(bsClear);
        c->TextOut(FEditRect.Left + 2, FEditRect.Top, CharsToUtf8(DisplayChars()));
        RestoreDC(c->Handle(), saved);
    }
    // Image rectangles are in client coordinates, so they are moved by the client's offset within
    // the window.
    DrawImages(c, ClientOffset());
    // B covers the whole window here, so the parent's background is taken from offset zero.
    if (FAlphaBlend) BlendWithParent(B, {0, 0});
}

void TskSkinCustomEdit::DrawFrameLook(TBitmap* B)
{
    const int w = std::max(1, Width()), h = std::max(1, Height());
    B->SetSize(w, h);
    TCanvas* c = B->Canvas();
    if (Skinned()) {
        const TRect src = FaceSource();
        // With the skin font, the height is fixed, so the picture is built by stretching across
        // only. Otherwise it is stretched both ways around ClientRect.
        if (FUseSkinFont) {
            TBitmap part;
            CreateHSkinImage(LeftOffset(), RightOffset(), &part, FacePicture(), src, w, h, EditEntry().StretchEffect);
            if (part.Height() == h)
                c->Draw(0, 0, &part);
            else if (part.Width() > 0 && part.Height() > 0)
                c->StretchDraw(Rect(0, 0, w, h), &part);
        } else {
            CreateStretchSkinImage(B, FacePicture(), src, EditEntry().ClientRect, true);
        }
    } else {
        // Unskinned: a filled rectangle with a shadow ring outside and a face ring inside, making
        // the two-pixel frame that WM_NCCALCSIZE leaves.
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(FDefaultColor);
        c->FillRect(Rect(0, 0, w, h));
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(Rect(0, 0, w, h));
        c->Brush()->SetColor(clBtnFace);
        c->FrameRect(Rect(1, 1, w - 1, h - 1));
    }
    DrawButton(c);
}

void TskSkinCustomEdit::PaintFrame(HDC DC, bool ExcludeText)
{
    if (DC == nullptr || Width() < 1 || Height() < 1) return;
    const TPoint o = ClientOffset();
    // The client's rectangle in window coordinates, which is the area that is clipped out below.
    const TRect client = Bounds(o.X, o.Y, ClientWidth(), ClientHeight());
    TRect inside;
    // With the client left out, the text (clipped to its rectangle inside the client) adds nothing: the
    // kept frame goes as it is.
    const bool frameOnly = ExcludeText && LookKept() && FImages == nullptr
        && (IsEmptyRect(FEditRect) || (IntersectRect(inside, FEditRect, client) && inside == FEditRect));
    // frameOnly draws the cached bitmap directly; otherwise the whole picture, text included, is
    // built in whole.
    TBitmap whole;
    TBitmap* b = &whole;
    if (frameOnly)
        b = &FramePicture();
    else
        GetSkinImage(&whole);
    const int saved = SaveDC(DC);
    if (ExcludeText) {
        // The client area is the edit's own: the frame never paints over it.
        ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
    }
    BitBlt(DC, 0, 0, b->Width(), b->Height(), b->Canvas()->Handle(), 0, 0, SRCCOPY);
    RestoreDC(DC, saved);
}

// ---- mouse on the frame

LRESULT TskSkinCustomEdit::FrameHitTest(TPoint ScreenPos, bool& Handled)
{
    Handled = true;
    TRect wr;
    GetWindowRect(FHandle, wr);
    const TPoint p{ScreenPos.X - wr.Left, ScreenPos.Y - wr.Top};
    if (FImages != nullptr) {
        const TPoint cp = ScreenToClient(ScreenPos);
        const bool inLeft = FLeftImageIndex >= 0 && FLImageRect.Contains(cp);
        // Where both slots overlap, the left image wins.
        const bool inRight = !inLeft && FRightImageIndex >= 0 && FRImageRect.Contains(cp);
        if (inLeft != FLeftImageHot || inRight != FRightImageHot) {
            FLeftImageHot = inLeft;
            FRightImageHot = inRight;
            Invalidate();
        }
        if (inLeft) return HTEDITLEFTIMAGE;
        if (inRight) return HTEDITRIGHTIMAGE;
    }
    if (FButtonMode) {
        if (FButtonRect.Contains(p)) return HTEDITBUTTON;
        // In button mode, any point outside both the button and the text area counts as the edit's
        // own frame; other points go to the base class.
        if (!FEditRect.Contains(p)) return HTEDITFRAME;
    }
    Handled = false;
    return HTNOWHERE;
}

void TskSkinCustomEdit::NCMouseDown(LRESULT Hit)
{
    // Only the side that was pressed is marked. A double click on the frame arrives here too, as a
    // press.
    if (Hit == HTEDITLEFTIMAGE || Hit == HTEDITRIGHTIMAGE) {
        (Hit == HTEDITLEFTIMAGE ? FLeftImageDown : FRightImageDown) = true;
        TakeFocusForPress();
        Invalidate();
    } else if (Hit == HTEDITBUTTON) {
        FButtonDown = true;
        RepaintFrame();
    }
}

void TskSkinCustomEdit::NCMouseUp(LRESULT Hit)
{
    // A release counts as a click only where the press was.
    if (Hit == HTEDITLEFTIMAGE && FLeftImageDown) {
        FLeftImageDown = false;
        Invalidate();
        if (OnLeftButtonClick) OnLeftButtonClick(this);
    } else if (Hit == HTEDITRIGHTIMAGE && FRightImageDown) {
        FRightImageDown = false;
        Invalidate();
        if (OnRightButtonClick) OnRightButtonClick(this);
    } else if (Hit == HTEDITBUTTON && FButtonDown) {
        // The pressed flag is cleared and the frame repainted before the handler runs, so the
        // handler sees the button released.
        FButtonDown = false;
        RepaintFrame();
        TakeFocusForPress();
        if (OnButtonClick) OnButtonClick(this);
    }
}

void TskSkinCustomEdit::NCMouseMove(LRESULT Hit)
{
    // The pointer over the frame is over the edit as much as over its text.
    if (GetMouseControl() != this) SetMouseControl(this);
    const bool onButton = Hit == HTEDITBUTTON;
    // The frame is repainted only when the pointer moves onto or off the button.
    if (onButton == FButtonActive) return;
    FButtonActive = onButton;
    RepaintFrame();
    Invalidate();
}

void TskSkinCustomEdit::MouseEntered()
{
    FMouseIn = true;
    // A focused edit keeps its color and frame while the pointer comes and goes.
    if (Skinned() && !Focused()) {
        ApplyFontColor();
        RepaintFrame();
        Invalidate();
    }
}

void TskSkinCustomEdit::MouseLeft()
{
    FMouseIn = false;
    if (Skinned() && !Focused()) ApplyFontColor();
    // All hot and pressed states are cleared, so a press that ends outside the control can never
    // count as a click.
    FButtonActive = FButtonDown = false;
    FLeftImageHot = FLeftImageDown = FRightImageHot = FRightImageDown = false;
    RepaintFrame();
    Invalidate();
}

// ---- messages

void TskSkinCustomEdit::WndProc(TMessage& Message)
{
    const bool live = !Designing();
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        if (Message.LParam != 0) {
            TRect* r = reinterpret_cast<TRect*>(Message.LParam);
            if (Skinned()) {
                const TskDataSkinEditControl& e = EditEntry();
                // The frame's thickness comes from the entry. With SkinRect 100x24 and ClientRect
                // (4,3,90,20), the window loses 4 on the left, 3 at the top, 10 on the right and 4
                // at the bottom.
                r->Left += e.ClientRect.Left;
                r->Top += e.ClientRect.Top;
                r->Right -= WidthOfRect(e.SkinRect) - e.ClientRect.Right;
                r->Bottom -= HeightOfRect(e.SkinRect) - e.ClientRect.Bottom;
            } else {
                r->Left += 2;
                r->Top += 2;
                // In button mode, the unskinned right frame is Height()+2 wide, leaving room for
                // the square button.
                r->Right -= FButtonMode ? Height() + 2 : 2;
                r->Bottom -= 2;
            }
            // A window smaller than its frame gets an empty client instead of an inverted one.
            if (r->Right < r->Left) r->Right = r->Left;
            if (r->Bottom < r->Top) r->Bottom = r->Top;
        }
        Message.Result = 0;
        return;
    case WM_NCPAINT:
        if (HandleAllocated()) {
            HDC dc = GetWindowDC(FHandle);
            if (dc != nullptr) {
                PaintFrame(dc, true);
                ReleaseDC(FHandle, dc);
            }
            // The client follows the frame's state; a frame painted on the way into a paint needs no
            // second client paint.
            if (Message.WParam != 1) Invalidate();
        }
        Message.Result = 0;
        return;
    case CM_PAINTSKINFRAME:
    case CM_PAINTSKINFRAME2: {
        auto paint = [this](HDC DC, bool Second) {
            if (DC != nullptr) PaintFrame(DC, Second);
            return true;
        };
        if (AnswerPaintSkinFrame(Message, paint)) return;
        break;
    }
    case WM_ERASEBKGND:
        // The client is painted in the erase step, and the flag tells the following WM_PAINT that
        // it has been done. Returning 1 reports the background as erased.
        if (Message.WParam != 0) {
            PaintClient(reinterpret_cast<HDC>(Message.WParam));
            FBGPainted = true;
        }
        Message.Result = 1;
        return;
    case WM_PAINT:
        // The erase step painted the whole client; a paint without it paints everything here.
        if (Message.WParam != 0) {
            if (!FBGPainted) PaintClient(reinterpret_cast<HDC>(Message.WParam));
            // The flag is reset each time, so the next cycle starts clean.
            FBGPainted = false;
            return;
        }
        if (HandleAllocated()) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(FHandle, &ps);
            if (dc != nullptr && !FBGPainted) PaintClient(dc);
            FBGPainted = false;
            EndPaint(FHandle, &ps);
        }
        return;
    case WM_NCHITTEST:
        // Custom hit codes are given only at run time; otherwise the base class answers.
        if (live && HandleAllocated()) {
            bool handled = false;
            const LRESULT hit = FrameHitTest(ParamPoint(Message.LParam), handled);
            if (handled) {
                Message.Result = hit;
                return;
            }
        }
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // wParam holds the hit-test code from WM_NCHITTEST. These messages are not passed to the
        // base class, so the default non-client handling does not run.
        if (live) NCMouseDown(static_cast<LRESULT>(Message.WParam));
        return;
    case WM_NCLBUTTONUP:
        if (live) NCMouseUp(static_cast<LRESULT>(Message.WParam));
        return;
    case WM_NCMOUSEMOVE:
        if (live) NCMouseMove(static_cast<LRESULT>(Message.WParam));
        return;
    case WM_MOUSEMOVE:
        // A pointer inside the client is off the frame button.
        if (live && FButtonActive) {
            FButtonActive = false;
            RepaintFrame();
            Invalidate();
        }
        break;
    case CM_MOUSEENTER:
        if (live) MouseEntered();
        break;
    case CM_MOUSELEAVE:
        if (live) MouseLeft();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base class runs first, so the focus change is complete before the color is worked
        // out. The color is left alone while the pointer is inside.
        TskCustomEdit::WndProc(Message);
        if (Skinned() && !FMouseIn) ApplyFontColor();
        RepaintFrame();
        Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TskCustomEdit::WndProc(Message);
        ApplyFontColor();
        RepaintFrame();
        Invalidate();
        return;
    case CM_FONTCHANGED: {
        TskCustomEdit::WndProc(Message);
        const bool designLoading = Designing() && ComponentState().Contains(csLoading);
        // The height follows the font only when the skin font is off, outside RefreshEditSkin and
        // outside design-time loading.
        if (!FUseSkinFont && !FInRefresh && !designLoading) {
            const int h = HeightForFont();
            if (h != Height()) {
                SetHeight(h);
                // Unskinned, the window is recreated so the frame is computed again for the new
                // height.
                if (!Skinned()) RecreateWnd();
            }
        }
        return;
    }
    case WM_SIZE:
        TskCustomEdit::WndProc(Message);
        // The base class runs first, then the rectangles are recomputed from the new size before
        // the frame is repainted.
        CalcRects();
        CalcImageRects();
        RepaintFrame();
        return;
    default:
        break;
    }
    TskCustomEdit::WndProc(Message);
}

// ---- registration

void RegisterSkinEditClasses()
{
    // The static initializer runs the registration once, however often this is called, and C++
    // makes that first run thread-safe.
    static const bool done = [] {
        // Base classes are registered before the classes built on them.
        RegisterEditClasses();
        using E = TskCustomEdit;
        RegisterClass<E, TCustomMaskEdit>("TskCustomEdit")
            .Prop("ReadOnly", &E::ReadOnly, &E::SetReadOnly, false)
            .Prop("Transparent", &E::Transparent, &E::SetTransparent, false);
        RegisterClass<TskSkinNumEdit, E>("TskSkinNumEdit");
        using S = TskSkinCustomEdit;
        // None of these has a stream default: a stored form states every value it wants.
        RegisterClass<S, E>("TskSkinCustomEdit")
            .Prop("SkinData", &S::SkinData, &S::SetSkinData)
            .Prop("SkinDataName", &S::SkinDataName, &S::SetSkinDataName)
            .Prop("DefaultColor", &S::DefaultColor, &S::SetDefaultColor)
            .Prop("DefaultFont", &S::DefaultFont)
            .Prop("UseSkinFont", &S::UseSkinFont, &S::SetUseSkinFont)
            .Prop("DefaultWidth", &S::DefaultWidth, &S::SetDefaultWidth)
            .Prop("DefaultHeight", &S::DefaultHeight, &S::SetDefaultHeight)
            .Prop("ButtonMode", &S::ButtonMode, &S::SetButtonMode)
            .Prop("AlphaBlend", &S::AlphaBlend, &S::SetAlphaBlend)
            .Prop("AlphaBlendValue", &S::AlphaBlendValue, &S::SetAlphaBlendValue)
            .Prop("Alignment", &S::Alignment, &S::SetAlignment)
            .Prop("Images", &S::Images, &S::SetImages)
            .Prop("LeftImageIndex", &S::LeftImageIndex, &S::SetLeftImageIndex)
            .Prop("LeftImageHotIndex", &S::LeftImageHotIndex, &S::SetLeftImageHotIndex)
            .Prop("LeftImageDownIndex", &S::LeftImageDownIndex, &S::SetLeftImageDownIndex)
            .Prop("RightImageIndex", &S::RightImageIndex, &S::SetRightImageIndex)
            .Prop("RightImageHotIndex", &S::RightImageHotIndex, &S::SetRightImageHotIndex)
            .Prop("RightImageDownIndex", &S::RightImageDownIndex, &S::SetRightImageDownIndex)
            .Event("OnButtonClick", &S::OnButtonClick)
            .Event("OnLeftButtonClick", &S::OnLeftButtonClick)
            .Event("OnRightButtonClick", &S::OnRightButtonClick);
        RegisterClass<TskSkinEdit, S>("TskSkinEdit");
        return true;
    }();
    (void)done;
}
