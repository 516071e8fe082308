#pragma once
// The window layer's own records, shared by its units and the backends. Not for code above the window
// layer: everything there goes through the calls of WinApi.h with window handles.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gfx/Regions.h"
#include "platform/gfx/TSurface.h"
#include "platform/win/Window.h"


namespace WinInternal {

// A window procedure kept alive by whoever still names it (a window, a class, an instance token).
struct TProcBox {
    WNDPROC Proc;
    LONG_PTR Token = 0;
};

struct TClassRec {
    std::string Name;
    UINT Style = 0;
    int WndExtra = 0;
    TColor Background = clNone;
    HCURSOR Cursor = 0;
    std::shared_ptr<TProcBox> Proc;
};

// A child window by its place, as ChildrenMeeting answers.
struct TChildPlace {
    TRect Rect;          // in the parent's client coordinates
    std::int64_t Z = 0;  // its TWindowRec::Order: lower is nearer the top of the z-order
    HWND Handle = 0;
    bool Shown = false;
};

// Orders a long list of children by their tops (the handle breaks ties, so each child has one entry).
struct TTopFirst {
    bool operator()(const TChildPlace& a, const TChildPlace& b) const
    {
        return a.Rect.Top != b.Rect.Top ? a.Rect.Top < b.Rect.Top : a.Handle < b.Handle;
    }
};

// A long list of children (a queue of rows) by place, kept up to date as each child is made, moved,
// shown, hidden, restacked or destroyed, so that those meeting a rectangle are found without a look at
// every child, and one child's change costs a look-up rather than a new list. `Tallest` only grows until
// the list is made anew: a child found by it that ends above the area is passed over.
struct TChildPlaces {
    std::set<TChildPlace, TTopFirst> ByTop;
    int Tallest = 0;
};

struct TWindowRec {
    HWND Handle = 0;
    std::shared_ptr<TClassRec> Class;
    std::string Text;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = 0;              // child windows: the parent
    HWND Owner = 0;               // top-level windows: the owner (popups, owned forms)
    std::vector<HWND> Children;   // top of the z-order first, so in the order of their Order
    std::int64_t Order = 0;       // a child's place among its siblings: lower is nearer the top
    TRect Rect;                   // child: in the parent's client coordinates; top-level: on the screen
    TRect Client;                 // the client area in window coordinates (from WM_NCCALCSIZE)
    std::shared_ptr<TProcBox> Proc;
    LONG_PTR Id = 0;
    LONG_PTR UserData = 0;
    // The class's extra words and the window's properties, made when the first is written: few
    // windows have any, and a long list of rows has hundreds of windows.
    struct TStored {
        std::map<int, LONG_PTR> Extra;
        std::map<std::string, LONG_PTR> Props;
    };
    std::unique_ptr<TStored> Stored;
    bool Destroying = false;
    int ShowState = 0;            // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED

    // Painting: what is invalid, in client coordinates, and whether the frame or background wait too.
    TRegionShape Update;
    bool EraseNeeded = false;
    bool NcPaintNeeded = false;
    bool InPaint = false;
    bool PaintQueued = false;     // in the painting unit's queue of windows that may need WM_PAINT
    bool RedrawOff = false;       // WM_SETREDRAW FALSE
    std::optional<TRegionShape> WindowRgn;   // window coordinates
    BYTE Alpha = 255;
    COLORREF ColorKey = 0;
    DWORD LayeredFlags = 0;

