#include "platform/backend/XErrorTrap.h"

#include <cstdio>
#include <cstdlib>

// X11 last: its headers define None, Bool, Status, True and False as macros.
#include <X11/Xlib.h>

namespace {

int TrappedErrors = 0;
bool Lost = false;
bool (*OnLost)() = nullptr;
Display* Trapping = nullptr;

int OnXError(Display* d, XErrorEvent* e)
{
    if (d == Trapping) {
        ++TrappedErrors;
        return 0;
    }
    char text[256] = "";
    XGetErrorText(d, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X error %s (request %d.%d, resource 0x%lx); going on\n", text, e->request_code, e->minor_code,
        e->resourceid);
    return 0;
}

// Called first when a connection breaks; what it returns is not read.
int OnXConnectionBroken(Display*)
{
    if (!Lost)
        std::fprintf(stderr, "The connection to the display is lost; ending as asked to\n");
    Lost = true;
    return 0;
}

// Called next, in place of the library's exit. Returning leaves the connection marked broken: every
// later call on it returns at once without reaching the server.
void OnXConnectionExit(Display*, void*)
{
    // The close path runs from the message loop; with nobody to start it the program ends here.
    if (!OnLost || !OnLost())
        std::exit(1);
}

} // namespace

void InstallXErrorHandler()
{
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionBroken);
}

void SetXConnectionLostHandler(bool (*Handler)()) { OnLost = Handler; }

void WatchXConnection(Display* D)
{
    if (D)
        XSetIOErrorExitHandler(D, OnXConnectionExit, nullptr);
}

bool XConnectionLost() { return Lost; }

bool WithoutXErrors(Display* D, const std::function<void()>& Call)
{
    XSync(D, False);
    TrappedErrors = 0;
    Trapping = D;
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    Call();
    XSync(D, False);
    XSetErrorHandler(previous);
    Trapping = nullptr;
    return TrappedErrors == 0;
}
