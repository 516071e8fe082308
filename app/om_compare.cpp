#include "app/om_compare.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "app/om_shape.h"
#include "app/om_text.h"
#include "app/om_toollines.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/win/MessageQueue.h"

namespace {

// The decoded windows' sizes: the source's picture fits into this square (turned and framed here),
// the output's picture into the smaller one (its own shown shape); the sound is read at this rate.
constexpr int kSourceSide = 64;
constexpr int kOutputSide = 48;
constexpr int kSoundRate = 8000;
constexpr double kPicturesPerSecond = 5;
// The instants whose windows one run of the decoder reads (each window is an input it holds open).
constexpr std::size_t kInstantsPerRun = 8;
// The decoder runs that read the output's windows at once beside the next job's encode, which keeps
// the other processors; with nothing beside it, one run per processor.
constexpr std::size_t kDecoderRunsBeside = 3;
constexpr double kQuietest = -70;
constexpr double kSoundLeadIn = 0.2;
// A sound window this close to the file's start is read from the start: a seek lands on a picture's
// key, and a file whose picture starts after its sound has none before it (its first seconds of
// sound would be read as silence).
constexpr double kReadFromStart = 3.0;
constexpr double kSoundEdge = 0.15;
// A picture whose grey levels spread less than this is of one shade; two such are of the same shade
// when they differ by less than the second.
constexpr double kFlatShade = 2;
constexpr double kShadeDifference = 24;
// The longest run of flat pictures in a window that is taken for a passing flash (at kPicturesPerSecond).
constexpr std::size_t kFlashPictures = 2;

std::string LoadFileBytes(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Seconds(double Value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::max(0.0, Value));
    return text;
}

double Mean(const std::vector<double>& Values)
{
    double sum = 0;
    for (double v : Values)
        sum += v;
    return Values.empty() ? 0 : sum / static_cast<double>(Values.size());
}

double Deviation(const std::vector<double>& Values)
{
    const double mean = Mean(Values);
    double sum = 0;
    for (double v : Values)
        sum += (v - mean) * (v - mean);
    return Values.empty() ? 0 : std::sqrt(sum / static_cast<double>(Values.size()));
}

double Median(std::vector<double> Values)
{
    if (Values.empty())
        return 0;
    std::nth_element(Values.begin(), Values.begin() + static_cast<long>(Values.size() / 2), Values.end());
    return Values[Values.size() / 2];
}

double MeanDifference(const TThumbnail& A, const TThumbnail& B)
{
    if (A.Grey.size() != B.Grey.size() || A.Grey.empty())
        return 255;
    double sum = 0;
    for (std::size_t i = 0; i < A.Grey.size(); ++i)
        sum += std::abs(static_cast<int>(A.Grey[i]) - static_cast<int>(B.Grey[i]));
    return sum / static_cast<double>(A.Grey.size());
}

// The spread of a picture's grey levels.
double Contrast(const TThumbnail& Picture)
{
    return Deviation(std::vector<double>(Picture.Grey.begin(), Picture.Grey.end()));
}

double Brightness(const TThumbnail& Picture)
{
    return Mean(std::vector<double>(Picture.Grey.begin(), Picture.Grey.end()));
}

// How alike an output's picture is to the source's as framed (up to 1). Two flat pictures (a flash,
// a black one) are alike when their shade is; a washed-out picture (grey garbage) is not the
// source's however its faint pattern correlates: its contrast counts, down to half the source's.
double Alike(const TThumbnail& Output, const TThumbnail& Framed)
{
    const double a = Contrast(Output), b = Contrast(Framed);
    if (a < kFlatShade && b < kFlatShade)
        return std::abs(Brightness(Output) - Brightness(Framed)) < kShadeDifference ? 1 : 0;
    const double contrast = a > 0 && b > 0 ? std::min(1.0, 2 * std::min(a, b) / std::max(a, b)) : 0;
    return Likeness(Output, Framed) * contrast;
}

// Which of a window's pictures are a passing flash: a picture of one flat shade among moving ones, in
// a run of at most kFlashPictures. A flash of a tenth of a second is caught by one side's sampling
// and missed by the other's (a lower picture rate drops it, or the window's picture lands beside
// it), so it says nothing of whether the output is the source's. A window of one shade throughout (a
// black output) has no flash: each of its pictures counts.
std::vector<bool> Flashes(const std::vector<TThumbnail>& Pictures)
{
    std::vector<bool> flat(Pictures.size()), flash(Pictures.size(), false);
    bool anyMoving = false;
    for (std::size_t k = 0; k < Pictures.size(); ++k) {
        flat[k] = Contrast(Pictures[k]) < kFlatShade;
        anyMoving = anyMoving || !flat[k];
    }
    for (std::size_t k = 0; anyMoving && k < Pictures.size();) {
        std::size_t end = k;
        while (end < Pictures.size() && flat[end])
            ++end;
        if (end > k && end - k <= kFlashPictures)
            std::fill(flash.begin() + static_cast<long>(k), flash.begin() + static_cast<long>(end), true);
        k = std::max(end, k + 1);
    }
    return flash;
}

// The grey level of Picture at (X, Y) in 0..1 each way, between its pixels.
double Sample(const TThumbnail& Picture, double X, double Y)
{
    const double x = std::clamp(X * Picture.Width - 0.5, 0.0, Picture.Width - 1.0);
    const double y = std::clamp(Y * Picture.Height - 0.5, 0.0, Picture.Height - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, Picture.Width - 1), y1 = std::min(y0 + 1, Picture.Height - 1);
    const auto at = [&Picture](int Px, int Py) { return static_cast<double>(Picture.Grey[static_cast<std::size_t>(Py * Picture.Width + Px)]); };
    const double fx = x - x0, fy = y - y0;
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

// The message a worker that ended posts to the window's queue (it names no window: the window's
// thread takes it off in its wait, nothing dispatches it).
UINT WorkEndedMessage()
{
    static const UINT message = RegisterWindowMessage("Ombrix.ComparisonWorkEnded");
    return message;
}

// How the side that waits for work on other threads learns that it ended, without looking again
// and again: a worker that ends posts to the window's message queue, which wakes the window's thread
// where it sleeps in its message wait (any message of the window's wakes it too, and is served), and
// signals a condition that another thread sleeps on.
class TWorkEnd {
public:
    // Any thread: one more worker ended. The count goes up before the post, so a wait that finds
    // the count short finds the post in the queue.
    void Ended()
    {
        {
            const std::lock_guard<std::mutex> hold(FLock);
            ++FEnded;
        }
        FChanged.notify_all();
        PostMessage(0, WorkEndedMessage());
    }

    // Waits until Count workers ended. Serve, given on the window's thread only, is called at each
    // wake to serve the window (and to give the workers up); without it the thread sleeps on the
    // condition, and its workers look themselves at what gives them up.
    void Wait(std::size_t Count, const std::function<void()>& Serve)
    {
        if (!Serve) {
            std::unique_lock<std::mutex> hold(FLock);
            FChanged.wait(hold, [&] { return FEnded >= Count; });
            return;
        }
        for (;;) {
            Serve();
            if (EndedCount() >= Count)
                return;
            WaitMessage();
            // The ends' posts are taken off here: a Serve that leaves the queue as it is would find
            // them there again and never sleep.
            TMsg ended;
            while (PeekMessage(&ended, 0, WorkEndedMessage(), WorkEndedMessage(), PM_REMOVE)) {
            }
        }
    }

private:
    std::size_t EndedCount()
    {
        const std::lock_guard<std::mutex> hold(FLock);
        return FEnded;
    }

    std::mutex FLock;
    std::condition_variable FChanged;
    std::size_t FEnded = 0;
};

// What one instant's windows hold, of the source or of the output.
struct TWindow {
    std::vector<TThumbnail> Pictures;
    std::vector<double> Loudness;
    double SoundFrom = 0;     // where Loudness starts, on the part's timeline
    bool DecodeFailed = false; // the decoder said it could not decode something there
};

// What is compared at one instant and how.
struct TInstantAsk {
    double At = 0;
    bool Picture = false;
    bool Sound = false;
    double SoundFrom = 0;    // the source's sound window on the part's timeline
    double SoundSeconds = 0;
};

// One fault found at an instant.
struct TFault {
    TFaultKind Kind = TFaultKind::None;
    double Where = 0;
    double Shift = 0; // the sound's, seconds (late when positive)
    bool SourceDamaged = false;
};

class TComparison {
public:
    // OnWindow: it runs on the window's thread, and Serve serves the window; else on a thread of its
    // own, whose Serve only says whether to go on (and may be asked from any thread).
    TComparison(const std::string& Output, const TMediaReport& Made, const TPartSource& Part, const std::string& Scratch,
                const std::function<bool()>& Serve, bool OnWindow)
        : FOutput(Output), FMade(Made), FPart(Part), FScratch(Scratch), FServe(Serve), FOnWindow(OnWindow)
    {
        // Each file's timeline is counted from its picture's start, a seek from the file's start.
        FOutputOffset = Made.Audio && Made.AudioStart < Made.VideoStart ? Made.VideoStart - Made.AudioStart : 0;
    }

    TVerdict Run(TCompareFigures& Figures);
    void SetReady(const TSourceWindows::TState* Ready) { FReady = Ready; }
    void SetNames(const std::string& Names) { FNames = Names; }
    void SetDecoderRuns(std::size_t Runs) { FDecoderRuns = Runs; }
    // The source's windows at every instant the part is compared at, into Asks and Windows.
    void DecodeSourceWindows(std::vector<TInstantAsk>& Asks, std::vector<TWindow>& Windows);

private:
    TInstantAsk Ask(double At) const;
    std::string PictureChain(bool Source) const;
    // One decoder run for the windows of every ask: the source's into Sources and the output's into
    // Outputs (each unless null), in scratch files whose names start with Names; false when it was
    // given up (Serve said so). A window's DecodeFailed tells of the whole run. Touches no member.
    bool Decode(const std::vector<TInstantAsk>& Asks, std::vector<TWindow>* Sources, std::vector<TWindow>* Outputs,
                const std::string& Names, const std::function<bool()>& Serve) const;
    // Decode for many asks: runs of PerRun of them, up to AtOnce runs at a time on threads of their
    // own while the window is served here (FOnWindow); false when it was given up.
    bool DecodeAll(const std::vector<TInstantAsk>& Asks, std::vector<TWindow>* Sources, std::vector<TWindow>* Outputs,
                   std::size_t PerRun, std::size_t AtOnce);
    // The source's window that Ready decoded for Ask; nullptr when it has none.
    const TWindow* ReadySource(const TInstantAsk& Ask) const;
    // Whether the source's own decoding fails in Ask's windows.
    bool SourceFailsAt(const TInstantAsk& Ask);
    TFault Check(const TInstantAsk& Ask, const TWindow& Source, const TWindow& Output);
    TFault CheckAt(double At);
    // Whether a second look confirms Fault, found at At: another instant a second on (or back, at
    // the part's end) within the same stretch of the source's times, decoded afresh.
    bool Confirmed(const TFault& Fault, double At);
    static bool SameFault(const TFault& A, const TFault& B);
    TFault CheckPicture(const TWindow& Source, const TWindow& Output, double At) const;
    TFault CheckSound(const TWindow& Source, const TWindow& Output) const;
    static TVerdict VerdictOf(const TFault& Fault);

    const std::string& FOutput;
    const TMediaReport& FMade;
    const TPartSource& FPart;
    const std::string& FScratch;
    const std::function<bool()>& FServe;
    const bool FOnWindow;
    // What was decoded of the source beforehand, and the names of this comparison's scratch files.
    const TSourceWindows::TState* FReady = nullptr;
    std::string FNames = "judge-";
    std::size_t FDecoderRuns = kDecoderRunsBeside;
    double FOutputOffset = 0;
    bool FGaveUp = false;
    int FChecked = 0;
};

TInstantAsk TComparison::Ask(double At) const
{
    TInstantAsk ask;
    ask.At = At;
    const double pictureEnd = FPart.PictureEnd > 0 ? FPart.PictureEnd : FMade.Length;
    ask.Picture = At >= FPart.PictureStart - 0.01 && At < pictureEnd;
    if (FPart.Sound && FMade.Audio) {
        double soundStart = FPart.SoundStart;
        double soundEnd = FPart.SoundEnd > FPart.SoundStart ? FPart.SoundEnd : pictureEnd;
        // The source's sound is read within the stretch between its times' jumps that holds At: across
        // a jump its times sit apart (a gap) or come twice (a join), where the output runs on.
        for (const double jump : FPart.Jumps) {
            if (jump <= At)
                soundStart = std::max(soundStart, jump);
            else
                soundEnd = std::min(soundEnd, jump);
        }
        // The sound's own start and end are the packets' to judge (an encoder may round them): the
        // windows keep clear of them where the sound is long enough.
        // A short sound still loses an encoder's first and last frames of it (a speech codec's
        // priming drops a beep at its very start).
        const double margin = soundEnd - soundStart >= kSoundWindow + 2 * kSoundSearch ? kSoundSearch : kSoundEdge;
        soundStart += margin;
        soundEnd -= margin;
        ask.SoundSeconds = std::min(kSoundWindow, soundEnd - soundStart);
        ask.SoundFrom = std::clamp(At, soundStart, soundEnd - ask.SoundSeconds);
        ask.Sound = ask.SoundSeconds >= 1;
    }
    return ask;
}

// The filters that bring a window's picture to its thumbnails: the source's as the plan does it (cut
// on the stored picture, brought to square pixels, turned), the output's as it is shown.
std::string TComparison::PictureChain(bool Source) const
{
    std::string chain;
    if (Source && FPart.FitWidth > 0 && FPart.FitHeight > 0)
        chain += FittedPictureFilters(FPart.FitWidth, FPart.FitHeight) + ",";
    if (Source && FPart.CropWidth > 0 && FPart.CropHeight > 0)
        chain += "crop=" + IntToStr(FPart.CropWidth) + ":" + IntToStr(FPart.CropHeight) + ":" + IntToStr(FPart.CropX) + ":" +
                 IntToStr(FPart.CropY) + ",";
    // Each picture by its own pixels' shape: a stream's first shape stands for all of it otherwise.
    chain += "scale=w='trunc(iw*sar/2)*2':h=ih:eval=frame,setsar=1,";
    static const char* const turns[] = {"", "transpose=clock,", "hflip,vflip,", "transpose=cclock,"};
    if (Source)
        chain += turns[((FPart.QuarterTurns % 4) + 4) % 4];
    const int side = Source ? kSourceSide : kOutputSide;
    return chain + "scale=" + IntToStr(side) + ":" + IntToStr(side) + ":force_original_aspect_ratio=decrease,fps=" +
           FloatToStr(kPicturesPerSecond) + ":start_time=0,format=gray";
}

bool TComparison::Decode(const std::vector<TInstantAsk>& Asks, std::vector<TWindow>* Sources, std::vector<TWindow>* Outputs,
                         const std::string& Names, const std::function<bool()>& Serve) const
{
    // Each window is an input of its own, reached by a seek: the decoder reads only what is sought
    // and only the streams a window's output takes.
    struct TRead {
        TWindow* Into = nullptr;
        bool Picture = false;
        std::string File;
        double Skipped = 0; // seconds at the start of the decoded sound left out
    };
    for (std::vector<TWindow>* windows : {Sources, Outputs})
        if (windows)
            windows->assign(Asks.size(), TWindow());
    // Each window's decoder and filters run on one thread: the decoder and each filter graph would
    // otherwise start a pool of threads per processor, dozens of windows over, which costs more than
    // the tiny windows' decoding itself.
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-filter_threads", "1"};
    std::vector<TRead> reads;
    std::vector<std::string> outputs;
    for (std::size_t i = 0; i < Asks.size(); ++i) {
        const TInstantAsk& ask = Asks[i];
        for (const bool source : {true, false}) {
            std::vector<TWindow>* windows = source ? Sources : Outputs;
            if (!windows)
                continue;
            TWindow& into = (*windows)[i];
            const TSourcePlace place = source ? SourcePlace(FPart, ask.At) : TSourcePlace{"file:" + FOutput, FOutputOffset + ask.At};
            const std::string& input = place.Input;
            const double offset = place.Seek - ask.At;
            const std::string name = FScratch + Names + (source ? "s" : "o") + IntToStr(static_cast<int>(i));
            // Each window is an input of its own, reached by a seek: the picture's input decodes only
            // the picture's second, the sound's only the sound (an input holding both would decode
            // the picture over the whole sound window).
            if (ask.Picture) {
                // The source's picture is read as stored, its turn flag left to the plan's turns.
                if (source)
                    args.push_back("-noautorotate");
                args.insert(args.end(), {"-threads", "1", "-ss", Seconds(offset + ask.At), "-t", Seconds(kPictureWindow), "-i", input});
                const std::string file = name + ".pgm";
                outputs.insert(outputs.end(), {"-map", IntToStr(static_cast<int>(reads.size())) + ":v:0?", "-vf",
                                               PictureChain(source), "-c:v", "pgm", "-f", "image2pipe", "file:" + file});
                reads.push_back({&into, true, file, 0});
            }
            if (ask.Sound) {
                double from = ask.SoundFrom, seconds = ask.SoundSeconds;
                if (!source) {
                    // The output's sound is read further each way, to find the source's in it.
                    from = std::max(0.0, ask.SoundFrom - kSoundSearch);
                    seconds = ask.SoundFrom + ask.SoundSeconds + kSoundSearch - from;
                }
                // A decoder sought into compressed sound may lack what its first frames refer to
                // (silence or a click): the window is read from a little earlier, that lead-in left out.
                // A file (or a stretch) that starts before its sound is read from where the sound starts:
                // unsought, the decoder counts the sound from there, sought from the file's start.
                const double floor = source ? place.SoundFloor : 0;
                const double leadIn = offset + from - floor < kReadFromStart ? offset + from - floor : kSoundLeadIn;
                into.SoundFrom = from;
                // Read from the start, the input is not sought at all: a seek to its start lands on the
                // first key picture too.
                const double seek = offset + from - leadIn;
                args.insert(args.end(), {"-threads", "1"});
                if (seek > 0)
                    args.insert(args.end(), {"-ss", Seconds(seek)});
                args.insert(args.end(), {"-t", Seconds(seconds + leadIn), "-i", input});
                // The window counts from where it was sought: a sound that starts later inside it is
                // preceded by silence, not moved to the window's start.
                const std::string file = name + ".pcm";
                outputs.insert(outputs.end(), {"-map", IntToStr(static_cast<int>(reads.size())) + ":a:0?", "-af",
                                               "aresample=async=1:first_pts=0", "-ac", "1", "-ar", IntToStr(kSoundRate),
                                               "-f", "s16le", "file:" + file});
                reads.push_back({&into, false, file, leadIn});
            }
        }
    }
    if (reads.empty())
        return true;
    for (const TRead& read : reads)
        DeleteFile(read.File);
    args.insert(args.end(), outputs.begin(), outputs.end());
    bool failed = false;
    // Bounded as a probe of the output: its windows are sought in it, and a larger file takes longer.
    const bool ran = ReadToolLines(
        args, Serve, ProbeLimitMs(FOutput),
        [&failed](const std::string& Line) {
            failed = failed || Contains(Line, "rror") || Contains(Line, "concealing") || Contains(Line, "corrupt");
        },
        true);
    for (const TRead& read : reads) {
        if (ran && read.Picture) {
            read.Into->Pictures = ReadGreyPictures(LoadFileBytes(read.File));
        } else if (ran) {
            // What was read ahead of the window is left out to the sample.
            const std::string samples = LoadFileBytes(read.File);
            const auto skipped = std::min(samples.size(), 2 * static_cast<std::size_t>(std::lround(read.Skipped * kSoundRate)));
            read.Into->Loudness = LoudnessOf(samples.substr(skipped), kSoundRate);
        }
        read.Into->DecodeFailed = failed;
        DeleteFile(read.File);
    }
    return ran;
}

TFault TComparison::CheckPicture(const TWindow& Source, const TWindow& Output, double At) const
{
    TFault fault;
    fault.Where = At;
    const std::size_t n = std::min(Source.Pictures.size(), Output.Pictures.size());
    if (Source.Pictures.empty())
        return fault;
    if (Output.Pictures.empty()) {
        fault.Kind = TFaultKind::PictureNotSource;
        return fault;
    }
    // Frozen: every output picture as the one before while the source's move.
    if (n >= 3) {
        double outputMoves = 0, sourceMoves = 0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            outputMoves = std::max(outputMoves, MeanDifference(Output.Pictures[k], Output.Pictures[k + 1]));
            sourceMoves += MeanDifference(Source.Pictures[k], Source.Pictures[k + 1]) / static_cast<double>(n - 1);
        }
        if (outputMoves < kStillPicture && sourceMoves > kMovingPicture) {
            fault.Kind = TFaultKind::PictureFrozen;
            return fault;
        }
    }
    const TThumbnail& shown = Output.Pictures.front();
    const int width = shown.Width, height = shown.Height;
    const double grid = static_cast<double>(width) / height;
    const double content = static_cast<double>(Source.Pictures.front().Width) / Source.Pictures.front().Height;
    // A source of one flat shade says nothing of what the output should show.
    bool flat = true;
    for (const TThumbnail& p : Source.Pictures)
        flat = flat && Likeness(p, p) < 0.5;
    if (flat)
        return fault;
    // How alike the output is to the source framed one way: each output picture against the source's
    // nearest ones (a picture apart either way). A passing flash on either side is left out: a window
    // whose only difference is a flash one side shows and the other dropped is alike.
    const std::vector<bool> sourceFlashes = Flashes(Source.Pictures), outputFlashes = Flashes(Output.Pictures);
    // A source already fitted by its own filters needs no frame of the plan's shape around it.
    const double frame = FPart.FitWidth > 0 ? 0 : FPart.PictureAspect;
    const auto score = [&](int Turns, double Box) {
        std::vector<TThumbnail> framed;
        for (const TThumbnail& p : Source.Pictures)
            framed.push_back(Framed(p, Turns, Box, width, height, frame));
        double sum = 0;
        int compared = 0;
        for (std::size_t k = 0; k < n; ++k) {
            double best = -1;
            for (std::size_t j = k > 0 ? k - 1 : 0; j <= std::min(k + 1, framed.size() - 1); ++j) {
                // A washed-out picture (grey garbage) is not the source's however its faint
                // pattern correlates: its contrast counts, down to half the source's.
                if (!outputFlashes[k] && !sourceFlashes[j])
                    best = std::max(best, Alike(Output.Pictures[k], framed[j]));
            }
            if (outputFlashes[k] || best < -0.5)
                continue;
            sum += best;
            ++compared;
        }
        return compared > 0 ? sum / compared : 1.0;
    };
    // A picture alike enough as asked is still another framing's when that one is clearly more alike:
    // a wide picture shown narrow keeps much of its likeness to the asked one (large shapes, smooth
    // shades), far less than to itself.
    const double asked = score(0, content);
    const bool askedAlike = asked >= kPictureLikeness;
    fault.Kind = askedAlike ? TFaultKind::None : TFaultKind::PictureNotSource;
    double best = asked;
    for (int turns = 0; turns < 4; ++turns) {
        const double own = turns % 2 ? 1 / content : content;
        // The shapes a wrong flag or a wrong guess gives: another device's, the other of 4:3 and 16:9
        // either way, and the picture's own taken for the other.
        for (const double box : {own, grid, 4.0 / 3, 16.0 / 9, 3.0 / 4, 9.0 / 16, own * 3 / 4, own * 4 / 3}) {
            if (turns == 0 && std::abs(box / content - 1) < 0.05)
                continue;
            const double s = score(turns, box);
            // A turn is named only when it fits clearly better than the picture's own way round.
            const bool turnedOverOwn = turns != 0 && fault.Kind != TFaultKind::None && fault.Kind != TFaultKind::PictureNotSource;
            if (s >= (askedAlike ? kClearlyAlike : kPictureLikeness) && s >= asked + kOtherFramingMargin &&
                s > best + (turnedOverOwn ? kOtherFramingMargin : 0)) {
                best = s;
                fault.Kind = turns != 0     ? TFaultKind::PictureTurned
                             : box < content ? TFaultKind::PictureSqueezed
                                             : TFaultKind::PictureStretched;
            }
        }
    }
    return fault;
}

TFault TComparison::CheckSound(const TWindow& Source, const TWindow& Output) const
{
    TFault fault;
    const std::vector<double>& source = Source.Loudness;
    const std::vector<double>& output = Output.Loudness;
    if (source.size() < 10 || *std::max_element(source.begin(), source.end()) < kSilence)
        return fault; // nothing to compare, or a silent stretch
    fault.Where = Source.SoundFrom;
    const int base = static_cast<int>(std::lround((Source.SoundFrom - Output.SoundFrom) / kSoundBlock));
    const int search = static_cast<int>(std::lround(kSoundSearch / kSoundBlock));
    // An envelope that hardly varies (a steady tone) fits any shift alike: only its level is judged.
    // The spread is taken between the twentieth loudest and the twentieth quietest blocks: a few
    // blocks a seek's decoding left silent do not make a steady tone vary, short beeps do.
    std::vector<double> sorted = source;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t tail = sorted.size() / 20;
    const bool flat = sorted[sorted.size() - 1 - tail] - sorted[tail] < kFlatEnvelope;
    struct TAlignment {
        int Shift = 0;
        double Error = 0, Gain = 0;
    };
    std::vector<TAlignment> alignments;
    for (int shift = flat ? 0 : -search; shift <= (flat ? 0 : search); ++shift) {
        // The gain is taken where the source sounds (its silences hold an encoder's noise floor, not
        // its sound); the error over every block either side makes heard.
        std::vector<double> differences;
        for (std::size_t j = 0; j < source.size(); ++j) {
            const long at = base + shift + static_cast<long>(j);
            if (source[j] > kSilence && at >= 0 && at < static_cast<long>(output.size()))
                differences.push_back(output[static_cast<std::size_t>(at)] - source[j]);
        }
        if (differences.empty())
            continue;
        const double gain = Median(differences);
        double error = 0;
        int heard = 0, reached = 0;
        for (std::size_t j = 0; j < source.size(); ++j) {
            const long at = base + shift + static_cast<long>(j);
            if (at < 0 || at >= static_cast<long>(output.size()))
                continue;
            ++reached;
            const double o = output[static_cast<std::size_t>(at)];
            if (std::max(o - gain, source[j]) <= kSilence)
                continue;
            error += std::abs(o - source[j] - gain);
            ++heard;
        }
        if (reached < static_cast<int>(source.size() * 8 / 10) || heard == 0)
            continue;
        alignments.push_back({shift, error / heard, gain});
    }
    if (alignments.empty()) {
        fault.Kind = TFaultKind::SoundDamaged; // the output's sound does not reach here
        return fault;
    }
    double fitted = 1e9;
    for (const TAlignment& a : alignments)
        fitted = std::min(fitted, a.Error);
    // A sound that repeats (beeps a second apart) fits several shifts alike: of those that fit about
    // as well as the best, the one nearest where the source has it is taken.
    const TAlignment* best = nullptr;
    for (const TAlignment& a : alignments)
        if (a.Error <= fitted + kAlignmentSlack && (!best || std::abs(a.Shift) < std::abs(best->Shift)))
            best = &a;
    const double bestGain = best->Gain;
    const int bestShift = best->Shift;
    // The blocks off the source's envelope at the best shift: where the first of them lies.
    int off = 0, first = -1;
    for (std::size_t j = 0; j < source.size(); ++j) {
        const long at = base + bestShift + static_cast<long>(j);
        const double o = at >= 0 && at < static_cast<long>(output.size()) ? output[static_cast<std::size_t>(at)] : kQuietest;
        if (std::abs(o - source[j] - bestGain) > kSoundBlockOff && std::max(o - bestGain, source[j]) > kSilence) {
            ++off;
            if (first < 0)
                first = static_cast<int>(j);
        }
    }
    if (std::abs(bestGain) > kSoundGainOff || off > kDamagedShare * static_cast<double>(source.size())) {
        fault.Kind = TFaultKind::SoundDamaged;
        fault.Where = Source.SoundFrom + (std::abs(bestGain) > kSoundGainOff || first < 0 ? 0 : first * kSoundBlock);
        return fault;
    }
    const double shift = bestShift * kSoundBlock;
    if (std::abs(shift) > kSyncTolerance) {
        fault.Kind = TFaultKind::SoundOff;
        fault.Shift = shift;
    }
    return fault;
}

bool TComparison::SourceFailsAt(const TInstantAsk& Ask)
{
    std::vector<TWindow> sources;
    const bool ran = Decode({Ask}, &sources, nullptr, FNames, FServe);
    FGaveUp = FGaveUp || !ran;
    return ran && sources[0].DecodeFailed;
}

TFault TComparison::Check(const TInstantAsk& Ask, const TWindow& Source, const TWindow& Output)
{
    ++FChecked;
    TFault fault;
    // A source that cannot be read there (beyond what its record says it holds) is not compared.
    if (Source.Pictures.empty() && Source.Loudness.empty())
        return fault;
    fault = Ask.Picture ? CheckPicture(Source, Output, Ask.At) : TFault();
    if (fault.Kind == TFaultKind::None && Ask.Sound)
        fault = CheckSound(Source, Output);
    // What the source's own decoding says is asked only of a window that failed.
    fault.SourceDamaged = fault.Kind != TFaultKind::None && Source.DecodeFailed && SourceFailsAt(Ask);
    return fault;
}

TFault TComparison::CheckAt(double At)
{
    const TInstantAsk ask = Ask(At);
    std::vector<TWindow> sources, outputs;
    if (!Decode({ask}, &sources, &outputs, FNames, FServe)) {
        FGaveUp = true;
        return TFault();
    }
    return Check(ask, sources[0], outputs[0]);
}

bool TComparison::SameFault(const TFault& A, const TFault& B)
{
    // A picture not framed as the source's is one fault whichever framing fits it best at each look
    // (a squeezed test picture may fit a turned one as well); a sound out of step is the same fault
    // when it is out the same way.
    const auto misframed = [](TFaultKind Kind) {
        return Kind == TFaultKind::PictureTurned || Kind == TFaultKind::PictureSqueezed ||
               Kind == TFaultKind::PictureStretched || Kind == TFaultKind::PictureNotSource;
    };
    if (misframed(A.Kind) && misframed(B.Kind))
        return true;
    return A.Kind == B.Kind && (A.Kind != TFaultKind::SoundOff || (A.Shift > 0) == (B.Shift > 0));
}

bool TComparison::Confirmed(const TFault& Fault, double At)
{
    const double end = FPart.PictureEnd > 0 ? FPart.PictureEnd : FMade.Length;
    const auto acrossJump = [this](double From, double To) {
        return std::any_of(FPart.Jumps.begin(), FPart.Jumps.end(),
                           [&](double Jump) { return Jump > std::min(From, To) && Jump <= std::max(From, To) + kPictureWindow; });
    };
    double other = At + kPictureWindow;
    if (other + kPictureWindow > end || acrossJump(At, other))
        other = At - kPictureWindow;
    // A part too short for another instant is looked at again where it was.
    if (other < FPart.PictureStart || acrossJump(At, other))
        other = At;
    const TFault again = CheckAt(other);
    return !FGaveUp && SameFault(again, Fault);
}

TVerdict TComparison::VerdictOf(const TFault& Fault)
{
    if (Fault.SourceDamaged)
        return {TFaultKind::SourceDamaged, Fault.Where};
    return {Fault.Kind, Fault.Where, Fault.Shift};
}

TVerdict TComparison::Run(TCompareFigures& Figures)
{
    const auto started = std::chrono::steady_clock::now();
    const std::vector<double> instants = CompareInstants(FPart, FMade.Length);
    TVerdict verdict;
    double passed = -1; // the last instant that passed
    std::vector<TInstantAsk> asks;
    for (const double at : instants)
        asks.push_back(Ask(at));
    // The source's windows decoded beforehand are taken; when one is lacking they are decoded beside
    // the output's. The output's are decoded by several runs at once: this part's encode is over, and
    // each run's decoding keeps to one processor.
    std::vector<TWindow> sources(asks.size()), outputs;
    bool ready = true;
    for (std::size_t k = 0; k < asks.size() && ready; ++k) {
        const TWindow* window = ReadySource(asks[k]);
        ready = window != nullptr;
        if (ready)
            sources[k] = *window;
    }
    if (!DecodeAll(asks, ready ? nullptr : &sources, &outputs, kInstantsPerRun, FDecoderRuns))
        FGaveUp = true;
    for (std::size_t i = 0; i < instants.size() && !FGaveUp; ++i) {
        const double at = instants[i];
        const TFault fault = Check(asks[i], sources[i], outputs[i]);
        if (FGaveUp)
            break;
        // A fault that a second look does not confirm (a decoder's passing slip on either side, a
        // window that happened to land on a seam) refuses nothing.
        if (fault.Kind == TFaultKind::None || !Confirmed(fault, at)) {
            if (!FGaveUp)
                passed = at;
            continue;
        }
        // Where the fault starts: halved towards the last instant that passed, to a second.
        TFault found = fault;
        double good = std::max(passed, FPart.PictureStart), bad = at;
        const bool starts = fault.Kind != TFaultKind::SoundOff && !fault.SourceDamaged && passed >= 0;
        while (starts && bad - good > 1 && !FGaveUp) {
            const double middle = (good + bad) / 2;
            const TFault there = CheckAt(middle);
            if (there.Kind == fault.Kind) {
                bad = middle;
                found = there;
            } else {
                good = middle;
            }
        }
        if (!FGaveUp)
            verdict = VerdictOf(found);
        break;
    }
    Figures.Instants = FChecked;
    Figures.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return FGaveUp ? TVerdict() : verdict;
}

void TComparison::DecodeSourceWindows(std::vector<TInstantAsk>& Asks, std::vector<TWindow>& Windows)
{
    for (const double at : CompareInstants(FPart, FMade.Length))
        Asks.push_back(Ask(at));
    // One run at a time beside the encoder; with no output's windows beside them, a run reads twice
    // as many of the source's.
    if (!DecodeAll(Asks, &Windows, nullptr, 2 * kInstantsPerRun, 1)) {
        Asks.clear();
        Windows.clear();
    }
}

bool TComparison::DecodeAll(const std::vector<TInstantAsk>& Asks, std::vector<TWindow>* Sources,
                            std::vector<TWindow>* Outputs, std::size_t PerRun, std::size_t AtOnce)
{
    // The windows are sized before the runs start: each run writes its own of them, no other.
    for (std::vector<TWindow>* windows : {Sources, Outputs})
        if (windows)
            windows->assign(Asks.size(), TWindow());
    // Fewer asks than would fill the runs are still spread over them.
    PerRun = std::max<std::size_t>(1, std::min(PerRun, (Asks.size() + AtOnce - 1) / AtOnce));
    const std::size_t runs = (Asks.size() + PerRun - 1) / PerRun;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    // Off the window's thread nothing serves the window while the runs decode: each run asks Serve
    // itself whether to go on.
    const std::function<bool()> look = [&] { return !stop && (FOnWindow || !FServe || FServe()); };
    TWorkEnd end;
    const auto work = [&] {
        for (std::size_t run = next++; run < runs && !stop; run = next++) {
            const std::size_t first = run * PerRun, last = std::min(Asks.size(), first + PerRun);
            const std::vector<TInstantAsk> asks(Asks.begin() + static_cast<long>(first), Asks.begin() + static_cast<long>(last));
            std::vector<TWindow> sources, outputs;
            if (!Decode(asks, Sources ? &sources : nullptr, Outputs ? &outputs : nullptr,
                        FNames + IntToStr(static_cast<int>(run)) + "-", look)) {
                stop = true;
                break;
            }
            for (std::size_t k = first; k < last; ++k) {
                if (Sources)
                    (*Sources)[k] = std::move(sources[k - first]);
                if (Outputs)
                    (*Outputs)[k] = std::move(outputs[k - first]);
            }
        }
        end.Ended();
    };
    std::vector<std::thread> workers;
    for (std::size_t k = 0; k < std::min(AtOnce, runs); ++k)
        workers.emplace_back(work);
    // The window is served while the runs decode; giving up stops them at their next look.
    std::function<void()> serve;
    if (FOnWindow)
        serve = [&] {
            if (FServe && !FServe())
                stop = true;
        };
    end.Wait(workers.size(), serve);
    for (std::thread& worker : workers)
        worker.join();
    return !stop;
}

} // namespace

