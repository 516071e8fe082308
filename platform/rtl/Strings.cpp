/*
 * Strings in 1-based positions (Copy, Pos, Delete, Insert), ASCII and Latin-1 case mapping,
 * integer and float parsing, float formatting, and a Format built on directives. Every float
 * formatter takes the same path: ToDecimal turns the double into an 18-digit decimal string with
 * an exponent, RoundDecimal cuts that string, and the formatter lays the digits out, reading '0'
 * through DigitAt past the stored digits. Format makes a TFormatReader for one call. Run copies
 * plain text, ReadDirective parses each directive, Take hands out arguments in turn (an index
 * moves the turn), and Piece picks the integer, float or text converter before AppendPadded pads
 * the result.
 */
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/rtl/Exceptions.h"

namespace {

// Only A..Z change; bytes of 0x80 and above pass through, so UTF-8 sequences survive case folding.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
// Every byte up to and including the space counts as blank, control characters too; the unsigned
// cast keeps UTF-8 bytes from counting.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Byte index of sub in s from `from`, or npos; ASCII case folded when ignoreCase.
size_t FindIn(std::string_view s, std::string_view sub, size_t from, bool ignoreCase)
{
    if (!ignoreCase) {
        return s.find(sub, from);
    }
    // With an empty sub this gives back `from` whenever from <= s.size(); StringReplace never
    // passes an empty pattern.
    if (sub.size() > s.size()) {
        return std::string_view::npos;
    }
    // A `from` past the end never enters the loop and gives npos.
    for (size_t i = from; i + sub.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < sub.size() && AsciiLower(s[i + k]) == AsciiLower(sub[k])) {
            ++k;
        }
        if (k == sub.size()) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Integer text as the library's Val reads it: leading blanks, sign, "$"/"0x" hex. Decimal must
// fit [lo, hi]; hex may fill `bits` bits and is then taken as two's complement.
bool ParseInteger(std::string_view s, int bits, int64_t& out)
{
    // Only spaces and tabs are skipped here, not IsBlank's wider set; trailing blanks reach the
    // digit loop and fail there.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
    bool neg = false;
    // The sign comes before the hex mark, so "-$10" reads as -16.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left after the sign and prefix ("", "-", "$", "0x") is a failure.
    if (i >= s.size()) {
        return false;
    }
    // For 32 bits this is 0xFFFFFFFF; the 64-bit case avoids shifting by the full width.
    const uint64_t umax = bits == 64 ? std::numeric_limits<uint64_t>::max() : ((uint64_t{1} << bits) - 1);
    uint64_t v = 0;
    if (hex) {
        for (; i < s.size(); ++i) {
            char c = s[i];
            int d;
            if (c >= '0' && c <= '9') {
                d = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                d = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                d = c - 'A' + 10;
            } else {
                return false;
            }
            // Another shift would pass umax: with 32 bits "$FFFFFFFF" fits, while "$100000000"
            // fails. Leading zeros keep v at 0, so they are free.
            if (v > (umax >> 4)) {
                return false;
            }
            v = (v << 4) | static_cast<uint64_t>(d);
        }
        // Sign-extend from the type's width, then apply the sign.
        int64_t sv;
        if (bits == 64) {
            sv = static_cast<int64_t>(v);
        } else {
            // With bits 32 and v = 0xFFFFFFFF: v ^ signBit = 0x7FFFFFFF, minus 0x80000000 gives
            // -1, so "$FFFFFFFF" reads as -1.
            uint64_t signBit = uint64_t{1} << (bits - 1);
            sv = static_cast<int64_t>((v ^ signBit)) - static_cast<int64_t>(signBit);
        }
        // The negation runs in unsigned arithmetic, so it cannot overflow a signed type.
        out = neg ? static_cast<int64_t>(0 - static_cast<uint64_t>(sv)) : sv;
        return true;
    }
    // With 32 bits the limit is 2147483647, or 2147483648 for a negative number, so the most
    // negative int still parses.
    const uint64_t limit = (umax >> 1) + (neg ? 1 : 0);
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c < '0' || c > '9') {
            return false;
        }
        uint64_t d = static_cast<uint64_t>(c - '0');
        // This is v * 10 + d <= limit rearranged so it cannot overflow. With limit 2147483647 and
        // v 214748364, d 7 passes ((2147483640) / 10 = 214748364) and d 8 fails.
        if (v > (limit - d) / 10) {
            return false;
        }
        v = v * 10 + d;
    }
    // Negating in unsigned arithmetic turns 2147483648 into -2147483648 without signed overflow.
    out = neg ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

[[noreturn]] void InvalidInteger(std::string_view s)
{
    throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

// --- decimal digits of a double, the way the library's float formatting sees them ---------------

// value = 0.D1D2D3... x 10^Exp; Digits holds no trailing zeros, "" for zero.
struct TDecimal {
    // signbit makes -0.0 negative too; the formatters print "-" only when some digit survives
    // rounding.
    bool Negative = false;
    std::string Digits;
    int Exp = 0;
};

TDecimal ToDecimal(double v)
{
    TDecimal d;
    // Zero leaves Digits empty and Exp 0, with Negative already set for -0.0.
    d.Negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) {
        return d;
    }
    // 18 significant digits, as the library's extended-precision conversion produces them
    // (to_chars: exact, and blind to the C locale's decimal point).
    char buf[64];
    // Precision 17 in scientific form gives 18 significant digits. For 1234.5 the text is
    // "1.23450000000000000e+03".
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    std::string_view t(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = t.find('e');
    d.Digits.reserve(18);
    for (size_t i = 0; i < e; ++i) {
        if (t[i] != '.') {
            d.Digits += t[i];
        }
    }
    int exp10 = 0;
    // from_chars takes a '-' but not a '+', so a '+' is stepped over here.
    std::from_chars(buf + e + (t[e + 1] == '+' ? 2 : 1), buf + t.size(), exp10);
    // Plus one because TDecimal reads 0.D1D2..., not D1.D2...: 1234.5 gives Digits "12345" and Exp
    // 4.
    d.Exp = exp10 + 1;
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero on the digit string.
void RoundDecimal(TDecimal& d, int keep)
{
    // A negative keep means every digit lies below the kept position, so the value becomes zero.
    if (keep < 0) {
        d.Digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= d.Digits.size()) {
        return;
    }
    // Only the first dropped digit of the 18-digit string decides. With keep 0, Digits "6" and Exp
    // -2 (0.006 to two decimals) this rounds up to "1" with Exp -1, which is 0.01.
    bool up = d.Digits[static_cast<size_t>(keep)] >= '5';
    d.Digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry eats trailing 9s: Digits "995", Exp 0, keep 2 drops all of them, leaves "1"
        // and raises Exp to 1, giving 1.
        while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') {
            d.Digits.pop_back();
            --i;
        }
        if (i < 0) {
            d.Digits.assign(1, '1');
            ++d.Exp;
        } else {
            ++d.Digits[static_cast<size_t>(i)];
        }
    }
    // Cutting can leave kept zeros at the end ("1204" with keep 3 gives "120"), and these are
    // removed so Digits keeps its no-trailing-zero rule.
    while (!d.Digits.empty() && d.Digits.back() == '0') {
        d.Digits.pop_back();
    }
}

// Positions before the first digit or after the last read as '0', so callers can lay out any
// width.
char DigitAt(const TDecimal& d, int i) { return (i >= 0 && static_cast<size_t>(i) < d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0'; }

// Called only for values that are not finite.
std::string SpecialFloat(double v)
{
    if (std::isnan(v)) {
        return "NAN";
    }
    return v < 0 ? "-INF" : "INF";
}

// Fixed notation with `decimals` digits after the point; thousands groups with ',' when asked.
std::string FormatFixed(double v, int decimals, bool thousands)
{
    if (!std::isfinite(v)) {
        return SpecialFloat(v);
    }
    TDecimal d = ToDecimal(v);
    // Keeping Exp + decimals significant digits cuts the string at the last decimal shown. 1234.5
    // with 0 decimals keeps 4 and rounds "12345" to "1235".
    RoundDecimal(d, d.Exp + decimals);
    std::string intPart;
    // For values below 1, or a value rounded away entirely, the integer part is "0".
    if (d.Digits.empty() || d.Exp <= 0) {
        intPart = "0";
    } else {
        for (int i = 0; i < d.Exp; ++i) {
            intPart += DigitAt(d, i);
        }
    }
    if (thousands) {
        // Commas go in from the right: "1234567" takes one at 4 and then at 1, giving "1,234,567".
        for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3) {
            intPart.insert(static_cast<size_t>(i), 1, ',');
        }
    }
    // A negative value that rounded to zero prints without a sign: -0.001 with 2 decimals gives
    // "0.00".
    std::string r = (d.Negative && !d.Digits.empty()) ? "-" : "";
    r += intPart;
    if (decimals > 0) {
        r += '.';
        for (int i = 0; i < decimals; ++i) {
            // The decimals start at digit index Exp. For 0.05 with 3 decimals (Digits "5", Exp -1)
            // the indexes -1, 0, 1 give "050".
            r += d.Digits.empty() ? '0' : DigitAt(d, d.Exp + i);
        }
    }
    return r;
}

// Scientific "d.ddddE+ddd" with `digits` significant digits, trailing zeros kept.
std::string FormatScientific(double v, int digits)
{
    if (!std::isfinite(v)) {
        return SpecialFloat(v);
    }
    TDecimal d = ToDecimal(v);
    RoundDecimal(d, digits);
    std::string r = (d.Negative && !d.Digits.empty()) ? "-" : "";
    // Zero has no digits, and DigitAt gives '0' for it.
    r += DigitAt(d, 0);
    if (digits > 1) {
        r += '.';
        for (int i = 1; i < digits; ++i) {
            r += DigitAt(d, i);
        }
    }
    // 1234.5 with 3 digits rounds to "123" with Exp 4 and comes out as "1.23E+003".
    int e = d.Digits.empty() ? 0 : d.Exp - 1;
    r += e < 0 ? "E-" : "E+";
    std::string es = std::to_string(std::abs(e));
    // The exponent is padded to at least three digits.
    if (es.size() < 3) {
        es.insert(0, 3 - es.size(), '0');
    }
    return r + es;
}

// General notation: at most `precision` significant digits, no trailing zeros, scientific
// ("1E20", "1.5E-7") when the exponent is beyond the precision or the value is below 0.0001.
std::string FormatGeneral(double v, int precision)
{
    if (!std::isfinite(v)) {
        return SpecialFloat(v);
    }
    TDecimal d = ToDecimal(v);
    RoundDecimal(d, precision);
    if (d.Digits.empty()) {
        return "0";
    }
    std::string r = d.Negative ? "-" : "";
    const int n = static_cast<int>(d.Digits.size());
    // Exp -3 would be 0.000D..., so Exp < -3 means below 0.0001. 1e20 at precision 15 has Exp 21
    // and prints "1E20"; the exponent has neither a '+' nor padding.
    if (d.Exp > precision || d.Exp < -3) {
        r += d.Digits[0];
        if (n > 1) {
            r += '.';
            r.append(d.Digits, 1);
        }
        r += 'E';
        r += std::to_string(d.Exp - 1);
        return r;
    }
    // 0.00123 has Exp -2: "0." followed by two zeros and then "123".
    if (d.Exp <= 0) {
        r += "0.";
        r.append(static_cast<size_t>(-d.Exp), '0');
        r += d.Digits;
        return r;
    }
    // Integer places past the stored digits are zeros: 1200 has Digits "12" and Exp 4 and prints
    // "1200".
    for (int i = 0; i < d.Exp; ++i) {
        r += DigitAt(d, i);
    }
    if (n > d.Exp) {
        r += '.';
        r.append(d.Digits, static_cast<size_t>(d.Exp));
    }
    return r;
}

// Counts every byte that is not a continuation byte (10xxxxxx).
size_t Utf8Length(std::string_view s)
{
    size_t n = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

// Byte length of the first `chars` UTF-8 characters of s.
size_t Utf8Prefix(std::string_view s, size_t chars)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the character after the first `chars` ones. For "héllo"
            // with chars 2 this is 3, since é takes two bytes.
            if (seen == chars) {
                return i;
            }
            ++seen;
        }
    }
    return s.size();
}

