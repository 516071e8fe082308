/*
 * Runs the GUI thread's message queue. Other threads fill a mutex-guarded shared queue of posted
 * messages and cross-thread sends, while quit state, timers, hooks and descriptor watches live in
 * state that only the GUI thread touches. PeekMessage goes through PeekOnce, which first runs
 * pending cross-thread sends and then tries posted messages, display input, WM_QUIT, WM_PAINT and
 * due timers in that order; a removed message then passes the hooks, newest first. WaitMessage
 * sleeps in poll on an eventfd, the watched descriptors and the display's descriptors until
 * something is pending, the timeout ends or the next timer falls due. Timers run on a replaceable
 * clock, and a serial carried in lParam lets DispatchMessage ignore a WM_TIMER whose timer was
 * killed or set again.
 */
#include "platform/win/MessageQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/backend/XErrorTrap.h"
#include "platform/rtl/ScopeGuards.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"
#include "platform/win/WinInternal.h"

using namespace WinInternal;

namespace {

struct TPosted {
    HWND Window;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    DWORD Time;
};

// A send from another thread: the sender blocks on the promise's future until RunCrossSends on the
// GUI thread sets a result or an exception, so both sides share ownership.
struct TCrossSend {
    HWND Window;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    std::promise<LRESULT> Result;
};

// Due is the absolute clock time in ms of the next firing; Serial identifies one SetTimer call;
// Running is true while this timer's WM_TIMER is being dispatched, and TakeTimer skips the timer
// then.
struct TTimer {
    HWND Window = 0;
    UINT_PTR Id = 0;
    UINT Interval = 1;
    std::uint64_t Due = 0;
    TIMERPROC Proc;
    std::uint64_t Serial = 0;
    bool Running = false;
};

// Shared with other threads: guarded by Lock.
struct TSharedQueue {
    std::mutex Lock;
    std::deque<TPosted> Posted;
    std::deque<std::shared_ptr<TCrossSend>> Sends;
    // Woken by a post onto an empty queue, a cross-thread send, or WakeMessageLoop. Non-blocking so
    // that draining it never stalls; a stale count only makes the next wait return early once.
    int EventFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
};

TSharedQueue& Shared()
{
    static TSharedQueue* q = new TSharedQueue;   // never freed: threads may still post during exit
    return *q;
}

// GUI thread only.
struct TLocalState {
    bool QuitPending = false;
    int QuitCode = 0;
    std::vector<TTimer> Timers;
    std::uint64_t NextSerial = 1;
    std::vector<std::pair<int, std::shared_ptr<TMessageHook>>> Hooks;
    int NextHookId = 1;
    // The last message handed out was a WM_PAINT: a pass of painting is going on.
    bool Painting = false;
    struct TWatch {
        int Id = 0;
        int Fd = -1;
        std::shared_ptr<std::function<void()>> OnReadable;
    };
    std::vector<TWatch> Watches;
    int NextWatchId = 1;
};

TLocalState& Local()
{
    static TLocalState s;
    return s;
}

// Set by the first thread that calls PeekMessage, WaitMessage or SetTimer; a default id means
// nobody has claimed it yet.
std::atomic<std::thread::id> GuiThread{};

class TRealClock : public TWinClock {
public:
    std::uint64_t NowMs() override
    {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

TRealClock RealClock;
std::atomic<TWinClock*> CurrentClock{&RealClock};

// Adds 1 to the eventfd counter, which makes the descriptor readable so that the poll in
// WaitMessage returns.
void Signal()
{
    std::uint64_t one = 1;
    // A full counter (never in practice) still leaves the descriptor readable, which is all we need.
    [[maybe_unused]] ssize_t n = write(Shared().EventFd, &one, sizeof one);
}

// Resets the counter to zero; with EFD_NONBLOCK an empty counter makes read fail at once instead
// of blocking.
void Drain()
{
    std::uint64_t v;
    [[maybe_unused]] ssize_t n = read(Shared().EventFd, &v, sizeof v);
}

// A zero filter matches any window and a 0..0 range matches any message; otherwise the range is
// inclusive, so 0x100..0x108 accepts 0x104.
bool Matches(HWND w, UINT msg, HWND filter, UINT min, UINT max)
{
    if (filter && w != filter)
        return false;
    if (min == 0 && max == 0)
        return true;
    return msg >= min && msg <= max;
}

// Pops one send at a time and releases the lock while the handler runs, so the handler may post
// and senders may queue more; the loop ends only when the queue is found empty.
void RunCrossSends()
{
    for (;;) {
        std::shared_ptr<TCrossSend> s;
        {
            std::lock_guard lock(Shared().Lock);
            if (Shared().Sends.empty())
                return;
            s = Shared().Sends.front();
            Shared().Sends.pop_front();
        }
        try {
            s->Result.set_value(SendMessage(s->Window, s->Msg, s->WParam, s->LParam));
        } catch (...) {
            s->Result.set_exception(std::current_exception());
        }
    }
}

// With no filter the front message is taken, otherwise the first that matches. A message for a
// dead window has already been erased under the lock, so the outer loop simply searches again.
bool TakePosted(TMsg* m, HWND filter, UINT min, UINT max, bool remove)
{
    for (;;) {
        TPosted p;
        {
            std::lock_guard lock(Shared().Lock);
            auto& q = Shared().Posted;
            auto it = q.begin();
            if (filter || min || max)
                while (it != q.end() && !Matches(it->Window, it->Msg, filter, min, max))
                    ++it;
            if (it == q.end())
                return false;
            p = *it;
            // A message for a window that is gone is dropped whether peeked or removed.
            if (remove || (p.Window && !Find(p.Window)))
                q.erase(it);
        }
        if (p.Window && !Find(p.Window))
            continue;
        *m = {p.Window, p.Msg, p.WParam, p.LParam, p.Time, GetCursorPos()};
        return true;
    }
}

TTimer* FindTimer(HWND h, UINT_PTR id)
{
    for (TTimer& t : Local().Timers)
        if (t.Window == h && t.Id == id)
            return &t;
    return nullptr;
}

// Matching the filter against itself checks only that WM_TIMER lies in the range. Of the due, idle
// timers on live windows, the earliest wins: at now 1250, a timer due at 1150 beats one due at
// 1200.
bool TakeTimer(TMsg* m, HWND filter, UINT min, UINT max, bool remove)
{
    if (!Matches(filter, WM_TIMER, filter, min, max))
        return false;
    std::uint64_t now = WinClockNow();
    TTimer* best = nullptr;
    for (TTimer& t : Local().Timers) {
        if (t.Running || t.Due > now || (filter && t.Window != filter) || (t.Window && !Find(t.Window)))
            continue;
        if (!best || t.Due < best->Due)
            best = &t;
    }
    if (!best)
        return false;
    *m = {best->Window, WM_TIMER, best->Id, static_cast<LPARAM>(best->Serial), static_cast<DWORD>(now), GetCursorPos()};
    // A peek leaves Due unchanged, so the next call returns the same timer; with interval 100 at
    // now 1250, removal sets Due to 1350.
    if (remove)
        best->Due = now + best->Interval;   // missed ticks are not made up for, as with the window system
    return true;
}

// Walks the copy from newest to oldest and skips any hook that an earlier hook removed during this
// pass; the first hook that returns true swallows the message.
bool RunHooks(TMsg& m)
{
    auto hooks = Local().Hooks;   // a hook may add or remove hooks
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        bool stillThere = false;
        for (auto& h : Local().Hooks)
            stillThere = stillThere || h.first == it->first;
        if (stillThere && (*it->second)(m))
            return true;
    }
    return false;
}

bool PeekOnce(TMsg* m, HWND filter, UINT min, UINT max, bool remove)
{
    RunCrossSends();
    if (TakePosted(m, filter, min, max, remove))
        return true;
    TLocalState& s = Local();
    // PumpDisplay is told whether the previous message was a WM_PAINT; the flag is set again only
    // if this call hands out another one.
    PumpDisplay(s.Painting);
    s.Painting = false;
    if (TakeInputMessage(m, filter, min, max, remove))
        return true;
    // WM_QUIT is produced only for an unfiltered peek, after posted messages and input.
    if (s.QuitPending && !filter) {
        *m = {0, WM_QUIT, static_cast<WPARAM>(s.QuitCode), 0, static_cast<DWORD>(WinClockNow()), GetCursorPos()};
        if (remove)
            s.QuitPending = false;
        return true;
    }
    if (Matches(filter, WM_PAINT, filter, min, max)) {
        if (HWND p = NextPaintWindow(filter)) {
            *m = {p, WM_PAINT, 0, 0, static_cast<DWORD>(WinClockNow()), GetCursorPos()};
            s.Painting = true;
            return true;
        }
    }
    // Nothing left to paint: the finished pictures go to the display.
    FlushPresents();
    return TakeTimer(m, filter, min, max, remove);
}

}  // namespace

namespace WinInternal {

// The compare-exchange stores only into an unclaimed slot, so later callers on other threads leave
// the owner unchanged.
void ClaimGuiThread()
{
    std::thread::id none{};
    GuiThread.compare_exchange_strong(none, std::this_thread::get_id());
}

bool OnGuiThread()
{
    std::thread::id g = GuiThread.load();
    return g == std::thread::id{} || g == std::this_thread::get_id();
}

// Returns 0 without queuing when the window is invalid; otherwise it blocks until the GUI thread
// runs the send in RunCrossSends.
LRESULT SendFromOtherThread(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(h))
        return 0;
    auto s = std::make_shared<TCrossSend>();
    s->Window = h;
    s->Msg = msg;
    s->WParam = wParam;
    s->LParam = lParam;
    std::future<LRESULT> result = s->Result.get_future();
    {
        std::lock_guard lock(Shared().Lock);
        Shared().Sends.push_back(s);
    }
    Signal();
    return result.get();
}

void ForgetTimers(HWND h)
{
    auto& t = Local().Timers;
    t.erase(std::remove_if(t.begin(), t.end(), [h](const TTimer& x) { return x.Window == h; }), t.end());
}

// The current clock, not the time stamp of any message.
DWORD MessageTime() { return static_cast<DWORD>(WinClockNow()); }

}  // namespace WinInternal

