/*
 * A skinned list box made of a frame control (TskSkinCustomListBox) holding an inner TskListBox,
 * which is the list window itself with no border and no window scroll bars. The frame also holds
 * skinned scroll bars that it makes and frees as the content needs them. The inner list passes its
 * mouse, key, drag and click handling and its messages to the frame through TellFrame, which
 * watches whether the list still exists after each handler. Items are owner-drawn by the frame
 * from the "listbox" skin entry or in a default look. LayoutListBox places the list and the bars,
 * and UpdateListScrollBars keeps the bars in step with the items and the scroll position. Caption
 * mode hands its buttons to a TskSkinListBoxCaption. RegisterSkinListBoxClass makes both classes
 * and their properties known to the form reader.
 */
#include "skin/controls/TskSkinListBox.h"

#include <algorithm>

#include "platform/gfx/Text.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/WinApi.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/controls/TskSkinListBoxCaption.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinListBox.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"

namespace {

// Thickness of a bar in the unskinned look, and the width of the corner marker a horizontal bar
// leaves when a vertical one stands beside it.
constexpr int DefaultBarSize = 19;

} // namespace

// ---- TskListBox -----------------------------------------------------------------------------------

TskListBox::TskListBox(TComponent* AOwner) : TListBox(AOwner)
{
    // The frame draws the border, and the list fills every pixel of its client area itself
    // (csOpaque).
    SetBorderStyleValue(0);
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
}

// Marks this list as gone, so a watch taken in TellFrame or WndProc reads false once the handler
// that freed it returns.
TskListBox::~TskListBox() { FAlive.End(); }

// Returns true without a frame, so the caller goes on with its base handling. With a frame, it
// returns whether this list still exists after Tell, read from a watch taken before the call.
// Callers skip their base handling on false because the object is gone.
bool TskListBox::TellFrame(const std::function<void(TskSkinCustomListBox*)>& Tell)
{
    if (FSkinListBox == nullptr) return true;
    const auto alive = FAlive.Watch();
    Tell(FSkinListBox);
    return *alive;
}

void TskListBox::CreateParams(TCreateParams& Params)
{
    TListBox::CreateParams(Params);
    // The native border, client edge and bars are removed because the frame draws its own border
    // and brings skinned bars. The class style is replaced by CS_DBLCLKS alone, which drops the
    // redraw-on-resize flags.
    Params.Style &= ~(WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    Params.Style |= WS_TABSTOP;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
    Params.ClassStyle = CS_DBLCLKS;
}

void TskListBox::CreateWnd()
{
    TListBox::CreateWnd();
    // The frame is told after every new window handle, not only the first.
    if (FSkinListBox != nullptr) FSkinListBox->ListBoxCreateWnd();
}

void TskListBox::SetHorizontalOffset(int Value)
{
    // The offset is the number of pixels by which item text and images are shifted left.
    if (Value == FHorizontalOffset) return;
    FHorizontalOffset = Value;
    Invalidate();
}

// Counts whole rows only: a client height of 110 with items 20 high gives 5.
int TskListBox::Rows() const { return ClientHeight() / ItemHeight(); }

void TskListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const int oldWidth = Width();
    TListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
    // When scrolled sideways, a change of width moves the offset the other way. With offset 30 and
    // a width going from 200 to 180, the offset becomes 50; with a width going from 200 to 250, it
    // becomes max(0, -20) = 0.
    if (Width() != oldWidth && FHorizontalOffset >= 1) {
        FHorizontalOffset = std::max(0, FHorizontalOffset + oldWidth - Width());
        Invalidate();
    }
}

void TskListBox::Click()
{
    // The base Click, and with it OnClick, runs only if the list survived the frame's handler.
    if (TellFrame([](TskSkinCustomListBox* f) { f->ListBoxClick(); })) TListBox::Click();
}

void TskListBox::ItemsChanged()
{
    TListBox::ItemsChanged();
    // During a BeginUpdate/EndUpdate batch the bars are left alone; they are updated once the
    // update count is back to 0.
    if (FSkinListBox != nullptr && Items()->UpdateCount() == 0) FSkinListBox->UpdateListScrollBars();
}

void TskListBox::FollowScrolling()
{
    // Called after each message: the bars are updated only when the top row has really changed
    // since the last time it was recorded.
    if (FSkinListBox == nullptr || TopIndex() == FSeenTopIndex) return;
    FSeenTopIndex = TopIndex();
    FSkinListBox->UpdateListScrollBars();
}

void TskListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxMouseDown(Button, Shift, X, Y); }))
        TListBox::MouseDown(Button, Shift, X, Y);
}

void TskListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    if (TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxMouseMove(Shift, X, Y); })) TListBox::MouseMove(Shift, X, Y);
}

void TskListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxMouseUp(Button, Shift, X, Y); }))
        TListBox::MouseUp(Button, Shift, X, Y);
}

void TskListBox::DoStartDrag(TDragObject*& DragObject)
{
    // A frame handler replaces the base drag handling entirely; there is no chaining.
    if (FSkinListBox != nullptr && FSkinListBox->OnListBoxStartDrag)
        FSkinListBox->OnListBoxStartDrag(this, DragObject);
    else
        TListBox::DoStartDrag(DragObject);
}

void TskListBox::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    if (FSkinListBox == nullptr || !FSkinListBox->OnListBoxDragOver) {
        TListBox::DragOver(Source, X, Y, State, Accept);
        return;
    }
    // The handler sees Accept as true and may clear it.
    Accept = true;
    FSkinListBox->OnListBoxDragOver(this, Source, X, Y, State, Accept);
}

void TskListBox::DragDrop(TObject* Source, int X, int Y)
{
    if (FSkinListBox != nullptr && FSkinListBox->OnListBoxDragDrop)
        FSkinListBox->OnListBoxDragDrop(this, Source, X, Y);
    else
        TListBox::DragDrop(Source, X, Y);
}

void TskListBox::DoEndDrag(TObject* Target, int X, int Y)
{
    if (FSkinListBox != nullptr && FSkinListBox->OnListBoxEndDrag)
        FSkinListBox->OnListBoxEndDrag(this, Target, X, Y);
    else
        TListBox::DoEndDrag(Target, X, Y);
}

void TskListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    if (FSkinListBox != nullptr) {
        // A handler that freed the list took the key with it: the window layer must not go on with it.
        if (!TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxKeyDown(Key, Shift); })) {
            Key = 0;
            return;
        }
        // With a horizontal bar the side arrows scroll the text instead of moving the selection.
        TskSkinScrollBar* bar = FSkinListBox->FHScrollBar;
        // Setting the position fires the bar's OnChange, which sets the text offset. With position
        // 40 and a small change of 8, Left gives 32. Clearing Key keeps the base list from moving
        // the selection.
        if (bar != nullptr && (Key == VK_LEFT || Key == VK_RIGHT)) {
            bar->SetPosition(bar->Position() + (Key == VK_LEFT ? -bar->SmallChange() : bar->SmallChange()));
            Key = 0;
        }
    }
    // A frame handler that cleared the key keeps it from the base list.
    if (Key != 0) TListBox::KeyDown(Key, Shift);
}