// The zeros go after the sign. A minDigits of -1 (no precision) pads nothing.
std::string ZeroPadded(std::string digits, int minDigits, bool negative)
{
    if (minDigits > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

// The unsigned bit pattern of an integer argument, 32 bits wide when it fits an int (as the
// library's Integer arguments are).
uint64_t UnsignedOf(const TFormatArg& a)
{
    if (a.Kind() == TFormatArg::akUInt) {
        return a.AsUInt();
    }
    int64_t v = a.AsInt();
    // Only negatives in int32 range are cut to 32 bits, so -1 gives 0xFFFFFFFF and "%x" prints
    // "FFFFFFFF"; smaller values keep all 64 bits.
    if (v < 0 && v >= std::numeric_limits<int32_t>::min()) {
        return static_cast<uint32_t>(static_cast<int32_t>(v));
    }
    return static_cast<uint64_t>(v);
}

} // namespace

// --- substrings --------------------------------------------------------------------------------

std::string Copy(std::string_view s, int64_t index, int64_t count)
{
    // An index below 1 counts as 1, so Copy("abc", 0, 2) is "ab"; the count is cut at the string's
    // end.
    if (index < 1) {
        index = 1;
    }
    const int64_t len = static_cast<int64_t>(s.size());
    if (count <= 0 || index > len) {
        return {};
    }
    return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(std::min(count, len - index + 1))));
}

