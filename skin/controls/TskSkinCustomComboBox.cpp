/*
 * A combo box that paints its own face, plain or from a "combobox" skin entry, and shows its list
 * in a TskPopupListBox that List() makes on first need; until then FItems keeps the items and the
 * chosen index and List() hands them over. In the edit style a TskComboEditPart holds the text,
 * and its messages pass through EditWindowProc; TextChanged and EditTextChanged keep its text and
 * the box's Text together, with FEditChanging telling the box's own pushes apart from typing.
 * DropDownList places and shows the list and hooks mouse presses elsewhere, which post
 * WM_CANCELDROPDOWN; CloseUp hides it and, when accepting, copies the item to the text and fires
 * OnClick and Change. A mouse press on the face drops the list and holds the capture, and a
 * release over the inner list accepts the row under it. Each event handler may free the box, so
 * FAlive.Watch is checked after every call out.
 */
#include "skin/controls/TskSkinCustomComboBox.h"

#include <algorithm>

#include "platform/gfx/Text.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TCustomEdit.h"
#include "platform/vcl/TCustomImageList.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/WinApi.h"
#include "skin/controls/SkinButtonLook.h"
#include "skin/controls/SkinNinePart.h"
#include "skin/controls/SkinTileDraw.h"
#include "skin/controls/TskComboEditPart.h"
#include "skin/controls/TskCustomEdit.h"
#include "skin/controls/TskPopupListBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinImages.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinPlatform.h"
#include "skin/data/SkinRects.h"
#include "skin/data/TskDataSkinButtonControl.h"
#include "skin/data/TskDataSkinEditControl.h"
#include "skin/data/TskDataSkinListBox.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"

namespace {

// Times in WinClockNow's units: keys typed within SearchPause of the last one extend the search
// text, and EditCompletion skips calls that come within CompletionPause of the last completion.
constexpr std::uint64_t SearchPause = 500;
constexpr std::uint64_t CompletionPause = 200;
// Charsets whose input methods deliver whole words: every key-up there may end a word.
constexpr int ShiftJisCharset = 128;
constexpr int Gb2312Charset = 134;
constexpr int Big5Charset = 136;

// Code points, not bytes: a two-byte letter such as "é" counts as 1, as do the typed keys the
// searches compare against.
int CodePoints(const std::string& S) { return static_cast<int>(Utf8ToChars(S).size()); }

} // namespace

// ---- construction ---------------------------------------------------------------------------------------

TskSkinCustomComboBox::TskSkinCustomComboBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FItems([this]() -> TStrings* { return FListBox != nullptr ? FListBox->Items() : nullptr; })
{
    // The FItems lambda above gives the list's items once the list exists and nullptr before, when
    // FItems uses its own held list.
    SetSkinDataName("combobox");
    // No click events of its own: OnClick means "an item was chosen", never "the face was clicked"; and
    // the name of the component must never become its text (that would fire OnChange).
    FControlStyle = TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks};
    SetTabStop(true);
    Font()->SetName("Arial");
    Font()->SetHeight(14);
    Font()->SetColor(clWindowText);
    Font()->SetStyle({});
    SetBounds(Left(), Top(), 120, 20);
    CalcRects();
}

TskPopupListBox* TskSkinCustomComboBox::ListBox() { return &List(); }

TskPopupListBox& TskSkinCustomComboBox::List() const
{
    // Every property of the list reaches it through here, so a box whose list was never asked for
    // has none.
    if (FListBox != nullptr) return *FListBox;
    // Made on first need, even from a reading: the list is the combo box's part, not its state.
    auto* self = const_cast<TskSkinCustomComboBox*>(this);
    auto* list = new TskPopupListBox(self);
    list->SetComboBox(self);
    list->ListBox()->SetTabStop(false);
    list->OnListBoxMouseMove = [self](TObject*, TShiftState, int X, int Y) { self->ListHotTrack(X, Y); };
    list->OnCheckButtonClick = [self](TObject*) { self->CloseUp(true); };
    list->OnDrawItem = OnListBoxDrawItem;
    // The list takes the items kept so far, then the index chosen among them.
    const int index = FItems.HeldIndex();
    list->Items()->Assign(FItems.Held());
    FItems.ForgetHeld();
    // FListBox is set before the index and SkinList: SkinList returns at once without it, and
    // FItems must already see the list's items when the index goes in.
    self->FListBox = list;
    if (index >= 0) list->SetItemIndex(index);
    self->SkinList();
    return *list;
}

void TskSkinCustomComboBox::SkinList()
{
    if (FListBox == nullptr) return;
    // An empty name gives the list the plain look; with a skin it takes the list box entry named
    // by the combo entry.
    FListBox->SetSkinDataName(Skinned() ? ComboEntry().ListBoxName : "");
    // Both ways the list gets the same skin data; without a loaded skin it also refreshes at once.
    if (SkinLoaded()) {
        FListBox->SetSkinData(SkinData());
    } else {
        FListBox->SetSkinData(SkinData());
        FListBox->RefreshSkin();
    }
    FListBox->UpdateListScrollBars();
}

void TskSkinCustomComboBox::SetListIndex(int Value)
{
    // The index goes to the list if it exists, else it is held for List() to hand over.
    if (FListBox != nullptr)
        FListBox->SetItemIndex(Value);
    else
        FItems.SetHeldIndex(Value);
}

TskSkinCustomComboBox::~TskSkinCustomComboBox()
{
    // Ended first, so a handler further up the stack that watches the box sees it gone when it
    // returns.
    FAlive.End();
    // Marked first, however it is freed: letting the parts go must not hand the focus or a tab stop back.
    Destroying();
    // The press hook, the drag-scroll timer and the mouse capture go before the parts, so none of
    // them reaches the box while it is taken apart.
    WatchOutsidePresses(false);
    StopDragScroll();
    if (GetCaptureControl() == this) SetCaptureControl(nullptr);
    FreeEditPart();
    if (FListBox != nullptr) {
        TskPopupListBox* list = FListBox;
        // FListBox is cleared and the list's callbacks dropped before it is hidden and freed, so
        // nothing the list does then calls back into the box or is read through FItems.
        FListBox = nullptr;
        list->SetComboBox(nullptr);
        list->OnListBoxMouseMove = nullptr;
        list->OnCheckButtonClick = nullptr;
        list->OnDrawItem = nullptr;
        list->HidePopupList();
        list->Free();
    }
}

bool TskSkinCustomComboBox::Loading() const { return ComponentState().Contains(csLoading); }

void TskSkinCustomComboBox::Loaded()
{
    TskSkinCustomControl::Loaded();
    // A nonnegative FLoadedIndex is an index SetItemIndex held because it lay past the items read
    // so far; here it is set without OnClick or Change.
    if (FLoadedIndex >= 0) {
        // An index stored ahead of its items: taken now, quietly, as it would have been while reading.
        SetListIndex(FLoadedIndex);
        const int taken = ItemIndex();
        // An index the list did not take for one of its items leaves the text as it was.
        if (taken >= 0 && taken < Items()->Count()) SetText(Items()->Strings(taken));
        FOldItemIndex = taken;
    }
    // -2 means no index is held; SetItemIndex sets the same value.
    FLoadedIndex = -2;
    CalcRects();
    Invalidate();
}

// ---- properties -------------------------------------------------------------------------------------------

TStrings* TskSkinCustomComboBox::Items() const { return &FItems; }

void TskSkinCustomComboBox::SetItems(TStrings* Value)
{
    // A copy of the list, which starts the selection anew: the same content still does that.
    if (FListBox != nullptr)
        FListBox->SetItems(Value);
    else
        FItems.Assign(*Value);
    Invalidate();
}

int TskSkinCustomComboBox::ItemIndex() const { return FListBox != nullptr ? FListBox->ItemIndex() : FItems.HeldIndex(); }

void TskSkinCustomComboBox::SetItemIndex(int Value)
{
    // Owners hear OnClick and Change on every write, the same index included.
    if (Loading() && Value >= Items()->Count()) {
        FLoadedIndex = Value;
        return;
    }
    FLoadedIndex = -2;
    SetListIndex(Value);
    // Read back, since the list decides what it takes: an index of 5 with 3 items does not reach
    // the text.
    const int index = ItemIndex();
    const auto alive = FAlive.Watch();
    // Only an index the list took for one of its items ever reaches the text.
    if (Items()->Count() > 0 && index >= 0 && index < Items()->Count()) SetText(Items()->Strings(index));
    // SetText can run OnChange through CM_TEXTCHANGED, and that may free the box.
    if (!*alive) return;
    FOldItemIndex = index;
    // With an edit part the text already shows in it; otherwise the face is repainted.
    if (FEditPart == nullptr) Repaint();
    // While loading or designing no events fire.
    if (Loading() || Designing()) return;
    if (OnClick) OnClick(this);
    if (*alive) Change();
}

void TskSkinCustomComboBox::SetDropDownCount(int Value)
{
    // Values below 1 are ignored.
    if (Value < 1 || Value == FDropDownCount) return;
    FDropDownCount = Value;
}

void TskSkinCustomComboBox::SetToolButtonStyle(bool Value)
{
    if (Value == FToolButtonStyle) return;
    FToolButtonStyle = Value;
    // Turning the style on forces the fixed style, which drops any edit part, and stretches the
    // face; turning it off brings neither back.
    if (Value) {
        SetStyle(skcbFixedStyle);
        FUseSkinSize = false;
    }
    CalcRects();
    Repaint();
}

