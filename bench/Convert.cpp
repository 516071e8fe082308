// Figures of the conversion driver: the same clip converted through the driver and by running the
// same encoder commands by hand, in the same run, for a one-step device (Windows Mobile: mencoder alone)
// and a two-step one (iPhone: mencoder, then ffmpeg for the AAC sound); the ratio is the driver's
// overhead. The by-hand side replays every tool run the driver made for the conversion (recorded as it
// made them), reading their output as the program does; the probing run that judges the output file is
// the driver's own cost and is not replayed. Both sides write under the benchmark's own folder, take
// turns going first, and each output is checked with ffprobe. Ratios are per iteration (the two sides
// back to back), reported as median, min and max with the load average: "ratio" by wall time, "cpu_ratio"
// by processor time (this program's and its children's), which a loaded machine disturbs less. The
// argument is the clip's length in seconds: on the 20-second clip the encode takes about a second of
// processor time, so the fixed cost of a tool start weighs more than on the clips people convert.
// Also the time from a tool printing a progress line to the status gauge showing it, and a 1080i
// camcorder file converted by the program against a plain ffmpeg run of the same conversion.
// Run by hand: build/bench/bench_Convert.
#include "app/Unit1.h"
#include "app/om_codecs.h"
#include "app/om_compare.h"
#include "app/om_convert.h"
#include "app/om_jobplan.h"
#include "app/om_judge.h"
#include "app/om_session.h"
#include "app/om_sourcefacts.h"
#include "app/om_tables.h"
#include "skin/grids/TskSkinStringGrid.h"
#include "platform/rtl/TStringList.h"
#include "platform/sys/CommandLine.h"
#include "platform/sys/ToolSupport.h"
#include "platform/vcl/TTimer.h"
#include "process/TOxCreateProcess.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ByHand.h"
#include "bench/support/RecordingWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string& kDir = BenchFolder();

// One tool run of a conversion; Beside: it ran beside the run before it, reading its scratch through a pipe.
struct TStep {
    std::string Command;
    bool Beside = false;
};

// The file a command writes ("-o"), "" when none.
std::string ScratchOf(const std::string& Command)
{
    const std::vector<std::string> args = SplitCommandLine(Command);
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-o")
            return args[i + 1];
    return "";
}

// When each run of Steps ended, in seconds from the start (a run beside another ends after it).
std::vector<double> RunStepsByHand(const std::vector<TStep>& Steps, bool Piped)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    const auto since = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    std::vector<double> ends(Steps.size(), 0);
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        if (Steps[i].Beside)
            continue;
        const bool feeds = i + 1 < Steps.size() && Steps[i + 1].Beside;
        const std::string scratch = feeds ? ScratchOf(Steps[i].Command) : "";
        std::thread beside;
        if (feeds) {
            fs::remove(scratch);
            if (Piped) {
                mkfifo(scratch.c_str(), 0600);
                beside = std::thread([&, i] {
                    RunByHand(Steps[i + 1].Command);
                    ends[i + 1] = since();
                });
            }
        }
        RunByHand(Steps[i].Command);
        ends[i] = since();
        if (feeds && !Piped) {
            RunByHand(Steps[i + 1].Command);
            ends[i + 1] = since();
        }
        if (beside.joinable())
            beside.join();
        if (feeds)
            fs::remove(scratch);
    }
    return ends;
}