int Pos(std::string_view sub, std::string_view s)
{
    // An empty sub counts as not found. Found positions are 1-based.
    if (sub.empty()) {
        return 0;
    }
    size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

int Pos(char c, std::string_view s)
{
    size_t p = s.find(c);
    return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

void Delete(std::string& s, int64_t index, int64_t count)
{
    const int64_t len = static_cast<int64_t>(s.size());
    // Unlike Copy, an index out of range changes nothing rather than being clamped.
    if (index < 1 || index > len || count <= 0) {
        return;
    }
    s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(std::min(count, len - index + 1)));
}

void Insert(std::string_view sub, std::string& s, int64_t index)
{
    // An index of 0 or less prepends, and one past the end appends.
    index = std::clamp<int64_t>(index, 1, static_cast<int64_t>(s.size()) + 1);
    s.insert(static_cast<size_t>(index - 1), sub);
}

std::string Trim(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) {
        ++b;
    }
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) {
        --e;
    }
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) {
        c = AsciiUpper(c);
    }
    return r;
}

std::string LowerCase(std::string_view s)
{
    std::string r(s);
    for (char& c : r) {
        c = AsciiLower(c);
    }
    return r;
}

// Latin-1 letters are U+00C0..U+00DE (upper) and U+00E0..U+00FE (lower), without the signs
// U+00D7 and U+00F7; in UTF-8 they are 0xC3 followed by 0x80..0x9E / 0xA0..0xBE.
std::string AnsiUpperCase(std::string_view s)
{
    std::string r = UpperCase(s);
    // ASCII is done first, then each 0xC3 lead with a lower-case Latin-1 byte is shifted by 0x20.
    // ++i steps over the changed byte. 0xBF and 0x9F lie outside both ranges and stay as they are.
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        auto b = static_cast<unsigned char>(r[i + 1]);
        if (static_cast<unsigned char>(r[i]) == 0xC3 && b >= 0xA0 && b <= 0xBE && b != 0xB7) {
            r[i + 1] = static_cast<char>(b - 0x20);
            ++i;
        }
    }
    return r;
}

