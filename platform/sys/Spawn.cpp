#include "platform/sys/Spawn.h"

#include "platform/rtl/Exceptions.h"
#include "platform/sys/TOwnedFd.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace {

// glibc's wrappers for these are not usable from C++ on this platform, so they go through syscall().
int PidfdOpen(pid_t pid)
{
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

int PidfdSendSignal(int pidfd, int sig)
{
    return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, sig, nullptr, 0));
}

// The pipe a forked child reports a failed exec through. Its ends are closed in one place, their own
// destructors, whatever fails between making the pipe and reading the child's answer (a failure in
// the constructor included: its members are destroyed then, though the pipe itself is not).
class TErrorPipe {
public:
    TErrorPipe()
    {
        int fds[2];
        MakePipe(fds);
        FRead.Reset(fds[0]);
        FWrite.Reset(fds[1]);
        // Above 2: the child moves its pipes onto 0, 1 and 2, which must not collide with the error
        // pipe when the parent itself runs with a standard descriptor closed.
        LiftAboveStdio(FRead);
        LiftAboveStdio(FWrite);
    }

    int ReadEnd() const { return FRead.Get(); }
    int WriteEnd() const { return FWrite.Get(); }
    // In the child after fork: only the parent reads.
    void CloseReadEnd() { FRead.Close(); }
    void CloseWriteEnd() { FWrite.Close(); }

private:
    static void LiftAboveStdio(TOwnedFd& End)
    {
        if (End.Get() >= 3) {
            return;
        }
        int moved = fcntl(End.Get(), F_DUPFD_CLOEXEC, 3);
        int err = errno;
        End.Reset(moved);
        if (moved < 0) {
            RaiseOSError(err, "fcntl");
        }
    }

    TOwnedFd FRead;
    TOwnedFd FWrite;
};

// A step of posix_spawn's set-up that fails (no memory for one more file action, a value the library
// refuses) would start the child without it: a tool holding our descriptors, or in the wrong folder.
// The first failure is the start's failure, raised before anything runs.
void CheckSetup(int Err, const char* Step)
{
    if (Err != 0) {
        RaiseOSError(Err, Step);
    }
}

// posix_spawn's file actions and attributes, given back to the library in one place whatever fails.
struct TSpawnSetup {
    TSpawnSetup()
    {
        CheckSetup(posix_spawn_file_actions_init(&Actions), "posix_spawn_file_actions_init");
        if (const int err = posix_spawnattr_init(&Attributes); err != 0) {
            posix_spawn_file_actions_destroy(&Actions);
            RaiseOSError(err, "posix_spawnattr_init");
        }
    }
    ~TSpawnSetup()
    {
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
    }
    TSpawnSetup(const TSpawnSetup&) = delete;
    TSpawnSetup& operator=(const TSpawnSetup&) = delete;

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};

// Everything the child needs, prepared before fork: after fork only async-signal-safe calls are
// allowed, because another thread may have held the allocator's lock at the moment of the fork.
struct TChildPlan {
    std::string path;
    std::vector<std::string> argStore;
    std::vector<char*> argv;
    std::vector<std::string> envStore;
    std::vector<char*> envp;
    const char* directory = nullptr;
    int stdio[3] = {-1, -1, -1};
    // The child's standard input when the request names none.
    TOwnedFd nullInput;
    bool newGroup = true;
    bool newSession = false;
    int nice = 0;
    long maxFd = 1024;
};