// The clip of Seconds seconds, made once: an MPEG-4 AVI, or with Sd an SD MPEG-2 program stream with
// MPEG sound such as a DVD's title gives.
std::string PrepareClip(int Seconds, bool Sd = false)
{
    fs::create_directories(kDir + "/home");
    setenv("HOME", (kDir + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    setenv("OMBRIX_BACKEND", "headless", 1);
    const std::string clip = kDir + "/clip" + std::to_string(Seconds) + (Sd ? "/clip.mpg" : "/clip.avi");
    fs::create_directories(fs::path(clip).parent_path());
    const std::string picture = Sd ? "testsrc=size=720x576:rate=25" : "testsrc=size=640x480:rate=25";
    const std::string codecs = Sd ? "-c:v mpeg2video -b:v 5M -c:a mp2 -b:a 224k -ac 2 -f mpeg" : "-c:v mpeg4 -q:v 3 -c:a mp3 -ac 2";
    if (!fs::exists(clip))
        std::system(("ffmpeg -loglevel error -y -f lavfi -i " + picture + " -f lavfi -i sine=sample_rate=48000 -t " +
                     std::to_string(Seconds) + " " + codecs + " " + clip).c_str());
    // The tools are asked once per program what they can do; that is not part of a conversion.
    InstalledToolSupport();
    return clip;
}

// Jobs copies of a 320x180 MPEG-2 and MP2 clip of Seconds seconds in a transport stream (whose sound a
// seek finds whole), each under a name of its own, made once: the small clips the judge's share is
// measured on, where a part's encode is short against the decoding of its windows.
std::vector<std::string> PrepareSmallClips(int Seconds, int Jobs)
{
    const std::string folder = kDir + "/small" + std::to_string(Seconds) + "/";
    fs::create_directories(folder);
    const std::string first = folder + "clip1.ts";
    if (!fs::exists(first))
        std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=320x180:rate=25 -f lavfi -i "
                     "\"aevalsrc='0.5*sin(2*PI*440*t)*(0.55+0.45*sin(2*PI*0.7*t))':s=48000\" -t " +
                     std::to_string(Seconds) + " -c:v mpeg2video -q:v 4 -c:a mp2 -f mpegts " + first).c_str());
    std::vector<std::string> clips = {first};
    for (int k = 2; k <= Jobs; ++k) {
        clips.push_back(folder + "clip" + std::to_string(k) + ".ts");
        if (!fs::exists(clips.back()))
            fs::copy_file(first, clips.back());
    }
    PrepareClip(1); // the program's home and back end
    return clips;
}

// The program's window as a user has it after dropping the clip: stored form, queue, the clip's record as
// identification made it, Device chosen. Records every tool run it makes from then on.
struct TConvertWindow {
    TTestSystemServices System;
    std::unique_ptr<TForm1> Form;
    std::vector<std::string> Runs;

    TConvertWindow(const std::vector<std::string>& Clips, const std::string& Device, TConvertOptions& Options)
    {
        Form = MakeRecordingWindow(System, [this](TForm1& Window) { Runs.push_back(Window.Session().Runner().CommandLine()); });
        Form->DropFiles(Clips);
        Form->ScanTimerTimer(Form->ScanTimer);
        TOmTables& t = Form->Session().Tables;
        TStringList items;
        FillCodecProfiles(*t.codecgrid, *t.devices, items);
        for (int r = 0; r < t.devices->StoredRowCount(); ++r)
            if (const TDeviceRow device = t.Device(r); device.Name() == Device)
                t.CurrentProfile().TakeDevice(device);
        fs::remove_all(kDir + "/out");
        fs::create_directories(kDir + "/out");
        Options.Destination = kDir + "/out/";
        Options.Quality = t.CurrentProfile().VideoBitrate() / 10;
        Options.DeviceText = Device;
    }

    // Converts the queue as Start does; Runs holds this conversion's tool runs only, Planned its parts'
    // commands as planned.
    void Convert(TConvertOptions& Options)
    {
        Runs.clear();
        Planned.clear();
        Options.ShowCommand = [this](const std::string& Command) { Planned.push_back(Command); };
        ConvertQueue(Form->Session(), *Form, Options);
    }

    // The encoder runs of the last conversion: every run of the runner but the judge's, each followed by
    // the step that ran beside it (started outside the runner, reading its scratch through a pipe).
    std::vector<TStep> EncoderRuns() const
    {
        const std::string judge = ReportCommand("");
        std::vector<TStep> runs;
        for (const std::string& run : Runs) {
            if (run.rfind(judge, 0) == 0)
                continue;
            runs.push_back({run, false});
            for (const std::string& planned : Planned) {
                const std::vector<std::string> steps = AdaptToInstalledTools(planned, ScratchOf(run), InstalledToolSupport());
                if (steps.size() == 2 && steps[0] == run)
                    runs.push_back({steps[1], true});
            }
        }
        return runs;
    }

