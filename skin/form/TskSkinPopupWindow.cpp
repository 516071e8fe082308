/*
 * Shows one window of a skin menu's chain of popups: one TskSkinMenuItem per visible menu item,
 * sized from measured captions and the skin entries, placed beside or below an opener rectangle
 * inside the work area, and painted through an off-screen bitmap. ShowItems runs CreateItems
 * (which runs CalcSize, CalcItemsRect and ArrangeItems in that order), then PlaceWindow, then
 * ShowWindowNow. The pointer is followed by polling on a window timer rather than by mouse
 * capture; scrolling, item effects and the fade-in run on their own timers too. Item callbacks can
 * close the chain at any moment, so after Release most methods return early, checking FReleased
 * again after each call that may reach menu code.
 */
#include "skin/form/TskSkinPopupWindow.h"

#include <algorithm>
#include <cctype>

#include "platform/gfx/Text.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TCustomImageList.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinPlatform.h"
#include "skin/data/TskDataSkinCaption.h"
#include "skin/data/TskDataSkinControl.h"
#include "skin/data/TskDataSkinPopupWindow.h"
#include "skin/data/TskEffectBmp.h"
#include "skin/data/TskSkinData.h"
#include "skin/form/SkinPopupLook.h"

namespace {

// Only the first single '&' counts as the mark; "&&" is a literal ampersand and is skipped.
// Example: for "Fish && &Chips" the pair is skipped and 'C' is tested, so Key 0x43 matches.
// Lowercase marks match because the character is upper-cased before the comparison.
bool IsAccel(WORD Key, const std::string& Caption)
{
    // The bound i + 1 < size keeps the look-ahead inside the string and makes a trailing '&' no
    // mark; an empty caption returns false.
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(Caption[i + 1]);
        // Bytes of 0x80 and above never match, so only ASCII letters and digits serve as
        // accelerators.
        return c < 0x80 && std::toupper(c) == Key;
    }
    return false;
}

// A disabled item whose caption is framed by "-" is a heading ("-Files-").
bool IsHeader(const TMenuItem* Item)
{
    const std::string& c = Item->Caption();
    // Needs at least two characters, so "--" is a heading with an empty title; PaintHeader relies
    // on this length when it strips the dashes.
    return !Item->Enabled() && c.size() >= 2 && c != "-" && c.front() == '-' && c.back() == '-';
}

// Used only for measuring: the two spaces keep the right-aligned shortcut that PaintItemText draws
// from running into the caption.
std::string ItemText(const TMenuItem* Item)
{
    if (Item->ShortCut() == 0) return Item->Caption();
    return Item->Caption() + "  " + ShortCutToText(Item->ShortCut());
}

void FillR(TCanvas* C, const TRect& R, TColor Color)
{
    // FillRect and FrameRect both paint with the brush, so the brush is set rather than the pen.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FillRect(R);
}

void FrameR(TCanvas* C, const TRect& R, TColor Color)
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color);
    C->FrameRect(R);
}

// The plain submenu arrow: four vertical lines, 7, 5, 3 and 1 pixels high, pointing right.
void DrawDefaultArrow(TCanvas* C, int X, int CenterY, TColor Color)
{
    C->Pen()->SetColor(Color);
    for (int i = 0; i < 4; ++i) {
        // LineTo leaves out its end point, so for i = 0 the line runs from CenterY - 3 to CenterY
        // + 3: seven pixels.
        C->MoveTo(X + i, CenterY - 3 + i);
        C->LineTo(X + i, CenterY + 4 - i);
    }
}

// The caption-button glyph an item of the frame's system menu shows, by the item's name; false for others.
bool DrawNamedGlyph(TCanvas* C, const std::string& Name, int X, int Y, TColor Color)
{
    if (Name == "SKF_CLOSE" || Name == "TRAY_SKF_CLOSE")
        DrawCloseImage(C, X, Y, Color);
    else if (Name == "SKF_MINITEM")
        DrawMinimizeImage(C, X, Y, Color);
    else if (Name == "SKF_MAXITEM")
        DrawMaximizeImage(C, X, Y, Color);
    else if (Name == "SKF_RESTORE" || Name == "TRAY_SKF_RESTORE")
        DrawRestoreImage(C, X, Y, Color);
    else if (Name == "SKF_ROLLUP")
        DrawRollUpImage(C, X, Y, Color);
    else if (Name == "SKF_MINTOTRAY")
        DrawMinimizeToTrayImage(C, X, Y, Color);
    else
        return false;
    // Callers pass the mark centre minus 5, so each glyph is drawn in about a 10-pixel square.
    return true;
}

void MorphBy(TskEffectBmp& A, const TskEffectBmp& B, int Kind, double K)
{
    // Kind 1 to 6 picks a directional morph; 0 and any other value use the plain Morph. K is the
    // share of B, which PaintSkinItem only passes strictly between 0 and 1.
    switch (Kind) {
    case 1: A.MorphGrad(B, K); break;
    case 2: A.MorphLeftGrad(B, K); break;
    case 3: A.MorphRightGrad(B, K); break;
    case 4: A.MorphLeftSlide(B, K); break;
    case 5: A.MorphRightSlide(B, K); break;
    case 6: A.MorphPush(B, K); break;
    default: A.Morph(B, K); break;
    }
}

// Piece Src of Pic drawn centred in R.
void DrawPieceCentred(TCanvas* C, TBitmap* Pic, const TRect& Src, const TRect& R)
{
    // Integer halving puts an odd spare pixel at the right or bottom. Example: R 20 wide and a
    // piece 7 wide gives x = R.Left + 6; a piece larger than R overhangs it on both sides.
    const int x = R.Left + (R.Width() - Src.Width()) / 2;
    const int y = R.Top + (R.Height() - Src.Height()) / 2;
    C->CopyRect(Bounds(x, y, Src.Width(), Src.Height()), Pic->Canvas(), Src);
}

} // namespace

// ---- TskSkinPopupWindow: life ----

TskSkinPopupWindow::TskSkinPopupWindow(TComponent* AOwner, TskDataSkinPopupWindow* APopupData, TskSkinMenu* ASkinMenu)
    : TCustomControl(AOwner), FSkinMenu(ASkinMenu), FMeasure(std::make_unique<TBitmap>(1, 1))
{
    // The menu follows the button itself: no capture, no click events of the control.
    FControlStyle.Exclude(csCaptureMouse).Exclude(csClickEvents);
    // Stays false until ShowWindowNow puts the window on screen.
    FVisible = false;
    FSkinData = ASkinMenu->SkinData();
    if (APopupData != nullptr) {
        // The look is only looked up when popup data was given; FPopupData is kept only for a
        // skinned look, so code that reads it sees a skinned window.
        FLook = TskPopupSkin::OfPopupWindow(FSkinData);
        // Without its picture the window has nothing to compose: it keeps the plain look.
        if (FLook.Skinned()) FPopupData = APopupData;
    }
    // Read here, before any handle exists, because CreateParams decides from FAlphaBlend whether
    // the window is created layered.
    FAlphaBlend = ASkinMenu->AlphaBlend();
    FAlphaBlendValue = ASkinMenu->AlphaBlendValue();
    FAlphaBlendAnimation = ASkinMenu->AlphaBlendAnimation();
}