void TskListBox::KeyUp(WORD& Key, TShiftState Shift)
{
    // As in KeyDown: if the list was freed, nothing further may touch it.
    if (!TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxKeyUp(Key, Shift); })) {
        Key = 0;
        return;
    }
    if (Key != 0) TListBox::KeyUp(Key, Shift);
}

void TskListBox::KeyPress(TKeyChar& Key)
{
    if (!TellFrame([&](TskSkinCustomListBox* f) { f->ListBoxKeyPress(Key); })) {
        Key = 0;
        return;
    }
    if (Key != 0) TListBox::KeyPress(Key);
}

void TskListBox::DoEnter()
{
    if (FSkinListBox != nullptr) FSkinListBox->ListBoxEnter();
    TListBox::DoEnter();
}

void TskListBox::DoExit()
{
    if (FSkinListBox != nullptr) FSkinListBox->ListBoxExit();
    TListBox::DoExit();
}

void TskListBox::WndProc(TMessage& Message)
{
    if (FSkinListBox != nullptr) {
        // The frame hears the message first; its handlers may free it, and this list with it.
        bool handled = true;
        // A frame that sets handled to false keeps the message from the list. ListBoxWProc here
        // always leaves it true, so by default every message goes on.
        if (!TellFrame([&](TskSkinCustomListBox* frame) { frame->ListBoxWProc(Message, handled); }) || !handled)
            return;
    }
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        // No border and no native bars: the whole window is client area.
        Message.Result = 0;
        return;
    case WM_ERASEBKGND:
        // WParam holds the device context to erase. The background is painted there, and Result 1
        // reports that the erasing is done. The canvas lets go of the handle so it does not
        // release a device context it does not own.
        if (Message.WParam != 0) {
            TCanvas c;
            c.SetHandle(reinterpret_cast<HDC>(Message.WParam));
            PaintBackground(&c, ClientRect());
            c.SetHandle(nullptr);
        }
        Message.Result = 1;
        break;
    case CM_PAINTSKINFRAME:
    case CM_PAINTSKINFRAME2: {
        // The list has no frame of its own; only an empty one paints its background for the second form.
        auto paintEmpty = [this](HDC DC, bool Second) {
            if (Second && DC != nullptr) {
                TCanvas c;
                c.SetHandle(DC);
                PaintBackground(&c, ClientRect());
                c.SetHandle(nullptr);
            }
            return true;
        };
        // The first form is always offered to AnswerPaintSkinFrame; the second only when the list
        // is empty. Each case that is not answered goes to the base list.
        if ((Message.Msg == CM_PAINTSKINFRAME || Count() == 0) && AnswerPaintSkinFrame(Message, paintEmpty)) return;
        TListBox::WndProc(Message);
        break;
    }
    case WM_LBUTTONDBLCLK:
        TListBox::WndProc(Message);
        // The frame hears the double click only after the base list has handled it and updated the
        // selection.
        if (FSkinListBox != nullptr) FSkinListBox->ListBoxDblClick();
        break;
    case WM_MOUSEWHEEL:
        TListBox::WndProc(Message);
        // Nothing to scroll down the list: the wheel moves the text sideways.
        if (FSkinListBox != nullptr && FSkinListBox->FVScrollBar == nullptr && FSkinListBox->FHScrollBar != nullptr) {
            TskSkinScrollBar* bar = FSkinListBox->FHScrollBar;
            // The wheel delta is the signed high word of WParam. A positive delta (wheel turned
            // away from the user) scrolls left by one small change.
            const int delta = static_cast<short>(HIWORD(Message.WParam));
            bar->SetPosition(bar->Position() + (delta > 0 ? -bar->SmallChange() : bar->SmallChange()));
        }
        break;
    default: {
        // The list's own mouse handlers tell the frame too, which may free it, and this list with it.
        const auto alive = FAlive.Watch();
        TListBox::WndProc(Message);
        if (!*alive) return;
        break;
    }
    }
    // Every message that gets here may have scrolled the list, so the bars catch up if the top row
    // moved.
    FollowScrolling();
}

TOwnerDrawState TskListBox::ItemState(int Index) const
{
    // The current item is always marked selected, and focused only while the list has the focus.
    // In multi-select, the other items are marked by Selected.
    TOwnerDrawState s;
    if (Index == ItemIndex()) {
        s.Include(odSelected);
        if (Focused()) s.Include(odFocused);
    } else if (MultiSelect() && SelCount() > 0 && Selected(Index)) {
        s.Include(odSelected);
    }
    return s;
}

