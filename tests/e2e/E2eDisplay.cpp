/*
 * Runs a private Xvfb server, with a window manager in a scratch HOME when one is named, and
 * drives it as a person would for end-to-end tests. The TE2eDisplay constructor finds a free
 * display number, spawns Xvfb, connects and checks for XTEST, then starts the manager and waits
 * until it announces itself. The destructor undoes this in reverse order. Queries walk the window
 * tree for windows carrying a given _NET_WM_PID and read pixels off the root window. Input goes in
 * as XTEST fake events, each followed by a sync, and every wait polls through WaitUntil; free
 * helpers then measure colours in the grabbed pictures.
 */
#include "E2eDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "tests/support/TestPictures.h"

namespace {

// Windows come and go while the test looks at them; a query about one that just went is no fault of
// the test's. Xlib's own handler would end the test program.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    // Xlib ignores this return value; what matters is that the default handler, which exits, is
    // never reached.
    return 0;
}

bool Exists(const std::string& Path)
{
    struct stat st;
    // Any kind of entry counts, a socket or a lock file alike; a stat that fails for any reason
    // reads as absent.
    return stat(Path.c_str(), &st) == 0;
}

// The display numbers to try: OMBRIX_E2E_DISPLAYS "71-74" when set (so that parallel users of one machine
// keep to their own numbers), else a range well above the usual desktop ones.
std::pair<int, int> DisplayRange()
{
    // With no variable set, the range is displays 140 to 239.
    int first = 140;
    int last = 239;
    // "71-74" gives 71..74 and "75" alone gives just 75. Text with no number leaves first at 140
    // and sets last to it, so only display 140 is tried.
    if (const char* env = std::getenv("OMBRIX_E2E_DISPLAYS"))
        if (std::sscanf(env, "%d-%d", &first, &last) < 2)
            last = first;
    // A reversed range such as "80-70" collapses to display 80 alone.
    return {first, std::max(first, last)};
}

// The process that holds an X display's lock file (the server writes its process id there), or 0.
pid_t LockOwner(const std::string& LockFile)
{
    FILE* f = std::fopen(LockFile.c_str(), "r");
    // A missing file or one with no leading number gives 0, which never equals a spawned child's
    // pid.
    if (!f)
        return 0;
    long pid = 0;
    if (std::fscanf(f, "%ld", &pid) != 1)
        pid = 0;
    std::fclose(f);
    return static_cast<pid_t>(pid);
}

// Starts Program with Args; its output goes nowhere, and it dies with the test program.
pid_t Spawn(const std::vector<std::string>& Args, const TChildCommand::TEnvChanges& Env)
{
    // The argument and environment arrays are built before fork, so the child has only system
    // calls left to make before exec.
    const TChildCommand command(Args, Env);
    const pid_t pid = fork();
    // The parent gets the child's pid here, or -1 when fork failed; StartServer stops searching on
    // the latter.
    if (pid != 0)
        return pid;
    // The child receives SIGTERM when its parent goes, so a crashed test leaves no server or
    // manager behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // Never returns: either exec replaces the process or the child exits.
    command.ExecOrExit();
}

void Stop(pid_t& Pid)
{
    // Zero or negative means nothing is running. Pid is set to 0 on every path past this, so a
    // second Stop is harmless.
    if (Pid <= 0)
        return;
    kill(Pid, SIGTERM);
    // A server that does not go within a few seconds is ended for good.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(Pid, nullptr, WNOHANG) == Pid) {
            Pid = 0;
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    kill(Pid, SIGKILL);
    // The blocking wait reaps the killed process, so no zombie stays behind.
    waitpid(Pid, nullptr, 0);
    Pid = 0;
}

Atom Intern(Display* X, const char* Name)
{
    // False creates the atom when the server does not know it yet.
    return XInternAtom(X, Name, False);
}

// The first 32-bit items of a window property (empty when it is not there).
std::vector<unsigned long> LongProperty(Display* X, Window W, const char* Name, Atom Type = AnyPropertyType, long Longs = 64)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    // Longs counts 32-bit items, and anything past them is dropped. A property of another type
    // comes back with a count of zero, so the result is empty.
    if (XGetWindowProperty(X, W, Intern(X, Name), 0, Longs, False, Type, &actual, &format, &count, &after, &data) == Success
        && data) {
        // Xlib hands format-32 items back one per long; 8- and 16-bit properties are left out and
        // give an empty result.
        if (format == 32)
            out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
    }
    return out;
}

