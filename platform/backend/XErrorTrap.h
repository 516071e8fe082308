#pragma once
// The program's X error handler. The server reports an error of a request asynchronously, often for a
// window another client took down a moment ago (a player drawing into a window of ours, a tray that
// ended): an error is logged and the program goes on. Where an error is expected, WithoutXErrors counts
// the errors of one connection instead of logging them.
#include <functional>

typedef struct _XDisplay Display;

// Makes the handlers the process's own for good (the display library's defaults would end the program,
// for a lost connection at once, wherever the program was).
void InstallXErrorHandler();

// A connection to the display that breaks (the X server ended, the display was closed) does not end the
// program where it is: Handler is called (it asks the program to end, as a logout does, and returns
// true), and the program goes on without the display until its close path has run. With no handler, or
// one that returns false, the program ends at once as the display library's default would.
void SetXConnectionLostHandler(bool (*Handler)());
// Called for every connection the program opens.
void WatchXConnection(Display* D);

// Whether a connection to the display broke; nothing is asked of the display afterwards.
bool XConnectionLost();

// Runs Call with the errors of connection D counted, not logged; true when the server raised none.
// Errors of other connections meanwhile are logged as always.
bool WithoutXErrors(Display* D, const std::function<void()>& Call);