    std::vector<std::string> Planned;
};

// What ffprobe says of the files a run left in the output folder: "" when there are Jobs and each is a
// sound conversion of the clip (a video and an audio stream, about as long as the clip), else what is
// wrong.
std::string CheckOutput(int Seconds, std::size_t Jobs = 1)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kDir + "/out"))
        files.push_back(entry.path());
    if (files.size() != Jobs)
        return std::to_string(files.size()) + " files in the output folder";
    for (const fs::path& file : files) {
        const std::string command = "ffprobe -v error -show_entries format=duration:stream=codec_type -of default=nw=1 " +
                                    QuoteArg(file.string());
        std::string report;
        if (FILE* probe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, probe))
                report += buffer;
            pclose(probe);
        }
        const auto at = report.find("duration=");
        const double seconds = at == std::string::npos ? 0 : std::atof(report.c_str() + at + 9);
        if (report.find("codec_type=video") == std::string::npos || report.find("codec_type=audio") == std::string::npos ||
            seconds < Seconds - 1 || seconds > Seconds + 1)
            return file.filename().string() + " is not the clip converted: " + report;
    }
    return "";
}

// Wall and processor seconds of Run; the processor time is this program's (every thread) and that of the
// children it reaped meanwhile.
struct TCost {
    double Wall = 0;
    double Cpu = 0;
    double OwnCpu = 0; // this program's share of Cpu
};

double CpuSeconds(bool OwnOnly = false)
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        if (OwnOnly && who == RUSAGE_CHILDREN)
            continue;
        rusage use{};
        getrusage(who, &use);
        total += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

template <typename F>
TCost CostOf(F&& Run)
{
    const double cpu0 = CpuSeconds();
    const double own0 = CpuSeconds(true);
    const auto t0 = Clock::now();
    Run();
    return {std::chrono::duration<double>(Clock::now() - t0).count(), CpuSeconds() - cpu0, CpuSeconds(true) - own0};
}