std::string AnsiLowerCase(std::string_view s)
{
    std::string r = LowerCase(s);
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        auto b = static_cast<unsigned char>(r[i + 1]);
        if (static_cast<unsigned char>(r[i]) == 0xC3 && b >= 0x80 && b <= 0x9E && b != 0x97) {
            r[i + 1] = static_cast<char>(b + 0x20);
            ++i;
        }
    }
    return r;
}

int CompareText(std::string_view a, std::string_view b)
{
    // Bytes are compared unsigned after ASCII folding; when one string is a prefix of the other,
    // the shorter comes first.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int AnsiCompareStr(std::string_view a, std::string_view b)
{
    // Case matters only when the texts are equal ignoring case, and then both have the same size.
    int c = CompareText(a, b);
    if (c != 0) {
        return c;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // At the first byte that differs only in case, the lower-case side sorts first: "abc"
            // comes before "ABC".
            return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
        }
    }
    return 0;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern, TReplaceFlags flags)
{
    // An empty pattern gives s back unchanged.
    if (oldPattern.empty()) {
        return std::string(s);
    }
    const bool ignoreCase = flags.Contains(rfIgnoreCase);
    std::string r;
    size_t from = 0;
    while (true) {
        size_t p = FindIn(s, oldPattern, from, ignoreCase);
        if (p == std::string_view::npos) {
            break;
        }
        r.append(s.substr(from, p - from));
        r.append(newPattern);
        // The search picks up after the replaced match, so the new text is never searched again
        // and matches never overlap: "aa" in "aaa" is replaced once.
        from = p + oldPattern.size();
        if (!flags.Contains(rfReplaceAll)) {
            break;
        }
    }
    r.append(s.substr(from));
    return r;
}

