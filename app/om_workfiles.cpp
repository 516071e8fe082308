#include "app/om_workfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "app/om_functions.h"
#include "app/om_outputname.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/sys/FileLock.h"
#include "platform/sys/ProcessList.h"

namespace fs = std::filesystem;

namespace {

// A run is named by its process id and the kernel's start mark of that process: an id is handed out
// again once its process is gone, the pair is not.
std::string RunName(DWORD Pid, const std::string& StartMark)
{
    return "run-" + IntToStr(static_cast<int64_t>(Pid)) + "-" + StartMark;
}

std::string ScratchRoot(const std::string& WorkFolder)
{
    return WithTrailingSlash(JoinPath(WorkFolder, "temp"));
}

// This process's run name.
std::string OwnRunName()
{
    const DWORD pid = static_cast<DWORD>(getpid());
    return RunName(pid, ProcessStartMark(pid));
}

// The file in a run's scratch folder that the run holds locked for as long as it runs.
constexpr const char* kRunLockName = "run.lock";
// The file in a run's scratch folder that lists the folders it writes into, one a line.
constexpr const char* kWrittenFoldersName = "writes-into";

std::vector<std::string> WrittenFolders(const std::string& ScratchFolder)
{
    std::vector<std::string> folders;
    std::ifstream in(JoinPath(ScratchFolder, kWrittenFoldersName));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            folders.push_back(line);
    return folders;
}

// The locks this process holds on its scratch folders, one per work folder (a test's windows may use
// several); each lives until the folder is removed or the process ends.
std::map<std::string, TFileLock>& RunLocks()
{
    static std::map<std::string, TFileLock> locks;
    return locks;
}

// Whether a file of a run still being written, by its lock. Where no lock can be told (a file system
// that keeps none, a file that cannot be opened, a folder made by a copy before locks were taken) the
// writer's process id is the only hint: Runs says whether it runs.
template <class F> bool InUse(const std::string& Path, F&& Runs)
{
    switch (LockStateOf(Path)) {
    case TLockState::Held: return true;
    case TLockState::Free: return false;
    case TLockState::Unknown: break;
    }
    return Runs();
}

// The process a folder name "run-<id>-<start>" names; false for every other name.
bool ParseRunName(const std::string& Name, DWORD& Pid, std::string& StartMark)
{
    if (Name.rfind("run-", 0) != 0)
        return false;
    const std::size_t dash = Name.find('-', 4);
    if (dash == std::string::npos)
        return false;
    const std::string id = Name.substr(4, dash - 4);
    StartMark = Name.substr(dash + 1);
    const auto digits = [](const std::string& Text) {
        return !Text.empty() && Text.size() < 20 && Text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(id) || !digits(StartMark))
        return false;
    Pid = static_cast<DWORD>(std::stoull(id));
    return Pid > 0;
}

// The run folders directly in temp/ (real folders only: a link of that name is nobody's scratch), each
// with whether its run is still on (its lock held) and whether it is this process's own.
template <class F> void ForEachRunFolder(const std::string& WorkFolder, F&& Visit)
{
    const std::string own = OwnRunName();
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ScratchRoot(WorkFolder), error)) {
        DWORD pid = 0;
        std::string mark;
        std::error_code statError;
        if (!ParseRunName(entry.path().filename().string(), pid, mark) || !entry.is_directory(statError) ||
            entry.is_symlink(statError))
            continue;
        const bool live = InUse((entry.path() / kRunLockName).string(),
                                [pid, &mark] { return ProcessStartMark(pid) == mark; });
        Visit(entry.path(), live, entry.path().filename().string() == own);
    }
}

// Whether the run Pid that wrote a file last written at WrittenAt (seconds since 1970) still runs. A
// process started after the file was last written cannot have written it: its id was handed out again.
// The two clocks are read apart, so only a start well after the write counts.
bool WriterRuns(DWORD Pid, double WrittenAt)
{
    const double started = ProcessStartTime(Pid);
    return started >= 0 && started <= WrittenAt + 2;
}

} // namespace