void TskListBox::PaintBackground(TCanvas* C, const TRect& R)
{
    if (IsEmptyRect(R)) return;
    TskSkinCustomListBox* frame = FSkinListBox;
    if (frame != nullptr && frame->Skinned() && frame->FPicture != nullptr) {
        // The background tiles the entry's client piece, taken from the skin picture at ClientRect
        // shifted by SkinRect's top-left and clipped to the picture. ClientRect (5,20,95,80) with
        // SkinRect at (100,0) gives (105,20,195,80). If nothing is left after clipping, the list's
        // Color fills the rect instead.
        const TskDataSkinCustomControl& e = frame->ResizableEntry();
        TRect piece = e.ClientRect;
        OffsetRect(piece, e.SkinRect.Left, e.SkinRect.Top);
        piece = ClipToPicture(frame->FPicture, piece);
        if (!IsEmptyRect(piece)) {
            TileDraw(C, frame->FPicture, piece, R);
            return;
        }
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
}

void TskListBox::Paint()
{
    if (ClientWidth() < 1 || ClientHeight() < 1) return;
    if (FSkinListBox == nullptr) {
        TListBox::Paint();
        return;
    }
    // The frame's entry is found before any item is drawn, so items use the present skin.
    FSkinListBox->FindSkinObject();
    TCanvas* c = Canvas();
    const int rows = Rows();
    const int top = TopIndex();
    // One partly shown row below the whole ones; whole columns with Columns.
    int last = Columns() > 0 ? top + std::max(1, rows) * Columns() - 1 : top + rows;
    // An empty list gives last = -1, so no item is drawn.
    last = std::min(last, Count() - 1);
    // With columns, the whole background goes down first behind the item cells. Without columns,
    // only the strip under the last row is painted.
    if (Columns() > 0) PaintBackground(c, ClientRect());
    for (int i = top; i <= last; ++i) FSkinListBox->DrawListItem(c, i, ItemRect(i), ItemState(i));
    if (Columns() == 0) {
        // From top 0 to last 4 with items 20 high, used is 100, and a client height of 130 gets
        // the strip 100..130 painted. An empty list gives used 0, so all of it is painted.
        const int used = std::max(0, last - top + 1) * ItemHeight();
        if (used < ClientHeight()) PaintBackground(c, Rect(0, used, ClientWidth(), ClientHeight()));
    }
}

// ---- TskSkinCustomListBox: construction and properties ----------------------------------------------

TskSkinCustomListBox::TskSkinCustomListBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FTabWidths(std::make_unique<TStringList>()), FGlyph(std::make_unique<TBitmap>()),
      FDefaultCaptionFont(std::make_unique<TFont>()), FCaption(std::make_unique<TskSkinListBoxCaption>(this))
{
    // The entry name is set before the inner list exists; LayoutListBox returns early until it
    // does.
    SetSkinDataName("listbox");
    FPaintFrameDirectly = true;
    FPaintClientArea = false;
    Font()->SetName("Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});
    FDefaultCaptionFont->SetName("Arial");
    FDefaultCaptionFont->SetHeight(14);
    // The handler repaints only when the default caption is shown; see CaptionFontChange.
    FDefaultCaptionFont->OnChange = [this](TObject*) { CaptionFontChange(); };
    // The list is owned by the frame and owner-drawn with a fixed height, so every item goes
    // through DrawListItem. SetSkinListBox links it back to the frame.
    FListBox = new TskListBox(this);
    FListBox->SetStyle(lbOwnerDrawFixed);
    FListBox->SetItemHeight(FDefaultItemHeight);
    FListBox->SetParent(this);
    FListBox->SetSkinListBox(this);
    // Starting size 120 x 120, laid out once the list exists.
    SetBounds(Left(), Top(), 120, 120);
    LayoutListBox();
}

TskSkinCustomListBox::~TskSkinCustomListBox()
{
    // The caption helper is stopped first, so nothing pending in it reaches the frame while the
    // frame is being torn down.
    FCaption->Cancel();
    // The owned list and bars outlive this body: they must not call back into a frame that is going.
    if (FListBox != nullptr) FListBox->SetSkinListBox(nullptr);
    if (FVScrollBar != nullptr) FVScrollBar->OnChange = nullptr;
    if (FHScrollBar != nullptr) FHScrollBar->OnChange = nullptr;
    FDefaultCaptionFont->OnChange = nullptr;
}

void TskSkinCustomListBox::SetTabWidths(TStrings* Value)
{
    // A copy of the list: comparing it costs as much as the repaint it would save.
    FTabWidths->Assign(Value);
    if (FTabWidths->Count() > 0) FListBox->Invalidate();
}

void TskSkinCustomListBox::SetHorizontalExtent(bool Value)
{
    if (Value == FHorizontalExtent) return;
    FHorizontalExtent = Value;
    // Turning the extent on or off decides whether the horizontal bar may exist at all.
    UpdateListScrollBars();
}

int TskSkinCustomListBox::Columns() const { return FListBox->Columns(); }

void TskSkinCustomListBox::SetColumns(int Value)
{
    // The value is compared after clamping at 0, so -1 on a list without columns changes nothing.
    if (std::max(0, Value) == FListBox->Columns()) return;
    // A bar made for the other direction would scroll the wrong way.
    HideVScrollBar();
    FListBox->SetColumns(Value);
    UpdateListScrollBars();
}

void TskSkinCustomListBox::SetRowCount(int Value)
{
    // The same count still fits the height to it again after a resize or a new item height.
    FRowCount = Value;
    // RowCount 0 leaves the height to the form.
    if (Value != 0) SetHeight(CalcHeight(Value));
    // A new row count can make the vertical bar needless: see UpdateBarsOnce.
    UpdateListScrollBars();
}

void TskSkinCustomListBox::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    FImages = Value;
    FListBox->Invalidate();
}

void TskSkinCustomListBox::SetImageIndex(int Value)
{
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    FListBox->Invalidate();
}

void TskSkinCustomListBox::SetDefaultItemHeight(int Value)
{
    // The same height still reaches the list after UseSkinItemHeight was switched off.
    FDefaultItemHeight = Value;
    // While the skin's item height governs, the list keeps that height.
    if (!(Skinned() && FUseSkinItemHeight)) FListBox->SetItemHeight(ItemHeight());
}

TStrings* TskSkinCustomListBox::Items() const { return FListBox->Items(); }

void TskSkinCustomListBox::SetItems(TStrings* Value)
{
    // A copy of the list, which starts the selection and scrolling anew: the same content still does that.
    FListBox->Items()->Assign(Value);
    UpdateListScrollBars();
}

int TskSkinCustomListBox::ItemIndex() const { return FListBox->ItemIndex(); }

void TskSkinCustomListBox::SetItemIndex(int Value)
{
    // The list ignores an unchanged index itself; a multi-select list still scrolls it into view.
    FListBox->SetItemIndex(Value);
    // Updates the bars at once, instead of waiting for the next message to the list.
    FListBox->FollowScrolling();
}

bool TskSkinCustomListBox::MultiSelect() const { return FListBox->MultiSelect(); }
void TskSkinCustomListBox::SetMultiSelect(bool Value) { FListBox->SetMultiSelect(Value); }
bool TskSkinCustomListBox::ExtandedSelect() const { return FListBox->ExtendedSelect(); }
void TskSkinCustomListBox::SetExtandedSelect(bool Value) { FListBox->SetExtendedSelect(Value); }
bool TskSkinCustomListBox::Sorted() const { return FListBox->Sorted(); }

void TskSkinCustomListBox::SetSorted(bool Value)
{
    if (Value == Sorted()) return;
    // The bar is freed before sorting; the next UpdateListScrollBars makes it again if the sorted
    // list still needs one.
    HideVScrollBar();
    FListBox->SetSorted(Value);
}

TFont* TskSkinCustomListBox::ListBoxFont() const { return FListBox->Font(); }
void TskSkinCustomListBox::SetListBoxFont(TFont* Value) { FListBox->SetFont(Value); }
int TskSkinCustomListBox::ListBoxTabOrder() const { return FListBox->TabOrder(); }
void TskSkinCustomListBox::SetListBoxTabOrder(int Value) { FListBox->SetTabOrder(Value); }
bool TskSkinCustomListBox::ListBoxTabStop() const { return FListBox->TabStop(); }
void TskSkinCustomListBox::SetListBoxTabStop(bool Value) { FListBox->SetTabStop(Value); }
TPopupMenu* TskSkinCustomListBox::ListBoxPopupMenu() const { return FListBox->PopupMenu(); }
void TskSkinCustomListBox::SetListBoxPopupMenu(TPopupMenu* Value) { FListBox->SetPopupMenu(Value); }
TDragMode TskSkinCustomListBox::ListBoxDragMode() const { return FListBox->DragMode(); }
void TskSkinCustomListBox::SetListBoxDragMode(TDragMode Value) { FListBox->SetDragMode(Value); }
TDragKind TskSkinCustomListBox::ListBoxDragKind() const { return FListBox->DragKind(); }
void TskSkinCustomListBox::SetListBoxDragKind(TDragKind Value) { FListBox->SetDragKind(Value); }
TCursor TskSkinCustomListBox::ListBoxDragCursor() const { return FListBox->DragCursor(); }
void TskSkinCustomListBox::SetListBoxDragCursor(TCursor Value) { FListBox->SetDragCursor(Value); }

void TskSkinCustomListBox::SetGlyph(TBitmap* Value)
{
    // A copy of the picture: comparing pictures costs more than the repaint, and one changed in place must show.
    FGlyph->Assign(Value);
    Repaint();
}

void TskSkinCustomListBox::SetNumGlyphs(int Value)
{
    // 0 becomes 1 and 5 becomes 2, before the comparison.
    Value = std::clamp(Value, 1, 2);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Repaint();
}

void TskSkinCustomListBox::SetSpacing(int Value)
{
    if (Value == FSpacing) return;
    FSpacing = Value;
    Repaint();
}

void TskSkinCustomListBox::SetCaptionMode(bool Value)
{
    if (Value == FCaptionMode) return;
    FCaptionMode = Value;
    // Leaving caption mode stops anything the caption helper still has going, such as a held
    // button.
    if (!Value) FCaption->Cancel();
    // Only the unskinned layout depends on caption mode (the caption height); a skinned one takes
    // the entry's client rect.
    if (!Skinned()) LayoutListBox();
    Repaint();
}

void TskSkinCustomListBox::SetDefaultCaptionHeight(int Value)
{
    if (Value == FDefaultCaptionHeight) return;
    FDefaultCaptionHeight = Value;
    // A skinned frame or one without a caption does not use this height, so only the value is
    // stored.
    if (Skinned() || !FCaptionMode) return;
    LayoutListBox();
    Repaint();
}

void TskSkinCustomListBox::CaptionFontChange()
{
    // The caption font shows only in the unskinned caption.
    if (!Skinned() && FCaptionMode) Repaint();
}

void TskSkinCustomListBox::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment) return;
    FAlignment = Value;
    if (FCaptionMode) Repaint();
}