BOOL PostMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (h && !IsWindow(h))
        return FALSE;
    DWORD time = static_cast<DWORD>(WinClockNow());
    bool wasEmpty;
    {
        std::lock_guard lock(Shared().Lock);
        wasEmpty = Shared().Posted.empty();
        Shared().Posted.push_back({h, msg, wParam, lParam, time});
    }
    // Only the post that makes the queue non-empty needs to wake the loop: the loop checks the queue
    // under the lock before it sleeps, so a later post finds it awake or finds the queue empty again.
    if (wasEmpty)
        Signal();
    return TRUE;
}

// Each new name takes the next number: the first gets 0xC000, the second 0xC001, and a repeated
// name gets its earlier number.
UINT RegisterWindowMessage(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, UINT> numbers;
    std::lock_guard hold(lock);
    auto it = numbers.find(name);
    if (it != numbers.end())
        return it->second;
    const UINT number = 0xC000 + static_cast<UINT>(numbers.size());
    numbers.emplace(name, number);
    return number;
}

// Writes GUI-thread-only state; Signal wakes a sleeping WaitMessage so the loop can hand out
// WM_QUIT.
void PostQuitMessage(int exitCode)
{
    Local().QuitPending = true;
    Local().QuitCode = exitCode;
    Signal();
}