std::string Title(Display* X, Window W)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Up to 1024 longs, i.e. 4096 bytes, of UTF-8 are read; for this 8-bit format count is the
    // byte count.
    if (XGetWindowProperty(X, W, Intern(X, "_NET_WM_NAME"), 0, 1024, False, Intern(X, "UTF8_STRING"), &actual,
            &format, &count, &after, &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    // A window without _NET_WM_NAME falls back to its legacy WM_NAME.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(X, W, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

void SendToRoot(Display* X, Window W, const char* Type, std::initializer_list<long> Data)
{
    // Value-initialising the event leaves every unused data.l slot zero.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = W;
    e.xclient.message_type = Intern(X, Type);
    e.xclient.format = 32;
    int i = 0;
    for (long d : Data)
        e.xclient.data.l[i++] = d;
    // W names the window the request is about, but the event goes to the root with the
    // substructure masks, where a window manager listens for such requests.
    XSendEvent(X, DefaultRootWindow(X), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(X);
}

} // namespace

TChildCommand::TChildCommand(const std::vector<std::string>& Args, const TEnvChanges& Env) : FArgs(Args)
{
    // Every inherited variable is kept unless Env names it. Env entries with a value are added
    // after, so an empty value removes the variable from the child's environment.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(Env.begin(), Env.end(), [&](const auto& change) { return change.first == name; }))
            FEnv.push_back(entry);
    }
    for (const auto& [name, value] : Env)
        if (value)
            FEnv.push_back(name + "=" + *value);
    // The pointer arrays are filled only after FArgs and FEnv are complete, since growing those
    // vectors could move short strings and leave earlier pointers dangling; both arrays end in the
    // null that exec requires.
    for (std::string& a : FArgs)
        FArgv.push_back(a.data());
    FArgv.push_back(nullptr);
    for (std::string& e : FEnv)
        FEnvp.push_back(e.data());
    FEnvp.push_back(nullptr);
}

void TChildCommand::ExecOrExit() const
{
    // execvpe searches PATH for the program named by the first argument.
    execvpe(FArgv[0], FArgv.data(), FEnvp.data());
    // Only the child gets here, and it must not run the test program's exit handlers.
    _exit(127);
}

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Limit, std::chrono::milliseconds Every)
{
    // Condition runs at least once, even with a zero Limit. It also runs once more after a sleep
    // that crosses the deadline: with 1 s and 100 ms that is about eleven checks.
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    while (true) {
        if (Condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(Every);
    }
}

TE2eDisplay::TE2eDisplay(const std::string& WindowManager, int Width, int Height)
    : FWm(WindowManager), FWithWm(!WindowManager.empty()), FWidth(Width), FHeight(Height)
{
    // The handler is process-wide and set before the first connection opens.
    XSetErrorHandler(IgnoreXErrors);
    // The manager starts only when the server did and a manager was named; any failure is left in
    // FFailure.
    if (StartServer(Width, Height) && FWithWm)
        StartWindowManager();
}

TE2eDisplay::~TE2eDisplay() { EndServer(); }

void TE2eDisplay::EndServer()
{
    // The manager goes first, while its server still exists, and the connection is closed before
    // the server that carries it stops.
    Stop(FWmPid);
    if (FX)
        XCloseDisplay(FX);
    FX = nullptr;
    Stop(FServerPid);
}

bool TE2eDisplay::StartServer(int Width, int Height)
{
    const auto [first, last] = DisplayRange();
    for (int n = first; n <= last; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        // A number whose socket or lock file exists is skipped, even if that file is left over
        // from a server that died.
        if (Exists(socket) || Exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        const std::string name = ":" + std::to_string(n);
        // Depth 24 is what Grab's 0xRRGGBB reading relies on. -noreset keeps the server from
        // resetting when its last client disconnects.
        pid_t pid = Spawn({"Xvfb", name, "-screen", "0", std::to_string(Width) + "x" + std::to_string(Height) + "x24",
                              "-nolisten", "tcp", "-noreset"},
            {});
        // fork failed; no other number would fare better.
        if (pid < 0)
            break;
        bool ended = false;
        // The server is up once it listens and holds the number's lock; one that ends lost the number to
        // someone else. The socket alone is not enough: another test (of this run or another) may have
        // taken the number a moment earlier, and its server would go with that test.
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        WaitUntil([&] {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            return ended || (Exists(socket) && LockOwner(lock) == pid);
        });
        if (ended)
            continue;
        // The wait timed out without this server owning the lock; it is stopped and the next
        // number tried.
        if (LockOwner(lock) != pid) {
            Stop(pid);
            continue;
        }
        Display* x = nullptr;
        // The socket can exist before the server accepts connections, so opening is retried for up
        // to ten seconds.
        WaitUntil([&] { return (x = XOpenDisplay(name.c_str())) != nullptr; }, 10s);
        if (!x) {
            Stop(pid);
            continue;
        }
        FX = x;
        FName = name;
        FServerPid = pid;
        int event = 0, error = 0, major = 0, minor = 0;
        // Every input method needs XTEST, so a server without it ends the search.
        if (!XTestQueryExtension(FX, &event, &error, &major, &minor)) {
            FFailure = "the X server " + name + " has no XTEST extension";
            XCloseDisplay(FX);
            FX = nullptr;
            Stop(FServerPid);
            return false;
        }
        return true;
    }
    // Reached when every number was taken or failed, or when fork failed.
    FFailure = "no Xvfb could be started on the displays " + std::to_string(first) + "-" + std::to_string(last);
    return false;
}

namespace {

// openbox's own configuration as the system ships it, less the one binding that would take a key the
// program answers itself: Alt+Space opens the program's system menu, not the manager's window menu.
// Written into the scratch HOME, where openbox looks first; without the system's file nothing is written
// and openbox keeps its built-in defaults.
void WriteOpenboxConfig(const std::string& Home)
{
    std::ifstream in("/etc/xdg/openbox/rc.xml");
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string rc = text.str();
    // Only the first Alt+Space keybind is cut out, from its opening tag through its closing tag.
    const std::size_t start = rc.find("<keybind key=\"A-space\">");
    if (start != std::string::npos) {
        const std::size_t end = rc.find("</keybind>", start);
        if (end != std::string::npos) rc.erase(start, end + std::strlen("</keybind>") - start);
    }
    std::filesystem::create_directories(Home + "/.config/openbox");
    // openbox finds this file through XDG_CONFIG_HOME, which StartWindowManager points at
    // home/.config.
    std::ofstream(Home + "/.config/openbox/rc.xml") << rc;
}

// IceWM's defaults, less the same binding (its window menu on Alt+Space) and its own notification area
// (the tray journeys bring theirs, or none), in its folder of the scratch HOME.
void WriteIceWmConfig(const std::string& Home)
{
    std::filesystem::create_directories(Home + "/.icewm");
    std::ofstream(Home + "/.icewm/preferences") << "KeyWinMenu=\"\"\nTaskBarEnableSystemTray=0\n";
}

// fluxbox's key bindings as the system ships them, less the same binding (its window menu on
// Alt+Space), in its folder of the scratch HOME; the rest of its configuration is its built-in default.
void WriteFluxboxConfig(const std::string& Home)
{
    std::filesystem::create_directories(Home + "/.fluxbox");
    std::ifstream in("/etc/X11/fluxbox/keys");
    // The keys file is created even when the system file is missing, and it is then empty.
    std::ofstream keys(Home + "/.fluxbox/keys");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Mod1 space", 0) != 0)
            keys << line << "\n";
}

} // namespace

bool TE2eDisplay::StartWindowManager()
{
    // Its configuration is the system's default (but for Alt+Space, see above): a scratch HOME keeps a
    // person's own out of the test.
    const std::string home = FWmHome.emplace().Path();
    std::vector<std::string> args{FWm};
    // Only these three managers get a configuration written; any other name runs with its own
    // defaults and no extra arguments.
    if (FWm == "openbox") {
        args.push_back("--sm-disable");
        WriteOpenboxConfig(home);
    } else if (FWm == "icewm") {
        WriteIceWmConfig(home);
    } else if (FWm == "fluxbox") {
        WriteFluxboxConfig(home);
    }
    const std::string& wm = FWm;
    FWmPid = Spawn(args,
        {{"DISPLAY", FName}, {"HOME", home}, {"XDG_CONFIG_HOME", home + "/.config"}, {"XDG_CACHE_HOME", home + "/.cache"}});
    // The manager is up once it announces itself on the root window.
    const bool up = WaitUntil([&] {
        // A failed spawn or an exited manager ends the wait at once instead of costing the whole
        // limit.
        if (FWmPid <= 0 || waitpid(FWmPid, nullptr, WNOHANG) == FWmPid)
            return true;
        // Both properties are needed: the supporting-WM check window and the work area that
        // WorkArea reads.
        return !LongProperty(FX, DefaultRootWindow(FX), "_NET_SUPPORTING_WM_CHECK").empty()
            && !LongProperty(FX, DefaultRootWindow(FX), "_NET_WORKAREA").empty();
    });
    // waitpid returns 0 only while the child still runs. A manager already reaped inside the wait
    // gives -1 here, and that counts as failure too.
    if (!up || FWmPid <= 0 || waitpid(FWmPid, nullptr, WNOHANG) != 0) {
        FFailure = wm + " did not start on " + FName;
        FWmPid = 0;
        return false;
    }
    return true;
}

void TE2eDisplay::Sync() const
{
    XSync(FX, False);
}

std::vector<TScreenWindow> TE2eDisplay::WindowsOf(pid_t Pid) const
{
    std::vector<TScreenWindow> found;
    const Window root = DefaultRootWindow(FX);
    // Depth-first from the root. A window carrying the pid is taken as the program's own and its
    // children are not searched. Windows without it, such as a manager's frames, are searched
    // through.
    std::function<void(Window)> walk = [&](Window w) {
        Window r = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(FX, w, &r, &parent, &children, &count))
            return;
        std::vector<Window> list(children, children + count);
        if (children)
            XFree(children);
        // Top of the stacking order first, as a person sees them.
        std::reverse(list.begin(), list.end());
        for (Window c : list) {
            const std::vector<unsigned long> pid = LongProperty(FX, c, "_NET_WM_PID", XA_CARDINAL);
            if (!pid.empty() && static_cast<pid_t>(pid[0]) == Pid) {
                XWindowAttributes a;
                // Only mapped and viewable windows are listed. An unmapped one still stops the
                // descent below it.
                if (XGetWindowAttributes(FX, c, &a) && a.map_state == IsViewable) {
                    int x = 0, y = 0;
                    Window child = 0;
                    // Yields the client area's origin in screen coordinates, past any frame. A
                    // window at (10,20) of 100x50 gets the rect {10,20,110,70}, right and bottom
                    // exclusive.
                    XTranslateCoordinates(FX, c, root, 0, 0, &x, &y, &child);
                    found.push_back({c, Title(FX, c), TRect{x, y, x + a.width, y + a.height}, a.override_redirect != 0});
                }
                continue;
            }
            walk(c);
        }
    };
    walk(root);
    return found;
}

std::optional<TScreenWindow> TE2eDisplay::WaitForWindow(pid_t Pid, const std::string& Title, std::chrono::milliseconds Limit) const
{
    std::optional<TScreenWindow> result;
    WaitUntil(
        [&] {
            for (const TScreenWindow& w : WindowsOf(Pid))
                if ((Title.empty() && !w.OverrideRedirect) || w.Title == Title) {
                    result = w;
                    return true;
                }
            return false;
        },
        Limit);
    // Empty when nothing matched within Limit.
    return result;
}

bool TE2eDisplay::WaitForWindowGone(pid_t Pid, const std::string& Title, std::chrono::milliseconds Limit) const
{
    return WaitUntil(
        [&] {
            // Since WindowsOf lists only viewable windows, a window that is merely unmapped counts
            // as gone.
            for (const TScreenWindow& w : WindowsOf(Pid))
                if (w.Title == Title)
                    return false;
            return true;
        },
        Limit);
}

std::optional<TScreenWindow> TE2eDisplay::Refresh(const TScreenWindow& Window) const
{
    XWindowAttributes a;
    // A destroyed or unmapped window gives nothing.
    if (!XGetWindowAttributes(FX, Window.Id, &a) || a.map_state != IsViewable)
        return std::nullopt;
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(FX, Window.Id, DefaultRootWindow(FX), 0, 0, &x, &y, &child);
    // Id and OverrideRedirect are kept; title and rect are read afresh.
    TScreenWindow now = Window;
    now.Title = Title(FX, Window.Id);
    now.Rect = TRect{x, y, x + a.width, y + a.height};
    return now;
}

int TE2eDisplay::WmState(unsigned long Window) const
{
    const std::vector<unsigned long> state = LongProperty(FX, Window, "WM_STATE");
    // The first item is the ICCCM state, 1 for normal and 3 for iconic; no property gives 0.
    return state.empty() ? 0 : static_cast<int>(state[0]);
}

TSurface TE2eDisplay::WindowIcon(unsigned long Window) const
{
    // Width, height, then the pixels (one long each, 0xAARRGGBB) of the first picture the window offers.
    const std::vector<unsigned long> icon = LongProperty(FX, Window, "_NET_WM_ICON", XA_CARDINAL, 2 + 256 * 256);
    // Sides from 1 to 256 are accepted, and the pixel data must be complete: a 16x16 icon needs 2
    // + 256 = 258 items. Only the first picture is read.
    if (icon.size() < 2 || icon[0] == 0 || icon[1] == 0 || icon[0] > 256 || icon[1] > 256 || icon.size() < 2 + icon[0] * icon[1])
        return TSurface();
    TSurface out(static_cast<int>(icon[0]), static_cast<int>(icon[1]));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.ScanLine(y)[x] = static_cast<TPixel>(icon[2 + static_cast<std::size_t>(y) * icon[0] + static_cast<std::size_t>(x)]);
    return out;
}

bool TE2eDisplay::IsShown(unsigned long Window) const
{
    XWindowAttributes a;
    return XGetWindowAttributes(FX, Window, &a) && a.map_state == IsViewable;
}

unsigned long TE2eDisplay::FocusWindow() const
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(FX, &focus, &revert);
    return focus;
}

