// Figures of a folder of many clips added to the program's own window (its stored form, its queue) until
// every clip has its queue row with its picture: 100 and 300 small generated clips. Each iteration times
//   scan         the window as it is: the clips' tool runs made side by side, up to one per processor;
//   one_by_one   the same window with every tool run made in turn through its own runner (the chain as
//                it ran before), recording the runs it makes;
//   by_hand_seq  the recorded runs and each clip's probing-tool runs (which the window makes outside
//                its runner) made by hand one after another: the tools' total time;
//   by_hand_par  the same runs by hand, each clip's runs in turn, as many clips at once as processors.
// A player run by hand is read until its first status line and then stopped, as the window stops it.
// "ratio_vs_seq_per_core" is scan / (by_hand_seq / processors), the figure the aim is set in (under
// 1.5); "ratio_vs_par" is scan / by_hand_par; "ratio_one_by_one_vs_seq" the old chain against the
// tools' total time. On a loaded machine the tools run by hand one after another get a larger share of
// each processor than tools side by side can, so the aim also reads in processor time:
// "scan_tools_cpu_s" is what the scan's tools used, "by_hand_cpu_s" what the same runs used by hand
// one after another, and "ratio_vs_cpu_per_core" is scan / (scan_tools_cpu_s / processors).
// "scan_processors_busy" is scan_tools_cpu_s over the scan's time, "scan_tools_at_once" how many tools
// ran at once on average (sampled every 10 ms; each scan's line also says which).
// Medians, min and max over the iterations, with the load average before and after (the machine is
// shared). Run by hand: build/bench/bench_Scan.
#include "app/Unit1.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/ByHand.h"
#include "bench/support/RecordingWindow.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts this process's running children by program name every 10 ms while it lives: how many tools
// the scan keeps going at once, and which.
class TToolSampler {
public:
    TToolSampler()
        : FThread([this] {
              while (!FDone) {
                  Sample();
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~TToolSampler() { Stop(); }
    void Stop()
    {
        FDone = true;
        if (FThread.joinable())
            FThread.join();
    }
    // "mplayer 2.1, ffprobe 0.4, ...": the mean number at once of each program, over the samples.
    std::string Means() const
    {
        std::string text;
        for (const auto& [name, count] : FCounts)
            text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count / std::max(1, FSamples)).substr(0, 4);
        return text;
    }
    double MeanAtOnce() const
    {
        double all = 0;
        for (const auto& entry : FCounts)
            all += entry.second;
        return all / std::max(1, FSamples);
    }

private:
    void Sample()
    {
        ++FSamples;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::FILE* in = std::fopen((entry.path() / "stat").c_str(), "r");
            if (!in)
                continue;
            char buffer[512] = {};
            const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, in);
            std::fclose(in);
            const std::string stat(buffer, n);
            const std::size_t open = stat.find('('), close = stat.rfind(')');
            char state = 0;
            int ppid = 0;
            if (open == std::string::npos || close == std::string::npos ||
                std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || ppid != getpid() || state == 'Z')
                continue;
            FCounts[stat.substr(open + 1, close - open - 1)] += 1;
        }
    }
    std::map<std::string, double> FCounts;
    int FSamples = 0;
    std::atomic<bool> FDone{false};
    std::thread FThread;
};

// Folders of 3-second 160x120 clips with sound, padded past the scan's size floor of 1,024,000 bytes
// (the player passes over the padding), each made when a benchmark first asks for it.
struct Media {
    std::string Dir = BenchFolder();
    std::vector<int> Made;
    Media() { UseScratchHome(Dir); }
    std::string Make(int Clips)
    {
        const std::string folder = Folder(Clips);
        if (std::find(Made.begin(), Made.end(), Clips) != Made.end())
            return folder;
        Made.push_back(Clips);
        fs::create_directories(folder);
        SideBySide(Clips, [this, Clips](int i) {
            const std::string clip = Folder(Clips) + "/" + Name(i);
            std::system(("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=sample_rate=48000 "
                         "-t 3 -c:v mpeg4 -g 1 -c:a mp3 '" + clip + "'").c_str());
            if (fs::exists(clip) && fs::file_size(clip) < 1'100'000)
                fs::resize_file(clip, 1'100'000);
        });
        return folder;
    }
    std::string Folder(int Clips) const { return Dir + "/clips" + std::to_string(Clips); }
    static std::string Name(int i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "clip %03d.avi", i);
        return name;
    }
};

