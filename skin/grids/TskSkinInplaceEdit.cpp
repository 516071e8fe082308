/*
 * Provides a mask edit that can paint see-through over its parent, the in-place cell editor built
 * on it, and the grid methods that drive that editor. The grid creates one editor lazily in
 * UpdateEdit. SetUpEditor copies colours, font, mask, text and limit from the current cell, and
 * Move places the editor over the cell rectangle. HideEdit writes the text back through UpdateText
 * before hiding. While editing, each Change pushes the text into the cell, except while FLoading
 * is raised during loads. FInplaceCol and FInplaceRow set to -1 mean no cell is loaded, and
 * InvalidateEditor uses that to force a reload.
 */
#include "skin/grids/TskSkinInplaceEdit.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/ScopeGuards.h"
#include "platform/vcl/TBitmap.h"
#include "platform/vcl/TForm.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Screen.h"
#include "skin/data/SkinDrawUtils.h"
#include "skin/data/SkinEntryFont.h"
#include "skin/data/SkinMessages.h"
#include "skin/data/SkinStrings.h"
#include "skin/data/TskDataSkinMainMenuBar.h"
#include "skin/data/TskResourceStrData.h"
#include "skin/data/TskSkinData.h"
#include "skin/grids/TskSkinCustomGrid.h"

// =============================================================================================
// TskSkinTransparentMaskEdit

TskSkinTransparentMaskEdit::TskSkinTransparentMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    // Declared opaque so the framework does not paint the parent behind it; in transparent mode
    // the edit does that itself in WM_ERASEBKGND.
    FControlStyle.Include(csOpaque);
}

void TskSkinTransparentMaskEdit::SetTransparent(bool Value)
{
    FTransparent = Value;
    // The extended style is read only when the window is created, so the handle is rebuilt for the
    // change to take effect.
    RecreateWnd();
}