void TskSkinCustomComboBox::SetHideSelection(bool Value)
{
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    // An edit part made later takes the stored value in MakeEditPart.
    if (FEditPart != nullptr) EditPart()->SetHideSelection(Value);
}

void TskSkinCustomComboBox::SetCharCase(TEditCharCase Value)
{
    if (Value == FCharCase) return;
    FCharCase = Value;
    if (FEditPart != nullptr) EditPart()->SetCharCase(Value);
}

void TskSkinCustomComboBox::SetDefaultColor(TColor Value)
{
    if (Value == FDefaultColor) return;
    FDefaultColor = Value;
    // With a skin the colour is only stored; the plain face and the edit part use it once the skin
    // is gone.
    if (Skinned()) return;
    Invalidate();
    if (FEditPart != nullptr) EditPart()->SetColor(Value);
}

// Reading as well as writing these goes through List(), so each of them makes the list if it is
// not there yet.
bool TskSkinCustomComboBox::HorizontalExtent() const { return List().HorizontalExtent(); }
void TskSkinCustomComboBox::SetHorizontalExtent(bool Value) { List().SetHorizontalExtent(Value); }
bool TskSkinCustomComboBox::Sorted() const { return List().Sorted(); }
void TskSkinCustomComboBox::SetSorted(bool Value) { List().SetSorted(Value); }
TStrings* TskSkinCustomComboBox::TabWidths() const { return List().TabWidths(); }
void TskSkinCustomComboBox::SetTabWidths(TStrings* Value) { List().SetTabWidths(Value); }
// The face reads these on every paint: a list not made yet has none, since setting them makes it.
TCustomImageList* TskSkinCustomComboBox::Images() const { return FListBox != nullptr ? FListBox->Images() : nullptr; }

void TskSkinCustomComboBox::SetImages(TCustomImageList* Value)
{
    // Compared with Images(), which reports nullptr before the list exists, so setting nullptr on
    // a box without a list makes no list.
    if (Value == Images()) return;
    List().SetImages(Value);
    Repaint();
}

int TskSkinCustomComboBox::ImageIndex() const { return FListBox != nullptr ? FListBox->ImageIndex() : -1; }

void TskSkinCustomComboBox::SetImageIndex(int Value)
{
    // Before the list exists ImageIndex() reports -1, so setting -1 then makes no list either.
    if (Value == ImageIndex()) return;
    List().SetImageIndex(Value);
    Repaint();
}

bool TskSkinCustomComboBox::ListBoxUseSkinItemHeight() const { return List().UseSkinItemHeight(); }
void TskSkinCustomComboBox::SetListBoxUseSkinItemHeight(bool Value) { List().SetUseSkinItemHeight(Value); }
bool TskSkinCustomComboBox::ListBoxUseSkinFont() const { return List().UseSkinFont(); }
void TskSkinCustomComboBox::SetListBoxUseSkinFont(bool Value) { List().SetUseSkinFont(Value); }
TFont* TskSkinCustomComboBox::ListBoxDefaultFont() const { return List().DefaultFont(); }
void TskSkinCustomComboBox::SetListBoxDefaultFont(TFont* Value) { List().SetDefaultFont(Value); }
TFont* TskSkinCustomComboBox::ListBoxDefaultCaptionFont() const { return List().DefaultCaptionFont(); }
void TskSkinCustomComboBox::SetListBoxDefaultCaptionFont(TFont* Value) { List().SetDefaultCaptionFont(Value); }
int TskSkinCustomComboBox::ListBoxDefaultItemHeight() const { return List().DefaultItemHeight(); }
void TskSkinCustomComboBox::SetListBoxDefaultItemHeight(int Value) { List().SetDefaultItemHeight(Value); }
std::string TskSkinCustomComboBox::ListBoxCaption() const { return List().Caption(); }
void TskSkinCustomComboBox::SetListBoxCaption(const std::string& Value) { List().SetCaption(Value); }
bool TskSkinCustomComboBox::ListBoxCaptionMode() const { return List().CaptionMode(); }
void TskSkinCustomComboBox::SetListBoxCaptionMode(bool Value) { List().SetCaptionMode(Value); }
TAlignment TskSkinCustomComboBox::ListBoxCaptionAlignment() const { return List().Alignment(); }
void TskSkinCustomComboBox::SetListBoxCaptionAlignment(TAlignment Value) { List().SetAlignment(Value); }

void TskSkinCustomComboBox::SetOnListBoxDrawItem(TskDrawSkinItemEvent Value)
{
    // Handlers cannot be compared; handing one on again costs nothing.
    OnListBoxDrawItem = std::move(Value);
    if (FListBox != nullptr) FListBox->OnDrawItem = OnListBoxDrawItem;
}

// ---- style and edit part ------------------------------------------------------------------------------------

void TskSkinCustomComboBox::SetStyle(TskSkinCustomComboBoxStyle Value)
{
    if (Value == FStyle) {
        // The same style still lays the box out again.
        if (Designing()) return;
        CalcRects();
        Repaint();
        return;
    }
    FStyle = Value;
    // Read before the style changes, since RecreateWnd takes the window and its focus.
    const bool hadFocus = Focused();
    if (Value == skcbEditStyle) {
        if (FEditPart == nullptr) MakeEditPart();
        // At run time the tab stop moves to the edit part and the box gives up its own, so a tab
        // lands in the edit; FreeEditPart hands it back.
        if (!Designing()) {
            EditPart()->SetTabStop(TabStop());
            if (TabStop()) SetTabStop(false);
        }
        // The guard raises FEditChanging while the text is copied, so EditTextChanged leaves it
        // alone.
        TValueGuard pushing(FEditChanging);
        EditPart()->SetText(Text());
    } else {
        FreeEditPart();
    }
    CalcRects();
    // The two styles are windows of different kinds: the combo box gets a new one (its focus, when it
    // had it, goes to the edit part of the new window).
    RecreateWnd();
    // The focus is handed to the edit part of the new window only when the box had it before.
    if (hadFocus && FEditPart != nullptr && EditPart()->CanFocus()) EditPart()->SetFocus();
    Repaint();
}

void TskSkinCustomComboBox::MakeEditPart()
{
    // Every message of the edit goes to EditWindowProc with PassOn, which hands it on to the
    // edit's own handling.
    FEditPart = std::make_unique<TskComboEditPart>(this, FUseNumEdit,
        [this](TMessage& M, const std::function<void()>& PassOn) { EditWindowProc(M, PassOn); });
    TskCustomEdit* e = FEditPart->Edit();
    FEdit = e;
    // The stored colour, selection and case settings go into the new edit.
    e->SetColor(FDefaultColor);
    e->SetHideSelection(FHideSelection);
    e->SetCharCase(FCharCase);
    e->SetVisible(true);
    e->OnChange = [this](TObject*) { EditTextChanged(); };
    // The edit's key events are raised again as the box's own, with the box as sender.
    e->OnKeyDown = [this](TObject*, WORD& Key, TShiftState Shift) {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
    };
    e->OnKeyPress = [this](TObject*, TKeyChar& Key) {
        if (OnKeyPress) OnKeyPress(this, Key);
    };
    e->OnKeyUp = [this](TObject*, WORD& Key, TShiftState Shift) {
        if (OnKeyUp) OnKeyUp(this, Key, Shift);
    };
    // The font goes last; ApplyEditFont also places the edit part at FItemRect.
    ApplyEditFont();
}

void TskSkinCustomComboBox::EditGone()
{
    // The part is told its edit is gone before it is dropped; unlike FreeEditPart, neither the
    // focus nor the tab stop is handed back.
    if (FEditPart == nullptr) return;
    FEditPart->EditGone();
    FEditPart.reset();
}

void TskSkinCustomComboBox::FreeEditPart()
{
    if (FEditPart == nullptr) return;
    // Both are read before the part is freed, as they cannot be asked of it after.
    const bool hadFocus = FEditPart->Edit()->Focused();
    const bool tabStop = FEditPart->Edit()->TabStop();
    FEdit = nullptr;
    FEditPart.reset();
    // While the box is being destroyed or designed, neither the tab stop nor the focus comes back.
    if (ComponentState().Contains(csDestroying) || Designing()) return;
    // The tab stop the edit part was given comes back, or the combo box could no longer be tabbed to.
    if (tabStop) SetTabStop(true);
    if (hadFocus && CanFocus()) SetFocus();
}

TskCustomEdit* TskSkinCustomComboBox::EditPart() const { return FEditPart != nullptr ? FEditPart->Edit() : nullptr; }

void TskSkinCustomComboBox::ApplyEditFont()
{
    if (FEditPart == nullptr) return;
    TFont* f = EditPart()->Font();
    const TskDataSkinComboBox& e = ComboEntry();
    // The entry's font is used only with a skin and UseSkinFont on; otherwise the box's
    // DefaultFont, with no entry passed.
    const bool skinFace = Skinned() && UseSkinFont();
    SelectEntryFont(f, skinFace ? nullptr : DefaultFont(), skinFace ? &e : nullptr, SkinData(),
        DefaultFont()->Charset());
    if (Skinned()) f->SetColor(e.FontColor);
    // A skinned edit part is transparent, so the face drawn under it shows through; a plain one is
    // filled with DefaultColor.
    if (EditPart()->Transparent() != Skinned()) EditPart()->SetTransparent(Skinned());
    if (!Skinned()) EditPart()->SetColor(FDefaultColor);
    // The colour is chosen again by state after the entry font set its own.
    ApplyEditFontColor();
    if (FEditPart != nullptr) FEditPart->Place(FItemRect);
}

