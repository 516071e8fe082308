/*
 * Implements the top-level form window. The constructor enters the form on the screen's list.
 * SetVisible walks the show path: DoCreate runs OnCreate once, PlaceOnScreen applies Position once
 * per setting, the handle is made, OnShow runs, and then the window is shown and focused. Close
 * runs CloseQuery, then OnClose, then acts on the chosen close action, while a modal form only
 * records a result. ShowModal disables the other forms, pumps messages until a result is set, and
 * then restores them. WndProc turns activation, sizing and dialog keys into form state, and an MDI
 * child changes parenting, placement and closing.
 */
#include "platform/vcl/TForm.h"

#include "platform/rtl/ScopeGuards.h"

#include <algorithm>

#include "platform/vcl/TApplication.h"
#include "platform/vcl/TMenu.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/VclClasses.h"

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner)
{
    // Forms start hidden and are shown through Show, ShowModal or a stored visible flag.
    FVisible = false;
    FColor = clBtnFace;
    FParentFont = false;
    FParentColor = false;
    FWidth = 320;
    FHeight = 240;
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    Screen->RemoveForm(this);
    Application->FormDestroyed(this);
}

void TCustomForm::BeforeDestruction()
{
    const bool wasDestroying = ComponentState().Contains(csDestroying);
    // OnDestroy runs only for a form whose OnCreate path ran and whose destruction had not already
    // begun. An exception from it is passed to HandleControlException and does not stop the
    // destruction.
    if (!wasDestroying && FCreated && OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            HandleControlException(this);
        }
    }
    // A child leaves its client while it is still whole, so that the client and whoever hooked its
    // window hear of it (the window would otherwise only go after the form's own parts).
    if (FFormStyle == fsMDIChild && HandleAllocated()) DestroyHandle();
    TCustomControl::BeforeDestruction();
    Screen->RemoveForm(this);
}

void TCustomForm::DoCreate()
{
    // FCreated is set before OnCreate, so a SetVisible(true) from within OnCreate passes through
    // here without running OnCreate a second time.
    if (FCreated) return;
    FCreated = true;
    if (OnCreate) OnCreate(this);
    // A visible flag stored while loading is replayed now, after OnCreate.
    if (FFormState.Contains(fsVisible)) {
        FFormState.Exclude(fsVisible);
        SetVisible(true);
    }
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // The style is replaced rather than combined, so bits from the base class are dropped and the
    // border style alone decides the frame.
    Params.Style = WS_CLIPCHILDREN;
    Params.ExStyle = 0;
    switch (FBorderStyle) {
    case bsNone: Params.Style |= WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    if (FBorderStyle != bsNone) {
        if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
        // Minimize and maximize boxes are added only to single and sizeable borders; dialogs and
        // tool windows get at most the system menu.
        if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
            if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
            if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
        }
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    Params.WndParent = FParentWindow;
    if (FFormStyle == fsMDIChild) {
        // A child window of the main form's MDI client.
        Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
        Params.WndParent = MainMDIClient();
        // An MDI child needs the main form's MDI client as its parent window, and without one the
        // window cannot be created at all.
        if (Params.WndParent == 0) throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    }
}

void TCustomForm::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The MDI client is made once the form's own window exists, since it is a child of it.
    if (FFormStyle == fsMDIForm) CreateMDIClient();
    // The frame may make the client area differ from what the stored size assumed.
    Realign();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // Frame styles are fixed in CreateParams, so the window is rebuilt to apply the new border.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    if (Value == FBorderIcons) return;
    FBorderIcons = Value;
    RecreateWnd();
}