// --- integers ----------------------------------------------------------------------------------

std::string IntToStr(int64_t v)
{
    // 24 bytes holds the 20 characters of the most negative int64_t.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Upper-case hex, at least `digits` digits.
static std::string IntToHexBits(uint64_t bits, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string r;
    // The do-while makes zero give "0". Zeros appended before the reverse end up in front.
    do {
        r += hex[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    if (digits > static_cast<int>(r.size())) {
        r.append(static_cast<size_t>(digits) - r.size(), '0');
    }
    std::reverse(r.begin(), r.end());
    return r;
}

bool TryStrToInt(std::string_view s, int& value)
{
    int64_t v;
    // Parsed at 32 bits, so "$FFFFFFFF" gives -1. On failure `value` is left untouched.
    if (!ParseInteger(s, 32, v)) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s)
{
    int v;
    if (!TryStrToInt(s, v)) {
        InvalidInteger(s);
    }
    return v;
}

int StrToIntDef(std::string_view s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

// --- floating point ----------------------------------------------------------------------------

bool TryStrToFloat(std::string_view s, double& value)
{
    // Unlike the integer parser, blanks are trimmed at both ends.
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    std::string_view t = s.substr(b, e - b);
    // Check the shape first: from_chars alone would take "inf", "nan" and hex floats.
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        neg = t[i] == '-';
        ++i;
    }
    // from_chars is given the text after the sign, since it would refuse a '+'; the sign is
    // applied at the end.
    const size_t numStart = i;
    size_t mantissaDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        ++i;
        ++mantissaDigits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++mantissaDigits;
        }
    }
    // A lone "." has no digits and fails; ".5" and "5." pass.
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
    }
    if (i != t.size()) {
        return false;
    }
    double v = 0;
    auto res = std::from_chars(t.data() + numStart, t.data() + t.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as zero (a negative exponent); too large is an error, as in the library.
        size_t e = t.find_first_of("eE");
        // An out-of-range result counts as zero only for a negative exponent: "1e-400" gives 0
        // ("-1e-400" gives -0.0), and "1e400" fails.
        if (e == std::string_view::npos || e + 1 >= t.size() || t[e + 1] != '-') {
            return false;
        }
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        return false;
    }
    value = neg ? -v : v;
    return true;
}

double StrToFloatDef(std::string_view s, double def)
{
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

std::string FloatToStr(double v) { return FormatGeneral(v, 15); }

int64_t Round(double v)
{
    // The default rounding mode rounds ties to even, which is what the library's Round does.
    double r = std::nearbyint(v);
    // NaN fails both comparisons and throws too; the range is [-2^63, 2^63). Ties go to even, so
    // Round(2.5) is 2 and Round(3.5) is 4.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        throw EInvalidOp("Invalid floating point operation");
    }
    return static_cast<int64_t>(r);
}

// Truncates toward zero, so Int(-2.7) is -2.
double Int(double v) { return std::trunc(v); }

// --- quoting -----------------------------------------------------------------------------------

// --- Format ------------------------------------------------------------------------------------

