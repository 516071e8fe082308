/*
 * Turns a TVerdict into the sentence the user reads, and adds where the encoder failed to decode
 * the source. FaultText words each fault kind, using Place for where a fault is and Offset for how
 * far the sound is off. VerdictText puts the source damage in front of that text when
 * DecodeFailedAt is set, and WithSourceDamage sets it on a faulty verdict that names none yet.
 */
#include "app/om_verdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/om_functions.h"
#include "platform/rtl/Strings.h"

namespace {

// "0:12", or "1:02:03" past the hour: where in the part a fault is.
std::string Place(double Seconds)
{
    // Negative seconds count as 0 and are rounded to whole ones: 3723.4 gives 3723, which prints
    // as "1:02:03"; 75 gives "1:15".
    const long n = std::lround(std::max(0.0, Seconds));
    char text[32];
    if (n >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", n / 3600, (n % 3600) / 60, n % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", n / 60, n % 60);
    return text;
}

// "1.4 s early" or "1.4 s late".
std::string Offset(double Amount)
{
    // Only a positive amount is late, so 0 reads "0.0 s early"; -1.44 gives "1.4 s early".
    return Format("%.1f s ", {std::abs(Amount)}) + (Amount > 0 ? "late" : "early");
}

std::string FaultText(const TVerdict& Verdict)
{
    const std::string where = Place(Verdict.Where);
    switch (Verdict.Kind) {
    case TFaultKind::None: return std::string();
    case TFaultKind::Unchecked: return "the output could not be checked";
    case TFaultKind::NoVideo: return "no video in the output";
    case TFaultKind::NothingOfPart: return "the source holds nothing of this part";
    case TFaultKind::TooShort: return "the output is too short";
    case TFaultKind::NoSound: return "no sound in the output";
    case TFaultKind::SoundStopsEarly: return "the sound stops early";
    case TFaultKind::SoundOff: return "the sound is " + Offset(Verdict.Amount);
    case TFaultKind::SoundEndsOff: return "the sound ends " + Offset(Verdict.Amount);
    case TFaultKind::SoundDamaged: return "the sound is damaged from " + where;
    case TFaultKind::PictureFrozen: return "the picture is frozen from " + where;
    case TFaultKind::PictureTurned: return "the picture is turned from " + where;
    case TFaultKind::PictureSqueezed: return "the picture is squeezed from " + where;
    case TFaultKind::PictureStretched: return "the picture is stretched from " + where;
    case TFaultKind::PictureNotSource: return "the picture is not the source's at " + where;
    case TFaultKind::SourceDamaged: return "the source is damaged at " + where;
    case TFaultKind::SourceEnds: return "the source ends at " + FormatHms(Verdict.Where);
    }
    // Reached only for a value outside the enum's named kinds.
    return std::string();
}

} // namespace

std::string VerdictText(const TVerdict& Verdict)
{
    const std::string fault = FaultText(Verdict);
    // A verdict without a fault stays "", even when DecodeFailedAt is set.
    if (fault.empty() || Verdict.DecodeFailedAt < 0)
        return fault;
    return "the source is damaged at " + FormatHms(Verdict.DecodeFailedAt) + ", " + fault;
}

TVerdict WithSourceDamage(const TVerdict& Verdict, double DamageAt)
{
    if (!Verdict.Faulty() || DamageAt < 0 || Verdict.DecodeFailedAt >= 0 || Verdict.Kind == TFaultKind::SourceDamaged ||
        Verdict.Kind == TFaultKind::SourceEnds)
        return Verdict;
    if (Verdict.Kind == TFaultKind::NothingOfPart)
        return {TFaultKind::SourceEnds, DamageAt};
    TVerdict named = Verdict;
    named.DecodeFailedAt = DamageAt;
    return named;
}