// The decoding of the source's windows ahead of the output, and what it found.
struct TSourceWindows::TState {
    TPartSource Part;
    std::string Scratch;
    std::vector<TInstantAsk> Asks;
    std::vector<TWindow> Windows;
    std::atomic<bool> Stop{false};
    TWorkEnd End; // the decoder's
    std::thread Decoder;
};

namespace {

const TWindow* TComparison::ReadySource(const TInstantAsk& Ask) const
{
    // Windows of the same source picture, fitted, cut and turned the same way, at the same instant and span.
    if (!FReady || FReady->Part.File != FPart.File || FReady->Part.From != FPart.From ||
        FReady->Part.CropX != FPart.CropX || FReady->Part.CropY != FPart.CropY ||
        FReady->Part.CropWidth != FPart.CropWidth || FReady->Part.CropHeight != FPart.CropHeight ||
        FReady->Part.FitWidth != FPart.FitWidth || FReady->Part.FitHeight != FPart.FitHeight ||
        FReady->Part.QuarterTurns != FPart.QuarterTurns)
        return nullptr;
    const auto same = [](double A, double B) { return std::abs(A - B) < 1e-6; };
    for (std::size_t k = 0; k < FReady->Asks.size(); ++k) {
        const TInstantAsk& ready = FReady->Asks[k];
        if (same(ready.At, Ask.At) && ready.Picture == Ask.Picture && ready.Sound == Ask.Sound &&
            (!Ask.Sound || (same(ready.SoundFrom, Ask.SoundFrom) && same(ready.SoundSeconds, Ask.SoundSeconds))))
            return &FReady->Windows[k];
    }
    return nullptr;
}

} // namespace