TSurface TE2eDisplay::Grab(const TRect& Area) const
{
    // The area is clipped to the screen, but out keeps the full requested size. Its parts off the
    // screen are left as the new surface holds them.
    const TRect r{std::max(Area.Left, 0), std::max(Area.Top, 0), std::min(Area.Right, FWidth), std::min(Area.Bottom, FHeight)};
    TSurface out(std::max(Area.Width(), 0), std::max(Area.Height(), 0));
    if (r.Width() <= 0 || r.Height() <= 0)
        return out;
    XImage* image = XGetImage(FX, DefaultRootWindow(FX), r.Left, r.Top, static_cast<unsigned>(r.Width()),
        static_cast<unsigned>(r.Height()), AllPlanes, ZPixmap);
    if (!image)
        return out;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            out.SetPixel(x + r.Left - Area.Left, y + r.Top - Area.Top,
                static_cast<TPixel>(0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu)));
    XDestroyImage(image);
    return out;
}

bool TE2eDisplay::WaitForPicture(const TRect& Area, const std::function<bool(const TSurface&)>& Condition, TSurface& Last,
    std::chrono::milliseconds Limit) const
{
    return WaitUntil(
        [&] {
            // Last keeps the final grab, matching or not, so a caller can report what was seen.
            Last = Grab(Area);
            return Condition(Last);
        },
        Limit);
}

