// Figures of a long queue in the real program: build/ombrix started on an Xvfb display of the
// benchmark's own (no window manager) in a fresh scratch home each round, and driven from outside as
// the end-to-end journeys drive it (XTest clicks, the screen read back), for folders of 50, 300 and
// 1,000 copies of one short clip. Each round
//   add folder   clicks Add folder, picks the clips' folder in the dialog's tree and times from the press
//                on OK until the queue shows its rows with their pictures. The window lays the rows out
//                once the scan round is over, and a row is made only with its picture, so the first rows
//                shown with pictures mean every row has one. "scan_ms"; against the same identification
//                runs made by hand, each clip's in turn, as many clips at once as processors
//                ("by_hand_par_ms", "ratio_vs_par"), and against those runs' processor seconds over the
//                processors ("ratio_vs_cpu_per_core", the figure the aim of 1.5 is set in). The scan
//                starts at the window's scan timer, two seconds after the folder is chosen: that wait is
//                in scan_ms. "scan_tools_at_once" is the mean number of the program's tools running;
//   memory       the program's resident size (VmRSS) with the rows shown, less its size with the queue
//                still empty, over the rows: "kb_per_row" (aim 60 KB or less), and of it the allocator's
//                main heap ("heap_kb_per_row") and its other areas and large blocks ("anonymous_kb_per_row");
//   freeing      the program has no Clear a user can press: its rows go with its window. The close button
//                is pressed and timed until the window no longer shows ("close_gone_ms") and until the
//                process has ended ("close_exit_ms"); a program started with an empty queue is closed the
//                same way, so "freeing_ms" (close_exit less the empty one's) is what the rows cost. The
//                round trip of a trivial X client (xdpyinfo) on the same display is "xdpyinfo_ms", to
//                read them against the load of the moment.
// The runs by hand are recorded once from an in-process window that makes every run in turn through its
// own runner, for one clip; every copy needs the same runs on its own name.
// Medians, min and max over the rounds, with the load before and after; nothing asserts a time.
// Run by hand: build/bench/bench_RealProgram [--benchmark_filter=...]; OMBRIX_REAL_ROUNDS sets the
// number of rounds (default 3). The clips are kept under build/bench/real-program-clips for later runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/RecordingWindow.h"
#include "tests/e2e/E2eJourney.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// The scan passes over files under 1,024,000 bytes; the player passes over the padding.
constexpr std::uintmax_t ClipBytes = 1'100'000;

fs::path ClipsRoot()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "real-program-clips";
}

std::string ClipName(int I)
{
    char name[32];
    std::snprintf(name, sizeof name, "clip %04d.avi", I);
    return name;
}

// A 3-second 160x120 clip with sound, made once and kept.
fs::path OneClip()
{
    const fs::path clip = ClipsRoot() / "clip.avi";
    if (fs::exists(clip))
        return clip;
    fs::create_directories(ClipsRoot());
    const fs::path partial = ClipsRoot() / ("clip." + std::to_string(getpid()) + ".avi");
    RunTool({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi",
        "-i", "sine=sample_rate=48000", "-t", "3", "-c:v", "mpeg4", "-g", "1", "-c:a", "mp3", partial.string()});
    if (fs::exists(partial) && fs::file_size(partial) < ClipBytes)
        fs::resize_file(partial, ClipBytes);
    fs::rename(partial, clip);
    return clip;
}

// Places Clips copies of the clip in Folder under names of their own: links to the one clip where the
// file system allows it, copies otherwise. Copies already there stay.
void FillFolder(const fs::path& Folder, int Clips)
{
    const fs::path clip = OneClip();
    fs::create_directories(Folder);
    for (int i = 0; i < Clips; ++i) {
        const fs::path copy = Folder / ClipName(i);
        if (fs::exists(copy))
            continue;
        std::error_code linked;
        fs::create_hard_link(clip, copy, linked);
        if (linked)
            fs::copy_file(clip, copy);
    }
}

// The kept folder of Clips copies.
fs::path ClipFolder(int Clips)
{
    const fs::path folder = ClipsRoot() / std::to_string(Clips);
    FillFolder(folder, Clips);
    return folder;
}

// The process's resident size in KB (VmRSS), and where it lies: the allocator's main heap, anonymous
// mappings (the allocator's areas of other threads and its large blocks, the pictures), and files
// (the program and its libraries). All 0 when the process is gone.
struct TResident {
    double Total = 0, Heap = 0, Anonymous = 0, Files = 0;
};

TResident ResidentKb(pid_t Pid)
{
    TResident kb;
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            kb.Total = std::atof(line.c_str() + 6);
    std::ifstream maps("/proc/" + std::to_string(Pid) + "/smaps");
    double* part = nullptr;
    for (std::string line; std::getline(maps, line);) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            // "start-end perms offset device inode [name]": the name is the sixth field.
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, name;
            fields >> range >> perms >> offset >> device >> inode >> name;
            part = name == "[heap]" ? &kb.Heap : name.empty() ? &kb.Anonymous : name[0] == '/' ? &kb.Files : nullptr;
        } else if (part && line.rfind("Rss:", 0) == 0) {
            *part += std::atof(line.c_str() + 4);
        }
    }
    return kb;
}