TChildPlan MakePlan(const TSpawnRequest& r)
{
    TChildPlan plan;
    plan.path = FindOnPath(r.Program);
    if (r.Program.empty() || plan.path.empty()) {
        RaiseOSError(ENOENT, r.Program);
    }
    plan.argStore = r.Args.empty() ? std::vector<std::string>{r.Program} : r.Args;
    for (auto& a : plan.argStore) {
        plan.argv.push_back(a.data());
    }
    plan.argv.push_back(nullptr);
    if (!r.Environment.empty()) {
        plan.envStore = r.Environment;
        for (auto& e : plan.envStore) {
            plan.envp.push_back(e.data());
        }
        plan.envp.push_back(nullptr);
    }
    plan.directory = r.Directory.empty() ? nullptr : r.Directory.c_str();
    if (r.StdIn < 0) {
        plan.nullInput.Reset(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (plan.nullInput.Get() < 0) {
            RaiseOSError(errno, "/dev/null");
        }
    }
    plan.stdio[0] = r.StdIn >= 0 ? r.StdIn : plan.nullInput.Get();
    plan.stdio[1] = r.StdOut;
    plan.stdio[2] = r.StdErr;
    plan.newGroup = r.NewProcessGroup;
    plan.newSession = r.NewSession;
    plan.nice = r.Nice;
    long m = sysconf(_SC_OPEN_MAX);
    plan.maxFd = (m > 0 && m < 65536) ? m : 65536;
    return plan;
}

[[noreturn]] void ChildFail(int errPipe, int err)
{
    // The parent reads the errno and raises it; partial writes cannot happen for 4 bytes on a pipe.
    ssize_t ignored = ::write(errPipe, &err, sizeof err);
    (void)ignored;
    _exit(127);
}

// Runs in the child after fork; never returns.
[[noreturn]] void ChildExec(const TChildPlan& plan, int errPipe)
{
    // Signal dispositions set to "ignore" and the blocked-signal mask survive exec: without this the
    // tool would inherit our ignored SIGPIPE and whatever a worker thread had blocked. Every signal is
    // still held here (TSignalsHeld in the parent): the handlers go first, and only then is the mask
    // opened, so a signal that came since the fork meets its default and never this program's handler
    // (which would act for the program from inside the child, an end request written to its pipe).
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP) {
            sigaction(sig, &dfl, nullptr);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (plan.newSession) {
        setsid();
    } else if (plan.newGroup) {
        setpgid(0, 0);
    }

    // Move the requested descriptors through temporaries above 2, so that one of them sitting on
    // another's target number cannot be overwritten before it is used; dup2 then clears close-on-exec
    // on 0, 1 and 2 only.
    int temp[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        if (plan.stdio[i] >= 0) {
            temp[i] = fcntl(plan.stdio[i], F_DUPFD_CLOEXEC, 3);
            if (temp[i] < 0) {
                ChildFail(errPipe, errno);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (temp[i] >= 0 && dup2(temp[i], i) < 0) {
            ChildFail(errPipe, errno);
        }
    }

    // Every other descriptor of this program (other children's pipes, the display connection, files
    // another thread has open) must not leak into the tool: mark them all close-on-exec.
    if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < plan.maxFd; ++fd) {
            if (fd != errPipe) {
                ::close(fd);
            }
        }
    }
    if (plan.directory && chdir(plan.directory) != 0) {
        ChildFail(errPipe, errno);
    }
    if (plan.nice != 0) {
        // A failure only means the tool runs at normal priority.
        errno = 0;
        (void)!::nice(plan.nice);
    }
    execve(plan.path.c_str(), plan.argv.data(), plan.envp.empty() ? environ : plan.envp.data());
    ChildFail(errPipe, errno);
}

// Reads the child's exec result: 0 when exec succeeded (the close-on-exec pipe closed with no data),
// else the child's errno.
int ReadExecResult(int errRead)
{
    int err = 0;
    ssize_t got;
    do {
        got = ::read(errRead, &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof err) ? err : 0;
}

// Holds every signal in the calling thread for its life, the moment of a fork included: a signal that
// comes meanwhile waits, in the parent for its own handler, in the child for the default the child
// sets before it opens its mask (ChildExec).
class TSignalsHeld {
public:
    TSignalsHeld()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &FBefore);
    }
    ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t FBefore;
};

// Forks with every signal held across the fork, and runs InChild (which never returns) in the child.
// Returns the child's id in the parent, or -1 with the fork's error in ForkErr.
template <class TInChild>
pid_t ForkWithSignalsHeld(int& ForkErr, TInChild InChild)
{
    const TSignalsHeld held;
    const pid_t pid = fork();
    ForkErr = errno;
    if (pid == 0) {
        InChild();
    }
    return pid;
}

void ReapLater(pid_t pid)
{
    // Rarely used (children that are given up while still running), so a thread per child is fine.
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// SpawnProcess for a child that must end with us: posix_spawn cannot ask for the parent-death
// signal, so this one forks.
TChildProcess SpawnTiedToParent(const TChildPlan& plan, const std::string& program)
{
    TErrorPipe err;
    const pid_t parent = getpid();
    int forkErr = 0;
    const pid_t pid = ForkWithSignalsHeld(forkErr, [&] {
        err.CloseReadEnd();
        // SIGKILL, not a polite signal: a tool spinning after its work cannot be trusted to answer one.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // We may have died between fork and prctl: then the signal never comes, so the child looks.
        if (getppid() != parent) {
            _exit(127);
        }
        ChildExec(plan, err.WriteEnd());
    });
    // Only the child may hold the write end: the read below ends when the child execs or exits.
    err.CloseWriteEnd();
    if (pid < 0) {
        RaiseOSError(forkErr, "fork");
    }
    // Opened while the child is unreaped, so it refers to exactly this child.
    TOwnedFd pidfd(PidfdOpen(pid));
    // The pipe closes on exec with nothing in it, or carries the errno of what failed before it.
    int execErr = ReadExecResult(err.ReadEnd());
    if (execErr != 0) {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        RaiseOSError(execErr, program);
    }
    return TChildProcess(pid, pidfd.Release());
}

} // namespace