TskSkinPopupWindow::~TskSkinPopupWindow() = default;

void TskSkinPopupWindow::CreateParams(TCreateParams& Params)
{
    // WS_EX_NOACTIVATE together with the MA_NOACTIVATE answer in WndProc keeps the form that
    // opened the menu active and focused. WS_EX_TOOLWINDOW keeps the popup off the taskbar, and
    // WS_EX_LAYERED is only requested when the fade or translucency can work.
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    if (FAlphaBlend && IsLayeringAvailable()) Params.ExStyle |= WS_EX_LAYERED;
    // CS_SAVEBITS lets the system restore the pixels under the popup when it hides, and
    // CS_DROPSHADOW adds the shadow where the system supports it.
    Params.ClassStyle |= CS_SAVEBITS;
    if (IsWinXPOrLater()) Params.ClassStyle |= CS_DROPSHADOW;
    Params.WndParent = 0;
}

void TskSkinPopupWindow::Release()
{
    // A second call does nothing. Clearing FSkinMenu makes ShowItems, KeyDown, StartScrolling and
    // ResetSubMenus stop reaching the menu from here on.
    if (FReleased) return;
    FReleased = true;
    FSkinMenu = nullptr;
    if (HandleAllocated()) {
        const HWND h = FHandle;
        // All four timers are killed before hiding, and WndProc also drops WM_TIMER once FReleased
        // is set, so no tick runs on a released window.
        for (UINT_PTR id : {SkinPopupScrollTimer, SkinPopupCursorTimer, SkinPopupEffectTimer, SkinPopupFadeTimer})
            KillTimer(h, id);
        SetWindowPos(h, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    FVisible = false;
    // Menu code below us may still be running in this window: it goes once that code has returned.
    Application->FreeComponentWhenUnheld(this);
}

int TskSkinPopupWindow::IndexOfItem(const TskSkinMenuItem* Item) const
{
    // Linear search by pointer; -1 when the item does not belong to this window.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item) return static_cast<int>(i);
    return -1;
}

// ---- building, sizing, placing ----

void TskSkinPopupWindow::Show(const TRect& R, TMenuItem* Item, int FirstIndex, bool IsSubMenu, bool PopupToUp)
{
    std::vector<TMenuItem*> items;
    // A null Item gives an empty list: the window is still built and shown, with no items.
    if (Item != nullptr)
        for (int i = 0; i < Item->Count(); ++i) items.push_back(Item->Items(i));
    ShowItems(R, items, Item, FirstIndex, IsSubMenu, PopupToUp);
}

void TskSkinPopupWindow::ShowItems(const TRect& R, const std::vector<TMenuItem*>& MenuItems, TMenuItem* RootItem,
    int FirstIndex, bool IsSubMenu, bool PopupToUp)
{
    // The order matters: CreateItems sets the size and FItemsRect that PlaceWindow reads, and
    // PlaceWindow sets the FWindowPos that ShowWindowNow applies.
    if (FReleased || FSkinMenu == nullptr) return;
    CreateItems(MenuItems, RootItem, FirstIndex);
    PlaceWindow(R, IsSubMenu, PopupToUp);
    ShowWindowNow();
}

void TskSkinPopupWindow::CreateItems(const std::vector<TMenuItem*>& MenuItems, TMenuItem* RootItem, int FirstIndex)
{
    // Both are reset first so an unskinned window, or a skin without a menu item entry, keeps
    // FItemData null, which selects the default sizes and painting in ItemHeight, CalcSize and
    // PaintItem.
    FItemData = nullptr;
    FItemPicture = nullptr;
    if (Skinned()) FindMenuItemLook(FSkinData, FItemData, FItemPicture);
    // The items are measured and painted with this one font.
    TFont* font = FMeasure->Canvas()->Font();
    // The skin's font face is used only when there is an item entry and the menu asks for the skin
    // font.
    const bool skinFace = FItemData != nullptr && FSkinMenu->UseSkinFont();
    // The skinned look keeps the default item font's character set; the plain look takes the skin strings' one.
    SelectEntryFont(font, FSkinMenu->DefaultMenuItemFont(), skinFace ? FItemData : nullptr,
        Skinned() ? nullptr : FSkinData, FSkinMenu->DefaultMenuItemFont()->Charset());
    if (skinFace) font->SetColor(FItemData->FontColor);
    // The window canvas gets the same font, so what is drawn matches what CalcSize measured.
    Canvas()->Font()->Assign(font);
    // Without a root item there is no menu, so no image list and no separator reduction.
    TMenu* menu = RootItem != nullptr ? RootItem->GetParentMenu() : nullptr;
    // Each item's action says first whether it is enabled, checked or visible now.
    for (std::size_t i = static_cast<std::size_t>(std::max(FirstIndex, 0)); i < MenuItems.size(); ++i)
        if (MenuItems[i] != nullptr) MenuItems[i]->InitiateAction();
    // Items hidden by their actions may leave separators side by side or at an end.
    if (menu != nullptr && menu->AutoLineReduction() == maAutomatic && RootItem != nullptr) RootItem->RethinkLines();
    FImages = menu != nullptr ? menu->Images() : nullptr;
    FItems.clear();
    for (std::size_t i = static_cast<std::size_t>(std::max(FirstIndex, 0)); i < MenuItems.size(); ++i) {
        TMenuItem* mi = MenuItems[i];
        // Null and hidden entries are skipped, so an index into FItems need not equal the index
        // into MenuItems.
        if (mi == nullptr || !mi->Visible()) continue;
        FItems.push_back(std::make_unique<TskSkinMenuItem>(this, mi, FItemData, FItemPicture));
    }
    // CalcSize fixes Width and Height, CalcItemsRect needs them for the inner area, and
    // ArrangeItems lays items out in that area.
    CalcSize();
    CalcItemsRect();
    ArrangeItems();
}

int TskSkinPopupWindow::ItemHeight(const TskSkinMenuItem* Item) const
{
    // Skinned heights come from the skin rectangles, so every normal item has the same height; the
    // default look uses 4 pixels for a separator and the menu's default height for the rest.
    if (FItemData != nullptr) return Item->IsSeparator() ? FItemData->DividerRect.Height() : FItemData->SkinRect.Height();
    return Item->IsSeparator() ? 4 : FSkinMenu->DefaultMenuItemHeight();
}

int TskSkinPopupWindow::NormalItemHeight() const
{
    return FItemData != nullptr ? FItemData->SkinRect.Height() : FSkinMenu->DefaultMenuItemHeight();
}

int TskSkinPopupWindow::FramePartHeight() const
{
    // 6 is the 3-pixel plain border at top and bottom, matching the inset CalcItemsRect uses.
    if (!Skinned()) return 6;
    return FLook.BottomMargin() + FLook.TopMargin();
}

// Both give the image width plus 5 when the menu has images, e.g. 21 for 16-pixel images; without
// images the skinned column is 16 and the default one 19.
int TskSkinPopupWindow::ImageColumnWidth() const { return FImages != nullptr ? FImages->Width() + 5 : 16; }
int TskSkinPopupWindow::DefaultItemColumn() const { return FImages != nullptr ? FImages->Width() + 5 : 19; }

void TskSkinPopupWindow::CalcSize()
{
    // Scrolling state starts over and every item counts as visible until ArrangeItems counts those
    // that really fit.
    FTopIndex = 0;
    FVisibleCount = ItemCount();
    FScrolling = false;
    FScrollByLimit = false;
    int m = 0;
    for (auto& item : FItems) {
        TRect r;
        DrawWideText(FMeasure->Canvas(), ItemText(item->MenuItem), r, DT_CALCRECT | DT_SINGLELINE);
        // Width is led by the widest ItemText plus 2. Example: a widest text of 80 gives m = 82.
        m = std::max(m, r.Width() + 2);
    }
    FImageColumn = ImageColumnWidth();
    int w = 0;
    if (FItemData != nullptr)
        w = m + 16 + FImageColumn + FItemData->TextRect.Left + (FItemData->SkinRect.Width() - FItemData->TextRect.Right);
    else
        w = m + DefaultItemColumn() + DefaultItemTextGap + DefaultItemArrowRoom; // what PaintDefaultItem leaves the text
    if (Skinned())
        w += FLook.RightMargin() + FLook.LeftMargin();
    else
        w += 6;
    int h = FramePartHeight();
    for (auto& item : FItems) h += ItemHeight(item.get());
    const int limit = FSkinMenu->MaxMenuItemsInWindow();
    // With a positive item limit that is exceeded, the height shows exactly limit normal items
    // plus the frame and both marker strips. Example: limit 10, item height 20, plain frame 6
    // gives 206 plus two marker heights.
    if (limit > 0 && limit < ItemCount()) {
        h = limit * NormalItemHeight() + FramePartHeight() + 2 * SkinPopupMarkerHeight;
        FScrolling = true;
        FScrollByLimit = true;
    }
    const int waHeight = FSkinMenu->WorkArea().Height();
    // A window still taller than a work area of known height is cut to it and scrolls;
    // FScrollByLimit is left as set above, so a window that hits both stays marked as scrolling by
    // limit. A zero work-area height skips the cut.
    if (waHeight > 0 && h > waHeight) {
        h = waHeight;
        FScrolling = true;
    }
    // The current position is kept; the real one is set by ShowWindowNow from FWindowPos. Width
    // and height are at least 1.
    SetBounds(FLeft, FTop, std::max(w, 1), std::max(h, 1));
}

void TskSkinPopupWindow::CalcItemsRect()
{
    if (!Skinned()) {
        // The plain look keeps a 3-pixel border on each side.
        FItemsRect = Rect(3, 3, Width() - 3, Height() - 3);
        return;
    }
    // Fit lays the skin frame out for this size and gives the inner rectangle the items use.
    FLook.Fit(Width(), Height());
    FItemsRect = FLook.NewInner;
}

void TskSkinPopupWindow::ArrangeItems()
{
    // While scrolling, a marker strip is kept free at the top and the bottom, the same strips
    // UpMarkerRect and DownMarkerRect return.
    const int top = FItemsRect.Top + (FScrolling ? SkinPopupMarkerHeight : 0);
    const int bottom = FItemsRect.Bottom - (FScrolling ? SkinPopupMarkerHeight : 0);
    FVisibleCount = 0;
    int y = top;
    for (int i = FTopIndex; i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Items(i);
        const int h = ItemHeight(item);
        item->ObjectRect = Rect(FItemsRect.Left, y, FItemsRect.Right, y + h);
        // Only items that end within the bottom are shown. Example: 100 pixels of room and heights
        // 20, 20, 4, 20, 20, 20 show five items using 84 pixels; the sixth would end at 104 and
        // stays hidden.
        if (y + h > bottom) break;
        item->Visible = true;
        ++FVisibleCount;
        y += h;
    }
    // Items above FTopIndex and below the shown run are hidden too, so PaintWindow and the hit
    // tests skip them.
    for (int i = 0; i < ItemCount(); ++i)
        if (i < FTopIndex || i >= FTopIndex + FVisibleCount) Items(i)->Visible = false;
}

void TskSkinPopupWindow::PlaceWindow(const TRect& R, bool IsSubMenu, bool PopupToUp)
{
    const TRect& wa = FSkinMenu->WorkArea();
    const int w = Width(), h = Height();
    // Tells on which half of the work area the opener lies, which decides where a window that fits
    // neither above nor below goes.
    const bool upperHalf = R.Top < wa.Top + wa.Height() / 2;
    bool beside = false;
    int x = 0, y = 0;
    // A window cut to the work-area height fills it from the top and must go beside the opener.
    const bool tall = FScrolling && !FScrollByLimit;
    if (tall) {
        y = wa.Top;
    } else if (IsSubMenu) {
        // A submenu lines up its first item with the opener item. If it runs past the bottom, it
        // is pushed up against the work-area bottom when the opener is in the upper half,
        // otherwise its last items line up with the opener's bottom without going above the work
        // area.
        if (R.Top - FItemsRect.Top + h <= wa.Bottom)
            y = R.Top - FItemsRect.Top;
        else if (upperHalf)
            y = wa.Bottom - h;
        else
            y = std::max(R.Bottom - h + FItemsRect.Top, wa.Top);
    } else if (PopupToUp) {
        // Prefers above the opener, then below; when neither fits, the window is pinned to a
        // work-area edge and marked to go beside the opener so it does not cover it.
        if (R.Top - h >= wa.Top) {
            y = R.Top - h;
        } else if (!upperHalf) {
            y = wa.Top;
            beside = true;
        } else if (R.Bottom + h <= wa.Bottom) {
            y = R.Bottom;
        } else {
            y = wa.Bottom - h;
            beside = true;
        }
    } else {
        // The mirror of the upward case: below first, then above, otherwise pinned to an edge and
        // beside the opener.
        if (R.Bottom + h <= wa.Bottom) {
            y = R.Bottom;
        } else if (upperHalf) {
            y = wa.Bottom - h;
            beside = true;
        } else if (R.Top - h >= wa.Top) {
            y = R.Top - h;
        } else {
            y = wa.Top;
            beside = true;
        }
    }
    if (IsSubMenu || beside || tall) {
        // Beside means right of the opener with a 1-pixel gap when it fits, otherwise to its left.
        x = R.Right + 1 + w <= wa.Right ? R.Right + 1 : R.Left - w - 1;
    } else {
        // Under or over the opener the window starts at its left edge and is pushed back inside
        // the work area's right, then left edge.
        x = R.Left;
        if (R.Left + w > wa.Right)
            x = wa.Right - w;
        else if (R.Left < wa.Left)
            x = wa.Left;
    }
    FWindowPos = Point(x, y);
}

void TskSkinPopupWindow::ApplyRegion()
{
    // Only the skinned look gets a shaped region; the plain window stays rectangular.
    if (Skinned()) FLook.ApplyRegion(Handle(), Width(), Height());
}

void TskSkinPopupWindow::ShowWindowNow()
{
    // Handle() below creates the window with CreateParams if it does not exist yet, so the layered
    // style is set before the opacity calls.
    SetBounds(FWindowPos.X, FWindowPos.Y, Width(), Height());
    const HWND h = Handle();
    ApplyRegion();
    // A skin cursor index of -1 means the skin sets none; otherwise it is counted from the skin's
    // first cursor.
    if (FPopupData != nullptr && FPopupData->CursorIndex != -1)
        SetCursor(static_cast<TCursor>(FSkinData->StartCursorIndex + FPopupData->CursorIndex));
    const bool layered = FAlphaBlend && IsLayeringAvailable();
    // The fade runs on a window timer, never in a loop of its own: the chain may be closed or freed
    // while the window fades in, and a timer simply dies with its window.
    FFading = layered && FAlphaBlendAnimation && FSkinMenu->FirstWindow();
    if (layered) {
        // The opacity is set before the window is shown, so a fading window never flashes at full
        // strength.
        FOpacity = FFading ? 0 : FAlphaBlendValue;
        SetAlphaBlendTransparent(h, FOpacity);
    }
    SetWindowPos(h, HWND_TOPMOST, FWindowPos.X, FWindowPos.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FVisible = true;
    if (FFading) SetTimer(h, SkinPopupFadeTimer, SkinPopupFadeInterval);
    // The window does not capture the mouse, so this timer polls the pointer for the whole time
    // the window is shown.
    SetTimer(h, SkinPopupCursorTimer, SkinPopupCursorInterval);
    FActiveItem = -1;
    // The first selectable item starts keyboard-selected, scrolled into view and highlighted; with
    // none selectable FActiveItem stays -1.
    for (int i = 0; i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Items(i);
        if (!item->Selectable()) continue;
        item->KeyboardSelected = true;
        FActiveItem = i;
        EnsureVisible(i);
        item->MouseEnter(true);
        break;
    }
}

// ---- messages and timers ----

void TskSkinPopupWindow::WndProc(TMessage& Message)
{
    // Held for the whole message, including the timer and base handlers that may reach menu code.
    TReleaseHold guard;
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // Clicks never activate the popup, so the opening form keeps focus while the menu is used.
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        // The paint covers every pixel from its off-screen picture.
        Message.Result = 1;
        return;
    case WM_TIMER:
        if (FReleased) return;
        // Timer ids are told apart here; any other id is swallowed and never reaches the base
        // handler.
        switch (Message.WParam) {
        case SkinPopupScrollTimer: ScrollTimerTick(); break;
        case SkinPopupCursorTimer: CursorTimerTick(); break;
        case SkinPopupEffectTimer: EffectTimerTick(); break;
        case SkinPopupFadeTimer: FadeTimerTick(); break;
        default: break;
        }
        return;
    default:
        break;
    }
    // After Release mouse messages are dropped, so no item reacts while the window waits to be
    // freed; other messages still go to the base handler.
    if (FReleased && Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) return;
    TCustomControl::WndProc(Message);
}

void TskSkinPopupWindow::FadeTimerTick()
{
    // The sum is taken in int and capped, so the BYTE cannot wrap. Example: step 25 and final 230
    // run 0, 25, …, 225, then 230, and the timer stops.
    const int next = std::min<int>(FOpacity + SkinPopupFadeStep, FAlphaBlendValue);
    FOpacity = static_cast<BYTE>(next);
    SetAlphaBlendTransparent(FHandle, FOpacity);
    if (FOpacity >= FAlphaBlendValue) {
        FFading = false;
        KillTimer(FHandle, SkinPopupFadeTimer);
    }
}

void TskSkinPopupWindow::CursorTimerTick()
{
    // The pointer is compared in client coordinates with the last poll; an unmoved pointer does
    // nothing.
    TPoint screen = GetCursorPos();
    TPoint p = screen;
    ::ScreenToClient(FHandle, p);
    if (p == FLastCursor) return;
    FLastCursor = p;
    // Only when this window is the topmost under the pointer, not another popup of the chain lying
    // over it, does hover tracking run; a pointer elsewhere only ends marker scrolling.
    if (WindowFromPoint(screen) == FHandle) {
        TestActive(p.X, p.Y);
    } else if (FScrolling && FScrollState != 0) {
        StopScrolling();
    }
}

void TskSkinPopupWindow::EffectTimerTick()
{
    bool changed = false;
    // The loop stops as soon as an item's redraw or callback releases the window.
    for (int i = 0; i < ItemCount() && !FReleased; ++i) {
        TskSkinMenuItem* item = Items(i);
        // Animated items count their frame up towards FrameCount while the pointer is in and back
        // down to 0 after it leaves; morphing items step while ChangeMorphKf says the blend is
        // still moving.
        if (item->CanAnimate()) {
            const int count = item->SkinData->FrameCount;
            if (item->MouseIn && item->FrameIndex < count) {
                ++item->FrameIndex;
                DrawItem(item);
                changed = true;
            } else if (!item->MouseIn && item->FrameIndex > 0) {
                --item->FrameIndex;
                DrawItem(item);
                changed = true;
            }
        } else if (item->CanMorph() && item->ChangeMorphKf()) {
            item->StepMorph();
            changed = true;
        }
    }
    // The timer only runs while some item still changes; StartEffectTimer restarts it when an
    // effect begins.
    if (!changed && !FReleased) KillTimer(FHandle, SkinPopupEffectTimer);
}

void TskSkinPopupWindow::StartEffectTimer(unsigned Interval)
{
    if (FReleased || !HandleAllocated()) return;
    // SetTimer with an id already running replaces that timer, so repeated starts leave one timer
    // with the latest interval.
    SetTimer(FHandle, SkinPopupEffectTimer, Interval);
}

void TskSkinPopupWindow::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    if (FReleased) return;
    // The release point is hit-tested first, so the click goes to the item under the pointer even
    // if no poll has seen it yet. FReleased is checked again because entering or leaving an item
    // can close the chain.
    TestActive(X, Y);
    if (FReleased || Button != mbLeft || FActiveItem < 0) return;
    TskSkinMenuItem* item = Items(FActiveItem);
    if (item->Visible && item->ObjectRect.Contains(Point(X, Y)) && !item->IsSeparator()) item->Click();
}

void TskSkinPopupWindow::TestActive(int X, int Y)
{
    if (FReleased) return;
    const TPoint p = Point(X, Y);
    // FScrollState is 0 for none, 1 for up and 2 for down. Scrolling starts only when there are
    // items beyond that edge, and moving off both markers stops it.
    if (FScrolling) {
        if (UpMarkerRect().Contains(p)) {
            if (FScrollState == 0 && FTopIndex > 0) {
                FScrollState = 1;
                StartScrolling();
            }
        } else if (DownMarkerRect().Contains(p)) {
            if (FScrollState == 0 && FTopIndex + FVisibleCount < ItemCount()) {
                FScrollState = 2;
                StartScrolling();
            }
        } else if (FScrollState != 0) {
            StopScrolling();
        }
    }
    FOldActiveItem = FActiveItem;
    // Only items shown in the window are hit-tested; when the point is on none, FActiveItem keeps
    // its old value so the highlight stays.
    for (int i = FTopIndex; i < FTopIndex + FVisibleCount && i < ItemCount(); ++i)
        if (Items(i)->Visible && Items(i)->ObjectRect.Contains(p)) {
            FActiveItem = i;
            break;
        }
    // An active index left over from an earlier, longer item list is cleared.
    if (FActiveItem >= ItemCount()) FActiveItem = -1;
    if (FActiveItem < 0) return;
    if (FActiveItem == FOldActiveItem) {
        TskSkinMenuItem* item = Items(FActiveItem);
        if (item->KeyboardSelected) {
            item->KeyboardSelected = false;
            // The pointer reached the item the keyboard chose: now it may open its submenu.
            if (item->HasSubMenu() && item->Selectable()) item->MouseEnter(false);
        }
        return;
    }
    TskSkinMenuItem* oldItem = FOldActiveItem >= 0 && FOldActiveItem < ItemCount() ? Items(FOldActiveItem) : nullptr;
    TskSkinMenuItem* newItem = Items(FActiveItem);
    // The old item is left before the new one is entered, and the release check between them stops
    // work on a window the leave has closed.
    if (oldItem != nullptr && oldItem->Selectable()) oldItem->MouseLeave();
    if (FReleased) return;
    if (newItem->Selectable()) newItem->MouseEnter(false);
}

// ---- scrolling ----

TRect TskSkinPopupWindow::UpMarkerRect() const
{
    // Strips of SkinPopupMarkerHeight at the top and bottom of the items area, the space
    // ArrangeItems keeps free while scrolling.
    return Rect(FItemsRect.Left, FItemsRect.Top, FItemsRect.Right, FItemsRect.Top + SkinPopupMarkerHeight);
}

TRect TskSkinPopupWindow::DownMarkerRect() const
{
    return Rect(FItemsRect.Left, FItemsRect.Bottom - SkinPopupMarkerHeight, FItemsRect.Right, FItemsRect.Bottom);
}

void TskSkinPopupWindow::StartScrolling()
{
    if (FSkinMenu != nullptr) {
        // Submenus opened from this window are closed first, since the items they belong to are
        // about to move.
        const int at = FSkinMenu->IndexOfWindow(this);
        if (at >= 0) FSkinMenu->CloseFrom(at + 1);
    }
    // Closing later windows can release this one, so the timer is only started on a live window.
    if (FReleased) return;
    RepaintAll();
    SetTimer(FHandle, SkinPopupScrollTimer, SkinPopupScrollInterval);
}

void TskSkinPopupWindow::StopScrolling()
{
    // The state is cleared before the repaint, so the marker is painted in its inactive colour.
    FScrollState = 0;
    RepaintAll();
    if (HandleAllocated()) KillTimer(FHandle, SkinPopupScrollTimer);
}

bool TskSkinPopupWindow::ScrollUpStep()
{
    // Each step moves one item, re-lays the items and repaints; false at either end lets
    // ScrollTimerTick stop the timer.
    if (FTopIndex <= 0) return false;
    --FTopIndex;
    ArrangeItems();
    RepaintAll();
    return true;
}

bool TskSkinPopupWindow::ScrollDownStep()
{
    if (FTopIndex + FVisibleCount >= ItemCount()) return false;
    ++FTopIndex;
    ArrangeItems();
    RepaintAll();
    return true;
}

void TskSkinPopupWindow::ScrollTimerTick()
{
    const bool moved = FScrollState == 1 ? ScrollUpStep() : FScrollState == 2 ? ScrollDownStep() : false;
    if (!moved) StopScrolling();
}

int TskSkinPopupWindow::LastTopIndex() const
{
    // The room between the two marker strips. Adding the heights of the last items while they fit
    // gives the top index that shows the end of the list. Example: room 100, eight items of 20
    // gives 3.
    const int space = (FItemsRect.Bottom - SkinPopupMarkerHeight) - (FItemsRect.Top + SkinPopupMarkerHeight);
    int used = 0;
    int top = ItemCount();
    while (top > 0 && used + ItemHeight(Items(top - 1)) <= space) {
        --top;
        used += ItemHeight(Items(top));
    }
    // When even the last item does not fit, the result is the last index; an empty list gives 0.
    return std::min(top, std::max(ItemCount() - 1, 0));
}

void TskSkinPopupWindow::EnsureVisible(int Index)
{
    // Only a scrolling window needs to move; a negative index is ignored.
    if (!FScrolling || Index < 0) return;
    bool moved = false;
    while (Index < FTopIndex) {
        --FTopIndex;
        ArrangeItems();
        moved = true;
    }
    // The view moves one item at a time because the shown count depends on the heights. FTopIndex
    // < Index ends the loop even when the item is taller than the room.
    while (Index >= FTopIndex + FVisibleCount && FTopIndex < Index) {
        ++FTopIndex;
        ArrangeItems();
        moved = true;
    }
    if (moved) RepaintAll();
}

void TskSkinPopupWindow::RepaintAll()
{
    // No erase is asked for; the paint covers every pixel.
    if (HandleAllocated() && !FReleased) InvalidateRect(FHandle, nullptr, FALSE);
}

// ---- keyboard ----

void TskSkinPopupWindow::SetActive(int Index)
{
    // A negative index or the current one is ignored. Index must be below ItemCount, since
    // Items(Index) is used unchecked; NextItem and PrevItem only pass valid ones.
    if (Index < 0 || Index == FActiveItem) return;
    const int old = FActiveItem;
    FActiveItem = Index;
    EnsureVisible(Index);
    TskSkinMenuItem* item = Items(Index);
    item->KeyboardSelected = true;
    item->MouseEnter(true);
    if (FReleased) return;
    // The old item is left only if it still shows the pointer state, and only after the new one is
    // entered, so the chain is not disturbed in between.
    if (old >= 0 && old < ItemCount() && Items(old)->Selectable() && Items(old)->MouseIn) Items(old)->MouseLeave();
}

void TskSkinPopupWindow::NextItem()
{
    const int n = ItemCount();
    if (n == 0) return;
    // Applies only when the active item is the last one shown and no marker scrolling runs.
    if (FScrolling && FScrollState == 0 && FActiveItem >= 0 && FActiveItem == FTopIndex + FVisibleCount - 1) {
        // At the bottom of the visible part: step down, or wrap round to the top at the end.
        FTopIndex = FTopIndex + FVisibleCount >= n ? 0 : FTopIndex + 1;
        ArrangeItems();
        RepaintAll();
    }
    // The search starts after the active item, or at 0 when none is active or the last is.
    // Example: five items, item 3 active and item 4 disabled: nothing is selectable after 3, so
    // the selection stays.
    const int start = FActiveItem < 0 || FActiveItem >= n - 1 ? 0 : FActiveItem + 1;
    for (int i = start; i < n; ++i)
        if (Items(i)->Selectable()) {
            SetActive(i);
            return;
        }
}

void TskSkinPopupWindow::PrevItem()
{
    const int n = ItemCount();
    if (n == 0) return;
    // At the first shown item the view steps up one, or from the top jumps to LastTopIndex so the
    // end of the list comes into view.
    if (FScrolling && FScrollState == 0 && FActiveItem >= 0 && FActiveItem == FTopIndex) {
        FTopIndex = FTopIndex == 0 ? LastTopIndex() : FTopIndex - 1;
        ArrangeItems();
        RepaintAll();
    }
    // The search runs backwards from before the active item, or from the last item when none or
    // the first is active.
    const int start = FActiveItem <= 0 ? n - 1 : FActiveItem - 1;
    for (int i = start; i >= 0; --i)
        if (Items(i)->Selectable()) {
            SetActive(i);
            return;
        }
}

void TskSkinPopupWindow::KeyDown(WORD Key)
{
    // Keys are ignored for a released, menu-less or hidden window.
    if (FReleased || FSkinMenu == nullptr || !IsWindowVisible(FHandle)) return;
    // Kept locally because item callbacks can release this window, which clears FSkinMenu, while
    // the menu is still needed below.
    TskSkinMenu* menu = FSkinMenu;
    if (Enabled()) {
        // Accelerators are tried first and only in an enabled window; the first item whose mark
        // matches is made active, shown and clicked.
        for (int i = 0; i < ItemCount(); ++i) {
            TskSkinMenuItem* item = Items(i);
            if (!IsAccel(Key, item->MenuItem->Caption())) continue;
            const int old = FActiveItem;
            FActiveItem = i;
            EnsureVisible(i);
            // A disabled item is taken but neither highlighted nor opened.
            if (item->Selectable()) item->MouseEnter(false);
            // Every call that can reach menu code is followed by a release check, so nothing
            // touches a window the call has closed.
            if (FReleased) return;
            if (old >= 0 && old != i && old < ItemCount() && Items(old)->MouseIn) Items(old)->MouseLeave();
            if (FReleased) return;
            item->Click();
            return;
        }
    }
    TskSkinMenuItem* active = FActiveItem >= 0 && FActiveItem < ItemCount() ? Items(FActiveItem) : nullptr;
    switch (Key) {
    case VK_RETURN:
        if (active != nullptr) active->Click();
        return;
    case VK_ESCAPE:
    case VK_LEFT: {
        const int at = menu->IndexOfWindow(this);
        // In a submenu the item that opened it is raised in the window before, then this window
        // and all after it close. Left in the first window does nothing; a window not in the chain
        // (-1) does nothing either.
        if (at > 0) {
            TskSkinPopupWindow* before = menu->Windows(at - 1);
            for (int i = 0; i < before->ItemCount(); ++i) {
                TskSkinMenuItem* item = before->Items(i);
                if (!item->Down) continue;
                item->Down = false;
                item->Redraw();
            }
            menu->CloseFrom(at);
        } else if (Key == VK_ESCAPE && at == 0) {
            // The whole menu ends: the form and the opening control are told, as for any other end.
            menu->HideAll();
        }
        return;
    }
    case VK_RIGHT:
        // Right only opens a submenu; it never runs a plain item.
        if (active != nullptr && active->HasSubMenu()) active->Click();
        return;
    case VK_DOWN:
        NextItem();
        return;
    case VK_UP:
        PrevItem();
        return;
    default:
        return;
    }
}

void TskSkinPopupWindow::ResetSubMenus()
{
    // Windows after this one are closed first, then every pressed item here is raised and redrawn.
    if (FSkinMenu != nullptr) {
        const int at = FSkinMenu->IndexOfWindow(this);
        if (at >= 0) FSkinMenu->CloseFrom(at + 1);
    }
    for (auto& item : FItems)
        if (item->Down) {
            item->Down = false;
            item->Redraw();
        }
}

// ---- painting ----

void TskSkinPopupWindow::PaintWindow(HDC DC)
{
    // Everything is composed off screen, background, shown items and markers, and copied to the DC
    // in one draw, so the window never shows a half-painted state.
    TBitmap b(Width(), Height());
    PaintBackground(&b);
    // One bitmap is reused for all items; PaintItem resizes it to each item's rectangle.
    TBitmap itemB;
    for (int i = FTopIndex; i < FTopIndex + FVisibleCount && i < ItemCount(); ++i) {
        TskSkinMenuItem* item = Items(i);
        if (!item->Visible) continue;
        PaintItem(item, &itemB);
        b.Canvas()->Draw(item->ObjectRect.Left, item->ObjectRect.Top, &itemB);
    }
    if (FScrolling) PaintMarkers(&b);
    TCanvas c;
    c.SetHandle(DC);
    c.Draw(0, 0, &b);
    // The DC belongs to the paint caller, so it is detached before the temporary canvas goes out
    // of scope.
    c.SetHandle(nullptr);
}

void TskSkinPopupWindow::DrawItem(TskSkinMenuItem* Item)
{
    // Draws one item straight onto the window outside a paint message, as animation frames need;
    // nothing is drawn for a hidden item or window.
    if (FReleased || !Item->Visible || !HandleAllocated() || !IsWindowVisible(FHandle)) return;
    TBitmap b;
    PaintItem(Item, &b);
    Canvas()->Draw(Item->ObjectRect.Left, Item->ObjectRect.Top, &b);
    // The canvas gives up the DC it took for this draw.
    static_cast<TControlCanvas*>(Canvas())->FreeHandle();
}

void TskSkinPopupWindow::PaintBackground(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    if (!Skinned()) {
        // The plain look is a button-face column of image width plus 8, or 22 without images, a
        // window-coloured rest, a shadow frame and an inner window-coloured frame.
        const int col = FImages != nullptr ? FImages->Width() + 8 : 22;
        FillR(c, Rect(0, 0, col, Height()), clBtnFace);
        FillR(c, Rect(col, 0, Width(), Height()), clWindow);
        FrameR(c, Rect(0, 0, Width(), Height()), clBtnShadow);
        FrameR(c, Rect(1, 1, Width() - 1, Height() - 1), clWindow);
        FBackground.reset();
        return;
    }
    FLook.Compose(B, Width(), Height());
    // With InactiveTransparent the composed background is kept so inactive items and marker strips
    // copy their pixels from it at their own rectangles. It is only refreshed here, so DrawItem
    // uses the background of the last full paint.
    if (FItemData != nullptr && FItemData->InactiveTransparent) {
        if (!FBackground) FBackground = std::make_unique<TBitmap>();
        FBackground->Assign(B);
    } else {
        FBackground.reset();
    }
}

void TskSkinPopupWindow::PaintMarker(TCanvas* C, const TRect& R, bool Up)
{
    // The marker of the direction being scrolled takes the active colour.
    const bool scrolling = FScrollState == (Up ? 1 : 2);
    if (!Skinned()) {
        // Kind 3 draws the up arrow, 4 the down one.
        DrawArrowImage(C, R, scrolling ? clBtnText : clBtnShadow, Up ? 3 : 4);
        return;
    }
    if (FItemData != nullptr) {
        if (FItemData->InactiveTransparent && FBackground) {
            C->CopyRect(R, FBackground->Canvas(), R);
        } else {
            TBitmap piece;
            CreateHSkinImage(FItemData->ItemLeftOffset, FItemData->ItemRightOffset, &piece, FItemPicture,
                FItemData->SkinRect, R.Width(), R.Height(), FItemData->StretchEffect);
            // At most the marker's height of the composed piece is copied, so the strip is never
            // stretched vertically.
            C->CopyRect(R, piece.Canvas(), Rect(0, 0, piece.Width(), std::min(piece.Height(), R.Height())));
        }
    }
    DrawArrowImage(C, R, scrolling ? FPopupData->ScrollMarkerActiveColor : FPopupData->ScrollMarkerColor, Up ? 3 : 4);
}

void TskSkinPopupWindow::PaintMarkers(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    const TRect up = UpMarkerRect(), down = DownMarkerRect();
    int gapTop = up.Bottom;
    // With items shown, the gap starts at the bottom of the last shown item; otherwise right under
    // the up marker.
    if (FVisibleCount > 0) gapTop = Items(FTopIndex + FVisibleCount - 1)->ObjectRect.Bottom;
    if (gapTop < down.Top) {
        const TRect gap = Rect(FItemsRect.Left, gapTop, FItemsRect.Right, down.Top);
        // In the skinned look the gap would otherwise show the frame picture; the plain look's
        // background is already window-coloured.
        if (Skinned() && FItemData != nullptr) {
            // The marker background without an arrow.
            TBitmap back;
            if (FItemData->InactiveTransparent && FBackground) {
                c->CopyRect(gap, FBackground->Canvas(), gap);
            } else {
                CreateHSkinImage(FItemData->ItemLeftOffset, FItemData->ItemRightOffset, &back, FItemPicture,
                    FItemData->SkinRect, gap.Width(), gap.Height(), FItemData->StretchEffect);
                c->CopyRect(gap, back.Canvas(), Rect(0, 0, back.Width(), back.Height()));
            }
        }
    }
    if (!Skinned()) {
        // The plain markers use fixed strips inside the 3-pixel border rather than the marker
        // rectangles.
        PaintMarker(c, Rect(3, 3, Width() - 3, 13), true);
        PaintMarker(c, Rect(3, Height() - 10, Width() - 3, Height() - 3), false);
        return;
    }
    PaintMarker(c, up, true);
    PaintMarker(c, down, false);
}

void TskSkinPopupWindow::PaintItem(TskSkinMenuItem* Item, TBitmap* B)
{
    // The bitmap takes the item's rectangle size, at least 1×1, so the look painters can read its
    // size.
    B->SetSize(std::max(Item->ObjectRect.Width(), 1), std::max(Item->ObjectRect.Height(), 1));
    if (FItemData != nullptr)
        PaintSkinItem(Item, B);
    else
        PaintDefaultItem(Item, B);
}

void TskSkinPopupWindow::PaintItemText(TskSkinMenuItem* Item, TCanvas* C, const TRect& TextR, TColor Color)
{
    C->Font()->SetColor(Color);
    C->Brush()->SetStyle(bsClear);
    TRect r = TextR;
    // Without DT_NOPREFIX the caption's '&' underlines the accelerator and "&&" shows one
    // ampersand.
    DrawWideText(C, Item->MenuItem->Caption(), r, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    if (Item->MenuItem->ShortCut() != 0) {
        r = TextR;
        // The shortcut goes right-aligned in the same rectangle, with DT_NOPREFIX so any '&' in it
        // is drawn as is.
        DrawWideText(C, ShortCutToText(Item->MenuItem->ShortCut()), r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

void TskSkinPopupWindow::PaintItemMarks(TskSkinMenuItem* Item, TCanvas* C, const TRect& ImageR, TColor Color, bool Skinned)
{
    TMenuItem* mi = Item->MenuItem;
    const int cx = ImageR.Left + ImageR.Width() / 2, cy = ImageR.Top + ImageR.Height() / 2;
    // A named system-menu glyph wins over everything; then a check or radio mark for a checked
    // item without an image; then the image.
    if (DrawNamedGlyph(C, mi->Name(), cx - 5, cy - 5, Color)) return;
    const bool hasImage = FImages != nullptr && mi->ImageIndex() >= 0 && mi->ImageIndex() < FImages->Count();
    // A checked item with a valid image shows only the image, with no check mark.
    if (mi->Checked() && !hasImage) {
        const bool active = Item->Active();
        if (Skinned && FItemData != nullptr) {
            const TRect src = mi->RadioItem() ? (active ? FItemData->ActiveRadioImageRect : FItemData->RadioImageRect)
                                              : (active ? FItemData->ActiveCheckImageRect : FItemData->CheckImageRect);
            // The skin's check or radio piece is used when its rectangle is set; otherwise the
            // drawn mark below.
            if (!src.IsEmpty()) {
                DrawPieceCentred(C, FItemPicture, src, ImageR);
                return;
            }
        }
        if (mi->RadioItem())
            DrawRadioImage(C, cx - 3, cy - 3, Color);
        else
            DrawCheckImage(C, cx - 4, cy - 5, Color);
        return;
    }
    if (hasImage)
        FImages->Draw(C, cx - FImages->Width() / 2, cy - FImages->Height() / 2, mi->ImageIndex(), mi->Enabled());
}

void TskSkinPopupWindow::PaintDefaultItem(TskSkinMenuItem* Item, TBitmap* B)
{
    TCanvas* c = B->Canvas();
    const int w = B->Width(), h = B->Height();
    const int col = DefaultItemColumn();
    c->Font()->Assign(FMeasure->Canvas()->Font());
    // Only a selectable active item is highlighted: hot fill over the whole item with a navy
    // frame.
    const bool highlighted = Item->Active() && Item->Selectable();
    TColor text = clWindowText;
    if (highlighted) {
        FillR(c, Rect(0, 0, w, h), SkinHotFill);
        FrameR(c, Rect(0, 0, w, h), SkinNavyFrame);
    } else {
        FillR(c, Rect(0, 0, col, h), clBtnFace);
        FillR(c, Rect(col, 0, w, h), clWindow);
        // Disabled text is greyed only in the normal look; the highlighted look keeps the window
        // text colour.
        if (!Item->MenuItem->Enabled()) text = clBtnShadow;
    }
    if (Item->IsSeparator()) {
        c->Pen()->SetColor(clBtnShadow);
        // A separator is a line across the middle from the end of the image column.
        c->MoveTo(col, h / 2);
        c->LineTo(w, h / 2);
        return;
    }
    // The text starts after the column and the gap and stops before the arrow room that CalcSize
    // allowed.
    PaintItemText(Item, c, Rect(col + DefaultItemTextGap, 0, w - DefaultItemArrowRoom, h), text);
    if (Item->HasSubMenu()) DrawDefaultArrow(c, w - 9 - 4, h / 2, text);
    PaintItemMarks(Item, c, Rect(0, 0, col, h), text, false);
}

void TskSkinPopupWindow::ComposeSkinItemBack(TskSkinMenuItem* Item, TBitmap* B, bool ActiveLook)
{
    const TskDataSkinMenuItem* d = FItemData;
    const int w = B->Width(), h = B->Height();
    if (ActiveLook) {
        // An empty active rectangle falls back to the normal one.
        const TRect src = d->ActiveSkinRect.IsEmpty() ? d->SkinRect : d->ActiveSkinRect;
        CreateHSkinImage(d->ItemLeftOffset, d->ItemRightOffset, B, FItemPicture, src, w, h, d->StretchEffect);
    } else if (d->InactiveTransparent && FBackground) {
        B->SetSize(w, h);
        // The background is copied at the item's ObjectRect because the stored background is in
        // window coordinates.
        B->Canvas()->CopyRect(Rect(0, 0, w, h), FBackground->Canvas(), Item->ObjectRect);
    } else {
        CreateHSkinImage(d->ItemLeftOffset, d->ItemRightOffset, B, FItemPicture, d->SkinRect, w, h,
            d->InactiveStretchEffect || d->StretchEffect);
    }
    // B is forced back to w×h after composing, whichever branch ran.
    B->SetSize(w, h);
}

void TskSkinPopupWindow::PaintHeader(TskSkinMenuItem* Item, TBitmap* B)
{
    const int w = B->Width(), h = B->Height();
    ComposeSkinItemBack(Item, B, false);
    TBitmap* pic = nullptr;
    // The skin's "menuheader" control is used when it has one, otherwise "label".
    const std::string name = FSkinData->FindControlIndex("menuheader") >= 0 ? "menuheader" : "label";
    if (const TskDataSkinControl* ctl = FindControlLook(FSkinData, name, pic))
        B->Canvas()->CopyRect(Rect(0, 0, w, h), pic->Canvas(), ctl->SkinRect);
    const std::string& caption = Item->MenuItem->Caption();
    TCanvas* c = B->Canvas();
    c->Font()->SetColor(FItemData->FontColor);
    c->Brush()->SetStyle(bsClear);
    TRect r = Rect(0, 0, w, h);
    // The framing dashes are stripped: "-Files-" is drawn as "Files", centred. IsHeader guarantees
    // at least two characters, so the substring is valid.
    DrawWideText(c, caption.substr(1, caption.size() - 2), r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

void TskSkinPopupWindow::PaintSkinItem(TskSkinMenuItem* Item, TBitmap* B)
{
    const TskDataSkinMenuItem* d = FItemData;
    const int w = B->Width(), h = B->Height();
    if (Item->IsSeparator()) {
        // Separators use the divider piece with its own offsets and stretch setting.
        CreateHSkinImage(d->DividerLeftOffset, d->DividerRightOffset, B, FItemPicture, d->DividerRect, w, h,
            d->DividerStretchEffect);
        B->SetSize(w, h);
        return;
    }
    if (IsHeader(Item->MenuItem)) {
        PaintHeader(Item, B);
        return;
    }
    const bool activeLook = Item->Active() && Item->Selectable();
    if (Item->CanAnimate() && Item->FrameIndex > 0) {
        const int frames = std::max(d->FrameCount, 1);
        // AnimateSkinRect holds the frames side by side. Example: 300 wide with 5 frames gives fw
        // = 60; FrameIndex 2 picks f = 1, the piece at Left + 60. max(…, 1) keeps a zero count
        // from dividing by zero, and the index is capped at the last frame.
        const int fw = d->AnimateSkinRect.Width() / frames;
        const int f = std::min(Item->FrameIndex, frames) - 1;
        const TRect src = Bounds(d->AnimateSkinRect.Left + f * fw, d->AnimateSkinRect.Top, fw, d->AnimateSkinRect.Height());
        CreateHSkinImage(d->ItemLeftOffset, d->ItemRightOffset, B, FItemPicture, src, w, h, d->StretchEffect);
        B->SetSize(w, h);
    } else if (Item->CanMorph() && Item->MorphKf > 0 && Item->MorphKf < 1) {
        // Mid-morph both looks are composed at full size and blended at MorphKf in the skin's
        // morph style.
        TBitmap normal(w, h), active(w, h);
        ComposeSkinItemBack(Item, &normal, false);
        ComposeSkinItemBack(Item, &active, true);
        TskEffectBmp from(normal.Handle());
        TskEffectBmp to(active.Handle());
        MorphBy(from, to, d->MorphKind, Item->MorphKf);
        from.DrawToDC(B->Canvas()->Handle(), 0, 0);
    } else if (Item->CanMorph()) {
        // A morphing item at rest shows the end its blend reached, not activeLook: the active look
        // once MorphKf is 1 or more.
        ComposeSkinItemBack(Item, B, Item->MorphKf >= 1);
    } else {
        ComposeSkinItemBack(Item, B, activeLook);
    }
    TCanvas* c = B->Canvas();
    c->Font()->Assign(FMeasure->Canvas()->Font());
    if (Item->MenuItem->OnDrawItem) {
        // The item draws itself over the skin's background: nothing else of the item is painted.
        TRect textR = d->TextRect;
        // The right edge keeps the skin's right inset at the current width. Example: SkinRect 100
        // wide with TextRect.Right 90 leaves an inset of 10, so an item 250 wide gets Right = 240.
        textR.Right = w - (d->SkinRect.Width() - d->TextRect.Right);
        Item->MenuItem->OnDrawItem(Item->MenuItem, c, textR, activeLook);
        return;
    }
    TColor color = activeLook ? d->ActiveFontColor : d->FontColor;
    // A disabled item always uses the disabled colour, whatever its look.
    if (!Item->MenuItem->Enabled()) color = d->UnEnabledFontColor;
    TRect textR = d->TextRect;
    textR.Right = w - (d->SkinRect.Width() - d->TextRect.Right);
    TRect imageR;
    // A skin image rectangle is used as is; without one the image column is taken off the left of
    // the text rectangle.
    if (!d->ImageRect.IsEmpty()) {
        imageR = d->ImageRect;
    } else {
        imageR = Rect(textR.Left, 0, textR.Left + FImageColumn, h);
        textR.Left += FImageColumn;
    }
    PaintItemText(Item, c, textR, color);
    if (Item->HasSubMenu()) {
        const TRect arrow = activeLook ? d->ActiveArrowImageRect : d->ArrowImageRect;
        // The skin arrow piece is centred in a strip of its own width at the text's right edge;
        // without one the drawn arrow starts 9 pixels in from that edge.
        if (!arrow.IsEmpty())
            DrawPieceCentred(c, FItemPicture, arrow, Rect(textR.Right - arrow.Width(), 0, textR.Right, h));
        else
            DrawDefaultArrow(c, textR.Right - 9, h / 2, color);
    }
    // With UseImageColor the marks take the skin's image colours; otherwise they match the text
    // colour.
    const TColor markColor = d->UseImageColor ? (activeLook ? d->ActiveImageColor : d->ImageColor) : color;
    PaintItemMarks(Item, c, imageR, markColor, true);
}
