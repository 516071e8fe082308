/*
 * Acts as a user on the headless backend. Most actions build a TInputEvent and pass it to Inject,
 * which queues the event and then runs ProcessMessages; Drag and Type queue several events first
 * and process them together. ProcessMessages drains the queue and then updates every window, so
 * Picture and the functions that read pixels see the result. The constructor installs the manual
 * clock, AdvanceClock moves it from one timer deadline to the next, and the destructor puts the
 * real clock back.
 */
#include "tests/support/THeadlessDriver.h"

#include "platform/gfx/Bmp.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"

// Reuses a headless backend that is already installed, so windows from earlier stay valid;
// otherwise it creates one and gives ownership to SetBackend, and FBackend only points to it.
THeadlessDriver::THeadlessDriver(bool useManualClock) : FManual(useManualClock)
{
    FBackend = dynamic_cast<THeadlessBackend*>(CurrentBackend());
    if (!FBackend) {
        auto b = std::make_unique<THeadlessBackend>();
        FBackend = b.get();
        SetBackend(std::move(b));
    }
    if (FManual)
        SetWinClock(&FClock);
}

THeadlessDriver::~THeadlessDriver()
{
    if (FManual)
        SetWinClock(nullptr);
}

void THeadlessDriver::Inject(TInputEvent e)
{
    FBackend->Inject(e);
    ProcessMessages();
}

// FPos records where the pointer is, because ButtonDown, ButtonUp and Wheel send their events at
// that position.
void THeadlessDriver::MoveTo(TPoint screen)
{
    FPos = screen;
    TInputEvent e;
    e.Kind = TInputKind::MouseMove;
    e.Pos = screen;
    Inject(e);
}

void THeadlessDriver::ButtonDown(int button)
{
    TInputEvent e;
    e.Kind = TInputKind::ButtonDown;
    e.Pos = FPos;
    e.Button = button;
    Inject(e);
}

void THeadlessDriver::ButtonUp(int button)
{
    TInputEvent e;
    e.Kind = TInputKind::ButtonUp;
    e.Pos = FPos;
    e.Button = button;
    Inject(e);
}

void THeadlessDriver::Click(TPoint screen, int button)
{
    MoveTo(screen);
    ButtonDown(button);
    ButtonUp(button);
}

// The two clicks come with no clock movement between them, so they count as a double click.
void THeadlessDriver::DoubleClick(TPoint screen, int button)
{
    Click(screen, button);
    Click(screen, button);
}

void THeadlessDriver::Drag(TPoint from, TPoint to, int steps, int button)
{
    // All of it is queued before anything runs: a press may start a modal loop (moving a window)
    // that consumes the rest from the queue.
    FPos = from;
    TInputEvent e;
    e.Kind = TInputKind::MouseMove;
    e.Pos = from;
    FBackend->Inject(e);
    e.Kind = TInputKind::ButtonDown;
    e.Button = button;
    FBackend->Inject(e);
    // The count is raised to at least 1 so the division below never divides by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        TInputEvent m;
        m.Kind = TInputKind::MouseMove;
        // Integer steps that end exactly on `to`: from x 0 to 10 in 4 steps the moves go to 2, 5,
        // 7 and 10.
        m.Pos = {from.X + (to.X - from.X) * i / steps, from.Y + (to.Y - from.Y) * i / steps};
        FBackend->Inject(m);
    }
    FPos = to;
    e.Kind = TInputKind::ButtonUp;
    e.Pos = to;
    FBackend->Inject(e);
    ProcessMessages();
}

void THeadlessDriver::Wheel(int delta)
{
    TInputEvent e;
    e.Kind = TInputKind::Wheel;
    e.Pos = FPos;
    e.WheelDelta = delta;
    Inject(e);
}

void THeadlessDriver::KeyDown(WORD vk)
{
    TInputEvent e;
    e.Kind = TInputKind::KeyDown;
    e.Key = vk;
    Inject(e);
}

void THeadlessDriver::KeyUp(WORD vk)
{
    TInputEvent e;
    e.Kind = TInputKind::KeyUp;
    e.Key = vk;
    Inject(e);
}

// Modifiers go down in the order Shift, Ctrl, Alt and come up in reverse, so they enclose the key.
void THeadlessDriver::Press(WORD vk, bool shift, bool ctrl, bool alt)
{
    if (shift)
        KeyDown(VK_SHIFT);
    if (ctrl)
        KeyDown(VK_CONTROL);
    if (alt)
        KeyDown(VK_MENU);
    KeyDown(vk);
    KeyUp(vk);
    if (alt)
        KeyUp(VK_MENU);
    if (ctrl)
        KeyUp(VK_CONTROL);
    if (shift)
        KeyUp(VK_SHIFT);
}