void TCustomForm::SetPosition(TPosition Value)
{
    if (Value == FPosition) return;
    FPosition = Value;
    // Clearing FPlaced lets PlaceOnScreen run again; a form already visible is moved at once, and
    // a hidden one when it is next shown.
    FPlaced = false;
    if (FVisible && !ComponentState().Contains(csLoading)) PlaceOnScreen();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    if (Value == FFormStyle) return;
    FFormStyle = Value;
    // On a live window only the topmost order is updated: fsStayOnTop puts it on top, and any
    // other style removes topmost.
    if (HandleAllocated()) SetWindowPos(FHandle, Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    if (Value == FWindowState) return;
    // With no window or a hidden form the state is only stored; SetVisible shows the window in it.
    if (!HandleAllocated() || !FVisible) {
        FWindowState = Value;
        return;
    }
    // WM_SIZE sets the new state as the window takes it.
    ShowWindow(FHandle, Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
    // A display may refuse (without a window manager nothing minimizes): the state is what it shows.
    FWindowState = IsIconic(FHandle) ? wsMinimized : IsZoomed(FHandle) ? wsMaximized : wsNormal;
}

void TCustomForm::SetMenu(TMainMenu* Value)
{
    if (Value == FMenu) return;
    FMenu = Value;
}


void TCustomForm::ControlRemoved(TWinControl* Control)
{
    // The active control is dropped when it, or a control containing it, leaves the form.
    if (FActiveControl != nullptr && (FActiveControl == Control || Control->ContainsControl(FActiveControl))) FActiveControl = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Value)
{
    // The form itself as active control means none. The focus moves only on an active form,
    // outside loading.
    if (Value == this) Value = nullptr;
    FActiveControl = Value;
    if (Value != nullptr && FActive && Value->CanFocus() && !Value->Focused() && !ComponentState().Contains(csLoading)) ::SetFocus(Value->Handle());
}

bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    FocusChanged(Control);
    // Always accepts the focus change.
    return true;
}

void TCustomForm::FocusChanged(TWinControl* Control)
{
    if (Control != this) FActiveControl = Control;
    // Everybody on the form learns which control has the focus now.
    std::vector<TWinControl*> all;
    GetTabOrderList(all);
    // The notice goes to the form itself, then to its direct non-windowed controls, then to each
    // windowed control in tab order.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TWinControl*>(Controls(i)) == nullptr) Controls(i)->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    for (TWinControl* w : all) w->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
}

void TCustomForm::PlaceOnScreen()
{
    if (FPlaced) return;
    FPlaced = true;
    // A child's place is in its client, where it was put.
    if (FFormStyle == fsMDIChild) return;
    // Positions not listed below (poDesigned and the default ones) return early, keeping the
    // stored bounds untouched and unclamped.
    int x = FLeft, y = FTop;
    TCustomForm* center = nullptr;
    switch (FPosition) {
    case poScreenCenter:
        // On a 1024×768 screen a 320×240 form goes to (352, 264).
        x = (Screen->Width() - FWidth) / 2;
        y = (Screen->Height() - FHeight) / 2;
        break;
    case poDesktopCenter: {
        TRect wa = Screen->WorkAreaRect();
        x = wa.Left + (wa.Width() - FWidth) / 2;
        y = wa.Top + (wa.Height() - FHeight) / 2;
        break;
    }
    case poMainFormCenter: center = Application->MainForm(); break;
    case poOwnerFormCenter: center = dynamic_cast<TCustomForm*>(Owner()); break;
    default: return;
    }
    // A form centred on itself, or with no main or owner form, falls back to the screen centre.
    if (center != nullptr && center != this) {
        x = center->Left() + (center->Width() - FWidth) / 2;
        y = center->Top() + (center->Height() - FHeight) / 2;
    } else if (FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) {
        x = (Screen->Width() - FWidth) / 2;
        y = (Screen->Height() - FHeight) / 2;
    }
    // Wholly inside the work area: centred on a main window near an edge (or on a screen smaller than
    // the form) it would hang over it, or under a panel.
    const TRect placed = Screen->KeepInWorkArea(Bounds(x, y, FWidth, FHeight));
    SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

void TCustomForm::SetVisible(bool Value)
{
    if (ComponentState().Contains(csLoading)) {
        // A form stored as visible shows once it has been made.
        if (Value)
            FFormState.Include(fsVisible);
        else
            FFormState.Exclude(fsVisible);
        return;
    }
    // Early return on equal value, after the loading case above, so showing a shown form does
    // nothing.
    if (Value == FVisible) return;
    if (Value) {
        DoCreate();
        if (FVisible) return; // OnCreate showed it
        PlaceOnScreen();
        // The window is made only after placement, so it starts at the placed bounds.
        HandleNeeded();
        FVisible = true;
        DoShow();
        // OnShow may hide the form again, and then it is not shown.
        if (!FVisible) return;
        // The window appears in the stored window state.
        ShowWindow(FHandle, FWindowState == wsMinimized ? SW_SHOWMINIMIZED : FWindowState == wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
        Perform(CM_VISIBLECHANGED, 1, 0);
        if (FFormStyle == fsMDIChild) MDIChildShown(true);
        if (FActiveControl != nullptr && FActiveControl->CanFocus()) ::SetFocus(FActiveControl->Handle());
    } else {
        // FVisible is cleared before OnHide runs, so the handler already sees the form as hidden.
        FVisible = false;
        if (FHandle != 0) ShowWindow(FHandle, SW_HIDE);
        if (FFormStyle == fsMDIChild) MDIChildShown(false);
        Perform(CM_VISIBLECHANGED, 0, 0);
        DoHide();
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    // After SetVisible the child is also activated within its client, and the main form stays the
    // active window.
    if (FFormStyle == fsMDIChild) {
        // A child is activated within its client; the main form stays the active window.
        MDIChildShown(true);
        return;
    }
    BringToFront();
    if (HandleAllocated()) SetActiveWindow(FHandle);
}

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close()
{
    // A modal form only records mrCancel; the loop in ShowModal sees the result and runs
    // CloseModal.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    // A child cannot be hidden from its client: it is minimized, or stays.
    TCloseAction action = caHide;
    // An MDI child is minimized on close if it has a minimize icon, and otherwise stays open;
    // OnClose can still change the action.
    if (FFormStyle == fsMDIChild) action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form ends the application whatever action was chosen, unless it was caNone.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
    }
}

void TCustomForm::Release()
{
    // A form with a window is handed to Application->ReleaseComponent; one without a window is
    // freed at once.
    if (HandleAllocated())
        Application->ReleaseComponent(this);
    else
        Free();
}

void TCustomForm::CloseModal()
{
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    // A refused close, or an OnClose that picks caNone, resets the result to mrNone so the modal
    // loop goes on. caHide and caMinimize keep the result and end it.
    if (action == caNone) FModalResult = mrNone;
    else if (action == caFree) Release();
}

int TCustomForm::ShowModal()
{
    // Only a hidden, enabled, non-modal, non-MDI-child form can go modal.
    if (FVisible || !FEnabled || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    // A mouse capture held elsewhere is released so that it cannot keep input away from the
    // dialog.
    if (GetCapture() != 0) SetCaptureControl(nullptr);
    FFormState.Include(fsModal);
    // The dialog belongs to the window the user was in: the desktop keeps it above that window and
    // treats it as that window's modal dialog.
    const HWND activeBefore = GetActiveWindow();
    const HWND ownerBefore = static_cast<HWND>(GetWindowLongPtr(Handle(), GWLP_HWNDPARENT));
    // An owner is set only when the form has none and another window was active.
    if (ownerBefore == 0 && activeBefore != 0 && activeBefore != Handle())
        SetWindowLongPtr(Handle(), GWLP_HWNDPARENT, static_cast<LONG_PTR>(activeBefore));
    // The other forms wait: they take no input while this one is up.
    std::vector<TCustomForm*> disabled;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        // Only forms enabled now are disabled and recorded, so forms already disabled stay
        // disabled afterwards.
        if (f != this && f->HandleAllocated() && IsWindowEnabled(f->Handle())) {
            EnableWindow(f->Handle(), FALSE);
            disabled.push_back(f);
        }
    }
    // The waiting forms take input again before the dialog goes, so that the window the user came
    // from is the one that gets the keyboard back.
    auto restore = [&]() {
        for (TCustomForm* f : disabled)
            if (std::find(Screen->FormsBegin(), Screen->FormsEnd(), f) != Screen->FormsEnd() && f->HandleAllocated()) EnableWindow(f->Handle(), TRUE);
        FFormState.Exclude(fsModal);
        Hide();
        // The owner the window had before ShowModal is put back.
        if (HandleAllocated()) SetWindowLongPtr(FHandle, GWLP_HWNDPARENT, static_cast<LONG_PTR>(ownerBefore));
        if (activeBefore != 0 && activeBefore != FHandle && IsWindowVisible(activeBefore) && IsWindowEnabled(activeBefore))
            SetActiveWindow(activeBefore);
    };
    RunThenRestore(
        [this] {
            Show();
            FModalResult = mrNone;
            // One message per pass. Application termination forces mrCancel and ends the loop
            // without CloseModal.
            do {
                Application->HandleMessage();
                if (Application->Terminated())
                    FModalResult = mrCancel;
                else if (FModalResult != mrNone)
                    CloseModal();
            } while (FModalResult == mrNone);
        },
        restore);
    return FModalResult;
}

void TCustomForm::Paint()
{
    // A form paints nothing of its own; drawing is left to OnPaint.
    if (OnPaint) OnPaint(this);
}

void TCustomForm::Loaded()
{
    TCustomControl::Loaded();
    // A child shows as soon as it is made.
    if (FFormStyle == fsMDIChild) FFormState.Include(fsVisible);
    // An active control stored for a control on another form is discarded.
    if (FActiveControl != nullptr && FActiveControl->GetParentForm() != this) FActiveControl = nullptr;
}

void TCustomForm::WndProc(TMessage& Message)
{
    // An MDI child's messages go to MDIChildMessage first, and are done here if it handles them.
    if (FFormStyle == fsMDIChild && MDIChildMessage(Message)) return;
    switch (Message.Msg) {
    case WM_CLOSE:
        // The window is not destroyed directly: Close decides, through CloseQuery and OnClose,
        // whether to hide, minimize, free or refuse.
        Close();
        return;
    case WM_ACTIVATE: {
        const bool active = LOWORD(Message.WParam) != WA_INACTIVE;
        // The base handler runs first; focus and events follow only when the active flag actually
        // changes.
        TCustomControl::WndProc(Message);
        if (active == FActive) return;
        FActive = active;
        if (active) {
            // Focus goes to the active control if it can take it, else to the first control in tab
            // order unless that one already has it.
            if (FActiveControl != nullptr && FActiveControl->CanFocus())
                ::SetFocus(FActiveControl->Handle());
            else if (TWinControl* first = FindNextControl(nullptr, true, true, false); first != nullptr && GetFocus() != first->Handle())
                ::SetFocus(first->Handle());
            if (OnActivate) OnActivate(this);
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        return;
    }
    case WM_SIZE: {
        // The state follows the display, which may minimize or restore the form by itself (a taskbar).
        const TWindowState before = FWindowState;
        // Only these three size codes change the stored state; other codes leave it as it was.
        if (Message.WParam == SIZE_MINIMIZED) FWindowState = wsMinimized;
        else if (Message.WParam == SIZE_MAXIMIZED) FWindowState = wsMaximized;
        else if (Message.WParam == SIZE_RESTORED) FWindowState = wsNormal;
        TCustomControl::WndProc(Message);
        // The application's window is minimized and restored with its main form, and whoever watches
        // it (a tray icon) learns of it there.
        const bool changed = (FWindowState == wsMinimized) != (before == wsMinimized);
        // The application window hears only when the minimized state flips; a change between
        // maximized and normal sends nothing.
        if (changed && Application->MainForm() == this)
            SendMessage(Application->Handle(), WM_SIZE, FWindowState == wsMinimized ? SIZE_MINIMIZED : SIZE_RESTORED, 0);
        return;
    }
    case CM_DIALOGKEY:
        // A negative key state means the key is down, so nothing here runs while Alt is held.
        if (GetKeyState(VK_MENU) >= 0) {
            const WORD key = static_cast<WORD>(Message.WParam);
            // Tab without Ctrl cycles through the form's controls, backwards when Shift is down.
            if (key == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            // Arrow keys move within the active control's parent, passing false for the third
            // argument where Tab passes true; right and down go forward.
            if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && FActiveControl != nullptr && FActiveControl->Parent() != nullptr) {
                FActiveControl->Parent()->SelectNext(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false);
                Message.Result = 1;
                return;
            }
        }
        TCustomControl::WndProc(Message);
        return;
    default:
        TCustomControl::WndProc(Message);
    }
}

void RegisterFormClasses()
{
    // Runs once through the static initializer. Window controls, menus and the enums must be
    // registered before the properties that use them.
    static const bool done = [] {
        RegisterWinControlClasses();
        RegisterMenuClasses();
        RegisterEnum<TFormBorderStyle>({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
        RegisterEnum<TBorderIcon>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
        RegisterEnum<TPosition>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
        RegisterEnum<TFormStyle>({"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
        RegisterEnum<TWindowState>({"wsNormal", "wsMinimized", "wsMaximized"});
        RegisterEnum<TCloseAction>({"caNone", "caHide", "caFree", "caMinimize"});
        RegisterEnum<TTileMode>({"tbHorizontal", "tbVertical"});
        RegisterClass<TCustomControl, TWinControl>("TCustomControl");
        RegisterClass<TGraphicControl, TControl>("TGraphicControl");
        RegisterClass<TCustomForm, TCustomControl>("TCustomForm")
            .Prop("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
            .Prop("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, TBorderIcons{biSystemMenu, biMinimize, biMaximize})
            .Prop("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
            .Prop("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, fsNormal)
            .Prop("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, wsNormal)
            .Prop("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
            .Prop("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
            .Prop("WindowMenu", &TCustomForm::WindowMenu, &TCustomForm::SetWindowMenu)
            .Prop("TileMode", &TCustomForm::TileMode, &TCustomForm::SetTileMode, tbHorizontal)
            .Prop("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
            .Prop("ClientWidth", &TCustomForm::ClientWidthProp, &TControl::SetClientWidth)
            .Prop("ClientHeight", &TCustomForm::ClientHeightProp, &TControl::SetClientHeight)
            .Prop("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
            .Prop("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
            .Prop("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled)
            .Event("OnCreate", &TCustomForm::OnCreate)
            .Event("OnDestroy", &TCustomForm::OnDestroy)
            .Event("OnShow", &TCustomForm::OnShow)
            .Event("OnHide", &TCustomForm::OnHide)
            .Event("OnActivate", &TCustomForm::OnActivate)
            .Event("OnDeactivate", &TCustomForm::OnDeactivate)
            .Event("OnPaint", &TCustomForm::OnPaint)
            .Event("OnClose", &TCustomForm::OnClose)
            .Event("OnCloseQuery", &TCustomForm::OnCloseQuery)
            .Ignored({"TextHeight", "HorzScrollBar", "VertScrollBar", "AlphaBlend", "AlphaBlendValue", "TransparentColor",
                      "TransparentColorValue", "Icon", "HelpFile", "DefaultMonitor", "PrintScale", "ObjectMenuItem",
                      "OnHelp", "OnShortCut", "AutoScroll", "Visible"});
        RegisterClass<TForm, TCustomForm>("TForm");
        return true;
    }();
    (void)done;
}