// The driver's run of a queue of Clips (each Seconds long) against the same commands run by hand.
void Overhead(benchmark::State& State, const std::string& Device, const std::vector<std::string>& Clips, int Seconds)
{
    std::vector<double> driverWall, byHandWall, ratio, cpuRatio, driverCpu, byHandCpu, driverOwnCpu;
    const double loadBefore = LoadAverage();
    // The commands of a by-hand turn that goes first are those of the previous turn (a first, untimed
    // conversion records them): the same device and clip give the same ones.
    std::vector<TStep> commands;
    {
        TConvertOptions options;
        TConvertWindow window(Clips, Device, options);
        window.Convert(options);
        if (const std::string fault = CheckOutput(Seconds, Clips.size()); !fault.empty()) {
            State.SkipWithError(("driver: " + fault).c_str());
            return;
        }
        commands = window.EncoderRuns();
    }
    // The two ways take turns going first, so neither always finds the caches warmer.
    bool driverFirst = true;
    for (auto _ : State) {
        TConvertOptions options;
        TConvertWindow window(Clips, Device, options);
        TCost driver, byHand;
        const auto runDriver = [&] {
            fs::remove_all(kDir + "/out");
            fs::create_directories(kDir + "/out");
            driver = CostOf([&] { window.Convert(options); });
        };
        const auto runByHand = [&] {
            fs::remove_all(kDir + "/out");
            fs::create_directories(kDir + "/out");
            byHand = CostOf([&] {
                // Every byte the encoder prints is read, as the program reads it, not thrown away; a step
                // beside another runs as the driver runs it.
                RunStepsByHand(commands, true);
            });
        };
        const auto checked = [&](const char* Who) {
            const std::string fault = CheckOutput(Seconds, Clips.size());
            if (!fault.empty())
                State.SkipWithError((std::string(Who) + ": " + fault).c_str());
            return fault.empty();
        };
        if (driverFirst) {
            runDriver();
            if (!checked("driver"))
                break;
            runByHand();
            if (!checked("by hand"))
                break;
        } else {
            runByHand();
            if (!checked("by hand"))
                break;
            runDriver();
            if (!checked("driver"))
                break;
        }
        driverFirst = !driverFirst;
        commands = window.EncoderRuns();
        driverWall.push_back(driver.Wall);
        byHandWall.push_back(byHand.Wall);
        ratio.push_back(driver.Wall / byHand.Wall);
        cpuRatio.push_back(driver.Cpu / byHand.Cpu);
        driverCpu.push_back(driver.Cpu);
        byHandCpu.push_back(byHand.Cpu);
        driverOwnCpu.push_back(driver.OwnCpu);
    }
    SetSpreadCounters(State, "driver_s", driverWall);
    SetSpreadCounters(State, "by_hand_s", byHandWall);
    SetSpreadCounters(State, "ratio", ratio);
    SetSpreadCounters(State, "cpu_ratio", cpuRatio);
    SetSpreadCounters(State, "driver_cpu_s", driverCpu);
    SetSpreadCounters(State, "by_hand_cpu_s", byHandCpu);
    SetSpreadCounters(State, "driver_own_cpu_s", driverOwnCpu);
    State.counters["runs_by_hand"] = static_cast<double>(commands.size());
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

void Overhead(benchmark::State& State, const std::string& Device)
{
    const int seconds = static_cast<int>(State.range(0));
    Overhead(State, Device, {PrepareClip(seconds)}, seconds);
}

void BM_OverheadWindowsMobile(benchmark::State& State)
{
    Overhead(State, "Windows Mobile");
}
void BM_OverheadIPhone(benchmark::State& State)
{
    Overhead(State, "iPhone / iPod Touch");
}
void BM_OverheadIPodClassic(benchmark::State& State)
{
    Overhead(State, "iPod Classic/Nano/Video");
}
void BM_OverheadPsp(benchmark::State& State)
{
    Overhead(State, "Playstation Portable");
}
void BM_OverheadZune30(benchmark::State& State)
{
    Overhead(State, "Zune 30");
}

// Where the time of a two-step job goes (iPhone profile, an SD MPEG-2 source of Seconds seconds): the
// program's own steps as its plan made them for the clip, run by hand both ways side by side, taking
// turns going first: one after the other through a scratch file (as the program ran them before), and
// the sound's step beside the encoder, reading its scratch through a pipe (as the program runs them
// now). "seq_last_wall_share" is the second step's share of the job's wall time run one after the other,
// "piped_last_wall_share" the share of the job it takes after the encoder has ended when it runs beside
// it; "last_cpu_share" is the second step's processor time over the job's (the same work both ways).
// "driver_over_seq" is the program's whole job (with its probes and judge) over the steps one after the
// other by hand.
void BM_StepShares(benchmark::State& State)
{
    const int seconds = static_cast<int>(State.range(0));
    const std::string clip = PrepareClip(seconds, true);
    const double loadBefore = LoadAverage();
    std::vector<TStep> commands;
    TConvertOptions options;
    TConvertWindow window({clip}, "iPhone / iPod Touch", options);
    window.Convert(options);
    if (const std::string fault = CheckOutput(seconds); !fault.empty()) {
        State.SkipWithError(("driver: " + fault).c_str());
        return;
    }
    commands = window.EncoderRuns();
    if (commands.size() != 2 || !commands[1].Beside) {
        State.SkipWithError("the plan made no second step");
        return;
    }
    // The steps are named on the error stream, so that the figures can be read against them.
    for (size_t i = 0; i < commands.size(); ++i)
        std::fprintf(stderr, "step %zu: %s\n", i + 1, commands[i].Command.c_str());
    std::map<std::string, std::vector<double>> figures;
    bool pipedFirst = true;
    for (auto _ : State) {
        const auto fresh = [] {
            fs::remove_all(kDir + "/out");
            fs::create_directories(kDir + "/out");
        };
        std::vector<double> seqEnds, pipedEnds;
        TCost seq, piped, lastStep, driver;
        const auto runSeq = [&] {
            fresh();
            seq = CostOf([&] { seqEnds = RunStepsByHand({commands[0]}, false); });
            lastStep = CostOf([&] { RunByHand(commands[1].Command); });
            seqEnds.push_back(seqEnds[0] + lastStep.Wall);
            seq.Wall += lastStep.Wall;
            seq.Cpu += lastStep.Cpu;
            return CheckOutput(seconds);
        };
        const auto runPiped = [&] {
            fresh();
            piped = CostOf([&] { pipedEnds = RunStepsByHand(commands, true); });
            return CheckOutput(seconds);
        };
        // A window converts its sources once: each turn of the driver gets a window of its own.
        TConvertOptions turnOptions;
        TConvertWindow turn({clip}, "iPhone / iPod Touch", turnOptions);
        const auto runDriver = [&] {
            fresh();
            driver = CostOf([&] { turn.Convert(turnOptions); });
            return CheckOutput(seconds);
        };
        std::string fault = pipedFirst ? runPiped() : runSeq();
        if (fault.empty())
            fault = pipedFirst ? runSeq() : runPiped();
        if (fault.empty())
            fault = runDriver();
        if (!fault.empty()) {
            State.SkipWithError(fault.c_str());
            return;
        }
        pipedFirst = !pipedFirst;
        figures["seq_last_wall_share"].push_back((seqEnds[1] - seqEnds[0]) / seqEnds[1]);
        figures["piped_last_wall_share"].push_back(std::max(0.0, pipedEnds[1] - pipedEnds[0]) /
                                                   std::max(pipedEnds[0], pipedEnds[1]));
        figures["last_cpu_share"].push_back(lastStep.Cpu / seq.Cpu);
        figures["driver_over_seq"].push_back(driver.Wall / seq.Wall);
        figures["seq_s"].push_back(seq.Wall);
        figures["piped_s"].push_back(piped.Wall);
        figures["driver_s"].push_back(driver.Wall);
    }
    for (const auto& [name, values] : figures)
        SetSpreadCounters(State, name, values);
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

// The judge's cost per part: the time a part waits, once its file is written, for the packets to be
// read, by the probing tool started with the encode (as the driver does) against a run of the tool of
// its own. The argument is the part's length in seconds (an H.264 and AAC file as the two-step road
// writes it). The standby tool is given the time to start that the encode gives it: at least twice
// what a whole run of its own took last (a part's encode takes far longer than its probing).
void BM_JudgeCost(benchmark::State& State)
{
    const int seconds = static_cast<int>(State.range(0));
    const std::string clip = PrepareClip(seconds);
    const std::string part = kDir + "/part" + std::to_string(seconds) + ".mp4";
    if (!fs::exists(part))
        std::system(("ffmpeg -loglevel error -y -i " + clip + " -c:v libx264 -preset ultrafast -s 480x320 -c:a aac -b:a 128k " +
                     part).c_str());
    const auto always = [] { return true; };
    TBaselineRatio ratio("own_run");
    std::vector<double> ownMs;
    for (auto _ : State) {
        State.PauseTiming();
        TStandbyProbe judge;
        judge.Start(kDir);
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(std::max(3000.0, ownMs.empty() ? 0 : 2 * ownMs.back()))));
        State.ResumeTiming();
        TMediaReport standby, own;
        ratio.Iteration(State, [&] { judge.Report(part, standby, always); },
                        [&] {
                            const auto t0 = Clock::now();
                            ProbeOutput(part, own, always);
                            ownMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                        });
        if (!standby.Video || standby.Length < seconds - 1 || std::abs(standby.Length - own.Length) > 0.1) {
            State.SkipWithError("the standby judge did not read the part as its own run does");
            break;
        }
    }
    ratio.Finish(State);
    SetSpreadCounters(State, "own_run_ms", ownMs);
}