int SetAsideWorkingFilesOfEndedRuns(const std::string& Folder)
{
    int setAside = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder, error)) {
        std::string final;
        DWORD pid = 0;
        std::error_code statError;
        // Regular files only: a link of that name is nobody's working file.
        if (!ParseWorkingName(Folder, entry.path().filename().string(), final, pid) ||
            !entry.is_regular_file(statError) || entry.is_symlink(statError))
            continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0)
            continue;
        const double writtenAt = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
        if (InUse(entry.path().string(), [pid, writtenAt] { return WriterRuns(pid, writtenAt); }))
            continue;
        // A file under this process's own id, written since it started, is its own even without a
        // lock: a tool may have put a new file in the place of the one the run holds locked.
        if (pid == static_cast<DWORD>(getpid()) && WriterRuns(pid, writtenAt))
            continue;
        SetAsideIncomplete(entry.path().string(), final);
        ++setAside;
    }
    return setAside;
}

std::string SetAsideIncomplete(const std::string& Path, const std::string& FinalPath)
{
    if (!FileExists(Path))
        return std::string();
    if (FileSize(Path) == 0) {
        DeleteFile(Path);
        return std::string();
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = IncompletePath(FinalPath);
        if (RenameFile(Path, target))
            return target;
    }
    return std::string();
}

std::string RunScratchFolder(const std::string& WorkFolder)
{
    const std::string folder = ScratchRoot(WorkFolder) + OwnRunName() + "/";
    ForceDirectories(folder);
    // Taken once, when the folder is first made: from then on every copy knows this run is on.
    TFileLock& lock = RunLocks()[folder];
    if (!lock.Held())
        lock = TFileLock(folder + kRunLockName);
    return folder;
}

std::uint32_t NameMark(const std::string& Text)
{
    std::uint32_t mark = 2166136261u;
    for (const char c : Text)
        mark = (mark ^ static_cast<unsigned char>(c)) * 16777619u;
    return mark;
}

std::string PathWithPlainName(const std::string& Path, const std::string& WorkFolder)
{
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (WorkFolder.empty() || std::none_of(Path.begin(), Path.end(), control))
        return Path;
    // The extension stays when it is plain: the tools choose some readers by it.
    const std::string extension = ExtractFileExt(ExtractFileName(Path));
    const bool plainExtension = extension.size() > 1 && extension.size() <= 8 &&
                                std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) { return std::isalnum(c); });
    // One link per file, found again by its path.
    const std::string link = RunScratchFolder(WorkFolder) + Format("source-%8.8x", {static_cast<int64_t>(NameMark(Path))}) +
                             (plainExtension ? extension : std::string());
    std::error_code error;
    const fs::path target = fs::absolute(Path, error);
    if (error)
        return Path;
    if (fs::is_symlink(fs::symlink_status(link, error)) && fs::read_symlink(link, error) == target)
        return link;
    fs::remove(link, error);
    fs::create_symlink(target, link, error);
    return error ? Path : link;
}

void NoteRunWritesInto(const std::string& WorkFolder, const std::string& Folder)
{
    // Only an absolute folder names the same place for the next start; a name with a line break
    // cannot be noted on a line.
    if (Folder.empty() || Folder[0] != '/' || Folder.find('\n') != std::string::npos)
        return;
    const std::string scratch = RunScratchFolder(WorkFolder);
    const std::vector<std::string> noted = WrittenFolders(scratch);
    if (std::find(noted.begin(), noted.end(), Folder) != noted.end())
        return;
    std::ofstream(JoinPath(scratch, kWrittenFoldersName), std::ios::app) << Folder << "\n";
}

void RemoveRunScratch(const std::string& WorkFolder)
{
    const std::string folder = ScratchRoot(WorkFolder) + OwnRunName() + "/";
    std::error_code error;
    fs::remove_all(folder, error);
    RunLocks().erase(folder);
}

int RemoveScratchOfEndedRuns(const std::string& WorkFolder)
{
    int removed = 0;
    ForEachRunFolder(WorkFolder, [&removed](const fs::path& Folder, bool Live, bool) {
        if (Live)
            return;
        // What the run wrote where it converted is no conversion under way any more.
        for (const std::string& written : WrittenFolders(Folder.string()))
            if (DirectoryExists(written))
                SetAsideWorkingFilesOfEndedRuns(written);
        std::error_code error;
        // remove_all takes a link inside as the link, never what it points to.
        if (fs::remove_all(Folder, error) > 0 && !error)
            ++removed;
    });
    return removed;
}

int OtherLiveRuns(const std::string& WorkFolder)
{
    int live = 0;
    ForEachRunFolder(WorkFolder, [&live](const fs::path&, bool Live, bool Own) { live += Live && !Own ? 1 : 0; });
    return live;
}