int Rounds()
{
    const char* n = std::getenv("OMBRIX_REAL_ROUNDS");
    return std::max(1, n ? std::atoi(n) : 3);
}

// The identification runs of every copy in Folder, made by hand: one clip's runs, recorded from an
// in-process window that makes them in turn, with that clip's name (and scratch picture) replaced.
struct TRunsByHand {
    std::vector<std::vector<TRecordedRun>> PerClip;
    std::string WorkFolder;
    std::string Fault;

    TRunsByHand(const fs::path& Folder, int Clips)
    {
        UseScratchHome(BenchFolder());
        const fs::path single = ClipsRoot() / "1";
        FillFolder(single, 1);
        TScanWindow recorder(true);
        recorder.Drop(single.string());
        Fault = recorder.Check(1);
        WorkFolder = recorder.Form->Session().WorkFolder;
        const std::vector<std::vector<TRecordedRun>> one = RunsPerClip(WithFactsRuns(recorder.Runs));
        for (const std::vector<TRecordedRun>& clip : one)
            for (const TRecordedRun& run : clip)
                std::fprintf(stderr, "a clip's run by hand: %s\n", run.CommandLine.c_str());
        if (one.size() != 1) {
            Fault += "the recorded runs are not one clip's";
            return;
        }
        const std::string from = (single / ClipName(0)).string();
        for (int i = 0; i < Clips; ++i) {
            std::vector<TRecordedRun> runs = one.front();
            for (TRecordedRun& run : runs) {
                Replace(run.CommandLine, from, (Folder / ClipName(i)).string());
                // The picture is named after the clip.
                Replace(run.CommandLine, "/temp/" + fs::path(ClipName(0)).stem().string() + "-",
                    "/temp/" + fs::path(ClipName(i)).stem().string() + "-");
                Replace(run.CommandLine, "/temp/by-hand-1/", "/temp/by-hand-" + std::to_string(i + 1) + "/");
                Replace(run.ScratchFolder, "/temp/by-hand-1", "/temp/by-hand-" + std::to_string(i + 1));
            }
            PerClip.push_back(std::move(runs));
        }
    }
    static void Replace(std::string& Text, const std::string& What, const std::string& With)
    {
        for (std::size_t at = 0; (at = Text.find(What, at)) != std::string::npos; at += With.size())
            Text.replace(at, What.size(), With);
    }
};

// The program started in a fresh scratch home on Display, its main window up and still.
struct TStartedProgram {
    TE2eHome Home;
    TE2eProgram Program;
    std::optional<TMainWindow> Main;

    explicit TStartedProgram(const TE2eDisplay& Display) : Program(Display, Home)
    {
        if (!Program.Start())
            return;
        if (const std::optional<TScreenWindow> main = Program.WaitForMainWindow(60s))
            if (Display.WaitForStill(main->Rect, 30s))
                Main = TMainWindow(*main);
    }
};

struct TClosed {
    double GoneMs = -1;
    double ExitMs = -1;
};

// Presses the main window's close button and times until the window no longer shows and until the
// process has ended, asking every millisecond.
TClosed CloseByButton(const TE2eDisplay& Display, TStartedProgram& Started)
{
    TClosed closed;
    const TScreenWindow window = Started.Main->Window;
    const auto pressed = Clock::now();
    TE2eUser(Display, Started.Program.Pid(), *Started.Main).ClickCaptionButton(window, 0);
    if (WaitUntil([&] { return !Display.IsShown(window.Id); }, 60s, 1ms))
        closed.GoneMs = Ms(Clock::now() - pressed);
    if (WaitUntil([&] { return !Started.Program.Running(); }, 60s, 1ms))
        closed.ExitMs = Ms(Clock::now() - pressed);
    return closed;
}

double XdpyinfoMs(const TE2eDisplay& Display)
{
    const auto started = Clock::now();
    RunTool({"xdpyinfo", "-display", Display.Name()});
    return Ms(Clock::now() - started);
}

// What one round measured.
struct TRound {
    double ScanMs = 0;
    double ToolsAtOnce = 0;
    TResident Empty, Rows;
    TClosed Closed;
};