void TskSkinTransparentMaskEdit::CreateParams(TCreateParams& Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Cleared first, so turning transparency off also removes the flag if it came from the base
    // parameters.
    Params.ExStyle &= ~WS_EX_TRANSPARENT;
    if (FTransparent)
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TskSkinTransparentMaskEdit::Invalidate()
{
    // Falls back to a plain invalidate when transparency is off or there is no parent window to
    // repaint underneath.
    if (!FTransparent || !HandleAllocated() || Parent() == nullptr || !Parent()->HandleAllocated()) {
        TCustomMaskEdit::Invalidate();
        return;
    }
    // What shows through is painted again first: the parent under the edit, then the edit and its frame.
    const TRect inParent = BoundsRect();
    // BoundsRect is in the parent's client coordinates, so this marks exactly the parent area
    // under the edit, with erasing.
    InvalidateRect(Parent()->Handle(), &inParent, TRUE);
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TskSkinTransparentMaskEdit::WndProc(TMessage& Message)
{
    if (FTransparent) {
        switch (Message.Msg) {
        case CN_CTLCOLOREDIT:
        case CN_CTLCOLORSTATIC: {
            // The colour notification's WParam carries the edit's device context.
            HDC dc = reinterpret_cast<HDC>(Message.WParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, ColorToRGB(Font()->Color()));
            Message.Result = 0; // the null brush: nothing is filled behind the text
            return;
        }
        case WM_ERASEBKGND:
            // Instead of a fill, the parent's picture, so the text never lands on stale pixels.
            if (Message.WParam != 0)
                PaintParentUnderClient(this, reinterpret_cast<HDC>(Message.WParam));
            // A result of 1 reports the background as erased, so no default fill covers the
            // parent's picture.
            Message.Result = 1;
            return;
        default: break;
        }
    }
    switch (Message.Msg) {
    // Tracked before the base handler runs, so the mouse-move case below can tell a drag selection
    // from plain hovering.
    case WM_LBUTTONDOWN: FLButtonDown = true; break;
    case WM_LBUTTONUP: FLButtonDown = false; break;
    default: break;
    }
    TCustomMaskEdit::WndProc(Message);
    if (!FTransparent)
        return;
    // After the base handling, anything that can change text, caret, selection or position
    // repaints the whole area, because nothing fills the background and the old glyphs would
    // otherwise stay.
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
    case CM_TEXTCHANGED:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOVE:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_LBUTTONDOWN:
        Invalidate();
        break;
    case WM_MOUSEMOVE:
        // Only a drag with the left button held changes the selection; hovering causes no repaint.
        if (FLButtonDown)
            Invalidate();
        break;
    default: break;
    }
}

// =============================================================================================
// TskSkinInplaceEdit

TskSkinInplaceEdit::TskSkinInplaceEdit(TComponent* AOwner) : TskSkinTransparentMaskEdit(AOwner)
{
    // Double-clicks must be reported so that DblClick can pass them to the grid.
    FControlStyle.Include(csDoubleClicks);
    // Tab reaches the grid through KeyDown, so the editor itself is no tab stop.
    SetTabStop(false);
    // No border, so the edit sits exactly inside the cell's grid lines.
    SetBorderStyleValue(0);
    // Shown only once it is placed over a cell.
    SetVisible(false);
}

TskSkinInplaceEdit::~TskSkinInplaceEdit() = default;

void TskSkinInplaceEdit::CreateParams(TCreateParams& Params)
{
    TskSkinTransparentMaskEdit::CreateParams(Params);
    // Multi-line, so that Return reaches the editor instead of the form's default button.
    Params.Style = (Params.Style | ES_MULTILINE) & ~WS_BORDER;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

// Visible alone can be true before any window exists, so the handle is required as well.
bool TskSkinInplaceEdit::Shown() const { return HandleAllocated() && Visible(); }

void TskSkinInplaceEdit::UpdateContents()
{
    if (FGrid == nullptr)
        return;
    // A multi-line edit does not report text set by the program: loading a cell is no edit of it.
    TValueGuard loading(FLoading);
    // Emptied first, so the previous cell's text never meets the new cell's mask.
    SetText("");
    // The mask is set before the text, so the text is formatted by this cell's mask.
    SetEditMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
    SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    // -1 marks a read-only cell; the edit itself knows no negative limit.
    SetMaxLength(std::max(0, FGrid->GetEditLimit()));
}

// Move repaints after moving only when the editor was hidden; UpdateLoc always repaints after
// moving.
void TskSkinInplaceEdit::Move(const TRect& Loc) { InternalMove(Loc, false); }

void TskSkinInplaceEdit::UpdateLoc(const TRect& Loc) { InternalMove(Loc, true); }

void TskSkinInplaceEdit::InternalMove(const TRect& Loc, bool Redraw)
{
    // An empty rectangle, such as one for a cell scrolled out of view, hides the editor instead.
    if (Loc.IsEmpty()) {
        Hide();
        return;
    }
    // The window must exist for SetFormatRect and SetFocus below.
    HandleNeeded();
    const bool wasHidden = !Visible();
    // Invalidating before SetBounds marks the old location, so the grid redraws the cell the
    // editor is leaving.
    Invalidate();
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
    SetVisible(true);
    // The formatting rectangle depends on the new client size.
    SetFormatRect();
    if (Redraw || wasHidden)
        Invalidate();
    // The editor takes the focus only when the grid holds it; an always-shown editor on an
    // unfocused grid does not pull the focus in.
    if (FGrid != nullptr && FGrid->Focused())
        ::SetFocus(Handle());
}

void TskSkinInplaceEdit::Hide()
{
    // Nothing to do for an editor without a window or one that is already hidden.
    if (!HandleAllocated() || !Visible())
        return;
    // The area under the editor is marked first, so the grid paints the cell where the editor was.
    Invalidate();
    // The focus goes back to the grid before the window disappears, so it is never left nowhere.
    if (Focused() && FGrid != nullptr && FGrid->HandleAllocated()) {
        // FHiding is true only while the focus moves to the grid, and the guard restores it
        // afterwards.
        TValueGuard hiding(FHiding);
        ::SetFocus(FGrid->Handle());
    }
    SetVisible(false);
}

void TskSkinInplaceEdit::Deselect()
{
    // Puts the caret after the last character with nothing selected; for "abc" that is SelStart 3
    // and SelLength 0.
    SetSelStart(GetTextLen());
    SetSelLength(0);
}

void TskSkinInplaceEdit::Invalidate()
{
    // A transparent editor repaints through its parent; an opaque one repaints itself plus the
    // grid area under it, without erasing that grid area.
    if (Transparent()) {
        TskSkinTransparentMaskEdit::Invalidate();
        return;
    }
    if (!HandleAllocated())
        return;
    InvalidateRect(FHandle, nullptr, TRUE);
    if (FGrid != nullptr && FGrid->HandleAllocated()) {
        const TRect under = BoundsRect();
        InvalidateRect(FGrid->Handle(), &under, FALSE);
    }
}

void TskSkinInplaceEdit::SetFormatRect()
{
    if (!HandleAllocated())
        return;
    // Insets the text by 2 pixels at the left, top and right and runs to the bottom; a 64x24
    // client gives (2,2,62,24).
    TRect r = Rect(2, 2, ClientWidth() - 2, ClientHeight());
    // EM_SETRECTNP changes the formatting rectangle without redrawing, and EM_SCROLLCARET then
    // brings the caret into view inside it.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
    Perform(EM_SCROLLCARET, 0, 0);
}

void TskSkinInplaceEdit::BoundsChanged(const TRect& OldBounds)
{
    TskSkinTransparentMaskEdit::BoundsChanged(OldBounds);
    // Every resize recomputes the text rectangle from the new client size.
    SetFormatRect();
}

// Without a grid nothing is restricted; with one, CanEditModify decides whether the cell may
// change.
bool TskSkinInplaceEdit::GridCanModify() const { return FGrid == nullptr || FGrid->CanEditModify(); }

// The grid handles the key as if it had the focus, and the key is cleared so the edit never
// processes it as well.
void TskSkinInplaceEdit::SendToGrid(WORD& Key, TShiftState Shift)
{
    if (FGrid != nullptr)
        FGrid->KeyDown(Key, Shift);
    Key = 0;
}

void TskSkinInplaceEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    if (FGrid == nullptr) {
        TskSkinTransparentMaskEdit::KeyDown(Key, Shift);
        return;
    }
    const bool always = FGrid->Options().Contains(goAlwaysShowEditor);
    const bool ctrl = Shift.Contains(ssCtrl);
    const int selStart = SelStart();
    const int selEnd = SelStart() + SelLength();
    const int len = GetTextLen();
    const bool noModifiers = !Shift.Contains(ssShift) && !ctrl && !Shift.Contains(ssAlt);
    // The grid's own key handler sees the key first, as if it had the focus.
    auto parentEvent = [&] {
        if (FGrid->OnKeyDown)
            FGrid->OnKeyDown(FGrid, Key, Shift);
    };
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    // Vertical navigation and Escape always belong to the grid.
    case VK_ESCAPE: SendToGrid(Key, Shift); return;
    case VK_TAB:
        // Alt+Tab is left to the edit's normal handling; every other Tab goes to the grid.
        if (!Shift.Contains(ssAlt)) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_LEFT:
    case VK_HOME:
        // With goAlwaysShowEditor, Left or Home leaves the cell when Ctrl is held, when the caret
        // is at 0 with nothing selected, or when all text is selected; in "abc" with the caret at
        // 2, Left only moves the caret.
        if (always && (ctrl || (selStart == 0 && (selEnd == 0 || selEnd == len)))) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_RIGHT:
    case VK_END:
        // Right or End leaves the cell when Ctrl is held, or when the selection ends at the text's
        // end and either starts at 0 or is empty; in "abc" a caret at 3 goes to the grid.
        if (always && (ctrl || ((selStart == 0 || selStart == selEnd) && selEnd == len))) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_INSERT:
        // Plain Insert goes to the grid; Shift+Insert is a paste and is refused on a read-only
        // cell.
        if (noModifiers) {
            SendToGrid(Key, Shift);
            return;
        }
        if (Shift == TShiftState{ssShift} && !GridCanModify()) {
            Key = 0; // paste into a read-only cell
            return;
        }
        break;
    case VK_DELETE:
        // Delete removes text, so it is swallowed on a read-only cell.
        if (!GridCanModify()) {
            Key = 0;
            return;
        }
        break;
    case VK_F2:
        // F2 is offered to the grid's handler; if the key survives, the caret moves to the end
        // without a selection.
        parentEvent();
        if (Key == VK_F2)
            Deselect();
        return;
    case VK_APPS:
        // The Apps key opens the same context menu as a right click, through the WM_CONTEXTMENU
        // handling in WndProc.
        Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(FHandle), static_cast<LPARAM>(0xFFFFFFFF));
        Key = 0;
        return;
    default: break;
    }
    // The keyboard's cut, paste and undo change a read-only cell as much as typing would.
    if (ctrl && !Shift.Contains(ssShift) && (Key == 'X' || Key == 'V' || Key == 'Z') && !GridCanModify()) {
        Key = 0;
        return;
    }
    // Any other key is offered to the grid's OnKeyDown, and a handler that clears Key cancels the
    // edit's own processing.
    parentEvent();
    if (Key != 0)
        TskSkinTransparentMaskEdit::KeyDown(Key, Shift);
}

