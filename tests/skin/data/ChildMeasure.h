#pragma once
// What a piece of work costs when run alone: it runs in a child process of the test, whose peak
// resident memory is reset just before it starts, so that the peak and the processor time measured are
// the work's and not those of the tests run before it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace childmeasure {

// A sanitized build adds shadow memory, a quarantine of freed blocks and checks to every access: what it
// measures is the sanitizer's as much as the program's, so the bounds are checked in the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Measurable = false;
#else
constexpr bool Measurable = true;
#endif

struct TMeasured {
    bool Ran = false;          // the child reported back
    std::string Outcome;       // what the work returned, or the message of the exception it raised
    std::int64_t PeakMb = 0;   // the child's peak resident memory, MB (the test process's own pages included)
    std::int64_t StartMb = 0;  // what the child held as the work began, MB
    std::int64_t GrownMb() const { return PeakMb - StartMb; }
    double Seconds = 0;        // processor time of the work
};

inline std::int64_t PeakKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::int64_t kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Runs Work in a child process; Work returns its outcome as text ("loaded", a size ...).
inline TMeasured MeasureInChild(const std::function<std::string()>& Work)
{
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Sets the peak back to what the child holds now.
        if (const int f = open("/proc/self/clear_refs", O_WRONLY); f >= 0) {
            (void)!write(f, "5", 1);
            close(f);
        }
        const std::int64_t startKb = PeakKb();
        std::string outcome;
        try {
            outcome = Work();
        } catch (const Exception& e) {
            outcome = e.Message();
        } catch (const std::exception& e) {
            outcome = e.what();
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        const std::string report = std::to_string(PeakKb() / 1024) + " " + std::to_string(startKb / 1024) + " " +
                                   std::to_string(seconds) + " " + outcome;
        (void)!write(channel[1], report.data(), report.size());
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    TMeasured measured;
    std::istringstream in(report);
    if (!(in >> measured.PeakMb >> measured.StartMb >> measured.Seconds)) return measured;
    measured.Ran = true;
    in.get();
    std::getline(in, measured.Outcome, '\0');
    return measured;
}

} // namespace childmeasure
