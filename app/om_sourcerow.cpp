/*
 * Maps the source record's typed fields to and from the texts its cells hold, through TTableRow's
 * Text, SetText, Int and Flag helpers. Kinds and selections go through fixed texts, so a reader
 * turns any unlisted text into None. One reported length fans out into five cells. TakeTitle
 * copies a DVD title's non-empty fields over a row while keeping that row's own id.
 */
#include "app/om_sourcerow.h"

#include <cmath>

#include "app/om_functions.h"
#include "platform/rtl/Strings.h"

namespace {

// Pairs each selection with its stored text; Selected and SetSelected both scan this one table, so
// a pair added here is read and written alike.
struct TSelectionText {
    TSelection Value;
    const char* Text;
};

// "NO" is the user's, "No" the converter's: the two spellings are two states.
constexpr TSelectionText SelectionTexts[] = {
    {TSelection::Chosen, "YES"},
    {TSelection::Unticked, "NO"},
    {TSelection::Done, "Done"},
    {TSelection::GivenUp, "No"},
};

} // namespace

bool TSourceRow::HasRowId() const
{
    return !Text(SourceRecord::RowId).empty();
}

void TSourceRow::SetRowId()
{
    // Zero-pads the row number to five digits, so row 7 gets "00007".
    SetText(SourceRecord::RowId, Format("%5.5d", {Index()}));
}

TScanKind TSourceRow::Kind() const
{
    const std::string kind = Text(SourceRecord::Kind);
    // Only the exact texts "VIDEO" and "DVD" count; any other text, lowercase included, reads as
    // None.
    return kind == "VIDEO" ? TScanKind::Video : kind == "DVD" ? TScanKind::Dvd : TScanKind::None;
}

void TSourceRow::SetKind(TScanKind Value)
{
    SetText(SourceRecord::Kind, Value == TScanKind::Video ? "VIDEO" : Value == TScanKind::Dvd ? "DVD" : "");
}

TSelection TSourceRow::Selected() const
{
    const std::string text = Text(SourceRecord::Selected);
    for (const TSelectionText& s : SelectionTexts)
        if (text == s.Text)
            return s.Value;
    // Matching is case-sensitive, which keeps "NO" (Unticked) apart from "No" (GivenUp); an empty
    // or unlisted text gives None.
    return TSelection::None;
}

void TSourceRow::SetSelected(TSelection Value)
{
    // None has no entry in the table, so writing it leaves text empty and clears the cell.
    std::string text;
    for (const TSelectionText& s : SelectionTexts)
        if (Value == s.Value)
            text = s.Text;
    SetText(SourceRecord::Selected, text);
}

void TSourceRow::ResetCounters()
{
    SetText(SourceRecord::Counter1, "0");
    SetText(SourceRecord::Counter2, "0");
}

bool TSourceRow::HasLength() const
{
    // Trimmed, so a cell holding only blanks counts as no length.
    return !Trim(Text(SourceRecord::Length)).empty();
}

void TSourceRow::SetLength(const std::string& Reported)
{
    // The reported text goes untouched into Length and EndSeconds, and the parsed value feeds the
    // other cells: for "125.6", RoundedLength holds Round(125.6), and EndSeconds() later reads
    // "125.6" through CellInt, which rounds fractions too.
    const double seconds = ParseFloatDot(Reported);
    SetText(SourceRecord::Length, Reported);
    // Resets the span to the whole source: start 0, end the full length.
    SetText(SourceRecord::StartSeconds, "0");
    SetText(SourceRecord::EndSeconds, Reported);
    SetText(SourceRecord::LengthText, FormatHms(seconds));
    SetText(SourceRecord::RoundedLength, IntToStr(Round(seconds)));
}

void TSourceRow::SetSpan(int Start, int End)
{
    SetInt(SourceRecord::StartSeconds, Start);
    SetInt(SourceRecord::EndSeconds, End);
}

void TSourceRow::SetDisplaySize(int Width, int Height)
{
    SetInt(SourceRecord::DisplayWidth, Width);
    SetInt(SourceRecord::DisplayHeight, Height);
}

void TSourceRow::SetUnevenRate(double Rate)
{
    SetText(SourceRecord::UnevenRate, FloatToStr(Rate));
}

void TSourceRow::SetSoundStart(double Seconds)
{
    // Any lead whose size is under 0.05 s clears the cell, so it reads as 0. Otherwise the lead
    // keeps three decimals, so 0.25 becomes "0.250" and -0.1 becomes "-0.100".
    SetText(SourceRecord::SoundStart, std::abs(Seconds) >= 0.05 ? Format("%.3f", {Seconds}) : "");
}

TSourceFacts TSourceRow::Facts() const
{
    // The facts live as one text, so reading parses the cell each time and SetFacts replaces it
    // whole.
    return ReadFactsText(Text(SourceRecord::Facts));
}

void TSourceRow::SetFacts(const TSourceFacts& Value)
{
    SetText(SourceRecord::Facts, FactsText(Value));
}

void TSourceRow::SetCrop(const TMargins& Margins)
{
    SetInt(SourceRecord::CropLeft, Margins.Left);
    SetInt(SourceRecord::CropRight, Margins.Right);
    SetInt(SourceRecord::CropTop, Margins.Top);
    SetInt(SourceRecord::CropBottom, Margins.Bottom);
}

void TSourceRow::SetAudioChoice(const std::string& Stream, int Index)
{
    SetText(SourceRecord::AudioChoice, Stream);
    SetInt(SourceRecord::AudioIndex, Index);
}

std::optional<bool> TSourceRow::PreferredAudioFound() const
{
    const std::string found = Text(SourceRecord::PreferredAudioFound);
    if (found == "YES")
        return true;
    // Only "YES" and "NO" count; an empty cell means the search never ran, which callers can tell
    // apart from false.
    if (found == "NO")
        return false;
    return std::nullopt;
}

void TSourceRow::SetSubtitleChoice(const std::string& Stream, int Index)
{
    SetText(SourceRecord::SubtitleChoice, Stream);
    SetInt(SourceRecord::SubtitleIndex, Index);
}

std::optional<int> TSourceRow::Angle() const
{
    // Anything else would not be one argument the tool accepts.
    const std::string angle = Trim(Text(SourceRecord::Angle));
    int value = 0;
    // The digit check runs before TryStrToInt, so "-1" or "+2" give no angle even though they may
    // parse; values too large for int still fail in TryStrToInt.
    if (angle.empty() || angle.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(angle, value))
        return std::nullopt;
    return value;
}

void TSourceRow::TakeTitle(const TSourceRow& Title)
{
    // Starts past RowId so this row keeps its own id, and walks all 100 title columns, past the
    // source table's 69 stored ones; empty title cells are skipped, so a field the title lacks
    // keeps this row's text.
    for (int column = SourceRecord::RowId + 1; column < DvdTableColumns; ++column)
        if (!Title.Text(column).empty())
            CopyText(column, Title, column);
}