TSourceWindows::TSourceWindows() = default;
TSourceWindows::TSourceWindows(TSourceWindows&&) noexcept = default;
// The decoding this one holds is ended before it takes Other's: a thread still joinable when its
// state goes would end the program.
TSourceWindows& TSourceWindows::operator=(TSourceWindows&& Other) noexcept
{
    if (this != &Other) {
        EndDecoding();
        FState = std::move(Other.FState);
    }
    return *this;
}

TSourceWindows::~TSourceWindows()
{
    EndDecoding();
}

void TSourceWindows::Stop()
{
    if (FState)
        FState->Stop = true;
}

void TSourceWindows::EndDecoding()
{
    if (FState && FState->Decoder.joinable()) {
        // Its decoder is given up at its next look and ended.
        FState->Stop = true;
        FState->Decoder.join();
    }
}

void TSourceWindows::Start(const TPartSource& Part, const std::string& Scratch)
{
    if (FState || Part.File.empty() || Part.PictureEnd <= 0 || !FileExists(Part.File))
        return;
    FState = std::make_unique<TState>();
    FState->Part = Part;
    FState->Scratch = Scratch;
    TState* state = FState.get();
    // The thread touches nothing but its state until its end says its windows are there.
    FState->Decoder = std::thread([state] {
        // The output is taken to be made as asked: its picture over the part, its sound if the part keeps it.
        TMediaReport asked;
        asked.Video = true;
        asked.Audio = state->Part.Sound;
        asked.Length = state->Part.PictureEnd;
        const std::string none;
        const std::function<bool()> serve = [state] { return !state->Stop; };
        MeasureStretches(state->Part, serve);
        TComparison comparison(none, asked, state->Part, state->Scratch, serve, false);
        comparison.SetNames("judge-ahead-");
        comparison.DecodeSourceWindows(state->Asks, state->Windows);
        state->End.Ended();
    });
}