TRect TskSkinCustomListBox::CaptionButtonRect(int Index)
{
    // The entry is found first, so the rect follows the present skin.
    FindSkinObject();
    return FCaption->ButtonRect(Index);
}

// ---- public operations ------------------------------------------------------------------------------

void TskSkinCustomListBox::Clear()
{
    FListBox->Clear();
    // An empty list needs no bars; this frees them.
    UpdateListScrollBars();
}

int TskSkinCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const { return FListBox->ItemAtPos(Pos, Existing); }
bool TskSkinCustomListBox::Selected(int Index) const { return FListBox->Selected(Index); }
void TskSkinCustomListBox::SetSelected(int Index, bool Value) { FListBox->SetSelected(Index, Value); }
int TskSkinCustomListBox::TopIndex() const { return FListBox->TopIndex(); }

void TskSkinCustomListBox::SetTopIndex(int Value)
{
    if (Value == FListBox->TopIndex()) return;
    FListBox->SetTopIndex(Value);
    // As in SetItemIndex, the bars follow at once.
    FListBox->FollowScrolling();
}

int TskSkinCustomListBox::ItemHeight() const
{
    // An entry without an item picture would give items no height at all (and rows a division by 0).
    const int skinHeight = ListEntry().ItemRect.Height();
    if (Skinned() && FUseSkinItemHeight && skinHeight > 0) return skinHeight;
    // An entry ItemRect with height 0 falls back to the default height, and a default height of 0
    // becomes 1.
    return std::max(1, FDefaultItemHeight);
}

int TskSkinCustomListBox::CalcHeight(int Rows) const
{
    int h;
    // Skinned: the frame's overhead is the entry height less its client height, plus the rows. A
    // SkinRect 120 high with a ClientRect 100 high and 5 rows of 18 gives 20 + 90 = 110.
    // Unskinned: 5 rows of 20 give 100 + 4 = 104, or 124 with a 20-pixel caption. A horizontal bar
    // adds its own height in either case.
    if (Skinned())
        h = ResizableEntry().SkinRect.Height() - ResizableEntry().ClientRect.Height() + Rows * ItemHeight();
    else
        h = Rows * ItemHeight() + 4 + (FCaptionMode ? FDefaultCaptionHeight : 0);
    if (FHScrollBar != nullptr) h += FHScrollBar->Height();
    return h;
}

// ---- skin -------------------------------------------------------------------------------------------

const TskDataSkinListBox& TskSkinCustomListBox::ListEntry() const { return SkinEntryOrBlank<TskDataSkinListBox>(); }

TRect TskSkinCustomListBox::ItemPiece(bool Focused, bool Selected) const
{
    const TskDataSkinListBox& e = ListEntry();
    // A focused item takes FocusItemRect, else a selected one ActiveItemRect, else ItemRect. An
    // empty piece falls back to ItemRect.
    const TRect& piece = Focused ? e.FocusItemRect : (Selected ? e.ActiveItemRect : e.ItemRect);
    return IsEmptyRect(piece) ? e.ItemRect : piece;
}

TColor TskSkinCustomListBox::ItemFontColor(bool Focused, bool Selected) const
{
    const TskDataSkinListBox& e = ListEntry();
    // The colours follow the same choice, with no fallback for an empty entry.
    return Focused ? e.FocusFontColor : (Selected ? e.ActiveFontColor : e.FontColor);
}

void TskSkinCustomListBox::RefreshSkin()
{
    TskSkinCustomControl::RefreshSkin();
    {
        // FUpdatingSkin is held for this block, so a bar update set off by the height and layout
        // changes below hides the horizontal bar instead of measuring text with a font that is not
        // settled yet. The call after the block measures again.
        TValueGuard updating(FUpdatingSkin);
        if (!Skinned()) {
            // Without a skin, the list takes the default height and font. With a skin, the font is
            // chosen for each item as it is drawn.
            FListBox->SetItemHeight(ItemHeight());
            FListBox->SetFont(DefaultFont());
        } else if (FUseSkinItemHeight) {
            FListBox->SetItemHeight(ItemHeight());
        }
        if (FVScrollBar != nullptr) {
            const TskDataSkinListBox& e = ListEntry();
            // With columns the "vertical" bar runs sideways, so it takes the entry's horizontal
            // bar name. An empty name gives the unskinned look.
            FVScrollBar->SetSkinDataName(!Skinned() ? "" : (Columns() == 0 ? e.VScrollBarName : e.HScrollBarName));
            FVScrollBar->SetSkinData(SkinData());
        }
        if (FHScrollBar != nullptr) {
            // A horizontal bar under a vertical one takes the "both" entry, which leaves the
            // corner free.
            const bool corner = FVScrollBar != nullptr;
            const TskDataSkinListBox& e = ListEntry();
            FHScrollBar->SetSkinDataName(!Skinned() ? "" : (corner ? e.BothHScrollBarName : e.HScrollBarName));
            if (!Skinned() && corner) FHScrollBar->SetBothMarkerWidth(DefaultBarSize);
            FHScrollBar->SetSkinData(SkinData());
        }
        // The frame is fitted to RowCount again, because the frame size and item height may have
        // changed with the skin.
        if (FRowCount > 0) SetHeight(CalcHeight(FRowCount));
        LayoutListBox();
    }
    UpdateListScrollBars();
    FListBox->Invalidate();
}

// Only the unskinned list follows the default font.
void TskSkinCustomListBox::DefaultFontChanged()
{
    if (!Skinned()) FListBox->SetFont(DefaultFont());
}

void TskSkinCustomListBox::CreateParams(TCreateParams& Params)
{
    TskSkinCustomControl::CreateParams(Params);
    // Without these flags a resize does not repaint the whole frame by itself; SetBounds repaints
    // the unskinned frame, and a skinned one repaints through its own frame painting.
    Params.ClassStyle &= ~(CS_VREDRAW | CS_HREDRAW);
}

void TskSkinCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!Skinned()) Repaint();
}