// The content comparison's cost as a share of the encode, as the driver pays it for one part: the
// source's windows and the judge's probe start with the encode (a one-step Windows Mobile encode of a
// 320x180 MPEG-2 and MP2 clip), and what is timed is the comparison once the encode is over and its
// file probed, which is what a part waits for when no later job's encode runs beside it. The first
// argument is the clip's length in seconds; the second 1 takes a source of the size users convert
// instead (a 720x576 MPEG-2 and MP2 recording, its picture encoded as the iPhone profile encodes it):
// on the small clip the encode is so quick that one start of the decoder is a large share of it.
void BM_CompareCost(benchmark::State& State)
{
    const int seconds = static_cast<int>(State.range(0));
    const bool recording = State.range(1) != 0;
    const std::string clip = recording ? PrepareClip(seconds, true) : PrepareSmallClips(seconds, 1)[0];
    const std::string folder = fs::path(clip).parent_path().string() + "/";
    const std::string encoder =
        recording ? "-ovc x264 -x264encopts turbo=2:threads=auto:bitrate=500:vbv_maxrate=500:vbv_bufsize=2000:nocabac:"
                    "level_idc=13:global_header:subq=1:frameref=1:me=dia -oac mp3lame -lameopts cbr:br=128 "
                    "-vf scale=480:320 -of lavf -lavfopts format=mp4"
                  : "-ovc lavc -lavcopts vcodec=mpeg4:vbitrate=300 -oac mp3lame -lameopts cbr:br=64 -vf scale=320:180";
    const auto always = [] { return true; };
    TPartSource part;
    part.File = clip;
    part.Sound = true;
    HoldingOfSource(ProbeSourceFacts(clip, always), 0, 0, part);
    const std::string out = folder + (recording ? "out.mp4" : "out.avi");
    const double loadBefore = LoadAverage();
    std::vector<double> encodeSeconds, compareSeconds, share;
    int instants = 0;
    for (auto _ : State) {
        fs::remove(out);
        TStandbyProbe probe;
        probe.Start(folder);
        TSourceWindows ready;
        ready.Start(part, folder);
        const TCost encode = CostOf([&] {
            std::system(("mencoder -really-quiet " + clip + " " + encoder + " -o " + out + " >/dev/null 2>&1").c_str());
        });
        TMediaReport made;
        if (!probe.Report(out, made, always) && !ProbeOutput(out, made, always)) {
            State.SkipWithError("the output could not be probed");
            break;
        }
        TCompareFigures figures;
        const std::string verdict = VerdictText(CompareContent(out, made, part, folder, always, &figures, &ready));
        if (!verdict.empty()) {
            State.SkipWithError(("the good output was refused: " + verdict).c_str());
            break;
        }
        instants = figures.Instants;
        encodeSeconds.push_back(encode.Wall);
        compareSeconds.push_back(figures.Seconds);
        share.push_back(100 * figures.Seconds / encode.Wall);
    }
    SetSpreadCounters(State, "encode_s", encodeSeconds);
    SetSpreadCounters(State, "compare_s", compareSeconds);
    SetSpreadCounters(State, "share_pct", share);
    State.counters["instants"] = instants;
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

// The program's whole cost of a queue (probes, the judge, tool starts) against the same encoder
// commands by hand, on a queue of 320x180 clips with the Windows Mobile profile: "ratio" - 1 is the
// share the driver adds to the conversion's time. The arguments are the clips' length in seconds and
// the number of jobs.
void BM_QueueOverhead(benchmark::State& State)
{
    const int seconds = static_cast<int>(State.range(0));
    Overhead(State, "Windows Mobile", PrepareSmallClips(seconds, static_cast<int>(State.range(1))), seconds);
}

// A camcorder's 1080i H.264 (a key picture every half second) with AC-3 sound, renamed ".ts" as
// people copy it, converted for the iPhone by the program (its whole job, judge included), by a plain
// ffmpeg run of the same conversion (the same deinterlace, size, rate and bit rates) and, where it is
// installed, by HandBrake's command-line tool set to the same, in the same run, each going first in
// turn. "ratio" is the program's wall time over ffmpeg's and "ratio_handbrake" over HandBrake's: above
// 1 the program leaves cores idle that a plain tool uses. The argument is the clip's length in seconds.
void BM_InterlacedHdAgainstFfmpeg(benchmark::State& State)
{
    const int seconds = static_cast<int>(State.range(0));
    PrepareClip(1); // the program's home and back end
    const std::string clip = kDir + "/hd" + std::to_string(seconds) + "/camcorder.ts";
    fs::create_directories(fs::path(clip).parent_path());
    if (!fs::exists(clip))
        std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=1920x1080:rate=60000/1001 -f lavfi -i "
                     "sine=sample_rate=48000 -t " + std::to_string(seconds) +
                     " -vf interlace=scan=tff -c:v libx264 -preset veryfast -flags +ildct+ilme -x264-params tff=1 "
                     "-g 15 -b:v 15M -c:a ac3 -f mpegts " + clip).c_str());
    const std::string output = QuoteArg(kDir + "/out/by hand.mp4");
    struct TContender {
        std::string Name;
        std::string Command; // empty: the program
        std::vector<double> Wall;
    };
    std::vector<TContender> contenders = {
        {"driver", "", {}},
        {"ffmpeg", "ffmpeg -nostdin -y -i " + QuoteArg(clip) + " -vf yadif,scale=480:272 -r 30000/1001 -c:v libx264 "
                   "-b:v 500k -profile:v baseline -c:a aac -b:a 128k -ac 2 " + output, {}}};
    if (std::system("command -v HandBrakeCLI >/dev/null 2>&1") == 0)
        contenders.push_back({"handbrake", "HandBrakeCLI -i " + QuoteArg(clip) + " -o " + output +
                                               " -e x264 -b 500 --encoder-profile baseline -w 480 -l 272 --non-anamorphic"
                                               " --crop 0:0:0:0 -r 29.97 --cfr --deinterlace -E av_aac -B 128"
                                               " --mixdown stereo", {}});
    const double loadBefore = LoadAverage();
    std::vector<double> ratio, ratioHandBrake;
    std::size_t first = 0;
    for (auto _ : State) {
        TConvertOptions options;
        TConvertWindow window({clip}, "iPhone / iPod Touch", options);
        bool allRight = true;
        for (std::size_t i = 0; i < contenders.size() && allRight; ++i) {
            TContender& contender = contenders[(first + i) % contenders.size()];
            fs::remove_all(kDir + "/out");
            fs::create_directories(kDir + "/out");
            contender.Wall.push_back(CostOf([&] {
                if (contender.Command.empty())
                    window.Convert(options);
                else
                    RunByHand(contender.Command);
            }).Wall);
            const std::string fault = CheckOutput(seconds);
            if (!fault.empty()) {
                State.SkipWithError((contender.Name + ": " + fault).c_str());
                allRight = false;
            }
        }
        if (!allRight)
            break;
        first = (first + 1) % contenders.size();
        ratio.push_back(contenders[0].Wall.back() / contenders[1].Wall.back());
        if (contenders.size() > 2)
            ratioHandBrake.push_back(contenders[0].Wall.back() / contenders[2].Wall.back());
    }
    for (const TContender& contender : contenders)
        SetSpreadCounters(State, contender.Name + "_s", contender.Wall);
    SetSpreadCounters(State, "ratio", ratio);
    if (!ratioHandBrake.empty())
        SetSpreadCounters(State, "ratio_handbrake", ratioHandBrake);
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

