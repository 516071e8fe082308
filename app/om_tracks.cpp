/*
 * Turns the player's stream report lines of a source row into short track names ("id language")
 * and picks the row's audio and subtitle tracks. Languages maps two-letter codes to names for
 * LanguageName, DescribeStream and the language list. GeneralReaderTrackId maps an id from the
 * player's own reader to a stream's position among the source's streams of one kind. ChooseTracks
 * runs the choice: audio first, by language or by default, then subtitles, whose being on depends
 * on whether the audio search found a preferred language.
 */
#include "app/om_tracks.h"

#include "app/om_sourcefacts.h"
#include "app/om_tables.h"
#include "app/om_text.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"

namespace {

struct TLanguage {
    const char* Code;
    const char* Name;
};

// Some languages have two codes (DE and GE, JA and JP, NL and DU); each code still matches only
// its own entry, and FillLanguageList lists both.
constexpr TLanguage Languages[] = {
    {"AA", "Afar"}, {"AB", "Abkhazian"}, {"AF", "Afrikaans"}, {"AM", "Amharic"}, {"AR", "Arabic"},
    {"AS", "Assamese"}, {"AY", "Aymara"}, {"AZ", "Azerbaijani"}, {"BA", "Bashkir"}, {"BE", "Byelorussian"},
    {"BG", "Bulgarian"}, {"BH", "Bihari"}, {"BI", "Bislama"}, {"BN", "Bengali"}, {"BO", "Tibetan"},
    {"BR", "Breton"}, {"CA", "Catalan"}, {"CO", "Corsican"}, {"CS", "Czech"}, {"CY", "Welsh"},
    {"DA", "Danish"}, {"DE", "German"}, {"GE", "German"}, {"DZ", "Bhutani"}, {"EL", "Greek"},
    {"EN", "English"}, {"EO", "Esperanto"}, {"ES", "Spanish"}, {"ET", "Estonian"}, {"EU", "Basque"},
    {"FA", "Persian"}, {"FI", "Finnish"}, {"FJ", "Fiji"}, {"FO", "Faeroese"}, {"FR", "French"},
    {"FY", "Frisian"}, {"GA", "Irish"}, {"GD", "Gaelic"}, {"GL", "Galician"}, {"GN", "Guarani"},
    {"GU", "Gujarati"}, {"HA", "Hausa"}, {"HI", "Hindi"}, {"HR", "Croatian"}, {"HU", "Hungarian"},
    {"HY", "Armenian"}, {"IA", "Interlingua"}, {"IE", "Interlingue"}, {"IK", "Inupiak"}, {"IN", "Indonesian"},
    {"IS", "Icelandic"}, {"IT", "Italian"}, {"IW", "Hebrew"}, {"JA", "Japanese"}, {"JP", "Japanese"},
    {"JI", "Yiddish"}, {"JW", "Javanese"}, {"KA", "Georgian"}, {"KK", "Kazakh"}, {"KL", "Greenlandic"},
    {"KM", "Cambodian"}, {"KN", "Kannada"}, {"KO", "Korean"}, {"KS", "Kashmiri"}, {"KU", "Kurdish"},
    {"KY", "Kirghiz"}, {"LA", "Latin"}, {"LN", "Lingala"}, {"LO", "Laothian"}, {"LT", "Lithuanian"},
    {"LV", "Latvian"}, {"MG", "Malagasy"}, {"MI", "Maori"}, {"MK", "Macedonian"}, {"ML", "Malayalam"},
    {"MN", "Mongolian"}, {"MO", "Moldavian"}, {"MR", "Marathi"}, {"MS", "Malay"}, {"MT", "Maltese"},
    {"MY", "Burmese"}, {"NA", "Nauru"}, {"NE", "Nepali"}, {"NL", "Dutch"}, {"DU", "Dutch"},
    {"NO", "Norwegian"}, {"OC", "Occitan"}, {"OM", "Oromo"}, {"OR", "Oriya"}, {"PA", "Punjabi"},
    {"PL", "Polish"}, {"PS", "Pashto"}, {"PT", "Portuguese"}, {"QU", "Quechua"}, {"RM", "Rhaeto-Romance"},
    {"RN", "Kirundi"}, {"RO", "Romanian"}, {"RU", "Russian"}, {"RW", "Kinyarwanda"}, {"SA", "Sanskrit"},
    {"SD", "Sindhi"}, {"SG", "Sangro"}, {"SH", "Serbo-Croatian"}, {"SI", "Singhalese"}, {"SK", "Slovak"},
    {"SL", "Slovenian"}, {"SM", "Samoan"}, {"SN", "Shona"}, {"SO", "Somali"}, {"SQ", "Albanian"},
    {"SR", "Serbian"}, {"SS", "Siswati"}, {"ST", "Sesotho"}, {"SU", "Sudanese"}, {"SV", "Swedish"},
    {"SW", "Swahili"}, {"TA", "Tamil"}, {"TE", "Tegulu"}, {"TG", "Tajik"}, {"TH", "Thai"},
    {"TI", "Tigrinya"}, {"TK", "Turkmen"}, {"TL", "Tagalog"}, {"TN", "Setswana"}, {"TO", "Tonga"},
    {"TR", "Turkish"}, {"TS", "Tsonga"}, {"TT", "Tatar"}, {"TW", "Twi"}, {"UK", "Ukrainian"},
    {"UR", "Urdu"}, {"UZ", "Uzbek"}, {"VI", "Vietnamese"}, {"VO", "Volapuk"}, {"WO", "Wolof"},
    {"XH", "Xhosa"}, {"YO", "Yoruba"}, {"ZH", "Chinese"}, {"ZU", "Zulu"},
};

} // namespace

