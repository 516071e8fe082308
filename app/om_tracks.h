#pragma once
// Audio and subtitle track choice: the short text shown for a stream line of the player's report,
// the language names of two-letter codes, and the choice of a source's tracks by the user's preferences.
#include <string>

class TSourceRow;
class TStrings;

// What the user prefers of a source's tracks, as the window's check boxes and language lists say.
struct TTrackPreferences {
    bool AudioByLanguage = false;     // choose the audio by language, else the first 5.1 AC-3 stream
    bool SubtitlesByLanguage = false; // choose the subtitles by language
    bool AlwaysSubtitles = false;     // always use the subtitles, whatever the audio
    // The language lists' texts ("EN (English)"): the first and second choice of each.
    std::string Audio, SecondAudio;
    std::string Subtitles, SecondSubtitles;
};

// Chooses the audio and subtitle tracks of a source record from its stream lists.
void ChooseTracks(TSourceRow Source, const TTrackPreferences& Preferences);

// "128 English" for an audio stream line, a stream key line ("128_LANG=en") or a subtitle line;
// side-file lines ("SRT File:..." / "SUB File:...") as they are.
std::string DescribeStream(const std::string& Line);
// The stream id a track text starts with ("128 English" -> "128"); "" when it is no number, so that a
// side-file line ("SRT File:...") never becomes a player option and a bare "-aid" or "-sid" never takes
// the next option as its value.
std::string TrackStreamId(const std::string& Text);
// The English name of a two-letter language code (any case); other texts upper-cased.
std::string LanguageName(const std::string& Code);
// The language list items: "AA (Afar)" ... "ZU (Zulu)", one per table pair, in table order.
void FillLanguageList(TStrings& Items);
// The number of code and name pairs of the table.
int LanguageCount();