// A swallowed message does not end the call: the loop looks for the next one. WM_QUIT and peeked
// messages never reach the hooks.
BOOL PeekMessage(TMsg* m, HWND hwnd, UINT min, UINT max, UINT flags)
{
    ClaimGuiThread();
    bool remove = flags & PM_REMOVE;
    for (;;) {
        if (!PeekOnce(m, hwnd, min, max, remove))
            return FALSE;
        if (remove && m->message != WM_QUIT && RunHooks(*m))
            continue;   // swallowed by a hook
        return TRUE;
    }
}

// Only key downs with a character are turned into chars: Return, Escape, Backspace, Tab,
// Ctrl+letter, or an Alt letter or digit as WM_SYSCHAR.
BOOL TranslateMessage(const TMsg* m)
{
    if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN))
        return FALSE;
    WORD key = static_cast<WORD>(m->wParam);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    bool alt = m->message == WM_SYSKEYDOWN;
    int ch = 0;
    switch (key) {
    case VK_RETURN: ch = '\r'; break;
    case VK_ESCAPE: ch = 27; break;
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    default:
        // Ctrl without Alt maps letters to 1..26, so Ctrl+C gives 3.
        if (key >= 'A' && key <= 'Z' && ctrl && !alt)
            ch = key - 'A' + 1;
        else if (alt && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
            ch = (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
        break;
    }
    if (!ch)
        return FALSE;
    // Pushed to the front so that the char is the next posted message retrieved, ahead of anything
    // posted earlier.
    std::lock_guard lock(Shared().Lock);
    Shared().Posted.push_front({m->hwnd, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), m->lParam, m->time});
    return TRUE;
}