bool TE2eDisplay::WaitForStill(const TRect& Area, std::chrono::milliseconds Limit) const
{
    TSurface before = Grab(Area);
    return WaitUntil(
        [&] {
            // Each check sleeps first and compares with the previous grab, so a still area
            // succeeds after about 150 ms at the earliest.
            std::this_thread::sleep_for(150ms);
            TSurface now = Grab(Area);
            const bool same = DifferentPixels(before, now) == 0;
            before = std::move(now);
            return same;
        },
        Limit);
}

std::optional<TScreenWindow> TE2eDisplay::WaitForSettled(const TScreenWindow& Window, std::chrono::milliseconds Limit) const
{
    std::optional<TScreenWindow> now = Refresh(Window);
    const bool settled = WaitUntil(
        [&] {
            // A window that is gone ends the wait, and the function then returns nothing.
            if (!now) return true;
            const TRect before = now->Rect;
            // Each round waits up to two seconds for the window's area to stop changing. It then
            // checks that the window has not moved or resized meanwhile.
            if (!WaitForStill(before, 2s)) return false;
            now = Refresh(*now);
            return !now || now->Rect == before;
        },
        Limit);
    return settled ? now : std::nullopt;
}

std::string TE2eDisplay::Save(const std::string& Name, const TRect* Area) const
{
    // With no Area the whole screen is saved.
    return SaveTestPicture(Grab(Area ? *Area : ScreenRect()), std::string(OMBRIX_TEST_PICTURES) + "/e2e", Name);
}