void TskSkinCustomListBox::Resize()
{
    TskSkinCustomControl::Resize();
    LayoutListBox();
    UpdateListScrollBars();
    // The vertical bar is repainted so that it shows in its new bounds.
    if (FVScrollBar != nullptr) FVScrollBar->Repaint();
}

void TskSkinCustomListBox::Loaded()
{
    TskSkinCustomControl::Loaded();
    // After the form is read, every property is in place, so the layout and bars are worked out
    // once with all of them.
    LayoutListBox();
    UpdateListScrollBars();
}

// ---- layout and bars ----------------------------------------------------------------------------------

void TskSkinCustomListBox::LayoutListBox()
{
    // Calls that come before the constructor has made the list find it null.
    if (FListBox == nullptr) return;
    const int w = Width();
    const int h = Height();
    // Unskinned, the list starts below the caption, or below a 1-pixel frame line without one.
    const int caption = FCaptionMode ? FDefaultCaptionHeight : 1;
    if (Skinned()) {
        const TskDataSkinCustomControl& e = ResizableEntry();
        // The entry's client rect grows by as much as the control is bigger than the entry's
        // picture. With a SkinRect of 100 x 80, a ClientRect of (4,20,96,76) and a control of 200
        // x 150, the result is (4,20,196,146).
        FListRect = e.ClientRect;
        FListRect.Right += w - e.SkinRect.Width();
        FListRect.Bottom += h - e.SkinRect.Height();
    }
    int hb = 0;
    if (Columns() == 0 && FHScrollBar != nullptr && FHScrollBar->Visible()) {
        if (!Skinned()) {
            // Unskinned, the bar runs along the bottom, 1 pixel in from each side. With h = 150,
            // it takes y 130..149, and the list loses 18 pixels.
            FHScrollBar->SetBounds(1, h - 20, w - 2, DefaultBarSize);
            hb = 18;
        } else {
            FHScrollBar->SetBounds(FListRect.Left, FListRect.Bottom - FHScrollBar->Height(), FListRect.Width(),
                FHScrollBar->Height());
            hb = FHScrollBar->Height();
        }
    }
    if (FVScrollBar == nullptr || !FVScrollBar->Visible()) {
        // The horizontal bar's row is not the list's, with or without a vertical bar.
        FListBoxRect = Skinned() ? FListRect : Rect(2, caption + 1, w - 2, h - 2);
        FListBoxRect.Bottom -= hb;
    } else if (!Skinned()) {
        if (Columns() > 0) {
            // With columns, the scroll bar lies along the bottom, and the list ends at its top.
            FVScrollBar->SetBounds(1, h - 20, w - 2, DefaultBarSize);
            FListBoxRect = Rect(2, caption + 1, w - 2, FVScrollBar->Top());
        } else {
            // Unskinned, the bar takes the right 19 pixels from the caption down to above the
            // horizontal bar, and the list ends at its left edge.
            FVScrollBar->SetBounds(w - 20, caption, DefaultBarSize, h - 1 - caption - hb);
            FListBoxRect = Rect(2, caption + 1, FVScrollBar->Left(), h - 2 - hb);
        }
    } else if (Columns() == 0) {
        const int bw = FVScrollBar->Width();
        // Skinned, the bar keeps its own width and sits at the right of the entry's client area.
        FVScrollBar->SetBounds(FListRect.Right - bw, FListRect.Top, bw, FListRect.Height() - hb);
        FListBoxRect = Rect(FListRect.Left, FListRect.Top, FListRect.Right - bw, FListRect.Bottom - hb);
    } else {
        const int bh = FVScrollBar->Height();
        FVScrollBar->SetBounds(FListRect.Left, FListRect.Bottom - bh, FListRect.Width(), bh);
        FListBoxRect = Rect(FListRect.Left, FListRect.Top, FListRect.Right, FListRect.Bottom - bh);
    }
    // A frame smaller than its own parts would give a negative size; the list is then made 0 wide
    // or high.
    FListBox->SetBounds(FListBoxRect.Left, FListBoxRect.Top, std::max(0, FListBoxRect.Width()),
        std::max(0, FListBoxRect.Height()));
}

void TskSkinCustomListBox::UpdateListScrollBars()
{
    // Nothing is done while the frame is being freed or before the list exists.
    if (FListBox == nullptr || ComponentState().Contains(csDestroying)) return;
    // A bar's own change must not free it under its feet: only follow the list then.
    if (FInBarChange) {
        FListBox->FSeenTopIndex = FListBox->TopIndex();
        return;
    }
    // Making or freeing a bar moves the list, which may ask again: do it once more afterwards instead.
    if (FInBarsUpdate) {
        FBarsAgain = true;
        return;
    }
    TValueGuard inside(FInBarsUpdate);
    // At most three rounds. Making or freeing one bar changes the list's size, and that can change
    // what the other bar needs: a new horizontal bar takes rows, which may then call for a
    // vertical bar, which narrows the text. The loop stops at the first round that asks for
    // nothing more.
    for (int round = 0; round < 3; ++round) {
        FBarsAgain = false;
        UpdateBarsOnce();
        if (!FBarsAgain) break;
    }
    // Records the top row, so FollowScrolling does not start another update for the same position.
    FListBox->FSeenTopIndex = FListBox->TopIndex();
}

void TskSkinCustomListBox::UpdateBarsOnce()
{
    const int count = FListBox->Count();
    const int ih = FListBox->ItemHeight();
    if (Columns() > 0) {
        const int rows = FListBox->Rows();
        const int perColumn = std::max(1, rows);
        // The bar counts columns. With 5 rows and 23 items, maxPos is 22 / 5 = 4, and top index 10
        // gives pos 2. With 3 columns, 3 <= 4 and 15 < 23, so a bar is made with range 0..4,
        // Columns and the column of the top item.
        const int maxPos = std::max(0, (count - 1) / perColumn);
        const int pos = FListBox->TopIndex() / perColumn;
        if (maxPos > 0 && pos <= maxPos && Columns() <= maxPos && rows * Columns() < count) {
            if (FVScrollBar == nullptr) CreateVScrollBar();
            FVScrollBar->SetRange(0, maxPos, Columns(), pos);
        } else {
            HideVScrollBar();
        }
        // In columns mode the horizontal part is skipped.
        return;
    }
    // Across: the widest text against the text area.
    if (!FHorizontalExtent || FUpdatingSkin) {
        HideHScrollBar();
    } else {
        // A 1 x 1 bitmap is made only to get a canvas, so the text can be measured in the font the
        // items are drawn with.
        TBitmap probe(1, 1);
        TCanvas* c = probe.Canvas();
        const TskDataSkinListBox& e = ListEntry();
        // The skin's face is used when the list is skinned and UseSkinFont is on; otherwise the
        // list's own font is used.
        const bool skinFace = Skinned() && UseSkinFont();
        SelectEntryFont(c->Font(), skinFace ? nullptr : FListBox->Font(), skinFace ? &e : nullptr, SkinData(),
            DefaultFont()->Charset());
        int widest = 0;
        for (int i = 0; i < count; ++i) widest = std::max(widest, GetItemTextWidth(i, c));
        // The room for text is the list width less the entry's item margins (ItemRect width minus
        // ItemTextRect width), or less 4 without a skin, and less any image plus 4. A list 200
        // wide with margins of 20 and 16-pixel images leaves 160, so a 250-pixel text needs the
        // bar.
        int area =
            Skinned() ? FListBox->Width() - (e.ItemRect.Width() - e.ItemTextRect.Width()) : FListBox->Width() - 4;
        if (FImages != nullptr) area -= FImages->Width() + 4;
        if (widest > area) {
            if (FHScrollBar == nullptr) CreateHScrollBar();
            // The present position is kept, so a new range does not jump the text back to the
            // start.
            FHScrollBar->SetRange(0, widest, area, FHScrollBar->Position());
            // A click and a page both move by the width of the digit "0", and by at least 1.
            const int step = std::max(1, c->TextWidth("0"));
            FHScrollBar->SetSmallChange(step);
            FHScrollBar->SetLargeChange(step);
        } else {
            HideHScrollBar();
        }
    }
    // Down: rows against items.
    if (FRowCount > 0 && FRowCount == count) {
        // A frame whose height was fitted to exactly this many rows shows every item.
        HideVScrollBar();
        return;
    }
    // Items 18 high in a list 100 high give 5 rows. With 12 items, maxPos is 11 and 5 < 12, so the
    // bar is made with 5 rows a page.
    const int rows = FListBox->Height() / std::max(1, ih);
    const int maxPos = count - 1;
    const int pos = FListBox->TopIndex();
    // A single item gives maxPos 0, so there is no bar.
    if (maxPos > 0 && pos <= maxPos && rows < count) {
        if (FVScrollBar == nullptr) CreateVScrollBar();
        FVScrollBar->SetRange(0, maxPos, rows, pos);
        FVScrollBar->SetLargeChange(std::max(1, rows));
    } else {
        HideVScrollBar();
    }
}