void TskSkinCustomComboBox::ApplyEditFontColor()
{
    if (FEditPart == nullptr) return;
    TColor c;
    // Checked in order: disabled, plain, hot or focused with an active face, then at rest.
    if (!Enabled())
        c = DisabledFontColor();
    else if (!Skinned())
        c = DefaultFont()->Color();
    else if (HasActiveFace() && (EditPart()->Focused() || FMouseInControl))
        c = ComboEntry().ActiveFontColor;
    else
        c = ComboEntry().FontColor;
    // A colour that is already set is not set again.
    if (EditPart()->Font()->Color() != c) EditPart()->Font()->SetColor(c);
}

TColor TskSkinCustomComboBox::DisabledFontColor() const
{
    // The disabled colour of the loaded skin's "edit" entry, found with a checked index; no such
    // entry, or one of another kind, gives clGrayText.
    if (SkinLoaded()) {
        const int i = SkinData()->FindControlIndex("edit");
        if (i >= 0 && i < static_cast<int>(SkinData()->ControlDataList.size())) {
            if (auto* e = dynamic_cast<TskDataSkinEditControl*>(SkinData()->ControlDataList[static_cast<std::size_t>(i)].get()))
                return e->DisabledFontColor;
        }
    }
    return clGrayText;
}

// ---- text ---------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::TextChanged()
{
    if (!FEditChanging && FEditPart != nullptr) {
        // Our own text going into the edit part is not typing: the typed-text handling stays out of it.
        TValueGuard pushing(FEditChanging);
        EditPart()->SetText(Text());
    }
    const auto alive = FAlive.Watch();
    // OnChange follows every change of the text, whoever made it.
    if (OnChange) OnChange(this);
    // Change follows only typed text: EditTextChanged raises FEditChanging and FEditTyping before
    // SetText, so typing runs OnChange and then Change here, while text from SetItemIndex runs
    // only OnChange (SetItemIndex calls Change itself).
    if (*alive && FEditChanging && FEditTyping) Change();
}

void TskSkinCustomComboBox::EditTextChanged()
{
    // The box's own text being pushed into the edit is skipped.
    if (FEditPart == nullptr || FEditChanging) return;
    TValueGuard changing(FEditChanging);
    TValueGuard typing(FEditTyping);
    const std::string t = EditPart()->Text();
    if (!t.empty()) {
        // The search starts with the first item.
        const int hit = FindPrefix(t, -1);
        if (hit >= 0) {
            // With AutoComplete the item is chosen without OnClick or Change; otherwise an
            // existing list only scrolls to it.
            if (FAutoComplete)
                SetListIndex(hit);
            else if (FListBox != nullptr)
                FListBox->SetTopIndex(hit); // a list made later shows its chosen item at the top anyway
        }
    }
    // The box's text follows the edit; the guards above stop it from being copied back into the
    // edit.
    SetText(t);
}

// ---- layout -------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::CalcRects()
{
    const int w = Width();
    const int h = Height();
    // The plain and tool-button layouts are fixed: a box 120 by 20 gets the button (101, 2, 118,
    // 18) and the item (2, 2, 100, 18).
    if (!Skinned() || FToolButtonStyle) {
        FButtonRect = Rect(w - 19, 2, w - 2, h - 2);
        FItemRect = Rect(2, 2, FButtonRect.Left - 1, h - 2);
    } else {
        const TskDataSkinComboBox& e = ComboEntry();
        // dx is how much wider the box is than the entry's picture: with a picture 100 wide and a
        // box 150 wide, dx is 50. A button at Left 80 with the right anchor at 70 moves to 130;
        // the item's right edge grows by 50.
        const int dx = w - e.SkinRect.Width();
        FButtonRect = e.ButtonRect;
        if (FButtonRect.Left >= e.RightTopPoint.X) OffsetRect(FButtonRect, dx, 0);
        FItemRect = e.ClientRect;
        FItemRect.Right += dx;
        // Downward growth only when the face is stretched both ways.
        if (!FUseSkinSize) {
            const int dy = h - e.SkinRect.Height();
            FButtonRect.Bottom += dy;
            FItemRect.Bottom += dy;
        }
    }
    // The edit part follows the item rectangle.
    if (FEditPart != nullptr) FEditPart->Place(FItemRect);
}

void TskSkinCustomComboBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Each resize lays out the button and item again for the new size.
    CalcRects();
}

void TskSkinCustomComboBox::ComputeSkinSize(int& AWidth, int& AHeight)
{
    if (FUseSkinSize) {
        TskSkinCustomControl::ComputeSkinSize(AWidth, AHeight);
        return;
    }
    // Across only: the right-hand anchors and the client's right edge follow the width; the height is free.
    const TskDataSkinCustomControl& e = ResizableEntry();
    // With a picture 100 wide and AWidth 150, dw is 50: the right anchors move 50 across and the
    // client rectangle's right edge grows by 50; AWidth and AHeight themselves are left as passed.
    const int dw = AWidth - e.SkinRect.Width();
    FNewLeftTopPoint = e.LeftTopPoint;
    FNewLeftBottomPoint = e.LeftBottomPoint;
    FNewRightTopPoint = Point(e.RightTopPoint.X + dw, e.RightTopPoint.Y);
    FNewRightBottomPoint = Point(e.RightBottomPoint.X + dw, e.RightBottomPoint.Y);
    FNewSkinClientRect = e.ClientRect;
    FNewSkinClientRect.Right += dw;
}

void TskSkinCustomComboBox::ApplySkinRegion()
{
    // With UseSkinSize off, no skin region is applied.
    if (FUseSkinSize) TskSkinCustomControl::ApplySkinRegion();
}

// ---- skin ---------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::FindSkinObject()
{
    TskSkinCustomControl::FindSkinObject();
    // Without an entry there is nothing more to check.
    if (!Skinned()) return;
    // An entry of another kind, or without its picture, cannot paint a combo box: the plain look does.
    if (SkinEntryAs<TskDataSkinComboBox>() == nullptr || FPicture == nullptr) FSkinLink.Forget();
}

// A blank entry when there is none, so callers read its fields unconditionally; its rectangles are
// then empty.
const TskDataSkinComboBox& TskSkinCustomComboBox::ComboEntry() const { return SkinEntryOrBlank<TskDataSkinComboBox>(); }

bool TskSkinCustomComboBox::HasActiveFace() const { return !IsEmptyRect(ComboEntry().ActiveSkinRect); }

void TskSkinCustomComboBox::RefreshSkin()
{
    // The base reads the entry again; the layout, the edit font and placement, the face and the
    // list follow the new entry in that order.
    TskSkinCustomControl::RefreshSkin();
    CalcRects();
    ApplyEditFont();
    Repaint();
    SkinList();
    CalcRects();
    // With an edit part and a skin, the size the skin asks for is applied only when it differs
    // from the present one.
    if (FEditPart != nullptr && Skinned()) {
        int w = Width();
        int h = Height();
        ComputeSkinSize(w, h);
        if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
    }
}

void TskSkinCustomComboBox::DefaultFontChanged()
{
    // The box's own Font mirrors DefaultFont; a skinned edit part takes its font from the entry
    // and is left alone.
    Font()->Assign(DefaultFont());
    if (!Skinned()) ApplyEditFont();
}

void TskSkinCustomComboBox::Invalidate()
{
    TskSkinCustomControl::Invalidate();
    // A skinned edit part is transparent over the face, so it repaints with it.
    if (Skinned() && FEditPart != nullptr) EditPart()->Invalidate();
}


// ---- painting -----------------------------------------------------------------------------------------------

bool TskSkinCustomComboBox::ActiveLook() const
{
    // The mouse over the box, or the focus on the box or on its edit part.
    return FMouseInControl || Focused() || (FEditPart != nullptr && EditPart()->Focused());
}

int TskSkinCustomComboBox::ShownIndex() const
{
    // While the list is open the face keeps the index from before it dropped, so hot-tracking in
    // the list does not change the face; an index of -1, or 5 with 3 items, gives -1.
    const int index = FDroppedDown ? FOldItemIndex : ItemIndex();
    return index >= 0 && index < Items()->Count() ? index : -1;
}

void TskSkinCustomComboBox::SetItemFont(TCanvas* C) const
{
    const bool skinFace = Skinned() && UseSkinFont();
    SelectEntryFont(C->Font(), skinFace ? nullptr : DefaultFont(), skinFace ? &ComboEntry() : nullptr, SkinData(),
        DefaultFont()->Charset());
}

TColor TskSkinCustomComboBox::ItemFontColor() const
{
    // Checked in order: disabled, focused, hot with an active face, at rest.
    if (!Enabled()) return DisabledFontColor();
    const TskDataSkinComboBox& e = ComboEntry();
    if (Focused()) return e.FocusFontColor;
    if (FMouseInControl && HasActiveFace()) return e.ActiveFontColor;
    return e.FontColor;
}

