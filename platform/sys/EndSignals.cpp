#include "platform/sys/EndSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written once before the handlers are installed, only read by them afterwards.
int PipeRead = -1;
int PipeWrite = -1;
bool Caught[sizeof kEndSignals / sizeof kEndSignals[0]] = {};

// Only async-signal-safe calls here: sigaction and write. Whatever else ending takes is done by the
// message loop once it has read the pipe.
void OnEndSignal(int Signal)
{
    const int saved = errno;
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        if (Caught[i])
            sigaction(kEndSignals[i], &byDefault, nullptr);
    const unsigned char number = static_cast<unsigned char>(Signal);
    // The pipe does not block: a full one (never with one byte) must not hang the handler.
    [[maybe_unused]] const ssize_t written = write(PipeWrite, &number, 1);
    errno = saved;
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
    sigemptyset(&caught.sa_mask);
    for (int sig : kEndSignals)
        sigaddset(&caught.sa_mask, sig);
    caught.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
        // One that was ignored when the program started stays ignored: started under nohup, or in the
        // background of a script, the user asked for the program to outlive that signal.
        struct sigaction before {};
        sigaction(kEndSignals[i], nullptr, &before);
        if (before.sa_handler == SIG_IGN)
            continue;
        Caught[i] = true;
        sigaction(kEndSignals[i], &caught, nullptr);
    }
    return PipeRead;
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
