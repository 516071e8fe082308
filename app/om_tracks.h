#pragma once
// Audio and subtitle track choice: the short text shown for a stream line of the player's report,
// the language names of two-letter codes, and the choice of a source's tracks by the user's preferences.
#include <string>

class TSourceRow;
class TStrings;
struct TSourceFacts;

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
// The id the general reader (the one the encoder reads transport streams, AVI and a copy of a file
// with) knows a track of Kind ("audio", "subtitle") by: its place among the file's streams of that
// kind. The track is the one the identifying player named IdentifiedId, the ListIndex-th of its list:
// the player's own readers name a transport stream's tracks by their packet ids and a program
// stream's by their stream ids, and list them in another order. IdentifiedId itself when the
// record does not tell; "" for no id.
std::string GeneralReaderTrackId(const TSourceFacts& Facts, const std::string& Kind, const std::string& IdentifiedId,
                                 int ListIndex);
// The English name of a two-letter language code (any case); other texts upper-cased.
std::string LanguageName(const std::string& Code);
// The language list items: "AA (Afar)" ... "ZU (Zulu)", one per table pair, in table order.
void FillLanguageList(TStrings& Items);
// The number of code and name pairs of the table.
int LanguageCount();