void TskSkinCustomComboBox::DrawItemOnFace(TCanvas* C, const TRect& TextRect, bool Focused)
{
    const int index = ShownIndex();
    if (index < 0) return;
    // An owner-draw handler draws the whole item, image included, and gets odComboBoxEdit plus
    // odFocused and odSelected when focused.
    if (OnComboBoxDrawItem) {
        TOwnerDrawState state;
        state.Include(odComboBoxEdit);
        if (Focused) state.Include(odFocused).Include(odSelected);
        OnComboBoxDrawItem(C, index, TextRect.Width(), TextRect.Height(), TextRect, state);
        return;
    }
    if (Focused && ComboEntry().ShowFocus && Skinned()) C->DrawFocusRect(TextRect);
    C->Brush()->SetStyle(bsClear);
    int left = TextRect.Left;
    TCustomImageList* images = Images();
    // A set ImageIndex shows that one image for every item; with -1 the item's own index picks it,
    // so item 2 shows image 2, and only when the list holds that many images.
    const int image = ImageIndex() >= 0 ? ImageIndex() : index;
    if (images != nullptr && image < images->Count()) {
        images->Draw(C, left, TextRect.Top + (TextRect.Height() - images->Height()) / 2, image, Enabled());
        // The text starts 2 pixels past the image.
        left += images->Width() + 2;
    }
    const std::string text = Items()->Strings(index);
    if (text.empty()) return;
    const TRect r = Rect(left, TextRect.Top, TextRect.Right, TextRect.Bottom);
    int stops[MaxTabStops];
    // Tab stops come from the list's TabWidths; before the list exists there are none and the text
    // is drawn centred as one run.
    const int n = ParseTabStops(FListBox != nullptr ? FListBox->TabWidths() : nullptr, stops);
    if (n == 0) {
        DrawTextRectVCenter(C, text, r);
        return;
    }
    const HDC dc = C->Handle();
    // The clip is limited to the text rectangle and undone by RestoreDC, so tabbed text cannot
    // spill past the item.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    const int y = r.Top + (r.Height() - C->TextHeight(text)) / 2;
    TabbedTextOut(dc, r.Left + 2, y, text, n, stops, r.Left + 2);
    RestoreDC(dc, saved);
}

void TskSkinCustomComboBox::DrawDefaultButton(TCanvas* C, const TRect& R)
{
    // Pressed only while the mouse is also over the button; a press dragged off it shows the rest
    // look.
    if (FButtonDown && FButtonActive)
        FillFramed(C, R, SkinNavyFrame, SkinPressedFill);
    else if (FButtonActive)
        FillFramed(C, R, SkinNavyFrame, SkinHotFill);
    else
        FillFramed(C, R, clBtnShadow, clBtnFace);
    DrawArrowImage(C, R, Enabled() ? clBlack : clBtnShadow, 4);
}

void TskSkinCustomComboBox::DrawDefaultImage(TBitmap* B)
{
    // The tool-button style draws its own face and nothing more.
    if (FToolButtonStyle) {
        DrawToolButtonFace(B);
        return;
    }
    TCanvas* c = B->Canvas();
    const int w = B->Width();
    const int h = B->Height();
    FillFramed(c, Rect(0, 0, w, h), clBtnShadow, clBtnFace);
    c->Brush()->SetColor(FDefaultColor);
    c->FillRect(Rect(1, 1, w - 1, h - 1));
    DrawDefaultButton(c, FButtonRect);
    // The edit part shows the text itself; the face draws the item only without it.
    if (FEditPart != nullptr || IsEmptyRect(FItemRect)) return;
    const bool focused = Focused();
    // The item is drawn on a bitmap of its own and copied in, so nothing outside FItemRect is
    // touched; a focused item is in highlight colours.
    TBitmap item(FItemRect.Width(), FItemRect.Height());
    TCanvas* ic = item.Canvas();
    ic->Brush()->SetStyle(bsSolid);
    ic->Brush()->SetColor(focused ? clHighlight : FDefaultColor);
    ic->FillRect(Rect(0, 0, item.Width(), item.Height()));
    SetItemFont(ic);
    ic->Font()->SetColor(!Enabled() ? clGrayText : (focused ? clHighlightText : DefaultFont()->Color()));
    DrawItemOnFace(ic, Rect(0, 0, item.Width(), item.Height()), focused);
    c->Draw(FItemRect.Left, FItemRect.Top, &item);
}

void TskSkinCustomComboBox::DrawSkinImage(TBitmap* B)
{
    if (FToolButtonStyle) {
        DrawToolButtonFace(B);
        return;
    }
    // The face comes from the cache built by SkinFace; the item goes on top unless an edit part
    // shows the text.
    TBitmap& face = SkinFace();
    B->SetSize(face.Width(), face.Height());
    BitBlt(B->Canvas()->Handle(), 0, 0, face.Width(), face.Height(), face.Canvas()->Handle(), 0, 0, SRCCOPY);
    if (FEditPart == nullptr) DrawSkinItem(B->Canvas());
}

bool TskSkinCustomComboBox::DrawSkinImageOnCanvas()
{
    if (FToolButtonStyle) return false;
    TBitmap& face = SkinFace();
    // A face of another size, or an item reaching past it, shows only as far as a picture of the face's
    // size holds it: that is left to the picture of the control's own.
    const TRect whole = Rect(0, 0, Width(), Height());
    TRect inside;
    if (face.Width() != Width() || face.Height() != Height()) return false;
    // The item must lie wholly inside the box: an item reaching to 130 on a box 120 wide returns
    // false.
    if (FEditPart == nullptr && !IsEmptyRect(FItemRect) && (!IntersectRect(inside, FItemRect, whole) || inside != FItemRect))
        return false;
    TCanvas* c = Canvas();
    BitBlt(c->Handle(), 0, 0, face.Width(), face.Height(), face.Canvas()->Handle(), 0, 0, SRCCOPY);
    if (FEditPart == nullptr) DrawSkinItem(c);
    return true;
}

TBitmap& TskSkinCustomComboBox::SkinFace()
{
    // The active face needs the active look and an active picture in the entry.
    const bool active = ActiveLook() && HasActiveFace();
    TFaceKey key;
    key.Generation = SkinData() != nullptr ? SkinData()->Generation() : 0;
    key.Picture = FPicture;
    key.Source = active ? ComboEntry().ActiveSkinRect : ComboEntry().SkinRect;
    key.Button = FButtonRect;
    key.Width = Width();
    key.Height = Height();
    // One bit per state that changes the face: 1 active, 2 UseSkinSize, 4 button down, 8 button
    // hot, 16 enabled. Any change to these, the skin generation, the picture, the source
    // rectangle, the button rectangle or the size gives a new key.
    key.State = (active ? 1 : 0) | (FUseSkinSize ? 2 : 0) | (FButtonDown ? 4 : 0) | (FButtonActive ? 8 : 0) | (Enabled() ? 16 : 0);
    // The dynamic type is part of the key; the lambda draws the face into the bitmap it is handed.
    return FFaceLook.Get(typeid(*this), key, [&](TBitmap* F) {
        F->SetSize(Width(), Height());
        DrawSkinFace(F, active);
    });
}

void TskSkinCustomComboBox::DrawSkinFace(TBitmap* B, bool Active)
{
    const TskDataSkinComboBox& e = ComboEntry();
    // With UseSkinSize the active face is drawn in three parts across: a LeftTopPoint.X of 5, a
    // SkinRect width of 100 and a RightTopPoint.X of 80 give a left part 5 wide and a right part
    // 20 wide. The resting face comes from the base drawing.
    if (FUseSkinSize) {
        if (Active)
            CreateHSkinImage(e.LeftTopPoint.X, e.SkinRect.Width() - e.RightTopPoint.X, B, FPicture, e.ActiveSkinRect,
                Width(), Height(), e.StretchEffect);
        else
            TskSkinCustomControl::DrawSkinImage(B);
    } else {
        B->SetSize(Width(), Height());
        // Otherwise the face is stretched both ways around the entry's client rectangle.
        CreateStretchSkinImage(B, FPicture, Active ? e.ActiveSkinRect : e.SkinRect, e.ClientRect, true);
    }
    // The button state goes over the face last.
    DrawSkinButton(B);
}

void TskSkinCustomComboBox::DrawSkinButton(TBitmap* B)
{
    if (!FUseSkinSize && !IsEmptyRect(FButtonRect)) {
        // A face stretched both ways cannot hold the entry's own button picture: a button entry is
        // composed at the button's size instead, with the arrow in its font colour.
        const bool down = FButtonDown && FButtonActive;
        TBitmap button(FButtonRect.Width(), FButtonRect.Height());
        TColor arrow = 0;
        // Tried in this order; with none of them the button falls back to the combo entry's own
        // pictures below.
        if (ComposeButtonEntry({"combobutton", "editbutton", "resizebutton"}, &button, down, FButtonActive, arrow)) {
            TRect r = Rect(0, 0, button.Width(), button.Height());
            // A pressed arrow sits 2 pixels lower.
            if (down) OffsetRect(r, 0, 2);
            // The arrow takes the state's font colour from the button entry, or the disabled
            // colour.
            DrawArrowImage(button.Canvas(), r, Enabled() ? arrow : DisabledFontColor(), 4);
            B->Canvas()->Draw(FButtonRect.Left, FButtonRect.Top, &button);
            return;
        }
    }
    const TskDataSkinComboBox& e = ComboEntry();
    TRect source;
    // Checked in order: disabled, pressed while the mouse is over the button, hot.
    if (!Enabled())
        source = e.UnEnabledButtonRect;
    else if (FButtonDown && FButtonActive)
        source = e.DownButtonRect;
    else if (FButtonActive)
        source = e.ActiveButtonRect;
    // The resting button is part of the face picture already; an empty state picture leaves it so.
    if (IsEmptyRect(source) || IsEmptyRect(FButtonRect)) return;
    B->Canvas()->CopyRect(FButtonRect, FPicture->Canvas(), source);
}

