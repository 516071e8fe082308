#include "skin/data/SkinBudget.h"

#include <algorithm>
#include <string_view>

#include "platform/rtl/Strings.h"
#include "platform/rtl/TStringList.h"

namespace {

// A string and the list slot it sits in; measured on the lists a skin keeps (TStringList items).
constexpr std::int64_t ValueCost = 64;
// An ini line kept twice (the unpacked skin's lines and the ini read from them) and its key's index slot.
constexpr std::int64_t IniLineCost = 192;
// What a section header costs beyond its line: the section, its key index and its slot in the ini's
// index of sections (measured: an empty section takes about 290 bytes in all).
constexpr std::int64_t SectionCost = 128;
constexpr std::int64_t BytesPerPixel = 4;
// Values up to this length are charged just after they are copied: the copy is small beside the budget.
constexpr std::size_t LongValue = 4096;

std::string_view TrimmedView(std::string_view Text)
{
    const std::size_t first = Text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return Text.substr(first, Text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string LongValueKey(std::string_view Section, std::string_view Ident)
{
    return LowerCase(Section) + '\n' + LowerCase(Ident);
}

} // namespace

void TskSkinBudget::Charge(std::int64_t Bytes)
{
    if (Bytes > MaxSkinMemory - FSpent)
        throw ESkinTooLarge("The skin needs more than " + std::to_string(MaxSkinMemory / (1024 * 1024)) +
                            " MB of memory for its pictures, lists and texts together");
    FSpent += std::max<std::int64_t>(Bytes, 0);
}

void TskSkinBudget::ChargePicture(std::int64_t Width, std::int64_t Height)
{
    const std::int64_t w = std::max<std::int64_t>(Width, 0);
    const std::int64_t h = std::max<std::int64_t>(Height, 0);
    // Sides straight from a file's header may be anything: past the budget before the product overflows.
    if (w != 0 && h > MaxSkinMemory / BytesPerPixel / w)
        Charge(MaxSkinMemory + 1);
    else
        Charge(w * h * BytesPerPixel);
}

void TskSkinBudget::ChargeIniText(const std::string& Text)
{
    // The lines TStringList::SetText makes of it: each CR LF, CR or LF ends one. A line whose first
    // non-blank is "[" may open a section, which costs more than a key.
    std::int64_t lines = 1;
    std::int64_t sections = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == Text.size() || Text[i + 1] != '\n'))) {
            ++lines;
            lineStart = true;
        } else if (lineStart && c != ' ' && c != '\t' && c != '\r') {
            sections += c == '[';
            lineStart = false;
        }
    }
    // A text is at most the packed image's size, so the product stays far inside 64 bits.
    Charge(lines * IniLineCost + sections * SectionCost + 2 * static_cast<std::int64_t>(Text.size()));
}

void TskSkinBudget::ChargeValue(std::size_t Length)
{
    Charge(ValueCost + static_cast<std::int64_t>(std::min<std::size_t>(Length, MaxSkinMemory + 1)));
}

void TskBudgetIniFile::SetStrings(const TStrings& Lines)
{
    TMemIniFile::SetStrings(Lines);
    // The sections and keys as the ini reads them: trimmed, comments and lines before the first section
    // left out. A key given twice keeps the longer length: charging more than is copied is safe.
    FLongValues.clear();
    std::string section;
    bool inSection = false;
    for (int i = 0; i < Lines.Count(); ++i) {
        const std::string text = Lines.Get(i);
        const std::string_view line = TrimmedView(text);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = std::string(TrimmedView(line.substr(1, line.size() - 2)));
            inSection = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || line.size() <= LongValue || line.front() == ';' || equals == std::string_view::npos) continue;
        std::size_t& length = FLongValues[LongValueKey(section, TrimmedView(line.substr(0, equals)))];
        length = std::max(length, line.size() - equals - 1);
    }
}

std::string TskBudgetIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& def) const
{
    if (!FLongValues.empty()) {
        const auto found = FLongValues.find(LongValueKey(section, ident));
        if (found != FLongValues.end()) {
            // Twice: the entry that reads it keeps a copy of the copy returned (a list adds its own),
            // so for a moment both are there.
            const std::size_t length = std::max(found->second, def.size());
            FBudget.ChargeValue(length);
            FBudget.ChargeValue(length);
            return TMemIniFile::ReadString(section, ident, def);
        }
    }
    std::string value = TMemIniFile::ReadString(section, ident, def);
    FBudget.ChargeValue(value.size());
    return value;
}
