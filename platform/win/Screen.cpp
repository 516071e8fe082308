/*
 * Answers the Win32-style screen, monitor, clipboard and beep calls from the backend. Screen and
 * work-area sizes are asked of Backend() at each call, and the other metrics are fixed numbers.
 * One monitor, with handle 1, stands for the whole display, so MonitorFromWindow and
 * GetMonitorInfo agree. Native child window calls go to WinInternal.
 */
#include "platform/win/Screen.h"

#include "platform/backend/Backend.h"
#include "platform/win/NativeChild.h"
#include "platform/win/WinInternal.h"

// Only SPI_GETWORKAREA with a non-null param is answered, by writing the work area as a TRect. Any
// other action returns FALSE and leaves param untouched.
BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT)
{
    if (action != SPI_GETWORKAREA || !param)
        return FALSE;
    *static_cast<TRect*>(param) = Backend().WorkArea();
    return TRUE;
}

int GetSystemMetrics(int index)
{
    // The display is asked only for the sizes that come from it: a frame asks for its icon size at every
    // paint, and the screen or work area may cost a round trip to the display's server.
    switch (index) {
    case SM_CXSCREEN: return Backend().ScreenRect().Width();
    case SM_CYSCREEN: return Backend().ScreenRect().Height();
    // Full-screen and maximized sizes are both the work area.
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED: return Backend().WorkArea().Width();
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED: return Backend().WorkArea().Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    // A single monitor, matching the handle MonitorFromWindow gives out.
    case SM_CMONITORS: return 1;
    // Any index not listed here answers 0.
    default: return 0;
    }
}

// Every window, whatever the flags, is on monitor 1.
HMONITOR MonitorFromWindow(HWND, DWORD) { return 1; }

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    // Any handle but 1 fails, as does a null info.
    if (monitor != 1 || !info)
        return FALSE;
    info->rcMonitor = Backend().ScreenRect();
    info->rcWork = Backend().WorkArea();
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}

TRect GetWorkArea() { return Backend().WorkArea(); }

std::string GetClipboardText() { return Backend().ClipboardText(); }
void SetClipboardText(const std::string& text) { Backend().SetClipboardText(text); }
// The whole text is fetched just to test it, and empty text counts as no text.
bool ClipboardHasText() { return !Backend().ClipboardText().empty(); }
void SetClipboardPicture(const TSurface& picture) { Backend().SetClipboardPicture(picture); }
bool GetClipboardPicture(TSurface& picture) { return Backend().ClipboardPicture(picture); }

BOOL MessageBeep(UINT)
{
    // The sound type is ignored; every beep is the same.
    Backend().Beep();
    return TRUE;
}

unsigned long GetNativeWindowId(HWND h) { return WinInternal::NativeChildId(h); }
void ReleaseNativeWindow(HWND h) { WinInternal::ReleaseNativeChild(h); }