LRESULT DispatchMessage(const TMsg* m)
{
    if (!m)
        return 0;
    if (m->message == WM_TIMER) {
        TTimer* t = FindTimer(m->hwnd, m->wParam);
        // An lParam of 0 skips the serial check, so a hand-posted WM_TIMER still reaches a live
        // timer.
        if (!t || (m->lParam && static_cast<std::uint64_t>(m->lParam) != t->Serial))
            return 0;   // killed or replaced since the message was made
        // The fields are copied because a handler that calls SetTimer may grow Timers and leave t
        // dangling.
        std::uint64_t serial = t->Serial;
        HWND h = t->Window;
        UINT_PTR id = t->Id;
        TIMERPROC proc = t->Proc;
        t->Running = true;
        const TScopeExit done([h, id, serial] {
            // Only the same timer is released: SetTimer inside the handler made a fresh one.
            if (TTimer* t = FindTimer(h, id); t && t->Serial == serial)
                t->Running = false;
        });
        // A TIMERPROC gets the message time as its last argument; without one, the window receives
        // WM_TIMER with lParam 0.
        if (proc) {
            proc(h, WM_TIMER, id, m->time);
            return 0;
        }
        return SendMessage(h, WM_TIMER, id, 0);
    }
    // Thread messages (hwnd 0) have no receiver.
    if (!m->hwnd)
        return 0;
    if (m->message == WM_PAINT) {
        // Even when the handler throws, the window counts as painted: otherwise a failing paint
        // handler would be called again and again.
        const TScopeExit painted([h = m->hwnd] { PaintDispatched(h); });
        return SendMessage(m->hwnd, WM_PAINT, 0, 0);
    }
    return SendMessage(m->hwnd, m->message, m->wParam, m->lParam);
}

// Checks the same sources as PeekOnce without filters; hooks are not consulted, so a message a
// hook will swallow still counts.
bool HasPendingMessages()
{
    {
        std::lock_guard lock(Shared().Lock);
        if (!Shared().Posted.empty() || !Shared().Sends.empty())
            return true;
    }
    if (HasInput() || Local().QuitPending || PaintPending())
        return true;
    std::uint64_t now = WinClockNow();
    for (const TTimer& t : Local().Timers)
        if (!t.Running && t.Due <= now)
            return true;
    return false;
}

bool WaitMessage(int timeoutMs)
{
    ClaimGuiThread();
    using namespace std::chrono;
    auto start = steady_clock::now();
    for (;;) {
        RunCrossSends();
        PumpDisplay();
        if (HasPendingMessages())
            return true;
        FlushPresents();   // what was drawn outside WM_PAINT reaches the display before we sleep
        if (DisplayHasQueuedEvents())
            continue;   // read off the connection while flushing: pump them instead of sleeping
        int wait = -1;
        if (timeoutMs >= 0) {
            // With timeoutMs 500 and 200 ms elapsed, the wait is 300 ms; a timer due in 120 ms
            // shortens it to 120.
            auto left = milliseconds(timeoutMs) - duration_cast<milliseconds>(steady_clock::now() - start);
            if (left.count() <= 0)
                return false;
            wait = static_cast<int>(left.count());
        }
        // Only the real clock can be waited for; a hand-moved clock wakes the loop when it moves.
        if (CurrentClock.load() == &RealClock) {
            std::uint64_t due = NextTimerDue();
            if (due != UINT64_MAX) {
                std::uint64_t now = WinClockNow();
                // A timer already due gives 0 so poll returns at once; the cap of 2^30 ms keeps
                // the value inside an int.
                int untilDue = due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, 1u << 30));
                wait = wait < 0 ? untilDue : std::min(wait, untilDue);
            }
        }
        // Index 0 is the eventfd, then the watches in order, then the display, so fds[i + 1]
        // belongs to watches[i].
        std::vector<pollfd> fds{{Shared().EventFd, POLLIN, 0}};
        // Copied: a watch's handler may remove watches.
        const std::vector<TLocalState::TWatch> watches = Local().Watches;
        for (const TLocalState::TWatch& watch : watches)
            fds.push_back({watch.Fd, POLLIN, 0});
        for (int fd : DisplayFds())
            fds.push_back({fd, POLLIN, 0});
        int rc = poll(fds.data(), fds.size(), wait);
        if (rc > 0 && (fds[0].revents & POLLIN))
            Drain();
        // Each handler comes from the copy, whose shared_ptr keeps the function alive even if an
        // earlier handler unwatched it.
        for (std::size_t i = 0; rc > 0 && i < watches.size(); ++i)
            if (fds[i + 1].revents & (POLLIN | POLLHUP))
                (*watches[i].OnReadable)();
    }
}