void TskSkinCustomComboBox::DrawSkinItem(TCanvas* C)
{
    if (IsEmptyRect(FItemRect)) return;
    const int w = FItemRect.Width();
    const int h = FItemRect.Height();
    const bool focused = Focused();
    const TskDataSkinComboBox& e = ComboEntry();
    TRect piece;
    bool stretch;
    // A focused item uses the focus picture, or the item picture when the entry has none; a hot
    // one uses the active picture only with an active face and a nonempty active item picture.
    if (focused) {
        piece = IsEmptyRect(e.FocusItemRect) ? e.ItemRect : e.FocusItemRect;
        stretch = e.FocusItemStretchEffect;
    } else if (FMouseInControl && HasActiveFace() && !IsEmptyRect(e.ActiveItemRect)) {
        piece = e.ActiveItemRect;
        stretch = e.ItemStretchEffect;
    } else {
        piece = e.ItemRect;
        stretch = e.ItemStretchEffect;
    }
    TRect text = e.ItemTextRect;
    // The text rectangle grows with the item: an entry item 80 wide in a FItemRect 130 wide moves
    // its right edge 50 further.
    text.Right += w - e.ItemRect.Width();
    if (!FUseSkinSize) text.Bottom += h - e.ItemRect.Height();
    // When the item draws straight onto C there is no bitmap to build.
    if (DrawSkinItemDirect(C, piece, stretch, text, focused)) return;
    TBitmap item(w, h);
    // What the face shows under the item stays where the entry has no item picture.
    item.Canvas()->CopyRect(Rect(0, 0, w, h), C, FItemRect);
    if (!IsEmptyRect(piece)) {
        // With UseSkinSize the piece is drawn in three parts across; otherwise it is stretched
        // around the text rectangle shrunk by one pixel on each side.
        if (FUseSkinSize) {
            CreateHSkinImage(e.ItemLeftOffset, e.ItemRightOffset, &item, FPicture, piece, w, h, stretch);
        } else {
            TRect middle = e.ItemTextRect;
            InflateRect(middle, -1, -1);
            CreateStretchSkinImage(&item, FPicture, piece, middle, true);
        }
    }
    TCanvas* c = item.Canvas();
    SetItemFont(c);
    c->Font()->SetColor(ItemFontColor());
    // The item bitmap is copied in at FItemRect, so the text is clipped to it.
    DrawItemOnFace(c, text, focused);
    C->Draw(FItemRect.Left, FItemRect.Top, &item);
}

bool TskSkinCustomComboBox::DrawSkinItemDirect(TCanvas* C, const TRect& Piece, bool Stretch, const TRect& Text, bool Focused)
{
    // A handler of its own may rely on the fresh brush and pen of a picture of the item.
    if (OnComboBoxDrawItem || !FUseSkinSize) return false;
    const HDC dc = C->Handle();
    const int saved = SaveDC(dc);
    // The DC's state is restored on every return, the failed one included.
    const TScopeExit restore([dc, saved] { RestoreDC(dc, saved); });
    // The item's own coordinates and bounds, as on a picture of the item.
    OffsetViewportOrgEx(dc, FItemRect.Left, FItemRect.Top, nullptr);
    IntersectClipRect(dc, 0, 0, FItemRect.Width(), FItemRect.Height());
    const TRect item = Rect(0, 0, FItemRect.Width(), FItemRect.Height());
    const TskDataSkinComboBox& e = ComboEntry();
    // A failed piece returns false, and the caller then draws the item through a bitmap.
    if (!IsEmptyRect(Piece) && !DrawHSkinImage(C, item, e.ItemLeftOffset, e.ItemRightOffset, FPicture, Piece, Stretch))
        return false;
    // The text in the font a picture's canvas would start from, and the canvas left as it was.
    TFont font;
    font.Assign(C->Font());
    TBrush brush;
    brush.Assign(C->Brush());
    const TScopeExit tools([C, &font, &brush] {
        C->Font()->Assign(&font);
        C->Brush()->Assign(&brush);
    });
    TFont fresh;
    // A fresh font resets the canvas font, so SetItemFont starts as it would on a new bitmap.
    C->Font()->Assign(&fresh);
    SetItemFont(C);
    C->Font()->SetColor(ItemFontColor());
    DrawItemOnFace(C, Text, Focused);
    return true;
}

bool TskSkinCustomComboBox::ComposeButtonEntry(std::initializer_list<const char*> Names, TBitmap* B, bool Down,
    bool Hot, TColor& TextColor)
{
    TskSkinData* skin = SkinData();
    if (skin == nullptr) return false;
    TskDataSkinButtonControl* e = nullptr;
    // The first name that exists as a button entry wins; an entry of another kind is passed over.
    for (const char* name : Names) {
        const int index = skin->FindControlIndex(name);
        if (index < 0 || index >= static_cast<int>(skin->ControlDataList.size())) continue;
        e = dynamic_cast<TskDataSkinButtonControl*>(skin->ControlDataList[static_cast<std::size_t>(index)].get());
        if (e != nullptr) break;
    }
    TBitmap* picture = e != nullptr ? SkinPicture(e->PictureIndex) : nullptr;
    // No button entry, no picture or an empty rest picture: false, with B untouched.
    if (picture == nullptr || IsEmptyRect(e->SkinRect)) return false;
    // Pressed before hot before rest; an empty state picture falls back to the rest one.
    TRect r = Down ? e->DownSkinRect : (Hot ? e->ActiveSkinRect : e->SkinRect);
    if (IsEmptyRect(r)) r = e->SkinRect;
    CreateEntrySkinImage(B, picture, *e, r, B->Width(), B->Height());
    // The colour follows the state even when its picture fell back to rest.
    TextColor = Down ? e->DownFontColor : (Hot ? e->ActiveFontColor : e->FontColor);
    return true;
}

void TskSkinCustomComboBox::DrawToolButtonFace(TBitmap* B)
{
    TCanvas* c = B->Canvas();
    const TRect all = Rect(0, 0, B->Width(), B->Height());
    // Hot with the mouse over the box or the focus on it; the open list is the pressed state.
    const bool hot = FMouseInControl || Focused();
    TColor textColor = DefaultFont()->Color();
    if (Skinned()) {
        // With neither entry the face is left as it is.
        if (!ComposeButtonEntry({"resizetoolbutton", "resizebutton"}, B, FDroppedDown, hot, textColor)) return;
    } else if (FDroppedDown) {
        FillFramed(c, all, SkinNavyFrame, SkinPressedFill);
    } else if (hot) {
        FillFramed(c, all, SkinNavyFrame, SkinHotFill);
    } else {
        FillFramed(c, all, clBtnShadow, clBtnFace);
    }
    // A disabled face writes in the disabled colour, and its arrow is drawn in clBtnShadow.
    if (!Enabled()) textColor = DisabledFontColor();
    DrawArrowImage(c, FButtonRect, Enabled() ? textColor : clBtnShadow, 4);
    if (IsEmptyRect(FItemRect)) return;
    TRect text = FItemRect;
    // Open, the text moves 2 pixels right and down, like a pressed button.
    if (FDroppedDown) OffsetRect(text, 2, 2);
    SetItemFont(c);
    c->Font()->SetColor(textColor);
    DrawItemOnFace(c, text, false);
}

// ---- the drop-down ------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::DropDownList()
{
    // A list for a combo box nobody can see would hang in the air with nothing to close it.
    if (Items()->Count() == 0 || FDroppedDown || !Showing()) return;
    // Tracking starts when the mouse first moves over the list.
    FListTracking = false;
    StopDragScroll();
    const auto alive = FAlive.Watch();
    if (OnDropDown) OnDropDown(this);
    // The handler may have freed the box, or emptied the list.
    if (!*alive || Items()->Count() == 0) return;
    // Makes the list if it does not exist yet.
    List();
    const int width = FListBoxWidth > 0 ? FListBoxWidth : Width();
    // The list is never taller than its items: 20 items with a DropDownCount of 8 give 8 rows, and
    // 3 items give 3.
    const int rows = std::min(Items()->Count(), FDropDownCount);
    FListBox->OnDrawItem = OnListBoxDrawItem;
    FListBox->SetBounds(FListBox->Left(), FListBox->Top(), width, FListBox->CalcHeight(rows));
    TPoint p = ClientToScreen(Point(0, Height()));
    TRect work;
    GetMonitorWorkArea(FHandle, true, work);
    // Below the box unless that passes the work area's bottom: a box ending at 700 with a list 200
    // high and a work area ending at 768 shows the list above the box instead.
    if (p.Y + FListBox->Height() > work.Bottom) p.Y = ClientToScreen(Point(0, 0)).Y - FListBox->Height();
    // The focus goes to the edit part so typing reaches it while the list is open.
    if (FEditPart != nullptr && EditPart()->CanFocus() && !EditPart()->Focused()) EditPart()->SetFocus();
    // Kept so a cancel can restore it, and shown on the face while the list is open.
    FOldItemIndex = FListBox->ItemIndex();
    if (FOldItemIndex == 0 && Items()->Count() >= 2) {
        // Set afresh, through another item, so that the list draws its first item selected when it shows.
        FListBox->SetItemIndex(1);
        FListBox->SetItemIndex(0);
    }
    // Set before the repaint, so the face is drawn with the list open.
    FDroppedDown = true;
    Repaint();
    if (FListBox->ItemIndex() >= 0) FListBox->SetTopIndex(FListBox->ItemIndex());
    FListBox->ShowPopupList(p);
    // The hook goes on last, once the list is showing.
    WatchOutsidePresses(true);
}