void TskSkinInplaceEdit::KeyUp(WORD& Key, TShiftState Shift)
{
    // The grid sees the key release first and may clear it.
    if (FGrid != nullptr)
        FGrid->KeyUp(Key, Shift);
    if (Key != 0)
        TskSkinTransparentMaskEdit::KeyUp(Key, Shift);
}

void TskSkinInplaceEdit::KeyPress(TKeyChar& Key)
{
    if (FGrid != nullptr) {
        // The grid's KeyPress runs first; a printable character that CanEditAcceptKey rejects is
        // dropped with a beep.
        FGrid->KeyPress(Key);
        if (Key >= 32 && Key <= 255 && !FGrid->CanEditAcceptKey(Key)) {
            Key = 0;
            MessageBeep(0);
        }
    }
    switch (Key) {
    // Tab and Escape were already passed to the grid in KeyDown and must not insert characters.
    case 9:
    case 27: Key = 0; break;
    // The grid's KeyPress clears Return unless goAlwaysShowEditor is set, so with a grid this
    // toggle runs only in always-shown editors: if everything is selected, the caret goes to the
    // end, otherwise everything is selected.
    case 13:
        if (SelStart() == 0 && SelLength() == GetTextLen())
            Deselect();
        else
            SelectAll();
        Key = 0;
        break;
    // Backspace, Ctrl+V and Ctrl+X arrive as control characters that change the text, so a
    // read-only cell refuses them, while other control characters such as Ctrl+C pass.
    case 8:
    case 22: // Ctrl+V
    case 24: // Ctrl+X
        if (!GridCanModify())
            Key = 0;
        break;
    default:
        // Any printable character is refused in a read-only cell.
        if (Key >= 32 && !GridCanModify())
            Key = 0;
        break;
    }
    if (Key != 0)
        TskSkinTransparentMaskEdit::KeyPress(Key);
}