const TSourceWindows::TState* TSourceWindows::Ended(const std::function<bool()>& Serve, bool OnWindow)
{
    if (!FState)
        return nullptr;
    // The window is served while a decoding that outlasted the encode finishes; giving up stops its
    // decoder at its next look.
    TState* state = FState.get();
    std::function<void()> serve;
    if (OnWindow)
        serve = [state, &Serve] {
            if (Serve && !Serve())
                state->Stop = true;
        };
    state->End.Wait(1, serve);
    if (FState->Decoder.joinable())
        FState->Decoder.join();
    return FState->Stop ? nullptr : FState.get();
}

std::vector<TThumbnail> ReadGreyPictures(const std::string& Bytes)
{
    std::vector<TThumbnail> pictures;
    std::size_t at = 0;
    while (at + 2 < Bytes.size() && Bytes.compare(at, 2, "P5") == 0) {
        // "P5", blanks, width, blanks, height, blanks, largest value, one blank, the bytes.
        std::size_t p = at + 2;
        int fields[3] = {0, 0, 0};
        for (int& field : fields) {
            while (p < Bytes.size() && std::isspace(static_cast<unsigned char>(Bytes[p])))
                ++p;
            while (p < Bytes.size() && std::isdigit(static_cast<unsigned char>(Bytes[p])))
                field = field * 10 + (Bytes[p++] - '0');
        }
        ++p;
        TThumbnail picture;
        picture.Width = fields[0];
        picture.Height = fields[1];
        const std::size_t size = static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
        if (size == 0 || fields[2] != 255 || p + size > Bytes.size())
            break;
        picture.Grey.assign(Bytes.begin() + static_cast<long>(p), Bytes.begin() + static_cast<long>(p + size));
        pictures.push_back(std::move(picture));
        at = p + size;
    }
    return pictures;
}