void TskSkinCustomComboBox::CloseUp(bool AcceptChanges)
{
    // Nothing to do without a list, or with one that is neither open nor visible.
    if (FListBox == nullptr || (!FDroppedDown && !FListBox->Visible())) return;
    StopDragScroll();
    WatchOutsidePresses(false);
    FListBox->HidePopupList();
    // Closed first: what the events below do must find the list shut.
    FDroppedDown = false;
    const int index = FListBox->ItemIndex();
    const auto alive = FAlive.Watch();
    // Only an index of one of the items is accepted; otherwise, or when cancelling, the index from
    // before the list dropped comes back.
    if (AcceptChanges && index >= 0 && index < Items()->Count()) {
        const std::string item = Items()->Strings(index);
        if (FEditPart != nullptr) {
            // The text goes through the edit, whose change handling passes it on to the box.
            EditPart()->SetText(item);
            if (!*alive) return;
            // A handler may have changed the style and taken the edit part.
            if (FEditPart != nullptr) EditPart()->SelectAll();
        } else {
            SetText(item);
            if (!*alive) return;
            Repaint();
        }
        if (OnClick) OnClick(this);
        if (!*alive) return;
        Change();
        if (!*alive) return;
    } else {
        FListBox->SetItemIndex(FOldItemIndex);
    }
    Repaint();
    // OnCloseUp follows only an accepting close.
    if (AcceptChanges && OnCloseUp) OnCloseUp(this);
}

void TskSkinCustomComboBox::ListHotTrack(int X, int Y)
{
    if (!FDroppedDown) return;
    const int index = FListBox->ItemAtPos(Point(X, Y), true);
    // A row under the mouse that is not one of the items, or is already chosen, changes nothing.
    if (index >= 0 && index < Items()->Count() && index != FListBox->ItemIndex()) FListBox->SetItemIndex(index);
}

void TskSkinCustomComboBox::ListWindowProc(TMessage& Message, bool& Handled)
{
    // Any message not listed here returns with Handled still true.
    Handled = true;
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The combo box takes the mouse: the button-up decides on accepting, wherever it happens.
        Handled = false;
        // The press goes to the box, which captures the mouse, so MouseMove and MouseUp below
        // follow the drag.
        FMousePressed = true;
        FListTracking = true;
        SetCaptureControl(this);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        Handled = false;
        return;
    case WM_MOUSEACTIVATE:
        // MA_NOACTIVATE keeps a click on the list from activating its window and taking the focus
        // from the box.
        Message.Result = MA_NOACTIVATE;
        Handled = false;
        return;
    default:
        return;
    }
}

void TskSkinCustomComboBox::StopDragScroll()
{
    // Mode 0 is no scrolling, 1 upward and 2 downward.
    if (FScrollMode == 0) return;
    FScrollMode = 0;
    if (HandleAllocated()) KillTimer(FHandle, DragScrollTimer);
}

void TskSkinCustomComboBox::DragScrollTick()
{
    // A tick that comes after the list closed stops the timer.
    if (!FDroppedDown) {
        StopDragScroll();
        return;
    }
    const int index = FListBox->ItemIndex();
    // Each tick moves the selection one item and stops at the first or last.
    if (FScrollMode == 1 && index > 0)
        FListBox->SetItemIndex(index - 1);
    else if (FScrollMode == 2 && index < Items()->Count() - 1)
        FListBox->SetItemIndex(index + 1);
}

bool TskSkinCustomComboBox::IsOwnPart(HWND Wnd) const
{
    // The box's window, the list's window, its inner list box and either of its scroll bars count
    // as the box's own.
    if (Wnd == 0) return false;
    if (HandleAllocated() && Wnd == FHandle) return true;
    if (FListBox == nullptr) return false;
    if (FListBox->HandleAllocated() && Wnd == FListBox->Handle()) return true;
    if (FListBox->ListBox() != nullptr && FListBox->ListBox()->HandleAllocated() && Wnd == FListBox->ListBox()->Handle()) return true;
    for (TskSkinScrollBar* bar : {FListBox->VScrollBar(), FListBox->HScrollBar()})
        if (bar != nullptr && bar->HandleAllocated() && Wnd == bar->Handle()) return true;
    return false;
}

void TskSkinCustomComboBox::WatchOutsidePresses(bool On)
{
    // Asking for the state the hook is already in does nothing.
    if (On == (FPressWatch != 0)) return;
    if (!On) {
        RemoveMessageHook(FPressWatch);
        FPressWatch = 0;
        return;
    }
    // A press on any other control cancels the open list, as the cancel-mode notification a pressed
    // control sends would. The window layer sends none, so the combo box watches the presses itself and
    // closes afterwards, by a message, never from inside the queue's own retrieval.
    FPressWatch = AddMessageHook([this](TMsg& M) {
        if (!IsMouseButtonPress(M.message)) return false;
        // Presses on the box or on its children, such as the edit part, do not close the list.
        if (!FDroppedDown || !HandleAllocated() || M.hwnd == FHandle || IsChild(FHandle, M.hwnd)) return false;
        // Nor do presses anywhere inside the list's window tree.
        if (FListBox->HandleAllocated() && GetAncestorRoot(M.hwnd) == FListBox->Handle()) return false;
        PostMessage(FHandle, WM_CANCELDROPDOWN, 0, 0);
        return false;
    });
}

void TskSkinCustomComboBox::CancelFrom(TControl* Sender)
{
    if (!FDroppedDown) return;
    // A cancel sent by one of the box's own windows, or by the box or its list, leaves the list
    // open.
    if (auto* w = dynamic_cast<TWinControl*>(Sender); w != nullptr && w->HandleAllocated() && IsOwnPart(w->Handle())) return;
    if (Sender == this || Sender == FListBox) return;
    CloseUp(false);
}

// ---- mouse ----------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The handler may free the box.
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
    if (!*alive) return;
    // Without an edit part the box takes the focus itself; with one, the edit part takes it when
    // the list drops.
    if (FEditPart == nullptr) TakeFocusForPress();
    if (Button != mbLeft) return;
    const TPoint p = Point(X, Y);
    const bool onButton = FButtonRect.Contains(p);
    // A press away from the button closes any open list and stops there, unless it is on the item
    // without an edit part, or the box has the tool-button style, where the whole face acts as the
    // button.
    if (!onButton && (!FItemRect.Contains(p) || FEditPart != nullptr) && !FToolButtonStyle) {
        if (FDroppedDown) CloseUp(false);
        return;
    }
    FButtonDown = true;
    // A button already hot stays hot.
    FButtonActive = onButton || FButtonActive;
    Repaint();
    // A press on an open box closes the list.
    if (FDroppedDown) {
        CloseUp(false);
        return;
    }
    FListTracking = false;
    // FMousePressed routes the moves that follow to the list.
    FMousePressed = true;
    DropDownList();
}

void TskSkinCustomComboBox::MouseMove(TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseMove(Shift, X, Y);
    if (!*alive) return;
    if (!FMousePressed) {
        // Without a press the moves only track whether the mouse is over the button.
        const bool active = FButtonRect.Contains(Point(X, Y));
        if (active != FButtonActive) {
            FButtonActive = active;
            Repaint();
        }
        return;
    }
    if (!FDroppedDown || FListBox->ListBox() == nullptr) return;
    TskListBox* inner = FListBox->ListBox();
    // Box coordinates go to screen coordinates and then into the inner list's.
    const TPoint p = inner->ScreenToClient(ClientToScreen(Point(X, Y)));
    // Above or below the inner list, scrolling starts only once tracking has begun and the list
    // has a vertical bar; the timer is set only when the direction changes.
    if (p.Y < 0 || p.Y >= inner->Height()) {
        if (FListBox->VScrollBar() == nullptr || !FListTracking) return;
        const int mode = p.Y < 0 ? 1 : 2;
        if (mode == FScrollMode) return;
        FScrollMode = mode;
        SetTimer(Handle(), DragScrollTimer, DragScrollInterval);
        return;
    }
    StopDragScroll();
    // The move goes to the inner list at x 1, so its own tracking picks the row under the pointer
    // whatever the horizontal position.
    inner->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(1, p.Y));
    FListTracking = true;
}

void TskSkinCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft) return;
    // After a drag into the list, the release accepts only over the inner list's window: let go on
    // a row and that row is taken, anywhere else and the list closes unchanged. A plain click on
    // the button leaves the list open.
    if (FMousePressed && FListTracking) {
        StopDragScroll();
        if (GetCaptureControl() == this) SetCaptureControl(nullptr);
        if (GetCapture() == FHandle && FHandle != 0) ReleaseCapture();
        FMousePressed = false;
        TskListBox* inner = FListBox != nullptr ? FListBox->ListBox() : nullptr;
        const HWND under = WindowFromPoint(GetCursorPos());
        // What the choice fires may free the box.
        CloseUp(inner != nullptr && inner->HandleAllocated() && under == inner->Handle());
        if (!*alive) return;
    }
    FMousePressed = false;
    if (FButtonDown) {
        FButtonDown = false;
        Repaint();
    }
}

void TskSkinCustomComboBox::MouseEntered()
{
    // Called again while already inside, it does nothing.
    if (FMouseInControl) return;
    FMouseInControl = true;
    ApplyEditFontColor();
    // Only a face with an active picture, or the tool-button face, looks any different.
    if (HasActiveFace() || FToolButtonStyle) Invalidate();
}

void TskSkinCustomComboBox::MouseLeft()
{
    if (!FMouseInControl) return;
    FMouseInControl = false;
    ApplyEditFontColor();
    const bool wasActive = FButtonActive;
    FButtonActive = false;
    // Leaving also repaints when the button was hot.
    if (wasActive || HasActiveFace() || FToolButtonStyle) Invalidate();
}

// ---- keys -----------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::KeyDown(WORD& Key, TShiftState Shift)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::KeyDown(Key, Shift);
    // A handler may have eaten the key; with an edit part the keys go through EditWindowProc
    // instead.
    if (!*alive || Key == 0 || FEditPart != nullptr) return;
    const bool alt = Shift.Contains(ssAlt);
    switch (Key) {
    case VK_RETURN:
        if (FDroppedDown) {
            CloseUp(true);
            Key = 0;
        }
        break;
    case VK_ESCAPE:
        if (FDroppedDown) {
            CloseUp(false);
            Key = 0;
        }
        break;
    // A page that stays on the current item still sets it, so its click and change are told again.
    case VK_PRIOR:
    case VK_NEXT:
        // With DropDownCount 8 at index 10: up a page gives 1, down a page gives 17, limited to
        // the last item.
        SetItemIndex(PagedIndex(ItemIndex(), Key == VK_PRIOR));
        Key = 0;
        break;
    // Left steps like up, and right like down.
    case VK_LEFT:
    case VK_UP:
        if (alt) {
            if (FDroppedDown) CloseUp(false);
        } else if (ItemIndex() > 0) {
            SetItemIndex(ItemIndex() - 1);
        }
        Key = 0;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (alt) {
            if (!FDroppedDown) DropDownList();
        } else if (ItemIndex() < Items()->Count() - 1) {
            SetItemIndex(ItemIndex() + 1);
        }
        Key = 0;
        break;
    default:
        break;
    }
}

void TskSkinCustomComboBox::KeyPress(TKeyChar& Key)
{
    const auto alive = FAlive.Watch();
    TskSkinCustomControl::KeyPress(Key);
    // Control characters below 32 do not search.
    if (!*alive || Key < 32 || FEditPart != nullptr) return;
    IncrementalSearch(Key);
}

int TskSkinCustomComboBox::FindPrefix(const std::string& Text, int StartAfter) const
{
    const int n = Items()->Count();
    if (n == 0 || Text.empty()) return -1;
    // A start outside -1..n-1 is treated as -1.
    if (StartAfter < -1 || StartAfter >= n) StartAfter = -1;
    const std::string wanted = AnsiLowerCase(Text);
    for (int i = 1; i <= n; ++i) {
        // Wraps around: with 5 items and StartAfter 3 the order is 4, 0, 1, 2, 3. A
        // case-insensitive prefix match.
        const int index = (StartAfter + i) % n;
        if (AnsiLowerCase(Items()->Strings(index)).compare(0, wanted.size(), wanted) == 0) return index;
    }
    return -1;
}

void TskSkinCustomComboBox::IncrementalSearch(TKeyChar Key)
{
    const std::uint64_t now = WinClockNow();
    const std::string typed = CharsToUtf8(std::u32string(1, Key));
    // With AutoComplete, a key within the pause extends the search; otherwise each key starts it
    // again.
    if (FAutoComplete && now - FLastKeyTime < SearchPause)
        FSearchText += typed;
    else
        FSearchText = typed;
    FLastKeyTime = now;
    // One character searches after the current item, so the same letter steps on: with "apple",
    // "avocado" and "banana" and item 0 chosen, "a" gives 1; after the pause, "a" again gives 0.
    const int found = FindPrefix(FSearchText, CodePoints(FSearchText) == 1 ? ItemIndex() : -1);
    if (found >= 0) SetItemIndex(found);
}

// ---- edit part ------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::EditUp(bool AChange) { EditStep(-1, AChange); }

void TskSkinCustomComboBox::EditDown(bool AChange) { EditStep(1, AChange); }

void TskSkinCustomComboBox::EditStep(int Delta, bool AChange)
{
    const int index = ItemIndex() + Delta;
    // A step past either end does nothing.
    if (index < 0 || index >= Items()->Count()) return;
    // The index is set without events; only with AChange do the text and OnClick follow.
    SetListIndex(index);
    if (!AChange) return;
    const auto alive = FAlive.Watch();
    SetText(Items()->Strings(index));
    if (!*alive) return;
    if (FEditPart != nullptr) EditPart()->SelectAll();
    if (OnClick) OnClick(this);
}

bool TskSkinCustomComboBox::InCJKCharset() const
{
    const int charset = SkinTextCharset(SkinData(), DefaultFont()->Charset());
    // The charset is taken from the skin data or the default font's.
    return charset == ShiftJisCharset || charset == Gb2312Charset || charset == Big5Charset;
}

void TskSkinCustomComboBox::EditCompletion()
{
    if (FEditPart == nullptr) return;
    const std::uint64_t now = WinClockNow();
    // Once a completion is done, calls within CompletionPause of the last one are skipped.
    if (FCompletionDone && now - FLastCompletionTime < CompletionPause) return;
    FLastCompletionTime = now;
    FCompletionDone = true;
    const std::string typed = EditPart()->Text();
    if (typed.empty()) return;
    const int typedLength = CodePoints(typed);
    // One letter looks on from the present item, the present one included: the item the typing has
    // just chosen is the one to complete, not the next one with the same letter.
    const int start = typedLength == 1 ? ItemIndex() - 1 : -1;
    const int found = FindPrefix(typed, start);
    if (found < 0) return;
    // Typed "ap" with "apple" found: the text becomes "apple" and the selection covers "ple", from
    // code point 2 for 3, so the next key replaces the completed part.
    SetItemIndex(found);
    // Setting the item runs handlers that may take the edit part.
    if (FEditPart == nullptr) return;
    const int total = EditPart()->GetTextLen();
    EditPart()->SetSelStart(std::min(typedLength, total));
    EditPart()->SetSelLength(std::max(0, total - typedLength));
}

int TskSkinCustomComboBox::PagedIndex(int Index, bool Up) const
{
    // Up a page goes one row further than the list shows, down a page one row less.
    if (Up) return std::max(Index - FDropDownCount - 1, 0);
    // Down a page from index 10 with DropDownCount 8 gives 17, or the last item if that comes
    // first.
    return std::min(Index + FDropDownCount - 1, Items()->Count() - 1);
}