void THeadlessDriver::Type(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The UTF-8 lead byte sets the character's length: below 0x80 it is 1, 110xxxxx (0xC3 >> 5
        // == 6) is 2, 1110xxxx is 3, and anything else is 4. The length is cut to the bytes left,
        // so a broken tail cannot read past the end.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        len = std::min(len, text.size() - i);
        std::string ch = text.substr(i, len);
        i += len;
        WORD vk = 0;
        // Only ASCII letters, digits, space, CR, LF and tab get a key code, with lowercase mapped
        // to the uppercase code; every other character arrives as a Text event alone.
        if (c >= 'a' && c <= 'z')
            vk = static_cast<WORD>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            vk = c;
        else if (c == ' ')
            vk = VK_SPACE;
        else if (c == '\r' || c == '\n')
            vk = VK_RETURN;
        else if (c == '\t')
            vk = VK_TAB;
        if (vk == VK_RETURN || vk == VK_TAB) {
            Press(vk);   // these keys have no text of their own: TranslateMessage makes their character
            continue;
        }
        // Key down, text and key up are queued together and processed once for each character.
        TInputEvent e;
        if (vk) {
            e.Kind = TInputKind::KeyDown;
            e.Key = vk;
            FBackend->Inject(e);
        }
        TInputEvent t;
        t.Kind = TInputKind::Text;
        t.Text = ch;
        FBackend->Inject(t);
        if (vk) {
            e.Kind = TInputKind::KeyUp;
            FBackend->Inject(e);
        }
        ProcessMessages();
    }
}

void THeadlessDriver::DropFiles(TPoint screen, const std::vector<std::string>& paths)
{
    TInputEvent e;
    e.Kind = TInputKind::Drop;
    e.Pos = screen;
    e.Paths = paths;
    // The drop goes to the top-level window under the point, or to window 0 when nothing is there.
    e.Window = WindowFromPoint(screen) ? GetAncestorRoot(WindowFromPoint(screen)) : 0;
    Inject(e);
}

void THeadlessDriver::WindowEvent(TInputKind kind, HWND topLevel)
{
    TInputEvent e;
    e.Kind = kind;
    e.Window = topLevel;
    Inject(e);
}

void THeadlessDriver::FocusIn(HWND topLevel) { WindowEvent(TInputKind::FocusIn, topLevel); }

void THeadlessDriver::FocusOut(HWND topLevel) { WindowEvent(TInputKind::FocusOut, topLevel); }

void THeadlessDriver::TrayButton(HWND window, UINT id, int button, bool down, TPoint screen)
{
    Inject(TrayEvent(down ? TInputKind::TrayButtonDown : TInputKind::TrayButtonUp, window, id, screen, button));
}

void THeadlessDriver::TrayClick(HWND window, UINT id, int button, TPoint screen)
{
    TrayButton(window, id, button, true, screen);
    TrayButton(window, id, button, false, screen);
}

void THeadlessDriver::TrayMove(HWND window, UINT id, TPoint screen)
{
    Inject(TrayEvent(TInputKind::TrayMouseMove, window, id, screen));
}

void THeadlessDriver::MinimizedByDesktop(HWND topLevel) { WindowEvent(TInputKind::Minimized, topLevel); }

void THeadlessDriver::RestoredByDesktop(HWND topLevel) { WindowEvent(TInputKind::Restored, topLevel); }

void THeadlessDriver::MaximizedByDesktop(HWND topLevel, const TRect& bounds)
{
    TInputEvent e;
    e.Kind = TInputKind::Maximized;
    e.Window = topLevel;
    e.Bounds = bounds;
    Inject(e);
}

void THeadlessDriver::RestoredFromMaximizedByDesktop(HWND topLevel, const TRect& bounds)
{
    TInputEvent e;
    e.Kind = TInputKind::RestoredFromMaximized;
    e.Window = topLevel;
    e.Bounds = bounds;
    Inject(e);
}

void THeadlessDriver::CloseByUser(HWND topLevel)
{
    TInputEvent e;
    e.Kind = TInputKind::Close;
    e.Window = topLevel;
    Inject(e);
}

void THeadlessDriver::AdvanceClock(std::uint64_t ms)
{
    // The end time comes from the clock before any processing, so handlers that move the clock do
    // not stretch the span.
    std::uint64_t end = FClock.NowMs() + ms;
    ProcessMessages();
    for (;;) {
        // UINT64_MAX means no timer is pending. For example, with the clock at 0, ms 250 and
        // timers due at 100 and 200, the clock stops at 100 and then at 200, processing each time,
        // and then goes to 250.
        std::uint64_t due = NextTimerDue();
        std::uint64_t now = FClock.NowMs();
        if (due > end || due == UINT64_MAX) {
            if (now < end)   // a handler may have moved the clock further already: never back
                FClock.Set(end);
            ProcessMessages();
            return;
        }
        if (due > now)
            FClock.Set(due);
        ProcessMessages();
    }
}

int THeadlessDriver::ProcessMessages()
{
    int n = 0;
    TMsg m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));   // left for the program's own loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
        ++n;
    }
    // Windows are updated once the queue is empty; the WM_QUIT that ends the loop is not counted.
    UpdateAllWindows();
    return n;
}

const TSurface* THeadlessDriver::Picture(HWND topLevel)
{
    ProcessMessages();
    return GetWindowSurface(topLevel);
}

TPixel THeadlessDriver::PixelAt(HWND topLevel, int x, int y)
{
    const TSurface* s = Picture(topLevel);
    // A window with no picture reads as pixel 0.
    return s ? s->Pixel(x, y) : 0;
}

std::string THeadlessDriver::SaveWindow(HWND topLevel, const std::string& name, const std::string& directory)
{
    const TSurface* s = Picture(topLevel);
    if (!s)
        return "";
    // ".bmp" is added unless the name already ends with it: name "form" with no directory gives
    // "./form.bmp".
    std::string path = directory.empty() ? std::string(".") : directory;
    path += '/';
    path += name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".bmp") != 0)
        path += ".bmp";
    // Any exception while writing is turned into an empty result rather than passed on.
    try {
        SaveBmpToFile(path, *s, 32);
    } catch (...) {
        return "";
    }
    return path;
}