// Add folder with the mouse, timed from the press on OK until the first rows show their pictures;
// the resident sizes before and after; then the close. Empty when a step failed (Fault says which).
std::optional<TRound> OneRound(const TE2eDisplay& Display, int Clips, std::string& Fault)
{
    TStartedProgram started(Display);
    if (!started.Main) {
        Fault = "the main window did not come up";
        return std::nullopt;
    }
    // The tree of the folder dialog starts at the documents folder: the clips are its only child.
    FillFolder(fs::path(started.Home.Documents()) / "clips", Clips);
    TRound round;
    const pid_t pid = started.Program.Pid();
    round.Empty = ResidentKb(pid);
    TE2eUser user(Display, pid, *started.Main);
    user.Click(Middle(started.Main->AddFolder()));
    const std::optional<TScreenWindow> dialog = user.WaitForFolderDialog("Select folder containing video files");
    if (!dialog || !user.PickTreeEntry(*dialog, 1)) {
        Fault = "add folder: " + (user.Fault().empty() ? std::string("no folder dialog") : user.Fault());
        return std::nullopt;
    }
    const auto pressed = Clock::now();
    // Three rows fill the queue's height; a shorter queue would show fewer.
    const int shown = std::min(Clips, 3);
    // How many tools the program keeps going at once, looked at as often as the screen.
    int looks = 0, tools = 0;
    const auto rowsShown = [&] {
        ++looks;
        tools += static_cast<int>(started.Program.Children().size());
        return user.RowsShown(shown);
    };
    if (!user.CloseFolderDialog(*dialog, true) || !WaitUntil(rowsShown, 60min, 100ms)) {
        Fault = "the queue did not show its rows with pictures " + user.Fault();
        return std::nullopt;
    }
    round.ScanMs = Ms(Clock::now() - pressed);
    round.ToolsAtOnce = static_cast<double>(tools) / std::max(1, looks);
    Display.WaitForStill(started.Main->Queue(), 30s);
    round.Rows = ResidentKb(pid);
    round.Closed = CloseByButton(Display, started);
    return round;
}

void BM_RealProgramLongQueue(benchmark::State& State)
{
    const int clips = static_cast<int>(State.range(0));
    const TE2eDisplay display("");
    if (!display.Started()) {
        State.SkipWithError(("needs Xvfb: " + display.Failure()).c_str());
        return;
    }
    const fs::path folder = ClipFolder(clips);
    const TRunsByHand byHand(folder, clips);
    if (!byHand.Fault.empty()) {
        State.SkipWithError(("recording the runs by hand: " + byHand.Fault).c_str());
        return;
    }
    const double loadBefore = LoadAverage();
    // Each figure's value per round, by its counter's name.
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : State) {
        for (int r = 0; r < Rounds(); ++r) {
            std::string fault;
            const std::optional<TRound> round = OneRound(display, clips, fault);
            if (!round || round->Closed.ExitMs < 0) {
                State.SkipWithError(round ? "the program did not end at its close button" : fault.c_str());
                return;
            }
            TStartedProgram empty(display);
            if (!empty.Main) {
                State.SkipWithError("the main window did not come up");
                return;
            }
            const TClosed emptyClosed = CloseByButton(display, empty);
            const double xdpyinfo = XdpyinfoMs(display);
            ForgetThumbnails(byHand.WorkFolder);
            const double cpuBefore = ChildrenCpuSeconds();
            const double par = ByHandSideBySide(byHand.PerClip) * 1000;
            const double cpu = ChildrenCpuSeconds() - cpuBefore;
            const TResident& rows = round->Rows;
            const TResident& before = round->Empty;
            for (const auto& [name, value] : std::vector<std::pair<std::string, double>>{
                     {"scan_ms", round->ScanMs},
                     {"scan_tools_at_once", round->ToolsAtOnce},
                     {"by_hand_par_ms", par},
                     {"ratio_vs_par", round->ScanMs / par},
                     {"ratio_vs_cpu_per_core", round->ScanMs / 1000 / (cpu / Processors())},
                     {"kb_per_row", (rows.Total - before.Total) / clips},
                     {"heap_kb_per_row", (rows.Heap - before.Heap) / clips},
                     {"anonymous_kb_per_row", (rows.Anonymous - before.Anonymous) / clips},
                     {"rss_empty_kb", before.Total},
                     {"rss_rows_kb", rows.Total},
                     {"close_gone_ms", round->Closed.GoneMs},
                     {"close_exit_ms", round->Closed.ExitMs},
                     {"empty_close_gone_ms", emptyClosed.GoneMs},
                     {"empty_close_exit_ms", emptyClosed.ExitMs},
                     {"freeing_ms", round->Closed.ExitMs - emptyClosed.ExitMs},
                     {"xdpyinfo_ms", xdpyinfo}})
                figures[name].push_back(value);
            // A round of a thousand clips takes minutes on a loaded machine: each says what it found.
            std::fprintf(stderr,
                "%d clips: add folder %.0f ms (%.1f tools at once; by hand side by side %.0f ms, %.1f processor seconds), %.1f KB a row "
                "(heap %.1f, anonymous %.1f), close %.0f / %.0f ms (empty queue %.0f / %.0f ms), xdpyinfo %.1f ms, "
                "load %.1f\n",
                clips, round->ScanMs, round->ToolsAtOnce, par, cpu, figures["kb_per_row"].back(), figures["heap_kb_per_row"].back(),
                figures["anonymous_kb_per_row"].back(), round->Closed.GoneMs, round->Closed.ExitMs, emptyClosed.GoneMs,
                emptyClosed.ExitMs, xdpyinfo, LoadAverage());
        }
        State.SetIterationTime(figures["scan_ms"].back() / 1000);
    }
    for (const auto& [name, values] : figures)
        SetSpreadCounters(State, name, values);
    State.counters["processors"] = Processors();
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

} // namespace

BENCHMARK(BM_RealProgramLongQueue)->ArgName("rows")->Arg(50)->Arg(300)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