void TskSkinInplaceEdit::DblClick()
{
    // Double-clicks go to the grid and are not handled by the edit.
    if (FGrid != nullptr)
        FGrid->DblClick();
}

void TskSkinInplaceEdit::Change()
{
    TskSkinTransparentMaskEdit::Change();
    // Every edit reaches the cell at once, so the cell always shows what the editor holds.
    if (!FLoading && FGrid != nullptr)
        FGrid->UpdateText();
}

void TskSkinInplaceEdit::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    // Asks for arrows, characters and all keys so dialog navigation does not consume them; Tab is
    // requested only with goTabs.
    case WM_GETDLGCODE:
        TskSkinTransparentMaskEdit::WndProc(Message);
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
        if (FGrid != nullptr && FGrid->Options().Contains(goTabs))
            Message.Result |= DLGC_WANTTAB;
        return;
    case WM_LBUTTONDOWN: {
        // The first click landed on the grid (which then showed the editor): this is the second.
        const DWORD now = static_cast<DWORD>(WinClockNow());
        // The stored time pairs with at most one click because it is cleared below; with 1000
        // stored, a click at 1300 and a double-click time of 500, the gap of 300 turns the click
        // into a double-click. The unsigned subtraction stays correct when the clock wraps.
        if (FClickTime != 0 && now - FClickTime < GetDoubleClickTime())
            Message.Msg = WM_LBUTTONDBLCLK;
        FClickTime = 0;
        break;
    }
    case WM_MOUSEWHEEL:
        // The wheel scrolls the grid, not the edit's text.
        if (FGrid != nullptr) {
            Message.Result = FGrid->Perform(Message.Msg, Message.WParam, Message.LParam);
            return;
        }
        break;
    case WM_SETFOCUS:
        TskSkinTransparentMaskEdit::WndProc(Message);
        // For the form the grid keeps the focus: the editor is a part of it.
        if (FGrid != nullptr)
            if (TCustomForm* form = GetParentForm(); form != nullptr)
                form->SetFocusedControl(FGrid);
        return;
    case WM_KILLFOCUS: {
        TskSkinTransparentMaskEdit::WndProc(Message);
        // A WM_KILLFOCUS message carries the window receiving the focus in WParam.
        const HWND next = reinterpret_cast<HWND>(Message.WParam);
        // Leaving for anything but the grid leaves the grid: editing ends there.
        if (FGrid != nullptr && !FGrid->Options().Contains(goAlwaysShowEditor) &&
            !(FGrid->HandleAllocated() && next == FGrid->Handle()) && !ComponentState().Contains(csDestroying))
            FGrid->HideEditor();
        return;
    }
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        // Cut, paste, clear and undo requests that arrive as messages are dropped on read-only
        // cells, matching the keyboard checks.
        if (!GridCanModify())
            return;
        break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
        // FMenu decides from the message whether it answers it, using RightButtonReleased and
        // ShowEditContextMenu as callbacks; an unanswered message gets the default handling.
        auto release = [this](TPoint P, TShiftState Shift) { return RightButtonReleased(P, Shift); };
        if (FMenu.AnswerRequest(Message, release, [this](TPoint P) { ShowEditContextMenu(P); }))
            return;
        break;
    }
    // After a menu command has run, the menu is freed and the message goes no further.
    case WM_AFTERSKINMENUCLICK: FMenu.Free(); return;
    default: break;
    }
    TskSkinTransparentMaskEdit::WndProc(Message);
}