int LanguageCount()
{
    // Alias entries are counted too.
    return static_cast<int>(std::size(Languages));
}

// Case-insensitive: "de" gives "German". An unknown code comes back upper-cased ("xx" gives "XX"),
// and an empty one stays empty.
std::string LanguageName(const std::string& Code)
{
    const std::string upper = UpperCase(Code);
    for (const TLanguage& l : Languages)
        if (upper == l.Code)
            return l.Name;
    return upper;
}

void FillLanguageList(TStrings& Items)
{
    // One item per entry in table order, as "DE (German)".
    for (const TLanguage& l : Languages)
        Items.Add(std::string(l.Code) + " (" + l.Name + ")");
}

std::string TrackStreamId(const std::string& Text)
{
    // Only the first word counts, and only when it is all digits and fits an int: " 128 eng" gives
    // "128", while "0x80" or "" give "". Leading zeros stay as written.
    std::string id = Trim(Text);
    if (const std::size_t blank = id.find(' '); blank != std::string::npos)
        id.resize(blank);
    int value = 0;
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(id, value))
        return std::string();
    return id;
}

namespace {

// Whether the player's own reader names Stream of a file in Facts' container by Identified.
bool NamedByOwnReader(const TSourceFacts& Facts, const TStreamFacts& Stream, int Identified)
{
    // A stream with a negative id never matches.
    if (Stream.Id < 0)
        return false;
    // In a transport stream the ids are compared as they are.
    if (Facts.TransportStream())
        return Stream.Id == Identified;
    // MPEG sound is counted from its first stream id; the private streams (AC-3, DTS, LPCM) are named
    // by their own ids.
    constexpr int FirstMpegSound = 0x1c0, LastMpegSound = 0x1df;
    // An MPEG sound id counts from the first one, so 0x1c2 matches 2; any other audio id is
    // compared as it is. Streams of other containers, and non-audio streams in a program stream,
    // never match.
    if (Facts.ProgramStream() && Stream.Kind == "audio")
        return (Stream.Id >= FirstMpegSound && Stream.Id <= LastMpegSound ? Stream.Id - FirstMpegSound : Stream.Id) ==
               Identified;
    return false;
}

} // namespace

std::string GeneralReaderTrackId(const TSourceFacts& Facts, const std::string& Kind, const std::string& IdentifiedId,
                                 int ListIndex)
{
    // Not numeric: "" is returned.
    const std::string id = TrackStreamId(IdentifiedId);
    if (id.empty())
        return id;
    const int identified = StrToInt(id);
    int count = 0, named = -1;
    // Streams of Kind are counted in order; the position of the first one the own reader names is
    // the answer. Example: program stream, audio ids 0x1c0 and 0x1c2, identified "2": named is 1,
    // so "1".
    for (const TStreamFacts& stream : Facts.Streams) {
        if (stream.Kind != Kind)
            continue;
        if (named < 0 && NamedByOwnReader(Facts, stream, identified))
            named = count;
        ++count;
    }
    if (named >= 0)
        return IntToStr(named);
    // Nothing named: ListIndex when it lies within the count of streams of Kind, else the
    // identified id itself.
    return ListIndex >= 0 && ListIndex < count ? IntToStr(ListIndex) : id;
}

std::string DescribeStream(const std::string& Line)
{
    const std::string s = Line;
    if (Contains(" " + s, "audio stream")) {
        std::string w = Trim(TextFrom(s, "language:"));
        w = RemoveFirst(w, "aid:");
        w = StringReplace(w, "language:", "  ");
        w = RemoveFirst(w, ".");
        // The last three characters, trimmed, are taken as the id, and what remains before them as
        // the language code.
        const std::string id = Trim(LastChars(w, 3));
        w = Trim(RemoveFirst(w, id));
        return id + " " + LanguageName(w);
    }
    if (Contains(" " + s, "subtitle")) {
        std::string w = Trim(TextAfter(s, "):"));
        w = StringReplace(w, "language:", "  ");
        w = RemoveFirst(w, ".");
        const std::string code = Trim(LastChars(w, 3));
        // In a subtitle line the id is the first two characters after "):" and the code the last
        // three.
        const std::string id = Trim(w.substr(0, 2));
        return id + " " + LanguageName(code);
    }
    // Lines of external subtitle files are shown as they are.
    if (Contains(s, "SRT File") || Contains(s, "SUB File"))
        return s;
    // Example: "X_LANG=en" becomes "X EN"; tail and code are "EN", which is replaced by its name:
    // "X English".
    const std::string r = UpperCase(StringReplace(s, "_LANG=", " "));
    const std::string tail = Trim(LastChars(r, 3));
    const std::string code = Trim(tail.substr(0, 2));
    return StringReplace(r, tail, LanguageName(code));
}