void TskSkinCustomListBox::MakeCornerBar(TskSkinScrollBar* Bar)
{
    if (Skinned()) {
        // Skinned, both the bar's corner name and its own name become the entry's "both" bar.
        // Unskinned, a 19-pixel marker keeps the corner free.
        Bar->SetBothSkinDataName(ListEntry().BothHScrollBarName);
        Bar->SetSkinDataName(ListEntry().BothHScrollBarName);
    } else {
        Bar->SetSkinDataName("");
        Bar->SetBothMarkerWidth(DefaultBarSize);
    }
    // The names are set already: switching Both on only marks the corner.
    Bar->SetBoth(true);
    Bar->SetSkinData(SkinData());
}

void TskSkinCustomListBox::CreateVScrollBar()
{
    auto* bar = new TskSkinScrollBar(this);
    FVScrollBar = bar;
    // Without columns the bar runs down; with them it runs across, like the list.
    const bool down = Columns() == 0;
    bar->SetKind(down ? sbVertical : sbHorizontal);
    if (down) {
        // A vertical bar without an entry must keep the height the layout gives it.
        bar->SetDefaultHeight(0);
        bar->SetBounds(0, 0, 20, 100);
    } else {
        bar->SetBounds(0, 0, 100, DefaultBarSize);
    }
    bar->SetRange(0, bar->Max(), 0, 0);
    // Each move of the bar scrolls the list through VScrollBarChange.
    bar->OnChange = [this](TObject*) { VScrollBarChange(); };
    bar->SetSkinDataName(!Skinned() ? "" : (down ? ListEntry().VScrollBarName : ListEntry().HScrollBarName));
    bar->SetParent(this);
    bar->SetSkinData(SkinData());
    // A horizontal bar that already exists must now leave the corner under this one.
    if (FHScrollBar != nullptr) MakeCornerBar(FHScrollBar);
    // The bar is placed before it is shown, so it first appears at its final place.
    LayoutListBox();
    bar->Show();
    Invalidate();
}

void TskSkinCustomListBox::CreateHScrollBar()
{
    auto* bar = new TskSkinScrollBar(this);
    FHScrollBar = bar;
    bar->SetKind(sbHorizontal);
    bar->SetBounds(0, 0, 100, DefaultBarSize);
    bar->SetRange(0, bar->Max(), 0, 0);
    bar->OnChange = [this](TObject*) { HScrollBarChange(); };
    bar->SetParent(this);
    // A vertical bar is already there, so this one starts as the corner bar.
    if (FVScrollBar != nullptr) {
        MakeCornerBar(bar);
    } else {
        bar->SetSkinDataName(Skinned() ? ListEntry().HScrollBarName : "");
        bar->SetSkinData(SkinData());
    }
    bar->Show();
    LayoutListBox();
    Invalidate();
}

void TskSkinCustomListBox::HideVScrollBar()
{
    if (FVScrollBar == nullptr) return;
    TskSkinScrollBar* bar = FVScrollBar;
    // The field is cleared and OnChange is detached before the bar is hidden and freed, so no
    // callback along the way reaches a bar that is going.
    FVScrollBar = nullptr;
    bar->Hide();
    bar->OnChange = nullptr;
    delete bar;
    // Without a vertical bar the horizontal one has no corner to leave.
    if (FHScrollBar != nullptr && FHScrollBar->Both()) {
        FHScrollBar->SetBoth(false);
        FHScrollBar->SetBothMarkerWidth(0);
        FHScrollBar->SetSkinDataName(Skinned() ? ListEntry().HScrollBarName : "");
        FHScrollBar->SetSkinData(SkinData());
    }
    LayoutListBox();
}

void TskSkinCustomListBox::HideHScrollBar()
{
    if (FHScrollBar == nullptr) return;
    TskSkinScrollBar* bar = FHScrollBar;
    FHScrollBar = nullptr;
    // With no bar left to scroll the text back, the offset returns to 0.
    FListBox->SetHorizontalOffset(0);
    bar->Hide();
    bar->OnChange = nullptr;
    delete bar;
    LayoutListBox();
}

void TskSkinCustomListBox::VScrollBarChange()
{
    if (FVScrollBar == nullptr) return;
    // While this is held, the list's reaction to the scroll only records the top row (see
    // UpdateListScrollBars), so the bar being dragged is neither changed nor freed.
    TValueGuard inChange(FInBarChange);
    // The list is sent a thumb-position scroll with the bar's position in the high word. With
    // columns this is a horizontal scroll, because the list then runs sideways.
    const WPARAM w = static_cast<WPARAM>(MAKELPARAM(SB_THUMBPOSITION, static_cast<WORD>(FVScrollBar->Position())));
    FListBox->Perform(Columns() > 0 ? WM_HSCROLL : WM_VSCROLL, w, 0);
}

void TskSkinCustomListBox::HScrollBarChange()
{
    if (FHScrollBar == nullptr) return;
    // The bar's position is the text offset in pixels, applied as it is.
    FListBox->SetHorizontalOffset(FHScrollBar->Position());
}

// ---- item drawing ---------------------------------------------------------------------------------------

int TskSkinCustomListBox::GetItemTextWidth(int Index, TCanvas* C) { return C->TextWidth(Items()->Strings(Index)); }

void TskSkinCustomListBox::SetItemFont(TCanvas* C) const
{
    // With UseSkinFont the entry's font is used, else DefaultFont; the character set comes from
    // DefaultFont in both cases.
    SelectEntryFont(C->Font(), UseSkinFont() ? nullptr : DefaultFont(), UseSkinFont() ? &ListEntry() : nullptr,
        SkinData(), DefaultFont()->Charset());
}