void TskSkinInplaceEdit::ShowEditContextMenu(TPoint ScreenPos)
{
    // The last argument is true only when both the cell and the edit itself allow changes.
    FMenu.Show(ScreenPos, FGrid != nullptr ? FGrid->SkinData() : nullptr, GridCanModify() && !ReadOnly());
}

void RegisterInplaceEditClasses()
{
    // The static initializer runs the lambda once, so later calls do nothing.
    static const bool done = [] {
        // The edit base classes are registered before the classes derived from them.
        RegisterEditClasses();
        RegisterClass<TskSkinTransparentMaskEdit, TCustomMaskEdit>("TskSkinTransparentMaskEdit")
            .Prop("Transparent", &TskSkinTransparentMaskEdit::Transparent, &TskSkinTransparentMaskEdit::SetTransparent,
                false);
        RegisterClass<TskSkinInplaceEdit, TskSkinTransparentMaskEdit>("TskSkinInplaceEdit");
        return true;
    }();
    (void)done;
}

// =============================================================================================
// The grid's side of editing: when the editor shows, where, and what it hands back.

TskSkinInplaceEdit* TskSkinCustomGrid::CreateEditor()
{
    // The grid is passed as owner; FreeEditor frees the editor explicitly.
    return new TskSkinInplaceEdit(this);
}

bool TskSkinCustomGrid::CanEditShow()
{
    // No editor without goEditing, in row-select mode, before editor mode is on, at design time,
    // or without a window.
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect) || !FEditorMode || Designing() ||
        !HandleAllocated())
        return false;
    // Otherwise the editor shows when it is always on or when the grid or the editor is active.
    return FOptions.Contains(goAlwaysShowEditor) || IsActiveControl();
}

bool TskSkinCustomGrid::IsActiveControl()
{
    // Focus in the editor counts as focus in the grid.
    if (Focused() || (FInplaceEdit != nullptr && FInplaceEdit->Focused()))
        return true;
    const TCustomForm* form = GetParentForm();
    // The form's active control names the grid or the editor even when neither holds the keyboard
    // focus.
    return form != nullptr && form->ActiveControl() != nullptr &&
           (form->ActiveControl() == this || form->ActiveControl() == FInplaceEdit);
}

void TskSkinCustomGrid::SetUpEditor()
{
    TskSkinInplaceEdit* edit = FInplaceEdit;
    const TskDataSkinGridControl* entry = Skinned() ? GridEntry() : nullptr;
    // A transparent grid, or a skinned one with a background picture, needs a see-through editor
    // so the picture shows behind the text.
    const bool transparent = FTransparent || (entry != nullptr && FBGPicture != nullptr);
    // SetTransparent recreates the window, so it is called only on a real change.
    if (transparent != edit->Transparent())
        edit->SetTransparent(transparent);
    FInplaceCol = FCurrent.X;
    FInplaceRow = FCurrent.Y;
    if (entry == nullptr) {
        edit->SetColor(clWindow);
        edit->Font()->Assign(Font());
    } else {
        edit->SetColor(entry->BGColor);
        SelectEntryFont(edit->Font(), Font(), FUseSkinFont ? entry : nullptr, SkinData(), Font()->Charset());
        // The skin entry's font colour replaces whatever colour SelectEntryFont chose.
        edit->Font()->SetColor(entry->FontColor);
    }
    // After colours and font, the mask, text and limit of the current cell are loaded.
    edit->UpdateContents();
    // A limit of -1 marks a read-only cell.
    FCanEditModify = GetEditLimit() != -1;
    // Kept so CancelEdit can put the original text back.
    FEditStartText = edit->Text();
    // Everything selected, so the first keystroke replaces the text.
    edit->SelectAll();
}