// ---------------------------------------------------------------------------------------------
// The choice

namespace {

// The line of Lines naming a language of the first text, else one of the second, else the first line.
int LanguageSearch(const TStrings& Lines, const std::string& FirstText, const std::string& SecondText, bool* FirstFound)
{
    // 100 stands for "not found".
    const int none = 100;
    int first = none;
    int second = none;
    for (int i = 0; i < Lines.Count(); ++i) {
        std::string name = Trim(DescribeStream(Lines.Strings(i)));
        // The first word (the id) is dropped, so only the language name is looked for in the
        // preference texts.
        name = Trim(name.find(' ') == std::string::npos ? name : name.substr(name.find(' ') + 1));
        if (name.empty())
            continue; // an empty name would match any list
        // The preference text must contain the name, so one text naming several languages matches
        // each of them.
        if (first == none && Contains(FirstText, name))
            first = i;
        if (second == none && Contains(SecondText, name))
            second = i;
    }
    if (FirstFound)
        *FirstFound = first != none;
    return first != none ? first : second != none ? second : 0;
}

void ChooseDefaultAudio(TSourceRow& Source)
{
    // An audio choice already made (not blank) is kept.
    if (Source.AudioStreams().empty() || !Trim(Source.AudioChoice()).empty())
        return;
    TStringList lines;
    lines.SetText(Source.AudioStreams());
    if (lines.Count() == 0)
        return;
    int index = 0;
    // The first line naming both "5.1" and "c3" wins; else the first line.
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = Trim(lines.Strings(i));
        if (Contains(line, "5.1") && Contains(line, "c3")) {
            index = i;
            break;
        }
    }
    // The shown name and the line index are stored together.
    Source.SetAudioChoice(Trim(DescribeStream(lines.Strings(index))), index);
}

void ChooseAudioByLanguage(TSourceRow& Source, const TTrackPreferences& Preferences)
{
    if (Source.AudioStreams().empty())
        return;
    TStringList lines;
    lines.SetText(Source.AudioStreams());
    if (lines.Count() == 0)
        return;
    bool found = false;
    // found tells ChooseTracks whether the audio was found through the preferred audio language
    // text.
    const int index = LanguageSearch(lines, Preferences.Audio, Preferences.SecondAudio, &found);
    Source.SetAudioChoice(Trim(DescribeStream(lines.Strings(index))), index);
    Source.SetPreferredAudioFound(found);
}

void ChooseSubtitleByLanguage(TSourceRow& Source, const TTrackPreferences& Preferences)
{
    if (Source.SubtitleStreams().empty())
        return;
    TStringList lines;
    lines.SetText(Source.SubtitleStreams());
    if (lines.Count() == 0)
        return;
    const int index = LanguageSearch(lines, Preferences.Subtitles, Preferences.SecondSubtitles, nullptr);
    Source.SetSubtitleChoice(Trim(DescribeStream(lines.Strings(index))), index);
}

} // namespace

// Audio comes first: the audio search sets PreferredAudioFound, which the subtitle steps below
// read. With default audio, PreferredAudioFound stays whatever the row already held.
void ChooseTracks(TSourceRow Source, const TTrackPreferences& Preferences)
{
    if (Preferences.AudioByLanguage)
        ChooseAudioByLanguage(Source, Preferences);
    else
        ChooseDefaultAudio(Source);
    if (Preferences.SubtitlesByLanguage) {
        ChooseSubtitleByLanguage(Source, Preferences);
        // The marker is cleared once the subtitles have been chosen by language.
        Source.SetSubtitleChoiceMarker(false);
    }
    // No audio in a preferred language: the subtitles in one are wanted instead.
    if (Source.PreferredAudioFound() == false) {
        ChooseSubtitleByLanguage(Source, Preferences);
        Source.SetSubtitlesOn(true);
    } else {
        Source.SetSubtitlesOn(false);
    }
    // Runs last, so it turns the subtitles on even where the step above turned them off.
    if (Preferences.AlwaysSubtitles) {
        ChooseSubtitleByLanguage(Source, Preferences);
        Source.SetSubtitlesOn(true);
    }
}