Media& TheMedia()
{
    static Media media;
    return media;
}

void ScanFolder(benchmark::State& State)
{
    const int clips = static_cast<int>(State.range(0));
    const std::string folder = TheMedia().Make(clips);
    std::vector<double> atOnce, busy, scans, oneByOnes, seqs, pars, vsSeqPerCore, vsPar, oldVsSeq, scanCpus, byHandCpus, vsCpuPerCore;
    const double loadBefore = LoadAverage();
    for (auto _ : State) {
        TScanWindow now(false);
        const double scanCpuBefore = ChildrenCpuSeconds();
        TToolSampler sampler;
        const double scan = now.Drop(folder);
        sampler.Stop();
        const double scanCpu = ChildrenCpuSeconds() - scanCpuBefore;
        std::fprintf(stderr,
                     "%d clips: scan %.0f ms, its tools %.1f processor seconds (%.1f processors busy), tools at once %.1f "
                     "(%s), load %.1f\n",
                     clips, scan * 1000, scanCpu, scanCpu / scan, sampler.MeanAtOnce(), sampler.Means().c_str(), LoadAverage());
        atOnce.push_back(sampler.MeanAtOnce());
        busy.push_back(scanCpu / scan);
        if (const std::string fault = now.Check(clips); !fault.empty()) {
            State.SkipWithError(("scan: " + fault).c_str());
            break;
        }
        TScanWindow before(true);
        const double oneByOne = before.Drop(folder);
        if (const std::string fault = before.Check(clips); !fault.empty()) {
            State.SkipWithError(("one by one: " + fault).c_str());
            break;
        }
        const std::string work = before.Form->Session().WorkFolder;
        const std::vector<TRecordedRun> byHand = WithFactsRuns(before.Runs);
        ForgetThumbnails(work);
        const double byHandCpuBefore = ChildrenCpuSeconds();
        const double seq = SecondsOf([&] {
            for (const TRecordedRun& run : byHand)
                RunByHandAsRecorded(run);
        });
        const double byHandCpu = ChildrenCpuSeconds() - byHandCpuBefore;
        ForgetThumbnails(work);
        const std::vector<std::vector<TRecordedRun>> perClip = RunsPerClip(byHand);
        const double par = ByHandSideBySide(perClip);
        ForgetThumbnails(work);
        State.SetIterationTime(scan);
        scans.push_back(scan * 1000);
        oneByOnes.push_back(oneByOne * 1000);
        seqs.push_back(seq * 1000);
        pars.push_back(par * 1000);
        vsSeqPerCore.push_back(scan / (seq / Processors()));
        vsPar.push_back(scan / par);
        oldVsSeq.push_back(oneByOne / seq);
        scanCpus.push_back(scanCpu);
        byHandCpus.push_back(byHandCpu);
        vsCpuPerCore.push_back(scan / (scanCpu / Processors()));
        State.counters["tool_runs"] = static_cast<double>(byHand.size());
        // An iteration takes minutes on a loaded machine: each one says what it found as it ends.
        std::fprintf(stderr,
                     "%d clips: one by one %.0f ms, by hand %.0f ms in turn (%.1f processor seconds), %.0f ms side by "
                     "side, load %.1f\n",
                     clips, oneByOne * 1000, seq * 1000, byHandCpu, par * 1000, LoadAverage());
    }
    SetSpreadCounters(State, "scan_ms", scans);
    SetSpreadCounters(State, "one_by_one_ms", oneByOnes);
    SetSpreadCounters(State, "by_hand_seq_ms", seqs);
    SetSpreadCounters(State, "by_hand_par_ms", pars);
    SetSpreadCounters(State, "ratio_vs_seq_per_core", vsSeqPerCore);
    SetSpreadCounters(State, "ratio_vs_par", vsPar);
    SetSpreadCounters(State, "ratio_one_by_one_vs_seq", oldVsSeq);
    SetSpreadCounters(State, "scan_tools_at_once", atOnce);
    SetSpreadCounters(State, "scan_processors_busy", busy);
    SetSpreadCounters(State, "scan_tools_cpu_s", scanCpus);
    SetSpreadCounters(State, "by_hand_cpu_s", byHandCpus);
    SetSpreadCounters(State, "ratio_vs_cpu_per_core", vsCpuPerCore);
    State.counters["processors"] = Processors();
    State.counters["load_before"] = loadBefore;
    State.counters["load_after"] = LoadAverage();
}

} // namespace

BENCHMARK(ScanFolder)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