void TE2eDisplay::MoveTo(int X, int Y) const
{
    // Screen -1 means the pointer's current screen; the sync makes sure the server has handled the
    // motion before returning.
    XTestFakeMotionEvent(FX, -1, X, Y, CurrentTime);
    Sync();
}

void TE2eDisplay::Press(int X, int Y, int Button) const
{
    MoveTo(X, Y);
    // A hand needs some time between reaching a place and pressing; a program may rightly look at
    // where the pointer entered before it takes the press.
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(FX, static_cast<unsigned>(Button), True, CurrentTime);
    Sync();
}

void TE2eDisplay::Release(int Button) const
{
    // Releases wherever the pointer now is.
    XTestFakeButtonEvent(FX, static_cast<unsigned>(Button), False, CurrentTime);
    Sync();
}

void TE2eDisplay::Click(int X, int Y, int Button) const
{
    Press(X, Y, Button);
    std::this_thread::sleep_for(40ms);
    Release(Button);
}

void TE2eDisplay::ClickHolding(int X, int Y, const std::vector<std::string>& Held) const
{
    const auto code = [&](const std::string& n) { return XKeysymToKeycode(FX, XStringToKeysym(n.c_str())); };
    // Names are keysym names. Modifiers go down in the given order and come up in reverse, around
    // a left click.
    for (const std::string& h : Held)
        XTestFakeKeyEvent(FX, code(h), True, CurrentTime);
    Sync();
    Click(X, Y);
    for (auto h = Held.rbegin(); h != Held.rend(); ++h)
        XTestFakeKeyEvent(FX, code(*h), False, CurrentTime);
    Sync();
}

