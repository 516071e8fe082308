#pragma once
// The signals that ask the program to end: SIGTERM (a desktop logout, a service manager), SIGHUP (the
// terminal it was started from closed) and SIGINT (Ctrl+C there). Left to their default they end the
// program at once, in the middle of a file a tool writes; caught here, they reach the message loop
// instead, where the program ends as it does when its window is closed.
//
// A logout sends SIGTERM and SIGHUP at once, a closed terminal SIGHUP and SIGCONT and its shell may
// pass the hang-up on again: whatever comes within kEndGraceSeconds of the first request is that
// same request. Only one that comes later, when the close has had its chance, ends the program at once.

constexpr int kEndGraceSeconds = 5;

// Catches the three signals into a self-pipe: the handler only writes the signal's number into it.
// Returns the pipe's read end for the message loop to wait on; -1 when no pipe could be made (the
// defaults stay then). Called once, before any other thread starts.
int CatchEndSignals();

// Asks for the end as a signal does, from the program itself (the display went away): the same
// request, under the same grace. False (and nothing done) when the signals are not caught.
bool RequestEnd();

// The signal that came (its number; RequestEnd's is SIGHUP), read off the pipe; 0 when none came.
int TakeEndSignal();