    // Top-level windows: the picture every window of the tree paints into, the areas changed since it
    // was last handed to the display, and the backend window that shows it (while shown).
    std::unique_ptr<TSurface> Surface;
    std::vector<TRect> Changed;
    std::unique_ptr<TBackendWindow> Top;
    bool NoActivateTop = false;   // its backend window never takes the keyboard (menus, hints, lists)
    bool ShowPending = false;     // shown, but the display shows it only with its first picture
    bool ShowActivates = false;   // ...and then gives it the keyboard
    std::unique_ptr<TBackendChild> Native;   // a native child window over the client area (GetNativeWindowId)
    TRect NormalRect;             // the rectangle to restore after maximize or minimize
    bool RestoreMaximized = false;   // minimized from maximized: restoring maximizes again
    std::unique_ptr<TChildPlaces> Places;   // made by ChildrenMeeting for a long list of children, then kept
};

// The record of a live window, or null. GUI thread only.
TWindowRec* Find(HWND h);
// A window was made, destroyed, moved, sized, shown, hidden, reshaped, raised or lowered, or given
// another parent: what was worked out from the places of windows (what of a window can be seen) is stale.
void PlacesChanged();
// Moves on with every PlacesChanged: what was worked out from the places holds while it stays the same.
std::uint64_t PlacesStamp();
// The shown children of w whose rectangles meet `area` (w's client coordinates), top of the z-order
// first; with `hidden`, the hidden ones too. A window with a long list of children keeps them by place,
// so that this looks at the few near `area` instead of every one.
std::vector<TChildPlace> ChildrenMeeting(TWindowRec& w, const TRect& area, bool hidden = false);
// The same into Meeting, emptied first: walks of the tree that ask again and again keep one list.
void ChildrenMeeting(TWindowRec& w, const TRect& area, bool hidden, std::vector<TChildPlace>& Meeting);
// The shown children of `parent` above its child w in the z-order whose rectangles meet `area` (the
// parent's client coordinates), into `above`, emptied first.
void SiblingsAbove(TWindowRec& parent, const TWindowRec& w, const TRect& area, std::vector<TChildPlace>& above);
// Every live top-level window, top of the z-order first.
const std::vector<HWND>& TopLevels();
bool IsTopLevel(const TWindowRec& w);
TPoint WindowScreenOrigin(const TWindowRec& w);
void RaiseTopLevel(HWND h);

// Message queue (MessageQueue.cpp).
// The first thread that makes a window or runs the loop is the GUI thread.
void ClaimGuiThread();
bool OnGuiThread();
LRESULT SendFromOtherThread(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
void ForgetTimers(HWND h);
DWORD MessageTime();

// The system tray (TrayIcon.cpp): an event on a tray icon, or a tray that came or went; the icons of a
// window that goes leave the tray with it.
void RouteTrayEvent(const TInputEvent& e);
void ForgetTrayIcons(HWND h);

// Focus, capture, activation (Input.cpp): a window going away, hidden or disabled lets go of them.
void ForgetWindow(HWND h);
void WindowHidden(HWND h);
void WindowDisabled(HWND h);

// Painting (Paint.cpp).
// A SetWindowPos flag of this layer's own: the child moves together with its picture (ScrollWindowEx
// carries both), so neither where it was nor where it lands needs painting.
constexpr UINT SWP_MOVEDWITHPICTURE = 0x10000000;
// A SetWindowPos flag of this layer's own: a top-level window takes the place and size its display
// reported. When the window ends there, the display is not told them back: it may hold a newer place
// already (its reports are queued), and would take them for the program's own request.
constexpr UINT SWP_DISPLAYSAID = 0x20000000;
// Invalidates what the window covered in its parent (or on its top-level surface) before a change.
void ExposeBehind(HWND h);
// Invalidates the window after a change; `whole` also its frame and children.
void ExposeWindow(HWND h, bool whole);
// A window needing paint exists.
bool PaintPending();
// The next window to get WM_PAINT (parents before children), 0 when none; honours a window filter.
HWND NextPaintWindow(HWND filter);

// Non-client defaults (NonClient.cpp).
TRect DefaultFrameInsets(DWORD style, DWORD exStyle);
// The window's size limits and maximised place, as its procedure answers WM_GETMINMAXINFO.
MINMAXINFO QueryMinMax(HWND h);
// `byDisplay`: the display already shows that state (a taskbar restored the window); it is not asked again.
// `displayBounds`: where the display's window manager put the window it maximised or restored.
void SetShowState(HWND h, int state, bool byDisplay = false, const TRect* displayBounds = nullptr);

// Top-level windows and the backend (TopLevel.cpp).
void SyncTopLevel(HWND h, UINT swpFlags, bool wasVisible, const TRect* displaySaid = nullptr);
void ExStyleChanged(HWND h, DWORD before);
// The window's sizing borders came or went: the window manager may size it, or no more.
void StyleChanged(HWND h, DWORD before);
void TopLevelFocus(HWND h);
// Puts a window shown since the last flush on the display, now that its picture is ready.
void ShowWhenPainted(HWND h);
// The window's origin in its top-level window's coordinates (= surface pixels).
TPoint OriginInTop(const TWindowRec& w);
// What of the window (client area or whole window) can be seen, in top-level coordinates; only within
// `within` (top-level coordinates) when given, which spares the work outside it.
TRegionShape VisibleRegion(HWND h, bool client, bool clipChildren, const TRegionShape* within = nullptr);

}  // namespace WinInternal
