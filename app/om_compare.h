#pragma once
// Comparing an output with its source by what a player shows and plays: at instants spread over a
// part, a second of the picture is decoded from both at a small size in grey (the source's cropped
// and turned as the plan does it) and a few seconds of the sound as its loudness envelope. Where the
// envelopes line up best gives the sound's sync, how well they then agree whether it is whole; how
// alike the thumbnails are whether the picture is the source's. Only short windows are decoded, each
// reached by a seek, so the comparison costs little beside the conversion. The tolerances are the
// judge's (app/om_judge.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/om_judge.h"

// A small grey picture, a row after the other.
struct TThumbnail {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Grey;
};

// The pictures of a stream of binary grey images as the decoder writes them ("P5 w h 255" and the
// bytes, one after the other); a cut last one is left out.
std::vector<TThumbnail> ReadGreyPictures(const std::string& Bytes);
// The loudness of mono 16-bit little-endian sound at Rate samples a second, in dB below full scale
// for each kSoundBlock (at most -70 for silence).
std::vector<double> LoudnessOf(const std::string& Samples, int Rate);

// The correlation of two thumbnails of one size (-1 to 1); 0 when either is of one flat shade.
double Likeness(const TThumbnail& A, const TThumbnail& B);
// Picture Source turned Turns clockwise quarter turns and fitted into a box of BoxAspect (width over
// height) centred in a black picture of Width x Height; with a FrameAspect, the box is centred in a
// frame of that shape fitted into the picture (a plan that frames stretches of another shape in the
// shape of the longest one).
TThumbnail Framed(const TThumbnail& Source, int Turns, double BoxAspect, int Width, int Height, double FrameAspect = 0);

// The instants (seconds on the part's timeline) at which a part is compared: its start, then spread
// to its end, at least kLeastInstants and about one every kInstantEvery seconds, and one just after
// each change of the source's shape or times. Span is the part's length when its source's is unknown.
std::vector<double> CompareInstants(const TPartSource& Part, double Span);

// The source's windows of a part, decoded while its output is still being made: the instants a part
// is compared at depend on the source alone, so only the output's windows are left for after the
// encode. The decoding runs on a thread of its own and hands its windows over when taken; a decoding
// not done by then is waited for (its end wakes the wait: the window's thread through a message
// posted to its queue). Ended (its decoder stopped, its thread joined) when it goes or another is
// assigned over it.
class TSourceWindows {
public:
    TSourceWindows();
    TSourceWindows(const TSourceWindows&) = delete;
    TSourceWindows& operator=(const TSourceWindows&) = delete;
    TSourceWindows(TSourceWindows&&) noexcept;
    TSourceWindows& operator=(TSourceWindows&&) noexcept;
    ~TSourceWindows();

    // Starts decoding the windows of Part's source (Part.File, its spans known) into Scratch.
    void Start(const TPartSource& Part, const std::string& Scratch);

    // What the decoding found, once it has ended (waited for); nullptr when it never started or was
    // given up.
    struct TState;
    // OnWindow: waited for on the window's thread, which Serve serves at each message that comes
    // meanwhile; it returns false to give up. Else the calling thread sleeps until the decoding ends
    // (Serve is not called; Stop gives it up).
    const TState* Ended(const std::function<bool()>& Serve, bool OnWindow = true);
    // Gives the decoding up from any thread: its decoder stops at its next look.
    void Stop();

private:
    // Stops a decoding still going and waits for its thread.
    void EndDecoding();
    std::unique_ptr<TState> FState;
};

// What a comparison cost.
struct TCompareFigures {
    int Instants = 0;   // the instants compared (those of a search for where a fault starts too)
    double Seconds = 0; // the time it took
};

// CompareContent run on a thread of its own, so that what comes next (the next job's encode) goes on
// beside it. It is never given up once started: its verdict is waited for when taken, and its end
// posted to the window's queue wakes that wait. Ended (its decoders stopped, its thread joined) if it
// goes before that.
class TPendingComparison {
public:
    TPendingComparison();
    TPendingComparison(const TPendingComparison&) = delete;
    TPendingComparison& operator=(const TPendingComparison&) = delete;
    ~TPendingComparison();

    // Starts comparing Output (whose packets Made reports) with Part's source, taking the source's
    // windows Ready decoded over.
    void Start(const std::string& Output, const TMediaReport& Made, const TPartSource& Part, const std::string& Scratch,
               TSourceWindows Ready);
    // CompareContent's verdict, once the comparison has ended; waited for on the window's thread, which
    // Serve serves at each message that comes meanwhile.
    TVerdict Verdict(const std::function<void()>& Serve);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Why the content of Output (whose packets Made reports) is not what Part's source holds there (no
// fault when it is, or when the source's content cannot be read): the sound damaged from an instant,
// the picture squeezed, stretched, turned or frozen from one, not the source's at one, the sound early
// or late by how much, or the source damaged at an instant where the source's own decoding failed.
// Runs on the window's thread. Scratch is a folder for the decoded windows; Serve is called between
// looks at the decoder, and at each message while decoder runs on threads of their own are waited
// for, and returns false to give up (no fault). The source's windows that Ready decoded beforehand (for this
// Part) are taken from it, not decoded again. BesideEncode: another encode runs meanwhile, so the
// output is decoded by fewer runs at once.
TVerdict CompareContent(const std::string& Output, const TMediaReport& Made, const TPartSource& Part,
                        const std::string& Scratch, const std::function<bool()>& Serve,
                        TCompareFigures* Figures = nullptr, TSourceWindows* Ready = nullptr, bool BesideEncode = false);