// Wakes the loop so that a poll already sleeping rebuilds its descriptor list with the new
// descriptor.
int WatchDescriptor(int Fd, std::function<void()> OnReadable)
{
    const int id = Local().NextWatchId++;
    Local().Watches.push_back({id, Fd, std::make_shared<std::function<void()>>(std::move(OnReadable))});
    WakeMessageLoop();
    return id;
}

void UnwatchDescriptor(int Id)
{
    auto& w = Local().Watches;
    w.erase(std::remove_if(w.begin(), w.end(), [Id](const auto& x) { return x.Id == Id; }), w.end());
}

void WakeMessageLoop() { Signal(); }

void SetDisplayLostHandler(bool (*Handler)()) { SetXConnectionLostHandler(Handler); }

// Ids only grow and are never reused; the newest hook sits at the back and RunHooks asks it first.
int AddMessageHook(TMessageHook hook)
{
    int id = Local().NextHookId++;
    Local().Hooks.emplace_back(id, std::make_shared<TMessageHook>(std::move(hook)));
    return id;
}

void RemoveMessageHook(int id)
{
    auto& h = Local().Hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& x) { return x.first == id; }), h.end());
}

// WaitMessage does not sleep toward timers on a manual clock, so the wake makes it check due
// timers again.
void TManualClock::Advance(std::uint64_t ms)
{
    FNow += ms;
    WakeMessageLoop();
}

void TManualClock::Set(std::uint64_t ms)
{
    FNow = ms;
    WakeMessageLoop();
}

void SetWinClock(TWinClock* clock)
{
    CurrentClock.store(clock ? clock : &RealClock);
    WakeMessageLoop();
}

std::uint64_t WinClockNow() { return CurrentClock.load()->NowMs(); }

// Skips running timers and timers on dead windows, but counts timers not yet due; UINT64_MAX when
// none are left.
std::uint64_t NextTimerDue()
{
    std::uint64_t due = UINT64_MAX;
    for (const TTimer& t : Local().Timers)
        if (!t.Running && (!t.Window || Find(t.Window)))
            due = std::min(due, t.Due);
    return due;
}

// Refused for id 0, a dead window, or no window and no proc. An existing (h, id) record is reused:
// Due restarts from now (now 1000, interval 250 gives 1250), and a new serial makes an already
// queued WM_TIMER stale.
UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT intervalMs, TIMERPROC proc)
{
    ClaimGuiThread();
    if (id == 0 || (h && !Find(h)) || (!h && !proc))
        return 0;
    TTimer* t = FindTimer(h, id);
    if (!t) {
        Local().Timers.emplace_back();
        t = &Local().Timers.back();
    }
    t->Window = h;
    t->Id = id;
    t->Interval = intervalMs ? intervalMs : 1;
    t->Due = WinClockNow() + t->Interval;
    t->Proc = std::move(proc);
    t->Serial = Local().NextSerial++;
    // Cleared so that a timer set again inside its own handler can fire before that handler
    // returns.
    t->Running = false;
    return id;
}

// Erases the first match only; a WM_TIMER already handed out then finds no timer, and
// DispatchMessage drops it.
BOOL KillTimer(HWND h, UINT_PTR id)
{
    auto& timers = Local().Timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if (it->Window == h && it->Id == id) {
            timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