void TskSkinCustomListBox::DrawListItem(TCanvas* C, int Index, const TRect& R, TOwnerDrawState State)
{
    // Indexes outside the items and empty rects are ignored.
    if (Index < 0 || Index >= Items()->Count() || IsEmptyRect(R)) return;
    if (!Skinned())
        DrawDefaultItem(C, Index, R, State);
    else
        DrawSkinItem(C, Index, R, State, FUseSkinItemHeight);
}

void TskSkinCustomListBox::DrawItemContent(TCanvas* C, int Index, const TRect& TextRect, bool Focused, bool Skinned)
{
    // A skinned, focused item gets a focus rect over the whole item picture when the entry asks
    // for ShowFocus.
    if (Skinned && Focused && ListEntry().ShowFocus) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(SkinData() != nullptr ? SkinData()->SkinColors->cBtnFace : clBtnFace);
        C->DrawFocusRect(Rect(0, 0, C->ClipRect().Right, C->ClipRect().Bottom));
    }
    C->Brush()->SetStyle(bsClear);
    int imageWidth = 0;
    // ImageIndex -1 gives each item the image of its own index (item 3 shows image 3); any other
    // value shows that one image on every item. An index outside the list draws no image.
    const int image = FImageIndex == -1 ? Index : FImageIndex;
    if (FImages != nullptr && image >= 0 && image < FImages->Count()) {
        // The image scrolls sideways with the text and is centred down the text rect. It takes its
        // width plus 2 pixels from the text.
        FImages->Draw(C, TextRect.Left - FListBox->HorizontalOffset(),
            TextRect.Top + (TextRect.Height() - FImages->Height()) / 2, image, Enabled());
        imageWidth = FImages->Width() + 2;
    }
    const std::string text = Items()->Strings(Index);
    // An item without text still shows its image.
    if (text.empty()) return;
    const int y = TextRect.Top + (TextRect.Height() - C->TextHeight(text)) / 2;
    const HDC dc = C->Handle();
    // The device context is saved, clipped to the text rect and restored afterwards, so long text
    // cannot spill over the item's margins.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, TextRect.Left, TextRect.Top, TextRect.Right, TextRect.Bottom);
    int stops[MaxTabStops];
    // Tab stops from TabWidths apply only without columns, measured from the start of the text.
    const int n = FListBox->Columns() == 0 ? ParseTabStops(FTabWidths.get(), stops) : 0;
    if (n > 0)
        TabbedTextOut(dc, TextRect.Left + imageWidth + 2, y, text, n, stops, TextRect.Left + imageWidth + 2);
    else
        C->TextOut(TextRect.Left + 2 + imageWidth - FListBox->HorizontalOffset(), y, text);
    RestoreDC(dc, saved);
}

void TskSkinCustomListBox::DrawDefaultItem(TCanvas* C, int Index, const TRect& R, TOwnerDrawState State)
{
    // Each item is drawn in a picture of its own and then copied out; the focus rect goes on last,
    // over whatever the handler drew.
    TBitmap b(R.Width(), R.Height());
    TCanvas* c = b.Canvas();
    SelectEntryFont(c->Font(), FListBox->Font(), nullptr, SkinData(), FListBox->Font()->Charset());
    const bool selected = State.Contains(odSelected);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(selected ? clHighlight : clWindow);
    c->Font()->SetColor(selected ? clHighlightText : FListBox->Font()->Color());
    const TRect whole = Rect(0, 0, R.Width(), R.Height());
    c->FillRect(whole);
    // OnDrawItem replaces the content drawing and gets the picture's canvas with the rect at
    // (0,0), not the item's place in the list.
    if (OnDrawItem)
        OnDrawItem(c, Index, R.Width(), R.Height(), whole, State);
    else
        DrawItemContent(c, Index, whole, false, false);
    if (State.Contains(odFocused)) c->DrawFocusRect(whole);
    C->Draw(R.Left, R.Top, &b);
}

void TskSkinCustomListBox::DrawSkinItem(TCanvas* C, int Index, const TRect& R, TOwnerDrawState State, bool SkinHeight)
{
    // Without the skin picture, nothing is drawn.
    if (FPicture == nullptr) return;
    const bool selected = State.Contains(odSelected);
    const bool focused = State.Contains(odFocused);
    const TskDataSkinListBox& e = ListEntry();
    TBitmap b(R.Width(), R.Height());
    TRect piece;
    TColor color;
    if (SkinHeight) {
        // With the skin's item height, the focused piece and colour are used only for an item that
        // is both selected and focused.
        piece = ItemPiece(selected && focused, selected);
        color = ItemFontColor(selected && focused, selected);
        // The resting item is always tiled: only the marked ones may be stretched.
        const bool stretch = e.StretchEffect && (selected || focused);
        if (!IsEmptyRect(piece))
            CreateHSkinImage(e.ItemLeftOffset, e.ItemRightOffset, &b, FPicture, piece, R.Width(), R.Height(), stretch);
    } else {
        // Here the height is not the skin's, so the piece is stretched to the item, with the
        // entry's text rect less 1 pixel on each side passed along.
        piece = ItemPiece(focused, selected);
        color = ItemFontColor(focused, selected);
        if (!IsEmptyRect(piece)) {
            TRect inner = e.ItemTextRect;
            InflateRect(inner, -1, -1);
            CreateStretchSkinImage(&b, FPicture, piece, inner, true);
        }
    }
    TCanvas* c = b.Canvas();
    // A focused item that is not selected gets a plain focus rect instead of the focused piece.
    if (SkinHeight && focused && !selected) c->DrawFocusRect(Rect(0, 0, b.Width(), b.Height()));
    TRect text = e.ItemTextRect;
    // The text rect grows with the item. With an ItemRect of 100 x 20, an ItemTextRect of
    // (5,2,95,18) and an item of 200 x 24, it becomes (5,2,195,22).
    text.Right += R.Width() - e.ItemRect.Width();
    text.Bottom += R.Height() - e.ItemRect.Height();
    SetItemFont(c);
    c->Font()->SetColor(color);
    c->Brush()->SetStyle(bsClear);
    if (OnDrawItem)
        OnDrawItem(c, Index, R.Width(), R.Height(), text, State);
    else
        DrawItemContent(c, Index, text, focused, true);
    // The finished picture goes to the list's canvas at the item's place.
    C->CopyRect(R, c, Rect(0, 0, R.Width(), R.Height()));
}

// ---- frame painting and input ---------------------------------------------------------------------------

void TskSkinCustomListBox::DrawDefaultImage(TBitmap* B)
{
    TskSkinCustomControl::DrawDefaultImage(B);
    TCanvas* c = B->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnShadow);
    // Frame first, then the caption on top of it.
    c->FrameRect(Rect(0, 0, B->Width(), B->Height()));
    FCaption->DrawDefault(c);
}

void TskSkinCustomListBox::DrawSkinImage(TBitmap* B)
{
    TskSkinCustomControl::DrawSkinImage(B);
    FCaption->DrawSkin(B->Canvas());
}

void TskSkinCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler may free the list box.
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    // The caption takes only the left button, and only in caption mode.
    if (*alive && Button == mbLeft && FCaptionMode) FCaption->MouseDown(X, Y);
}

void TskSkinCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (*alive && FCaptionMode) FCaption->MouseMove(X, Y);
}

void TskSkinCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    if (*alive && Button == mbLeft && FCaptionMode) FCaption->MouseUp(X, Y);
}

void TskSkinCustomListBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_TIMER:
        TskSkinCustomControl::WndProc(Message);
        // The caption's repeat timer arrives here and is passed to the helper after the base has
        // seen it.
        if (Message.WParam == TskSkinListBoxCaption::RepeatTimer) FCaption->TimerTick();
        return;
    case CM_TEXTCHANGED:
        TskSkinCustomControl::WndProc(Message);
        // The caption shows the control's text, so a new text repaints it.
        if (FCaptionMode) Repaint();
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::WndProc(Message);
        // At design time the caption buttons do not react to the mouse.
        if (FCaptionMode && !Designing()) FCaption->MouseEnter();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(Message);
        if (FCaptionMode && !Designing()) FCaption->MouseLeave();
        return;
    case WM_DESTROY:
        // The window is going, so the caption helper stops first; the base still gets the message.
        FCaption->Cancel();
        break;
    default:
        break;
    }
    TskSkinCustomControl::WndProc(Message);
}

// ---- events to the outside ------------------------------------------------------------------------------

void TskSkinCustomListBox::ListBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnListBoxMouseDown) OnListBoxMouseDown(this, Button, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxMouseMove(TShiftState Shift, int X, int Y)
{
    if (OnListBoxMouseMove) OnListBoxMouseMove(this, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnListBoxMouseUp) OnListBoxMouseUp(this, Button, Shift, X, Y);
}

void TskSkinCustomListBox::ListBoxClick()
{
    if (OnListBoxClick) OnListBoxClick(this);
}

void TskSkinCustomListBox::ListBoxDblClick()
{
    if (OnListBoxDblClick) OnListBoxDblClick(this);
}

void TskSkinCustomListBox::ListBoxKeyDown(WORD& Key, TShiftState Shift)
{
    if (OnListBoxKeyDown) OnListBoxKeyDown(this, Key, Shift);
}

void TskSkinCustomListBox::ListBoxKeyUp(WORD& Key, TShiftState Shift)
{
    if (OnListBoxKeyUp) OnListBoxKeyUp(this, Key, Shift);
}

void TskSkinCustomListBox::ListBoxKeyPress(TKeyChar& Key)
{
    if (OnListBoxKeyPress) OnListBoxKeyPress(this, Key);
}

// Leaves every message to the list; see the use in TskListBox::WndProc.
void TskSkinCustomListBox::ListBoxWProc(TMessage&, bool& Handled) { Handled = true; }

// ---- form reader -----------------------------------------------------------------------------------------

void RegisterSkinListBoxClass()
{
    // The static local is set once, so a repeated call registers nothing again.
    static const bool done = [] {
        RegisterListBoxClasses();
        using L = TskSkinCustomListBox;
        // The plain list class is registered with TskSkinCustomListBox as its base.
        RegisterClass<TskSkinListBox, TskSkinCustomListBox>("TskSkinListBox");
        // TabWidths, Items, ListBoxFont, Glyph and DefaultCaptionFont are registered with a getter
        // only.
        RegisterClass<L, TskSkinCustomControl>("TskSkinCustomListBox")
            .Prop("TabWidths", &L::TabWidths)
            .Prop("UseSkinItemHeight", &L::UseSkinItemHeight, &L::SetUseSkinItemHeight, true)
            .Prop("HorizontalExtent", &L::HorizontalExtent, &L::SetHorizontalExtent, false)
            .Prop("Columns", &L::Columns, &L::SetColumns, 0)
            .Prop("RowCount", &L::RowCount, &L::SetRowCount, 0)
            .Prop("Images", &L::Images, &L::SetImages)
            .Prop("ImageIndex", &L::ImageIndex, &L::SetImageIndex, -1)
            .Prop("DefaultItemHeight", &L::DefaultItemHeight, &L::SetDefaultItemHeight, 20)
            .Prop("Items", &L::Items)
            .Prop("ItemIndex", &L::ItemIndex, &L::SetItemIndex, -1)
            .Prop("MultiSelect", &L::MultiSelect, &L::SetMultiSelect, false)
            .Prop("ExtandedSelect", &L::ExtandedSelect, &L::SetExtandedSelect, true)
            .Prop("Sorted", &L::Sorted, &L::SetSorted, false)
            .Prop("ListBoxFont", &L::ListBoxFont)
            .Prop("ListBoxTabOrder", &L::ListBoxTabOrder, &L::SetListBoxTabOrder)
            .Prop("ListBoxTabStop", &L::ListBoxTabStop, &L::SetListBoxTabStop, true)
            .Prop("ListBoxPopupMenu", &L::ListBoxPopupMenu, &L::SetListBoxPopupMenu)
            .Prop("ListBoxDragMode", &L::ListBoxDragMode, &L::SetListBoxDragMode, dmManual)
            .Prop("ListBoxDragKind", &L::ListBoxDragKind, &L::SetListBoxDragKind, dkDrag)
            .Prop("ListBoxDragCursor", &L::ListBoxDragCursor, &L::SetListBoxDragCursor, crDrag)
            .Prop("Glyph", &L::Glyph)
            .Prop("NumGlyphs", &L::NumGlyphs, &L::SetNumGlyphs, 1)
            .Prop("Spacing", &L::Spacing, &L::SetSpacing, 2)
            .Prop("CaptionMode", &L::CaptionMode, &L::SetCaptionMode, false)
            .Prop("DefaultCaptionHeight", &L::DefaultCaptionHeight, &L::SetDefaultCaptionHeight, 20)
            .Prop("DefaultCaptionFont", &L::DefaultCaptionFont)
            .Prop("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify)
            .Event("OnDrawItem", &L::OnDrawItem)
            .Event("OnListBoxClick", &L::OnListBoxClick)
            .Event("OnListBoxDblClick", &L::OnListBoxDblClick)
            .Event("OnListBoxMouseDown", &L::OnListBoxMouseDown)
            .Event("OnListBoxMouseMove", &L::OnListBoxMouseMove)
            .Event("OnListBoxMouseUp", &L::OnListBoxMouseUp)
            .Event("OnListBoxKeyDown", &L::OnListBoxKeyDown)
            .Event("OnListBoxKeyPress", &L::OnListBoxKeyPress)
            .Event("OnListBoxKeyUp", &L::OnListBoxKeyUp)
            .Event("OnUpButtonClick", &L::OnUpButtonClick)
            .Event("OnDownButtonClick", &L::OnDownButtonClick)
            .Event("OnCheckButtonClick", &L::OnCheckButtonClick)
            .Event("OnListBoxDragDrop", &L::OnListBoxDragDrop)
            .Event("OnListBoxDragOver", &L::OnListBoxDragOver)
            .Event("OnListBoxStartDrag", &L::OnListBoxStartDrag)
            .Event("OnListBoxEndDrag", &L::OnListBoxEndDrag);
        return true;
    }();
    (void)done;
}