int PeekChildStatus(int PidFd, pid_t Pid, bool Block)
{
    if (PidFd < 0 && Pid <= 0) {
        return -1;
    }
    const auto look = [PidFd, Pid](bool Wait) {
        siginfo_t info{};
        // WNOWAIT: the child stays unreaped, so its pid and group id cannot be reused meanwhile.
        const int flags = WEXITED | WNOWAIT | (Wait ? 0 : WNOHANG);
        int r;
        do {
            r = PidFd >= 0 ? waitid(P_PIDFD, static_cast<id_t>(PidFd), &info, flags)
                           : waitid(P_PID, static_cast<id_t>(Pid), &info, flags);
        } while (r < 0 && errno == EINTR);
        if (r < 0 || info.si_pid == 0) {
            return -1;
        }
        switch (info.si_code) {
        case CLD_EXITED:
            return W_EXITCODE(info.si_status, 0);
        case CLD_KILLED:
        case CLD_DUMPED:
            return W_EXITCODE(0, info.si_status);
        default:
            return -1;
        }
    };
    const int status = look(Block);
    if (status >= 0 || Block || PidFd < 0) {
        return status;
    }
    // The pidfd turns readable a moment before the child can be waited for (a many-threaded child's
    // last threads still going): a readable pidfd means it has ended, so a blocking look returns at once.
    pollfd ended{PidFd, POLLIN, 0};
    int r;
    do {
        r = ::poll(&ended, 1, 0);
    } while (r < 0 && errno == EINTR);
    return r > 0 && (ended.revents & POLLIN) ? look(true) : -1;
}

void MakePipe(int Fds[2])
{
    if (pipe2(Fds, O_CLOEXEC) != 0) {
        RaiseOSError(errno, "pipe2");
    }
}

