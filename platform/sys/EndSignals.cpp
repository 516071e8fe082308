#include "platform/sys/EndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written once before the handlers are installed, only read by them afterwards.
int PipeRead = -1;
int PipeWrite = -1;
// When the first request came (CLOCK_MONOTONIC seconds), 0 before. Only the handlers and RequestEnd
// touch it, and the handlers hold every end signal while they run; RequestEnd holds them too.
volatile sig_atomic_t FirstRequestAt = 0;

long MonotonicSeconds()
{
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Plus one: a clock read as 0 (just after boot) must not read as "no request yet".
    return static_cast<long>(now.tv_sec) + 1;
}

// Only async-signal-safe calls here: clock_gettime, sigaction, raise and write. Whatever else ending
// takes is done by the message loop once it has read the pipe.
void OnEndSignal(int Signal)
{
    const int saved = errno;
    const long now = MonotonicSeconds();
    if (FirstRequestAt == 0) {
        FirstRequestAt = static_cast<sig_atomic_t>(now);
        const unsigned char number = static_cast<unsigned char>(Signal);
        // The pipe does not block: a full one (never with one byte) must not hang the handler.
        [[maybe_unused]] const ssize_t written = write(PipeWrite, &number, 1);
    } else if (now - FirstRequestAt > kEndGraceSeconds) {
        // Asked again after the close had its chance: the default action ends the program, with the
        // signal's own exit status, once this handler returns and the signal is unblocked.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(Signal, &byDefault, nullptr);
        raise(Signal);
    }
    errno = saved;
}

sigset_t EndSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndSignals)
        sigaddset(&set, sig);
    return set;
}

} // namespace

int CatchEndSignals()
{
    if (PipeRead >= 0)
        return PipeRead;
    int fds[2];
    // Close-on-exec: the tools the program starts must not hold the pipe; non-blocking both ways, so
    // neither the handler's write nor the loop's read can ever wait.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    PipeRead = fds[0];
    PipeWrite = fds[1];
    struct sigaction caught {};
    caught.sa_handler = OnEndSignal;
    // Every end signal is held while the handler runs, so two at once cannot interleave in it; SA_RESTART
    // keeps the program's reads and waits from failing with EINTR.
    caught.sa_mask = EndSignalSet();
    caught.sa_flags = SA_RESTART;
    for (int sig : kEndSignals) {
        // One that was ignored when the program started stays ignored: started under nohup, or in the
        // background of a script, the user asked for the program to outlive that signal.
        struct sigaction before {};
        sigaction(sig, nullptr, &before);
        if (before.sa_handler == SIG_IGN)
            continue;
        sigaction(sig, &caught, nullptr);
    }
    return PipeRead;
}

bool RequestEnd()
{
    if (PipeWrite < 0)
        return false;
    // Held meanwhile, so a signal cannot come between the look at the first request and its mark.
    const sigset_t ends = EndSignalSet();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ends, &before);
    if (FirstRequestAt == 0) {
        FirstRequestAt = static_cast<sig_atomic_t>(MonotonicSeconds());
        const unsigned char number = SIGHUP;
        [[maybe_unused]] const ssize_t written = write(PipeWrite, &number, 1);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
}

int TakeEndSignal()
{
    if (PipeRead < 0)
        return 0;
    int signal = 0;
    unsigned char number = 0;
    while (read(PipeRead, &number, 1) == 1)
        signal = signal != 0 ? signal : number;
    return signal;
}
