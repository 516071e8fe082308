#pragma once
// What the judge found wrong with a part's file, as a value: the kind of fault, where it is and by how
// much. The driver decides from the kind; the words the user reads are made from the value by
// VerdictText alone.
#include <string>

enum class TFaultKind {
    None,
    Unchecked,         // the output could not be probed
    NoVideo,           // the output holds no picture
    NothingOfPart,     // the source holds nothing of the part
    TooShort,          // the output's picture covers too little of the part
    NoSound,           // the output holds no sound where the part keeps it
    SoundStopsEarly,   // the output's sound covers too little of its picture
    SoundOff,          // the sound starts early or late (Amount)
    SoundEndsOff,      // the sound ends early or late (Amount)
    SoundDamaged,      // the sound is damaged from Where
    PictureFrozen,     // the picture stands still from Where while the source's moves
    PictureTurned,     // the picture is the source's turned, from Where
    PictureSqueezed,   // ... squeezed, from Where
    PictureStretched,  // ... stretched, from Where
    PictureNotSource,  // the picture at Where is not the source's
    SourceDamaged,     // the source's own decoding fails at Where (a comparison found it)
    SourceEnds,        // the source ends at Where (the encoder could read no further)
};

struct TVerdict {
    TFaultKind Kind = TFaultKind::None;
    // Seconds on the part's timeline where the fault is or starts; for SourceEnds, seconds of the
    // source as the encoder read it.
    double Where = 0;
    // How far the sound is off, in seconds (late when positive).
    double Amount = 0;
    // Where the encoder could not decode the source (seconds as it read them; -1: nowhere): named
    // before the fault, as what explains it.
    double DecodeFailedAt = -1;

    bool Faulty() const { return Kind != TFaultKind::None; }
};

// What the user reads of Verdict ("" when it finds no fault).
std::string VerdictText(const TVerdict& Verdict);

// Verdict with what the encoder could not decode of the source at DamageAt (-1: nothing) named: a
// source that then holds nothing of the part was cut short where the reading failed. A fault the
// comparison already laid on the source, or no fault, stays as it is.
TVerdict WithSourceDamage(const TVerdict& Verdict, double DamageAt);