std::vector<double> LoudnessOf(const std::string& Samples, int Rate)
{
    std::vector<double> loudness;
    const std::size_t block = static_cast<std::size_t>(std::max(1.0, Rate * kSoundBlock));
    const std::size_t count = Samples.size() / 2;
    for (std::size_t from = 0; from + block <= count; from += block) {
        double energy = 0;
        for (std::size_t i = from; i < from + block; ++i) {
            const auto low = static_cast<unsigned char>(Samples[2 * i]);
            const auto high = static_cast<unsigned char>(Samples[2 * i + 1]);
            const double value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8))) / 32768.0;
            energy += value * value;
        }
        loudness.push_back(std::max(kQuietest, 10 * std::log10(energy / static_cast<double>(block) + 1e-12)));
    }
    return loudness;
}

double Likeness(const TThumbnail& A, const TThumbnail& B)
{
    if (A.Grey.size() != B.Grey.size() || A.Grey.empty())
        return 0;
    const double n = static_cast<double>(A.Grey.size());
    double sa = 0, sb = 0;
    for (std::size_t i = 0; i < A.Grey.size(); ++i) {
        sa += A.Grey[i];
        sb += B.Grey[i];
    }
    const double ma = sa / n, mb = sb / n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < A.Grey.size(); ++i) {
        const double a = A.Grey[i] - ma, b = B.Grey[i] - mb;
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    // Under a grey level of spread the picture is one flat shade.
    if (aa < n || bb < n)
        return 0;
    return ab / std::sqrt(aa * bb);
}