// A gauge that notes when it is shown a position.
struct TimedGauge : IOmGauge {
    int Position = 0;
    Clock::time_point Shown{};
    std::string ProgressText() const override { return ""; }
    void SetProgressText(const std::string&) override {}
    int MaxValue() const override { return 100; }
    void SetMaxValue(int) override {}
    int Value() const override { return Position; }
    void SetValue(int V) override
    {
        if (V == 7 && Position != 7)
            Shown = Clock::now();
        Position = V;
    }
};

// A stand-in encoder prints one progress line at a random moment of a tick and notes when.
void BM_ProgressLatency(benchmark::State& State)
{
    const std::string clip = PrepareClip(20);
    const std::string bin = kDir + "/bin";
    fs::create_directories(bin);
    const std::string stamp = kDir + "/printed";
    std::ofstream(bin + "/mencoder") << "#!/bin/sh\n"
                                        "out=''; prev=''\n"
                                        "for a in \"$@\"; do [ \"$prev\" = \"-o\" ] && out=\"$a\"; prev=\"$a\"; done\n"
                                        "[ -z \"$out\" ] && exit 0\n"
                                        "/bin/sleep 0.$(( $$ % 9 + 1 ))\n"
                                        "/bin/date +%s.%N > " << stamp << "\n"
                                        "printf 'Pos:   7.0s    175f (35%%)  25.00fps Trem:   0min   0mb  A-V:0.000 [500:128]\\r'\n"
                                        "/bin/sleep 1.5\n"
                                        "printf 'Pos:  20.0s    500f (100%%)  25.00fps Trem:   0min   0mb  A-V:0.000 [500:128]\\n'\n"
                                        "echo x > \"$out\"\n";
    chmod((bin + "/mencoder").c_str(), 0755);
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    double worst = 0;
    double sum = 0;
    for (auto _ : State) {
        TConvertOptions options;
        TConvertWindow window({clip}, "Windows Mobile", options);
        TForm1* form = window.Form.get();
        TimedGauge gauge;
        form->status = &gauge;
        // The stand-in encodes; the clip was identified and its thumbnail made by the real tools.
        setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
        ConvertQueue(form->Session(), *form, options);
        setenv("PATH", savedPath.c_str(), 1);
        std::ifstream in(stamp);
        double printed = 0;
        in >> printed;
        const double shown = std::chrono::duration<double>(gauge.Shown.time_since_epoch()).count();
        // Both clocks on one time line: the wall clock of "date" and the steady clock differ by an offset.
        const double offset = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() -
                              std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
        const double latency = gauge.Shown == Clock::time_point{} ? -1 : shown + offset - printed;
        worst = std::max(worst, latency);
        sum += latency;
        form->status = nullptr;
    }
    State.counters["latency_avg_s"] = sum / static_cast<double>(State.iterations());
    State.counters["latency_worst_s"] = worst;
}

} // namespace

