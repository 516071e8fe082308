// The words a user reads of each kind of fault, made from the verdict's value in one place.
#include "app/om_verdict.h"

#include <gtest/gtest.h>

TEST(VerdictText, EachKindReadsAsTheUserKnowsIt)
{
    struct Case {
        TVerdict Verdict;
        const char* Text;
    };
    const Case cases[] = {
        {{TFaultKind::None, 12}, ""},
        {{TFaultKind::Unchecked}, "the output could not be checked"},
        {{TFaultKind::NoVideo}, "no video in the output"},
        {{TFaultKind::NothingOfPart}, "the source holds nothing of this part"},
        {{TFaultKind::TooShort}, "the output is too short"},
        {{TFaultKind::NoSound}, "no sound in the output"},
        {{TFaultKind::SoundStopsEarly}, "the sound stops early"},
        {{TFaultKind::SoundOff, 0, -2.04}, "the sound is 2.0 s early"},
        {{TFaultKind::SoundOff, 0, 0.2}, "the sound is 0.2 s late"},
        {{TFaultKind::SoundEndsOff, 0, -1.4}, "the sound ends 1.4 s early"},
        {{TFaultKind::SoundEndsOff, 0, 0.46}, "the sound ends 0.5 s late"},
        {{TFaultKind::SoundDamaged, 12.4}, "the sound is damaged from 0:12"},
        {{TFaultKind::PictureFrozen, 73}, "the picture is frozen from 1:13"},
        {{TFaultKind::PictureTurned, 0}, "the picture is turned from 0:00"},
        {{TFaultKind::PictureSqueezed, 15}, "the picture is squeezed from 0:15"},
        {{TFaultKind::PictureStretched, 3723}, "the picture is stretched from 1:02:03"},
        {{TFaultKind::PictureNotSource, 3}, "the picture is not the source's at 0:03"},
        {{TFaultKind::SourceDamaged, 12}, "the source is damaged at 0:12"},
        {{TFaultKind::SourceEnds, 95}, "the source ends at 0:01:35"},
        {{TFaultKind::SoundDamaged, 12, 0, 7}, "the source is damaged at 0:00:07, the sound is damaged from 0:12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerdictText(c.Verdict), c.Text);
}

// What the encoder could not decode of the source explains a fault; it makes none of its own.
TEST(WithSourceDamage, NamesTheEncodersDamageBeforeTheFault)
{
    EXPECT_FALSE(WithSourceDamage({}, 7).Faulty());
    EXPECT_EQ(VerdictText(WithSourceDamage({TFaultKind::TooShort}, -1)), "the output is too short");
    EXPECT_EQ(VerdictText(WithSourceDamage({TFaultKind::TooShort}, 7)), "the source is damaged at 0:00:07, the output is too short");
    // A source that holds nothing of the part was cut short where the reading failed.
    const TVerdict ends = WithSourceDamage({TFaultKind::NothingOfPart}, 65);
    EXPECT_EQ(ends.Kind, TFaultKind::SourceEnds);
    EXPECT_EQ(VerdictText(ends), "the source ends at 0:01:05");
    // The comparison already laid the fault on the source, and a verdict is named once.
    EXPECT_EQ(VerdictText(WithSourceDamage({TFaultKind::SourceDamaged, 12}, 7)), "the source is damaged at 0:12");
    EXPECT_EQ(VerdictText(WithSourceDamage(WithSourceDamage({TFaultKind::NoSound}, 7), 9)),
              "the source is damaged at 0:00:07, no sound in the output");
}