namespace {

// One directive as read: "%" [index ":"] ["-"] [width] ["." precision] type; -1 for what it leaves out.
struct TFormatDirective {
    bool Left = false;
    int Width = -1;
    int Precision = -1;
    // Lower-cased when read, so "%D" and "%d" do the same.
    char Type = 0;   // lower case
};

// The text of "d", "u" and "x" for an integer argument; nullopt for any other argument.
std::optional<std::string> IntegerPiece(char Type, const TFormatArg& a, int Precision)
{
    if (a.Kind() != TFormatArg::akInt && a.Kind() != TFormatArg::akUInt) {
        return std::nullopt;
    }
    if (Type == 'x') {
        // "x" and "u" print the unsigned pattern, and Precision sets the minimum digit count:
        // "%.4x" on 255 gives "00FF".
        return ZeroPadded(IntToHexBits(UnsignedOf(a), 1), Precision, false);
    }
    if (Type == 'u') {
        return ZeroPadded(std::to_string(UnsignedOf(a)), Precision, false);
    }
    // "d" with an unsigned argument prints it unsigned.
    if (a.Kind() == TFormatArg::akUInt) {
        return ZeroPadded(std::to_string(a.AsUInt()), Precision, false);
    }
    const int64_t v = a.AsInt();
    // The magnitude is negated in unsigned arithmetic, so the most negative int64_t prints in
    // full.
    const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return ZeroPadded(std::to_string(magnitude), Precision, v < 0);
}

// The text of "e", "f", "g" and "n" for a number, integers taken as floating point; nullopt for text.
std::optional<std::string> FloatPiece(char Type, const TFormatArg& a, int Precision)
{
    double v;
    if (a.Kind() == TFormatArg::akFloat) {
        v = a.AsFloat();
    } else if (a.Kind() == TFormatArg::akInt) {
        v = static_cast<double>(a.AsInt());
    } else if (a.Kind() == TFormatArg::akUInt) {
        v = static_cast<double>(a.AsUInt());
    } else {
        return std::nullopt;
    }
    if (Type == 'e') {
        // "e" and "g" default to 15 significant digits and clamp a given precision to 1..18.
        return FormatScientific(v, Precision < 0 ? 15 : std::clamp(Precision, 1, 18));
    }
    if (Type == 'g') {
        return FormatGeneral(v, Precision < 0 ? 15 : std::clamp(Precision, 1, 18));
    }
    // "f" and "n" default to 2 decimals and are capped at 18, with "n" adding thousands commas.
    // Precision 0 prints no point.
    return FormatFixed(v, Precision < 0 ? 2 : std::min(Precision, 18), Type == 'n');
}

// The text of "s" for a string or a character, cut to Precision characters; nullopt for a number.
std::optional<std::string> TextPiece(const TFormatArg& a, int Precision)
{
    std::string_view sv;
    char c;
    if (a.Kind() == TFormatArg::akString) {
        sv = a.AsString();
    } else if (a.Kind() == TFormatArg::akChar) {
        // A character argument is stored as an integer. sv points at the local c, which stays
        // alive until the string is built below.
        c = static_cast<char>(a.AsInt());
        sv = std::string_view(&c, 1);
    } else {
        return std::nullopt;
    }
    // Precision counts UTF-8 characters, so a multi-byte character is never split.
    if (Precision >= 0) {
        sv = sv.substr(0, Utf8Prefix(sv, static_cast<size_t>(Precision)));
    }
    return std::string(sv);
}

// Piece padded with spaces to the directive's width, on the left or (with "-") on the right. The width
// counts characters for a string, bytes for a number (which has no others).
void AppendPadded(std::string& Out, const std::string& Piece, const TFormatDirective& Directive)
{
    const size_t length = Directive.Type == 's' ? Utf8Length(Piece) : Piece.size();
    // A width at or below the length adds nothing; a piece is never cut to fit.
    const size_t pad = Directive.Width > 0 && static_cast<size_t>(Directive.Width) > length ? static_cast<size_t>(Directive.Width) - length : 0;
    if (!Directive.Left) {
        Out.append(pad, ' ');
    }
    Out += Piece;
    if (Directive.Left) {
        Out.append(pad, ' ');
    }
}

// Reads a format string from left to right: plain text is copied, each directive reads its argument,
// the next one in turn unless an index moved the turn.
class TFormatReader {
public:
    // Only the format's reference and a pointer into the argument list are kept, so both must live
    // as long as the reader; Format builds and runs it in one expression.
    TFormatReader(const std::string& Format, std::initializer_list<TFormatArg> Args)
        : FFormat(Format), FArgs(Args.begin()), FCount(Args.size())
    {
    }

    std::string Run()
    {
        std::string out;
        out.reserve(FFormat.size() + 16);
        while (FPos < FFormat.size()) {
            const size_t pct = FFormat.find('%', FPos);
            if (pct == std::string::npos) {
                out.append(FFormat, FPos, std::string::npos);
                break;
            }
            out.append(FFormat, FPos, pct - FPos);
            FPos = pct + 1;
            // "%%" gives one percent sign and takes no argument.
            if (FPos < FFormat.size() && FFormat[FPos] == '%') {
                out += '%';
                ++FPos;
                continue;
            }
            const TFormatDirective directive = ReadDirective();
            // Take comes after ReadDirective, so "*" arguments come before the value: "%*d" with 5
            // and 42 gives "   42".
            AppendPadded(out, Piece(directive, Take()), directive);
        }
        return out;
    }

private:
    EConvertError Invalid() const
    {
        return EConvertError("Format '" + FFormat + "' invalid or incompatible with argument");
    }