TThumbnail Framed(const TThumbnail& Source, int Turns, double BoxAspect, int Width, int Height, double FrameAspect)
{
    TThumbnail framed;
    framed.Width = Width;
    framed.Height = Height;
    framed.Grey.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0);
    if (Source.Grey.empty() || Width <= 0 || Height <= 0 || BoxAspect <= 0)
        return framed;
    // A rectangle of Aspect fitted into one of Inside's size, centred.
    struct TArea {
        double Left = 0, Top = 0, Width = 0, Height = 0;
    };
    const auto fit = [](double Aspect, const TArea& Inside) {
        const double grid = Inside.Width / Inside.Height;
        TArea area;
        area.Width = Aspect >= grid ? Inside.Width : Inside.Height * Aspect;
        area.Height = Aspect >= grid ? Inside.Width / Aspect : Inside.Height;
        area.Left = Inside.Left + (Inside.Width - area.Width) / 2;
        area.Top = Inside.Top + (Inside.Height - area.Height) / 2;
        return area;
    };
    TArea frame{0, 0, static_cast<double>(Width), static_cast<double>(Height)};
    if (FrameAspect > 0)
        frame = fit(FrameAspect, frame);
    const TArea box = fit(BoxAspect, frame);
    const double boxWidth = box.Width, boxHeight = box.Height, left = box.Left, top = box.Top;
    const int turns = ((Turns % 4) + 4) % 4;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double u = (x + 0.5 - left) / boxWidth, v = (y + 0.5 - top) / boxHeight;
            if (u < 0 || u > 1 || v < 0 || v > 1)
                continue;
            // The turned picture's point (u, v) on the stored one: a clockwise quarter turn puts the
            // stored left column on top.
            const double sx = turns == 0 ? u : turns == 1 ? v : turns == 2 ? 1 - u : 1 - v;
            const double sy = turns == 0 ? v : turns == 1 ? 1 - u : turns == 2 ? 1 - v : u;
            framed.Grey[static_cast<std::size_t>(y * Width + x)] = static_cast<std::uint8_t>(std::lround(Sample(Source, sx, sy)));
        }
    return framed;
}