void TE2eDisplay::DoubleClick(int X, int Y) const
{
    Click(X, Y);
    // Together with the 30 ms and 40 ms inside each Click, this puts the two presses about 130 ms
    // apart.
    std::this_thread::sleep_for(60ms);
    Click(X, Y);
}

void TE2eDisplay::Drag(int FromX, int FromY, int ToX, int ToY, int Steps) const
{
    Press(FromX, FromY);
    // Steps below 1 act as 1, a single jump to the end.
    const int steps = std::max(1, Steps);
    for (int i = 1; i <= steps; ++i) {
        std::this_thread::sleep_for(25ms);
        // Integer division truncates. From (0,0) to (100,50) in 4 steps the pointer visits
        // (25,12), (50,25), (75,37) and (100,50), always ending exactly at the target.
        MoveTo(FromX + (ToX - FromX) * i / steps, FromY + (ToY - FromY) * i / steps);
    }
    std::this_thread::sleep_for(40ms);
    Release();
}

void TE2eDisplay::Wheel(int X, int Y, bool Up) const
{
    MoveTo(X, Y);
    std::this_thread::sleep_for(30ms);
    // By X convention button 4 scrolls up and 5 down; one press and release is one notch.
    const unsigned button = Up ? 4 : 5;
    XTestFakeButtonEvent(FX, button, True, CurrentTime);
    XTestFakeButtonEvent(FX, button, False, CurrentTime);
    Sync();
}

void TE2eDisplay::Key(const std::string& Name, const std::vector<std::string>& Held) const
{
    const auto code = [&](const std::string& n) { return XKeysymToKeycode(FX, XStringToKeysym(n.c_str())); };
    // Held keys go down before the key and come up after it, in reverse order.
    for (const std::string& h : Held)
        XTestFakeKeyEvent(FX, code(h), True, CurrentTime);
    XTestFakeKeyEvent(FX, code(Name), True, CurrentTime);
    Sync();
    std::this_thread::sleep_for(30ms);
    XTestFakeKeyEvent(FX, code(Name), False, CurrentTime);
    for (auto h = Held.rbegin(); h != Held.rend(); ++h)
        XTestFakeKeyEvent(FX, code(*h), False, CurrentTime);
    Sync();
}

