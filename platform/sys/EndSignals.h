#pragma once
// The signals that ask the program to end: SIGTERM (a desktop logout, a service manager), SIGHUP (the
// terminal it was started from closed) and SIGINT (Ctrl+C there). Left to their default they end the
// program at once, in the middle of a file a tool writes; caught here, they reach the message loop
// instead, where the program ends as it does when its window is closed.

// Catches the three signals into a self-pipe: the handler only writes the signal's number into it and
// gives the three their default back, so a second signal ends the program at once. Returns the pipe's
// read end for the message loop to wait on; -1 when no pipe could be made (the defaults stay then).
// Called once, before any other thread starts.
int CatchEndSignals();

// The signal that came (its number), read off the pipe; 0 when none came.
int TakeEndSignal();