void IgnoreSigPipe()
{
    static std::once_flag once;
    std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

bool IsExecutableFile(const std::string& Path)
{
    struct stat st {};
    return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(Path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& Name)
{
    if (Name.empty()) {
        return {};
    }
    if (Name.find('/') != std::string::npos) {
        return Name;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        // An empty PATH entry means the current folder.
        std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
        std::string candidate = dir + "/" + Name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

unsigned ExitCodeFromStatus(int WaitStatus)
{
    if (WIFEXITED(WaitStatus)) {
        return static_cast<unsigned>(WEXITSTATUS(WaitStatus));
    }
    if (WIFSIGNALED(WaitStatus)) {
        return 128u + static_cast<unsigned>(WTERMSIG(WaitStatus));
    }
    return 0;
}

TChildProcess SpawnProcess(const TSpawnRequest& Request)
{
    TChildPlan plan = MakePlan(Request);
    if (Request.EndWithParent) {
        return SpawnTiedToParent(plan, Request.Program);
    }

    // posix_spawn starts the child without copying our page tables (vfork-style), which is several
    // milliseconds faster than fork for a program of this size, and reports a failed exec (or a failed
    // chdir) as its result, having reaped the failed child already.
    // The descriptors to become 0, 1 and 2 are first lifted above 2 (close-on-exec), so that one
    // sitting on another's target number cannot be overwritten before it is used.
    TOwnedFd lifted[3];
    int source[3];
    for (int i = 0; i < 3; ++i) {
        source[i] = plan.stdio[i];
        if (source[i] >= 0 && source[i] < 3) {
            int moved = fcntl(source[i], F_DUPFD_CLOEXEC, 3);
            if (moved < 0) {
                RaiseOSError(errno, "fcntl");
            }
            lifted[i].Reset(moved);
            source[i] = moved;
        }
    }

    TSpawnSetup setup;
    for (int i = 0; i < 3; ++i) {
        if (source[i] >= 0) {
            CheckSetup(posix_spawn_file_actions_adddup2(&setup.Actions, source[i], i), "posix_spawn_file_actions_adddup2");
        }
    }
    // Every other descriptor of this program (other children's pipes, the display connection, files
    // another thread has open, also those opened without close-on-exec by a library) stays out.
    CheckSetup(posix_spawn_file_actions_addclosefrom_np(&setup.Actions, 3), "posix_spawn_file_actions_addclosefrom_np");
    if (plan.directory) {
        CheckSetup(posix_spawn_file_actions_addchdir_np(&setup.Actions, plan.directory), "posix_spawn_file_actions_addchdir_np");
    }
    // Ignored signals and the blocked-signal mask survive exec: without resetting them the tool would
    // inherit our ignored SIGPIPE and whatever the spawning thread had blocked.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    CheckSetup(posix_spawnattr_setsigmask(&setup.Attributes, &none), "posix_spawnattr_setsigmask");
    CheckSetup(posix_spawnattr_setsigdefault(&setup.Attributes, &all), "posix_spawnattr_setsigdefault");
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (plan.newGroup) {
        CheckSetup(posix_spawnattr_setpgroup(&setup.Attributes, 0), "posix_spawnattr_setpgroup");
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    CheckSetup(posix_spawnattr_setflags(&setup.Attributes, flags), "posix_spawnattr_setflags");

    pid_t pid = 0;
    const int err = posix_spawn(&pid, plan.path.c_str(), &setup.Actions, &setup.Attributes, plan.argv.data(),
        plan.envp.empty() ? environ : plan.envp.data());
    if (err != 0) {
        RaiseOSError(err, Request.Program);
    }
    if (plan.nice != 0) {
        // A failure only means the tool runs at normal priority.
        setpriority(PRIO_PROCESS, static_cast<id_t>(pid), plan.nice);
    }
    // Opened while the child is unreaped, so it refers to exactly this child.
    int pidfd = PidfdOpen(pid);
    return TChildProcess(pid, pidfd);
}

void SpawnDetached(const TSpawnRequest& Request)
{
    TChildPlan plan = MakePlan(Request);
    plan.newSession = true;
    TErrorPipe err;
    int forkErr = 0;
    const pid_t pid = ForkWithSignalsHeld(forkErr, [&] {
        err.CloseReadEnd();
        // The intermediate process ends at once; the grandchild is adopted by init, which reaps it.
        // Both still hold every signal: neither runs a handler of this program.
        pid_t grandchild = fork();
        if (grandchild < 0) {
            ChildFail(err.WriteEnd(), errno);
        }
        if (grandchild == 0) {
            ChildExec(plan, err.WriteEnd());
        }
        _exit(0);
    });
    err.CloseWriteEnd();
    if (pid < 0) {
        RaiseOSError(forkErr, "fork");
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int execErr = ReadExecResult(err.ReadEnd());
    if (execErr != 0) {
        RaiseOSError(execErr, Request.Program);
    }
}

TChildProcess::TChildProcess(pid_t Pid, int PidFd) : FPid(Pid), FPidFd(PidFd) {}

TChildProcess::TChildProcess(TChildProcess&& Other) noexcept : FPid(Other.FPid), FPidFd(std::move(Other.FPidFd))
{
    Other.FPid = 0;
}

TChildProcess& TChildProcess::operator=(TChildProcess&& Other) noexcept
{
    if (this != &Other) {
        Release();
        FPid = Other.FPid;
        FPidFd = std::move(Other.FPidFd);
        Other.FPid = 0;
    }
    return *this;
}

TChildProcess::~TChildProcess()
{
    Release();
}

bool TChildProcess::Signal(int Sig) const
{
    if (FPid <= 0) {
        return false;
    }
    if (FPidFd.Get() >= 0) {
        return PidfdSendSignal(FPidFd.Get(), Sig) == 0;
    }
    // Without a pidfd the pid is still safe: the child is unreaped, so the number is not reused.
    return ::kill(FPid, Sig) == 0;
}

bool TChildProcess::SignalGroup(int Sig) const
{
    if (FPid <= 0) {
        return false;
    }
    bool group = ::killpg(FPid, Sig) == 0;
    // The child may have left its group (setsid); then it still gets the signal itself. Never twice:
    // an encoder counts interrupts, and a second one makes it abandon the file it is closing.
    if (::getpgid(FPid) == FPid) {
        return group;
    }
    bool self = Signal(Sig);
    return group || self;
}

bool TChildProcess::HasEnded() const
{
    return PeekStatus(false) >= 0;
}

int TChildProcess::PeekStatus(bool Block) const
{
    return FPid > 0 ? PeekChildStatus(FPidFd.Get(), FPid, Block) : -1;
}

int TChildProcess::Reap()
{
    if (FPid <= 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(FPid, &status, 0) < 0) {
        if (errno != EINTR) {
            status = -1;
            break;
        }
    }
    FPid = 0;
    FPidFd.Close();
    return status;
}

bool TChildProcess::WaitForEnd(int TimeoutMs) const
{
    if (FPid <= 0) {
        return true;
    }
    if (FPidFd.Get() < 0) {
        return HasEnded();
    }
    // The pidfd turns readable when the child ends.
    pollfd ended{FPidFd.Get(), POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    int left = TimeoutMs;
    while (left > 0 && ::poll(&ended, 1, left) < 0 && errno == EINTR) {
        left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
    }
    return HasEnded();
}

void TChildProcess::Release()
{
    if (FPid > 0) {
        int status;
        if (waitpid(FPid, &status, WNOHANG) == 0) {
            ReapLater(FPid);
        }
    }
    FPid = 0;
    FPidFd.Close();
}
