/*
 * Keeps the program's one screen object. It reads the screen's size and work area from the system
 * and keeps the program's forms in the order they were added, each only once. It finds the active
 * form by matching the system's active window against the forms' windows. Cursor numbers map to
 * handles, with added handles taking precedence over the standard ones. TBusyCursor goes through
 * SetCursor to show the hourglass and then put back the cursor it saved.
 */
#include "platform/vcl/TScreen.h"

#include <algorithm>

#include "platform/rtl/Strings.h"
#include "platform/vcl/TForm.h"

TScreenRef Screen;

TScreen* TScreenRef::Get()
{
    // Never freed: forms may still tell it they go away while the program ends.
    static TScreen* screen = new TScreen(nullptr);
    return screen;
}

namespace {

// The handles of the cursors every program has.
HCURSOR StandardCursor(TCursor Cursor)
{
    switch (Cursor) {
    case crIBeam: return IDC_IBEAM;
    case crHourGlass:
    case crSQLWait: return IDC_WAIT;
    case crCross: return IDC_CROSS;
    case crUpArrow: return IDC_UPARROW;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeNESW: return IDC_SIZENESW;
    case crSizeWE:
    case crHSplit: return IDC_SIZEWE;
    case crSizeNS:
    case crVSplit: return IDC_SIZENS;
    case crSizeAll: return IDC_SIZEALL;
    case crNo:
    case crNoDrop: return IDC_NO;
    case crHandPoint: return IDC_HAND;
    case crAppStart: return IDC_APPSTARTING;
    case crHelp: return IDC_HELP;
    case crNone: return 0;
    // Any number not listed here, crDefault among them, gives the arrow.
    default: return IDC_ARROW;
    }
}

} // namespace

HCURSOR CursorToHandle(TCursor Cursor) { return Screen->Cursors(Cursor); }

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

TCustomForm* TScreen::Forms(int Index) const
{
    // An index out of range throws EListError instead of reading past the vector.
    if (Index < 0 || Index >= FormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FForms[static_cast<size_t>(Index)];
}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }
TRect TScreen::WorkAreaRect() const { return GetWorkArea(); }

TRect TScreen::KeepInWorkArea(const TRect& Bounds) const
{
    const TRect area = WorkAreaRect();
    // Clamping the size to the area keeps each clamp's low bound at or below its high one. For
    // example, with an area 0..1000 wide and Left 900, Width 300: the width stays 300 and Left is
    // clamped into 0..700, giving 700..1000.
    const int width = std::min(Bounds.Width(), area.Width());
    const int height = std::min(Bounds.Height(), area.Height());
    const int left = std::clamp(Bounds.Left, area.Left, area.Right - width);
    const int top = std::clamp(Bounds.Top, area.Top, area.Bottom - height);
    return TRect{left, top, left + width, top + height};
}

TCustomForm* TScreen::ActiveForm() const
{
    HWND active = GetActiveWindow();
    for (TCustomForm* f : FForms)
        if (f->HandleAllocated() && f->Handle() == active) return f;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const
{
    TCustomForm* f = ActiveForm();
    return f != nullptr ? f->ActiveControl() : nullptr;
}

void TScreen::SetCursor(TCursor Value)
{
    // Setting the same value again changes nothing on screen.
    if (Value == FCursor) return;
    FCursor = Value;
    // Show the new cursor at once; the window under the pointer takes over again at the next move.
    ::SetCursor(CursorToHandle(Value == crDefault ? crArrow : Value));
}

TBusyCursor::TBusyCursor()
{
    FSaved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
}

// Nested busy cursors restore in reverse order, each putting back what it found.
TBusyCursor::~TBusyCursor() { Screen->SetCursor(FSaved); }

HCURSOR TScreen::Cursors(int Index) const
{
    // A cursor added under a number, standard or not, is the one that number gives.
    auto it = FCursors.find(Index);
    if (it != FCursors.end()) return it->second;
    // Numbers never added fall through to the standard table.
    return StandardCursor(static_cast<TCursor>(Index));
}

void TScreen::AddForm(TCustomForm* Form)
{
    // Adding a form that is already listed does nothing.
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

// Removes every entry of the form; a form not listed leaves the list unchanged.
void TScreen::RemoveForm(TCustomForm* Form) { FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end()); }