void TskSkinCustomComboBox::EditWindowProc(TMessage& Message, const std::function<void()>& PassOn)
{
    // A handler run from here may let the edit part go: PassOn then reaches nothing of it.
    TskCustomEdit* edit = EditPart();
    const auto& passOn = PassOn;
    switch (Message.Msg) {
    case WM_KEYDOWN: {
        const WORD key = static_cast<WORD>(Message.WParam);
        // While the list is open, Enter and Escape close it and the page keys move its selection;
        // none of them reaches the edit.
        if (FDroppedDown) {
            switch (key) {
            case VK_RETURN:
            case VK_ESCAPE:
                CloseUp(key == VK_RETURN);
                // Its character would otherwise reach the form's default or cancel button as well.
                FEatEditChar = true;
                return;
            case VK_PRIOR:
            case VK_NEXT:
                FListBox->SetItemIndex(PagedIndex(FListBox->ItemIndex(), key == VK_PRIOR));
                return;
            default:
                break;
            }
        }
        // Up and down step through the items with text and OnClick, and never reach the edit.
        if (key == VK_UP) {
            EditUp(true);
            return;
        }
        if (key == VK_DOWN) {
            EditDown(true);
            return;
        }
        break;
    }
    case WM_CHAR:
        // 13 and 27 are the characters of Enter and Escape; any other character clears the flag,
        // so only the one right after the close is eaten.
        if (FEatEditChar && (Message.WParam == 13 || Message.WParam == 27)) {
            FEatEditChar = false;
            return;
        }
        FEatEditChar = false;
        break;
    case WM_MOUSEWHEEL: {
        // Down the wheel steps to the next item; with the list open, quietly. The message then
        // still goes on to the edit.
        const int delta = static_cast<short>(HIWORD(Message.WParam));
        if (delta < 0)
            EditDown(!FDroppedDown);
        else if (delta > 0)
            EditUp(!FDroppedDown);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A press in the edit closes an open list.
        if (FDroppedDown) CloseUp(false);
        break;
    case WM_SETFOCUS:
        // Passed on first, so the edit already has or has lost the focus when the colour is
        // chosen.
        passOn();
        ApplyEditFontColor();
        Invalidate();
        return;
    case WM_KILLFOCUS:
        passOn();
        if (FDroppedDown) CloseUp(false);
        ApplyEditFontColor();
        Invalidate();
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const WORD key = static_cast<WORD>(Message.WParam);
        bool complete;
        // With these charsets every key-up completes, and the selection collapses except after
        // Delete or Backspace.
        if (InCJKCharset()) {
            if (key != VK_DELETE && key != VK_BACK && edit != nullptr) edit->SetSelLength(0);
            complete = true;
        } else {
            // Otherwise only WM_KEYUP for key codes above 47 completes: digits, letters and higher
            // codes, not arrows, Delete (46) or Backspace (8).
            complete = Message.Msg == WM_KEYUP && key > 47;
        }
        // The completion runs after the edit has handled the key.
        passOn();
        if (complete && FAutoComplete) EditCompletion();
        return;
    }
    case CM_MOUSEENTER:
        passOn();
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        passOn();
        // Moving from the edit onto the box is not leaving it.
        if (GetMouseControl() != this) MouseLeft();
        return;
    case CM_CANCELMODE:
        passOn();
        CancelFrom(reinterpret_cast<TControl*>(Message.LParam));
        return;
    default:
        break;
    }
    passOn();
}

// ---- messages -------------------------------------------------------------------------------------------------

void TskSkinCustomComboBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND: {
        // The edit part goes into the same device context at its place, so face and text never show
        // apart; not when the edit part itself asks for the face under it (a copy of the background).
        const bool withEdit = !FInPaint && Message.WParam != 0 && !ControlState().Contains(csPaintCopy);
        PaintOnErase(Message);
        if (withEdit && FEditPart != nullptr && EditPart()->Visible())
            EditPart()->PaintTo(reinterpret_cast<HDC>(Message.WParam), EditPart()->Left(), EditPart()->Top());
        return;
    }
    case WM_GETDLGCODE:
        // The arrows are ours; Enter and Escape only while the list is open (then they close it).
        Message.Result = DLGC_WANTARROWS | (FDroppedDown ? DLGC_WANTALLKEYS : 0);
        return;
    case CM_TEXTCHANGED:
        // The base takes the text first, then it is copied into the edit and the events run.
        TskSkinCustomControl::WndProc(Message);
        TextChanged();
        return;
    case WM_TIMER:
        if (Message.WParam == DragScrollTimer) {
            DragScrollTick();
            return;
        }
        break;
    case WM_MOUSEWHEEL:
        if (FEditPart == nullptr) {
            const int delta = static_cast<short>(HIWORD(Message.WParam));
            const int index = ItemIndex();
            // A negative delta, such as -120, steps to the next item; an index outside the items
            // does nothing, and the wheel is marked handled either way.
            const int next = delta < 0 ? index + 1 : index - 1;
            if (delta != 0 && next >= 0 && next < Items()->Count()) {
                // With the list open the selection moves without events.
                if (FDroppedDown)
                    FListBox->SetItemIndex(next);
                else
                    SetItemIndex(next);
            }
            Message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
        TskSkinCustomControl::WndProc(Message);
        // The focus passes on to the edit part when it can take it.
        if (FEditPart != nullptr && EditPart()->CanFocus())
            EditPart()->SetFocus();
        else
            Repaint();
        return;
    case WM_KILLFOCUS:
        TskSkinCustomControl::WndProc(Message);
        // Without an edit part, losing the focus closes the list; with one, the edit's
        // WM_KILLFOCUS does it.
        if (FEditPart == nullptr && FDroppedDown) CloseUp(false);
        Repaint();
        return;
    case CM_MOUSEENTER:
        TskSkinCustomControl::WndProc(Message);
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        TskSkinCustomControl::WndProc(Message);
        // Onto the edit part is still over the combo box.
        if (FEditPart == nullptr || GetMouseControl() != EditPart()) MouseLeft();
        return;
    case CM_CANCELMODE:
        TskSkinCustomControl::WndProc(Message);
        CancelFrom(reinterpret_cast<TControl*>(Message.LParam));
        return;
    case CM_ENABLEDCHANGED:
        // A list left open over a control that can no longer be used could never be closed by it.
        if (!Enabled() && FDroppedDown) CloseUp(false);
        TskSkinCustomControl::WndProc(Message);
        ApplyEditFontColor();
        Repaint();
        return;
    case CM_VISIBLECHANGED:
        // Hidden, the list is closed before the base handles the change.
        if (!Visible() && FDroppedDown) CloseUp(false);
        break;
    case WM_CANCELDROPDOWN:
        // Posted by the press hook, so the list closes outside the message retrieval.
        if (FDroppedDown) CloseUp(false);
        return;
    case WM_DESTROY:
        // The timer and the list go before the base takes the window.
        StopDragScroll();
        if (FDroppedDown) CloseUp(false);
        break;
    default:
        break;
    }
    TskSkinCustomControl::WndProc(Message);
}

// ---- form reader ----------------------------------------------------------------------------------------------

void RegisterSkinComboBoxClass()
{
    // The static makes every call after the first do nothing.
    static const bool done = [] {
        // The list box class is registered before the combo box classes.
        RegisterSkinListBoxClass();
        RegisterEnum<TskSkinCustomComboBoxStyle>({"skcbEditStyle", "skcbFixedStyle"});
        using C = TskSkinCustomComboBox;
        RegisterClass<C, TskSkinCustomControl>("TskSkinCustomComboBox")
            .Prop("UseSkinSize", &C::UseSkinSize, &C::SetUseSkinSize, true)
            .Prop("ToolButtonStyle", &C::ToolButtonStyle, &C::SetToolButtonStyle, false)
            .Prop("HideSelection", &C::HideSelection, &C::SetHideSelection, true)
            .Prop("AutoComplete", &C::AutoComplete, &C::SetAutoComplete, true)
            .Prop("HorizontalExtent", &C::HorizontalExtent, &C::SetHorizontalExtent, false)
            .Prop("Sorted", &C::Sorted, &C::SetSorted, false)
            .Prop("TabWidths", &C::TabWidths)
            .Prop("Images", &C::Images, &C::SetImages)
            .Prop("ImageIndex", &C::ImageIndex, &C::SetImageIndex, -1)
            .Prop("ListBoxUseSkinItemHeight", &C::ListBoxUseSkinItemHeight, &C::SetListBoxUseSkinItemHeight, true)
            .Prop("ListBoxUseSkinFont", &C::ListBoxUseSkinFont, &C::SetListBoxUseSkinFont, true)
            .Prop("ListBoxDefaultFont", &C::ListBoxDefaultFont)
            .Prop("ListBoxDefaultCaptionFont", &C::ListBoxDefaultCaptionFont)
            .Prop("ListBoxDefaultItemHeight", &C::ListBoxDefaultItemHeight, &C::SetListBoxDefaultItemHeight, 20)
            .Prop("ListBoxCaption", &C::ListBoxCaption, &C::SetListBoxCaption)
            .Prop("ListBoxCaptionMode", &C::ListBoxCaptionMode, &C::SetListBoxCaptionMode, false)
            .Prop("ListBoxCaptionAlignment", &C::ListBoxCaptionAlignment, &C::SetListBoxCaptionAlignment, taLeftJustify)
            .Prop("ListBoxAlphaBlend", &C::ListBoxAlphaBlend, &C::SetListBoxAlphaBlend, false)
            .Prop("ListBoxAlphaBlendAnimation", &C::ListBoxAlphaBlendAnimation, &C::SetListBoxAlphaBlendAnimation, false)
            .Prop("ListBoxAlphaBlendValue", &C::ListBoxAlphaBlendValue, &C::SetListBoxAlphaBlendValue, 200)
            .Prop("ListBoxWidth", &C::ListBoxWidth, &C::SetListBoxWidth, 0)
            .Prop("CharCase", &C::CharCase, &C::SetCharCase, ecNormal)
            .Prop("DefaultColor", &C::DefaultColor, &C::SetDefaultColor)
            .Prop("Items", &C::Items)
            .Prop("ItemIndex", &C::ItemIndex, &C::SetItemIndex, -1)
            .Prop("DropDownCount", &C::DropDownCount, &C::SetDropDownCount, 8)
            .Prop("Style", &C::Style, &C::SetStyle, skcbFixedStyle)
            .Event("OnListBoxDrawItem", &C::OnListBoxDrawItem)
            .Event("OnComboBoxDrawItem", &C::OnComboBoxDrawItem)
            .Event("OnChange", &C::OnChange)
            .Event("OnCloseUp", &C::OnCloseUp)
            .Event("OnDropDown", &C::OnDropDown);
        // TskSkinComboBox is registered under its own name as a kind of C, with no properties
        // added.
        RegisterClass<TskSkinComboBox, C>("TskSkinComboBox");
        return true;
    }();
    (void)done;
}