    const TFormatArg& Take()
    {
        // Running out of arguments throws rather than reading past the list.
        if (FNext >= FCount) {
            throw EConvertError("No argument for format '" + FFormat + "'");
        }
        return FArgs[FNext++];
    }

    bool More() const { return FPos < FFormat.size(); }
    bool At(char c) const { return More() && FFormat[FPos] == c; }
    bool AtDigit() const { return More() && FFormat[FPos] >= '0' && FFormat[FPos] <= '9'; }

    // A number of the directive: digits, or "*" for the next argument (which must be an integer).
    bool ReadNumber(int& Value)
    {
        if (At('*')) {
            const TFormatArg& a = Take();
            // Only an akInt argument is accepted for "*".
            if (a.Kind() != TFormatArg::akInt) {
                throw Invalid();
            }
            // A negative "*" counts as none.
            Value = static_cast<int>(std::clamp<int64_t>(a.AsInt(), -1, 1000000));
            ++FPos;
            return true;
        }
        if (!AtDigit()) {
            return false;
        }
        int64_t v = 0;
        while (AtDigit()) {
            // Digits stop growing at 1000000, so a long run of digits cannot overflow.
            v = std::min<int64_t>(v * 10 + (FFormat[FPos] - '0'), 1000000);
            ++FPos;
        }
        Value = static_cast<int>(v);
        return true;
    }

    // The directive after its "%", up to and with its type. An index sets whose turn it is.
    TFormatDirective ReadDirective()
    {
        TFormatDirective directive;
        int number = -1;
        // A number followed by ':' is an argument index, and may itself come from "*".
        if (ReadNumber(number) && At(':')) {
            // An index equal to the count passes here, and Take then throws when the value is
            // read.
            if (static_cast<size_t>(number) > FCount) {
                throw Invalid();
            }
            // Later directives go on from index + 1: "%1:s %s" with "a", "b", "c" gives "b c".
            FNext = static_cast<size_t>(number);
            ++FPos;
            number = -1;
            ReadNumber(number);
        }
        // A number without ':' is the width, so "-" is only looked for when no number came first;
        // in "%5-d" the '-' is read as the type and fails.
        if (number < 0) {
            if (At('-')) {
                directive.Left = true;
                ++FPos;
            }
            ReadNumber(directive.Width);
        } else {
            directive.Width = number;
        }
        if (At('.')) {
            ++FPos;
            // A "." without digits means precision 0.
            if (!ReadNumber(directive.Precision)) {
                directive.Precision = 0;
            }
        }
        if (!More()) {
            throw Invalid();
        }
        directive.Type = AsciiLower(FFormat[FPos++]);
        // Any other type letter, and a "%" at the end of the format, throw the same error.
        if (std::string_view("duxefgns").find(directive.Type) == std::string_view::npos) {
            throw Invalid();
        }
        return directive;
    }

    std::string Piece(const TFormatDirective& Directive, const TFormatArg& Arg) const
    {
        std::optional<std::string> piece;
        switch (Directive.Type) {
        case 'd':
        case 'u':
        case 'x': piece = IntegerPiece(Directive.Type, Arg, Directive.Precision); break;
        case 's': piece = TextPiece(Arg, Directive.Precision); break;
        // "e", "f", "g" and "n" all go to FloatPiece.
        default: piece = FloatPiece(Directive.Type, Arg, Directive.Precision); break;
        }
        // An argument whose kind does not suit the type gives the same error as a malformed
        // directive.
        if (!piece) {
            throw Invalid();
        }
        return *std::move(piece);
    }

    const std::string& FFormat;
    const TFormatArg* FArgs;
    const size_t FCount;
    size_t FNext = 0;   // the argument whose turn it is
    size_t FPos = 0;    // in FFormat
};

} // namespace

std::string Format(const std::string& fmt, std::initializer_list<TFormatArg> args)
{
    return TFormatReader(fmt, args).Run();
}

void AppendUtf8(std::string& Out, std::uint32_t CodePoint)
{
    const std::uint32_t c = CodePoint;
    // The byte count comes from the code point's size: U+00E9 becomes 0xC3 0xA9, and U+20AC
    // becomes 0xE2 0x82 0xAC.
    if (c < 0x80) {
        Out += static_cast<char>(c);
    } else if (c < 0x800) {
        Out += static_cast<char>(0xC0 | (c >> 6));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        Out += static_cast<char>(0xE0 | (c >> 12));
        Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (c >> 18));
        Out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