void TskSkinCustomGrid::UpdateEdit()
{
    if (!CanEditShow())
        return;
    // On the first call the editor is created as a child window of the grid; later calls reload it
    // only when the current cell has moved.
    if (FInplaceEdit == nullptr) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        FInplaceEdit->SetParent(this);
        SetUpEditor();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        // HideEdit writes the old cell's text back before the new cell is loaded.
        HideEdit();
        SetUpEditor();
    }
    // Setting up runs the grid's handlers, which may have ended editing.
    if (FInplaceEdit != nullptr && CanEditShow())
        FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TskSkinCustomGrid::InvalidateEditor()
{
    // With -1 stored, UpdateEdit sees a different cell and reloads even if the current cell did
    // not change.
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

void TskSkinCustomGrid::UpdateText()
{
    // Writes only while a cell is loaded, so changes arriving after HideEdit or during setup are
    // ignored.
    if (FInplaceEdit != nullptr && FInplaceCol != -1 && FInplaceRow != -1)
        SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->Text());
}

void TskSkinCustomGrid::HideEdit()
{
    if (FInplaceEdit == nullptr)
        return;
    // UpdateText needs FInplaceCol and FInplaceRow to know where to write, so it runs before they
    // are cleared and the editor is hidden.
    RunThenRestore([this] { UpdateText(); },
                   [this] {
                       FInplaceCol = -1;
                       FInplaceRow = -1;
                       FInplaceEdit->Hide();
                   });
}

void TskSkinCustomGrid::ShowEditor()
{
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect))
        return;
    // CanEditShow requires editor mode, so it is switched on before UpdateEdit.
    FEditorMode = true;
    UpdateEdit();
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TskSkinCustomGrid::HideEditor()
{
    const bool wasOn = FEditorMode;
    FEditorMode = false;
    HideEdit();
    // The cell is repainted only when editing was actually on.
    if (wasOn)
        InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TskSkinCustomGrid::ShowEditorChar(TKeyChar Ch)
{
    ShowEditor();
    if (FInplaceEdit != nullptr && FInplaceEdit->Shown())
        PostMessage(FInplaceEdit->Handle(), WM_CHAR, static_cast<WPARAM>(Ch), 0);
}

void TskSkinCustomGrid::SetEditorMode(bool Value)
{
    if (Value) {
        ShowEditor();
        // Editor mode set by a property leaves the caret at the end instead of selecting
        // everything.
        if (FInplaceEdit != nullptr)
            FInplaceEdit->Deselect();
    } else {
        HideEditor();
    }
}

void TskSkinCustomGrid::CancelEdit()
{
    if (FInplaceEdit == nullptr || FInplaceCol == -1 || FInplaceRow == -1)
        return;
    {
        // FLoading keeps Change from writing the cell through UpdateText; the cell is written
        // explicitly just below.
        TValueGuard loading(FInplaceEdit->FLoading);
        FInplaceEdit->SetText(FEditStartText);
    }
    SetEditText(FInplaceCol, FInplaceRow, FEditStartText);
    // An always-shown editor stays open with the restored text selected.
    if (FOptions.Contains(goAlwaysShowEditor))
        FInplaceEdit->SelectAll();
    else
        HideEditor();
}

void TskSkinCustomGrid::KeyPress(TKeyChar& Key)
{
    TskSkinControl::KeyPress(Key);
    // Return opens the editor, and in the editor ends editing (unless the editor is always shown).
    if (Key == 13 && !FOptions.Contains(goAlwaysShowEditor)) {
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        // Cleared so the Return does nothing more after toggling the editor.
        Key = 0;
    }
}

void TskSkinCustomGrid::FreeEditor()
{
    TskSkinInplaceEdit* edit = FInplaceEdit;
    // The field is cleared before the free, so anything that runs during destruction sees no
    // editor; detaching the grid keeps the editor's focus handling from calling back into it.
    FInplaceEdit = nullptr;
    if (edit != nullptr) {
        edit->SetGrid(nullptr);
        edit->Free();
    }
}