std::vector<double> CompareInstants(const TPartSource& Part, double Span)
{
    const double from = std::max(0.0, Part.PictureStart);
    const double end = Part.PictureEnd > 0 ? Part.PictureEnd : Span;
    std::vector<double> instants;
    if (end - from <= 0)
        return instants;
    // The last window still ends inside the part.
    const double last = std::max(from, end - std::max(kPictureWindow, std::min(kSoundWindow, end - from) / 2));
    const int count = std::max(kLeastInstants, static_cast<int>(std::lround((last - from) / kInstantEvery)) + 1);
    for (int i = 0; i < count; ++i) {
        double at = from + (last - from) * i / (count - 1);
        // A picture window that would run over a jump of the source's times ends before it instead.
        for (const double jump : Part.Jumps)
            if (jump > at && jump < at + kPictureWindow)
                at = std::max(from, jump - kPictureWindow - 0.05);
        instants.push_back(at);
    }
    for (const double change : Part.Changes)
        if (change > from && change + 0.5 < last)
            instants.push_back(change + 0.5);
    std::sort(instants.begin(), instants.end());
    instants.erase(std::unique(instants.begin(), instants.end(), [](double a, double b) { return b - a < 0.5; }),
                   instants.end());
    return instants;
}

namespace {

// CompareContent on the window's thread (OnWindow) or on a thread of its own.
TVerdict CompareOn(const std::string& Output, const TMediaReport& Made, const TPartSource& Part, const std::string& Scratch,
                   const std::function<bool()>& Serve, TCompareFigures* Figures, TSourceWindows* Ready, bool BesideEncode,
                   bool OnWindow)
{
    TCompareFigures figures;
    TVerdict verdict;
    if (!Part.File.empty() && FileExists(Part.File) && Made.Video) {
        TPartSource part = Part;
        MeasureStretches(part, Serve);
        TComparison comparison(Output, Made, part, Scratch, Serve, OnWindow);
        comparison.SetReady(Ready ? Ready->Ended(Serve, OnWindow) : nullptr);
        if (!BesideEncode)
            comparison.SetDecoderRuns(std::max<std::size_t>(kDecoderRunsBeside, std::thread::hardware_concurrency()));
        verdict = comparison.Run(figures);
    }
    if (Figures)
        *Figures = figures;
    return verdict;
}

} // namespace