BENCHMARK(BM_OverheadWindowsMobile)->Arg(20)->Arg(60)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverheadIPhone)->Arg(20)->Arg(60)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();
// A job of the length people convert (three minutes), for every kind of road: one step with MP3 sound
// (Windows Mobile), two steps with AAC (iPhone, iPod Classic, PSP) and with WMA sound (Zune 30).
BENCHMARK(BM_OverheadWindowsMobile)->Name("BM_OverheadLong/WindowsMobile")->Arg(180)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverheadIPhone)->Name("BM_OverheadLong/IPhone")->Arg(180)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverheadIPodClassic)->Name("BM_OverheadLong/IPodClassic")->Arg(180)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverheadPsp)->Name("BM_OverheadLong/Psp")->Arg(180)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverheadZune30)->Name("BM_OverheadLong/Zune30")->Arg(180)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InterlacedHdAgainstFfmpeg)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StepShares)->Arg(150)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JudgeCost)->Arg(20)->Arg(180)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompareCost)->Args({20, 0})->Args({180, 0})->Args({20, 1})->Args({180, 1})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompareCost)->Name("BM_CompareCostLong")->Args({2700, 0})->Args({2700, 1})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueueOverhead)->Args({20, 1})->Args({20, 3})->Args({180, 1})->Args({180, 3})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueueOverhead)->Name("BM_QueueOverheadLong")->Args({2700, 1})->Args({2700, 2})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgressLatency)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();