void TE2eDisplay::Activate(unsigned long Window) const
{
    // Source indication 2 marks the request as coming from a pager, i.e. the user, and managers
    // honour those more readily than one from an application.
    SendToRoot(FX, Window, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
}

void TE2eDisplay::SetMaximized(unsigned long Window, bool On) const
{
    // Action 1 adds and 0 removes both maximized states in one request; the final 2 is the same
    // source indication as in Activate.
    SendToRoot(FX, Window, "_NET_WM_STATE",
        {On ? 1 : 0, static_cast<long>(Intern(FX, "_NET_WM_STATE_MAXIMIZED_VERT")),
            static_cast<long>(Intern(FX, "_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
}

void TE2eDisplay::Iconify(unsigned long Window) const
{
    // XIconifyWindow asks the manager through a WM_CHANGE_STATE message to the root.
    XIconifyWindow(FX, Window, DefaultScreen(FX));
    Sync();
}

void TE2eDisplay::MapRaised(unsigned long Window) const
{
    XMapRaised(FX, Window);
    Sync();
}

TRect TE2eDisplay::WorkArea() const
{
    const std::vector<unsigned long> a = LongProperty(FX, DefaultRootWindow(FX), "_NET_WORKAREA", XA_CARDINAL);
    // Only the first desktop's x, y, width and height are read. Without the property the whole
    // screen is returned.
    if (a.size() < 4)
        return ScreenRect();
    const int x = static_cast<int>(a[0]);
    const int y = static_cast<int>(a[1]);
    return TRect{x, y, x + static_cast<int>(a[2]), y + static_cast<int>(a[3])};
}

bool CloseColour(TPixel A, TPixel B, int Tolerance)
{
    // Blue, green and red are compared; alpha is ignored. With tolerance 8, 0x102030 and 0x182030
    // are close, but 0x192030 is not.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((A >> shift) & 0xFF);
        const int b = static_cast<int>((B >> shift) & 0xFF);
        if (std::abs(a - b) > Tolerance)
            return false;
    }
    return true;
}

std::string ColourText(TPixel P)
{
    char text[16];
    // Upper-case "#RRGGBB" with alpha dropped.
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(P & 0xFFFFFFu));
    return text;
}

double ShareOfColour(const TSurface& Picture, const TRect& Area, TPixel Colour, int Tolerance)
{
    int total = 0;
    int matching = 0;
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x)
            if (Picture.Contains(x, y)) {
                ++total;
                matching += CloseColour(Picture.Pixel(x, y), Colour, Tolerance) ? 1 : 0;
            }
    // Only pixels inside the picture count, so an area wholly outside it gives 0.
    return total == 0 ? 0.0 : static_cast<double>(matching) / total;
}

double ColourfulShare(const TSurface& Picture)
{
    int colourful = 0;
    for (int y = 0; y < Picture.Height(); ++y)
        for (int x = 0; x < Picture.Width(); ++x) {
            const TPixel p = Picture.Pixel(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // A pixel counts as colourful when its channels spread by more than 120: (200,50,50)
            // spreads 150 and counts, while any grey spreads 0.
            colourful += std::max({r, g, b}) - std::min({r, g, b}) > 120 ? 1 : 0;
        }
    return Picture.Width() * Picture.Height() == 0 ? 0.0 : static_cast<double>(colourful) / (Picture.Width() * Picture.Height());
}

int CountColours(const TSurface& Picture, const TRect& Area, int Cap)
{
    std::map<TPixel, int> seen;
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x)
            if (Picture.Contains(x, y)) {
                seen[Picture.Pixel(x, y) & 0xFFFFFFu]++;
                // The count stops at Cap, so the result never exceeds it.
                if (static_cast<int>(seen.size()) >= Cap)
                    return Cap;
            }
    return static_cast<int>(seen.size());
}

TPixel MainColour(const TSurface& Picture, const TRect& Area)
{
    std::map<TPixel, int> seen;
    for (int y = Area.Top; y < Area.Bottom; ++y)
        for (int x = Area.Left; x < Area.Right; ++x)
            if (Picture.Contains(x, y))
                seen[Picture.Pixel(x, y) & 0xFFFFFFu]++;
    TPixel best = 0;
    int most = -1;
    for (const auto& [colour, count] : seen)
        if (count > most) {
            best = colour;
            most = count;
        }
    return best;
}

int DifferentPixels(const TSurface& A, const TSurface& B, const TRect* Area)
{
    if (A.Width() != B.Width() || A.Height() != B.Height())
        return std::max(A.Width() * A.Height(), B.Width() * B.Height());
    const TRect r = Area ? *Area : A.Bounds();
    int count = 0;
    // Area is clipped to the pictures' bounds; alpha never counts as a difference.
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, A.Height()); ++y)
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, A.Width()); ++x)
            count += (A.Pixel(x, y) & 0xFFFFFFu) != (B.Pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    return count;
}

TSurface Crop(const TSurface& Picture, const TRect& Area)
{
    TSurface out(std::max(Area.Width(), 0), std::max(Area.Height(), 0));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.SetPixel(x, y, Picture.Pixel(Area.Left + x, Area.Top + y));
    return out;
}