TVerdict CompareContent(const std::string& Output, const TMediaReport& Made, const TPartSource& Part,
                        const std::string& Scratch, const std::function<bool()>& Serve, TCompareFigures* Figures,
                        TSourceWindows* Ready, bool BesideEncode)
{
    return CompareOn(Output, Made, Part, Scratch, Serve, Figures, Ready, BesideEncode, true);
}

// A comparison on its thread, and what it found.
struct TPendingComparison::TState {
    std::string Output;
    TMediaReport Made;
    TPartSource Part;
    std::string Scratch;
    TSourceWindows Ready;
    TVerdict Verdict;
    std::atomic<bool> Stop{false};
    TWorkEnd End; // the comparer's
    std::thread Comparer;
};

TPendingComparison::TPendingComparison() = default;

TPendingComparison::~TPendingComparison()
{
    if (FState && FState->Comparer.joinable()) {
        // The comparer gives up at its next look, and so does the decoding of the source's windows
        // it may still wait for.
        FState->Stop = true;
        FState->Ready.Stop();
        FState->Comparer.join();
    }
}

void TPendingComparison::Start(const std::string& Output, const TMediaReport& Made, const TPartSource& Part,
                               const std::string& Scratch, TSourceWindows Ready)
{
    if (FState)
        return;
    FState = std::make_unique<TState>();
    FState->Output = Output;
    FState->Made = Made;
    FState->Part = Part;
    FState->Scratch = Scratch;
    FState->Ready = std::move(Ready);
    TState* state = FState.get();
    // The thread touches nothing but its state until its end says its verdict is there.
    FState->Comparer = std::thread([state] {
        const std::function<bool()> look = [state] { return !state->Stop; };
        state->Verdict =
            CompareOn(state->Output, state->Made, state->Part, state->Scratch, look, nullptr, &state->Ready, true, false);
        state->End.Ended();
    });
}

TVerdict TPendingComparison::Verdict(const std::function<void()>& Serve)
{
    if (!FState)
        return {};
    FState->End.Wait(1, [&Serve] {
        if (Serve)
            Serve();
    });
    if (FState->Comparer.joinable())
        FState->Comparer.join();
    return FState->Verdict;
}
