/*
 * Turns numbers into text by .NET-style format strings, fills composite formats such as
 * "{0,5:F1}", and maps letter case in UTF-8. Each number becomes an Operand, and TryFormat sends
 * it to the standard formats or to Custom, which mostly work on a Decimal, a string of digits with
 * a scale, so that rounding is done on decimal digits. Composite items go through the same
 * TryFormat. Failures are logged at the outer calls: a lone number falls back to its default text,
 * a composite to its unformatted format string.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kGroupSize = 3;
// FromSignificant's buffer relies on this limit as well.
constexpr int kMaxPrecision = 99;
// Digits a float keeps before custom, fixed and grouped formats round it.
constexpr int kFloatFormatDigits = 7;
// The general format switches to exponent notation past this many integer digits (or the digit
// count of the shortest text, when longer).
constexpr int kFloatGeneralDigits = 9;
constexpr int kDoubleGeneralDigits = 15;
// Composite item indices and alignments stay below this.
constexpr int kMaxCompositeNumber = 1000000;

// A decimal value: 0.d1d2...dn x 10^scale. The digits carry no leading or trailing zeros; zero has
// none and scale 0.
struct Decimal {
    // 123.45 is "12345" with scale 3; 0.005 is "5" with scale -2.
    std::string digits;
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
};

// Strips trailing zeros only, so callers must not bring leading ones. The negative flag stays set
// when the digits vanish, which is why the writers test IsZero before they put a minus sign.
void Normalize(Decimal& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Reads the "d.ddde+x" text that to_chars writes in scientific form.
Decimal FromScientificText(std::string_view text, bool negative) {
    // "1.2345e+02" gives the digits "12345" and exponent 2, hence scale 3.
    Decimal n;
    n.negative = negative;
    const size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') n.digits += c;
    }
    size_t expStart = e + 1;
    bool expNegative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-')) {
        expNegative = text[expStart] == '-';
        ++expStart;
    }
    int exponent = 0;
    std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    // One more than the exponent, since the text has one digit before its point and a Decimal has
    // none.
    n.scale = (expNegative ? -exponent : exponent) + 1;
    Normalize(n);
    return n;
}

// The fewest digits that read back as the same F, so the type matters: 0.1f gives "1", while the
// same value widened to double gives "10000000149011612". Negative zero compares equal to 0 and
// loses its sign here.
template <typename F>
Decimal FromShortest(F value) {
    if (value == 0) return Decimal{};
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    return FromScientificText(std::string_view(buf, result.ptr - buf), std::signbit(value));
}

// The value correctly rounded to `significant` digits.
template <typename F>
Decimal FromSignificant(F value, int significant) {
    if (value == 0) return Decimal{};
    // With at most 99 significant digits the longest text is a digit, a point, 98 digits and
    // "e+308", 105 characters in all.
    char buf[160];
    // to_chars counts the digits after the point, hence one fewer than the significant ones.
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                      significant - 1);
    return FromScientificText(std::string_view(buf, result.ptr - buf), std::signbit(value));
}

Decimal FromInteger(uint64_t magnitude, bool negative) {
    Decimal n;
    n.digits = std::to_string(magnitude);
    // The scale is taken before Normalize shortens the digits: 1500 becomes "15" with scale 4.
    n.scale = static_cast<int>(n.digits.size());
    n.negative = negative;
    if (magnitude == 0) n.digits.clear();
    Normalize(n);
    return n;
}

// Keeps `pos` digits, rounding half away from zero on the next one.
void RoundAt(Decimal& n, int pos) {
    const int count = static_cast<int>(n.digits.size());
    // A negative position lies left of the first digit, so nothing there can round up, and the
    // other branch leaves zero.
    if (pos >= 0 && pos < count && n.digits[pos] >= '5') {
        // Nines before the cut would carry, so they are dropped and the digit in front of them
        // goes up: "1996" cut at 3 becomes "2", and the unchanged scale still makes it 2000.
        int i = pos;
        while (i > 0 && n.digits[i - 1] == '9') --i;
        if (i > 0) {
            n.digits.resize(i);
            ++n.digits[i - 1];
        } else {
            // Nothing is left to carry into, so the value becomes the next power of ten: 0.996 cut
            // at 2 digits gives "1" with scale 1. Cutting at 0 also ends here, as when 0.6 rounds
            // to 1.
            n.digits = "1";
            ++n.scale;
        }
    } else {
        n.digits.resize(std::clamp(pos, 0, count));
    }
    Normalize(n);
}

void AppendExponent(std::string& out, char symbol, int exponent, int minDigits, bool plusSign) {
    out += symbol;
    if (exponent < 0) {
        out += '-';
    } else if (plusSign) {
        out += '+';
    }
    // Widened first, because negating the smallest int would overflow.
    const std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

void AppendGrouped(std::string& out, std::string_view integerDigits) {
    const size_t count = integerDigits.size();
    for (size_t i = 0; i < count; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234567" before the 2 and the 5.
        if (i > 0 && (count - i) % kGroupSize == 0) out += ',';
        out += integerDigits[i];
    }
}

// ---- Standard formats -------------------------------------------------------------------------

std::string General(const Decimal& n, int maxDigits, char exponentSymbol) {
    // maxDigits only picks the notation; nothing is rounded here, so the caller passes digits that
    // are already cut.
    std::string out;
    if (n.negative && !n.IsZero()) out += '-';
    int digPos = n.scale;
    // With a limit of 9, 1e10 has scale 11 and becomes "1E+10". At the small end 0.0001 has scale
    // -3 and stays as it is, while 0.00001 has scale -4 and becomes "1E-05".
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    size_t cur = 0;
    if (digPos > 0) {
        // Zeros stand in for the trailing ones a Decimal does not store.
        for (; digPos > 0; --digPos) out += cur < n.digits.size() ? n.digits[cur++] : '0';
    } else {
        out += '0';
    }
    if (cur < n.digits.size() || digPos < 0) {
        out += '.';
        // A negative position counts the zeros between the point and the first digit: scale -3
        // writes three of them, as in "0.0001".
        for (; digPos < 0; ++digPos) out += '0';
        out.append(n.digits, cur);
    }
    if (scientific) AppendExponent(out, exponentSymbol, n.scale - 1, 2, true);
    return out;
}

std::string Fixed(Decimal n, int decimals, bool grouped) {
    // Keeps the integer digits plus the decimals asked for: 1234.567 with 2 decimals keeps 4 + 2
    // digits, "123457". The scale is read again below because a carry can raise it.
    RoundAt(n, n.scale + decimals);
    std::string out;
    // Tested after rounding, so -0.004 with 2 decimals gives "0.00" without a minus sign.
    if (n.negative && !n.IsZero()) out += '-';
    size_t cur = 0;
    if (n.scale > 0) {
        std::string integerDigits;
        for (int i = 0; i < n.scale; ++i) integerDigits += cur < n.digits.size() ? n.digits[cur++] : '0';
        if (grouped) {
            AppendGrouped(out, integerDigits);
        } else {
            out += integerDigits;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        int left = decimals;
        // 0.05 has scale -1: one zero follows the point and uses up one of the decimals before the
        // 5 is written.
        if (n.scale < 0) {
            const int zeros = std::min(-n.scale, left);
            out.append(zeros, '0');
            left -= zeros;
        }
        for (; left > 0; --left) out += cur < n.digits.size() ? n.digits[cur++] : '0';
    }
    return out;
}

// ---- Custom formats ---------------------------------------------------------------------------

// Start of the section used for a positive (0), negative (1) or zero (2) value; an absent or empty
// section falls back to the first.
size_t FindSection(std::string_view f, int section) {
    // Returns an offset into the format. In "#;(#);zero" the negative section starts at 2 and the
    // zero section at 6.
    if (section == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i++];
        // Quoted text and escaped characters are stepped over, so a ';' inside them does not end a
        // section.
        if (c == '\'' || c == '"') {
            while (i < f.size() && f[i++] != c) {
            }
        } else if (c == '\\') {
            if (i < f.size()) ++i;
        } else if (c == ';') {
            if (--section != 0) continue;
            // A section that is empty, or that would start at the end of the format, sends the
            // value to the first one.
            if (i < f.size() && f[i] != ';') return i;
            return 0;
        }
    }
    return 0;
}

// What the placeholders of one section ask for.
struct SectionLayout {
    // For "#,##0.00" the scan gives digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and
    // grouped true.
    int digitCount = 0;       // "0" and "#" placeholders
    int decimalPos = -1;      // placeholders before the decimal point
    int firstZero = INT_MAX;  // placeholders before the first "0"
    int lastZero = 0;         // placeholders up to and including the last "0"
    bool scientific = false;
    bool grouped = false;
    int scaleAdjust = 0;  // powers of ten added by "%" and removed by scaling commas
};

// At least one zero must follow the letter, directly or after a sign; otherwise the 'E' is
// ordinary text.
bool StartsExponent(std::string_view f, size_t i) {
    return (i < f.size() && f[i] == '0') ||
           (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0');
}

// Measures a section before Custom writes it. Both must agree on what is a placeholder and what is
// literal text, so a change to the syntax here needs the same change in Custom's loop.
SectionLayout ScanSection(std::string_view f, size_t src) {
    SectionLayout l;
    int commaPos = -1;
    int commaCount = 0;
    while (src < f.size()) {
        const char ch = f[src++];
        if (ch == ';') break;
        switch (ch) {
            case '#':
                ++l.digitCount;
                break;
            case '0':
                if (l.firstZero == INT_MAX) l.firstZero = l.digitCount;
                ++l.digitCount;
                l.lastZero = l.digitCount;
                break;
            case '.':
                if (l.decimalPos < 0) l.decimalPos = l.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (l.digitCount > 0 && l.decimalPos < 0) {
                    if (commaPos >= 0) {
                        // Commas in one unbroken run are counted together. A comma at a later
                        // position shows that the earlier run stood between digits, so that run
                        // means grouping.
                        if (commaPos == l.digitCount) {
                            ++commaCount;
                            break;
                        }
                        l.grouped = true;
                    }
                    commaPos = l.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                // Two powers of ten turn 0.25 into 25 for "0%".
                l.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < f.size() && f[src++] != ch) {
                }
                break;
            case '\\':
                if (src < f.size()) ++src;
                break;
            case 'E':
            case 'e':
                if (StartsExponent(f, src)) {
                    // Steps over the sign or first zero and then the remaining zeros, so they do
                    // not count as digit placeholders.
                    while (++src < f.size() && f[src] == '0') {
                    }
                    l.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    if (commaPos >= 0) {
        // Commas right before the decimal point scale by 1000 each; any other comma groups.
        if (commaPos == l.decimalPos) {
            // "0,,.0" takes away six powers of ten, so 1500000 is written as "1.5".
            l.scaleAdjust -= commaCount * 3;
        } else {
            l.grouped = true;
        }
    }
    return l;
}

std::string Custom(Decimal n, std::string_view format) {
    // The section is chosen by the value before rounding, and a negative value with a section of
    // its own gets no automatic minus sign.
    size_t section = FindSection(format, n.IsZero() ? 2 : n.negative ? 1 : 0);
    SectionLayout l;
    // Runs at most twice. With "0;(0);nil", -0.3 starts in the negative section, rounds to zero
    // there, and the second pass lays out the zero section instead; being zero by then, the value
    // leaves the loop at once.
    while (true) {
        l = ScanSection(format, section);
        if (n.IsZero()) break;
        n.scale += l.scaleAdjust;
        // Exponent formats keep one digit for each placeholder. Others keep the integer digits
        // plus the fraction placeholders: 3.14159 with "0.00" keeps 1 + 3 - 1 = 3 digits.
        RoundAt(n, l.scientific ? l.digitCount : n.scale + l.digitCount - l.decimalPos);
        if (n.IsZero()) {
            const size_t zeroSection = FindSection(format, 2);
            if (zeroSection != section) {
                section = zeroSection;
                continue;
            }
        }
        break;
    }

    // Integer positions that must show a zero, and fraction positions (negative) that must.
    const int firstZero = l.firstZero < l.decimalPos ? l.decimalPos - l.firstZero : 0;
    // "#,##0.00" gives firstZero 1 and lastZero -2: the units and two decimals are written even
    // when the value has no digits there.
    const int lastZero = l.lastZero > l.decimalPos ? l.decimalPos - l.lastZero : 0;
    // digPos: the power of ten of the next digit written, plus one; adjust: digits beyond the
    // integer placeholders (positive) or placeholders beyond the digits (negative).
    int digPos = l.scientific ? l.decimalPos : std::max(n.scale, l.decimalPos);
    // 12345 with "0" gives 4, so four digits go out ahead of the placeholder. 5 with "000" gives
    // -2, so two placeholders are served before the first real digit.
    int adjust = l.scientific ? 0 : n.scale - l.decimalPos;

    // Group separators follow digit positions 3, 6, 9... below the digits shown; the next one
    // written is the highest, separator k following position kGroupSize × (k + 1).
    int separators = 0;
    if (l.grouped) {
        // Placeholders that will write nothing are left out of the count, so 12 with "#,##0" gets
        // no comma. 1234567 shows 7 digits and gets (7 - 1) / 3 = 2.
        const int shown = std::max(firstZero, digPos + std::min(adjust, 0));
        if (shown > kGroupSize) separators = (shown - 1) / kGroupSize;
    }
    int nextSeparator = separators - 1;

    std::string out;
    const bool showSign = section == 0 && n.negative && !n.IsZero();
    // A value of scale 0, such as -0.5, gets its minus sign after the loop instead, and then only
    // if something was written.
    if (showSign && n.scale != 0) out += '-';

    size_t cur = 0;
    // A null character means the stored digits have run out; the caller decides whether that place
    // shows a zero or nothing.
    auto nextDigit = [&]() -> char { return cur < n.digits.size() ? n.digits[cur++] : '\0'; };
    auto emitDigit = [&](char d) {
        out += d;
        // digPos still names the digit just added, so callers lower it only after this call. In
        // 1234567 the commas follow positions 7 and 4.
        if (nextSeparator >= 0 && digPos > 1 && digPos == kGroupSize * (nextSeparator + 1) + 1) {
            out += ',';
            --nextSeparator;
        }
    };

    bool scientific = l.scientific;
    bool pointWritten = false;
    size_t src = section;
    while (src < format.size()) {
        const char ch = format[src++];
        if (ch == ';') break;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The number has more integer digits than placeholders: they all go before the first.
            for (; adjust > 0; --adjust, --digPos) {
                const char d = nextDigit();
                // Trailing zeros are not stored, so 1500 with "0" writes '1', '5' and a '0' made
                // here, and the placeholder adds the last zero.
                emitDigit(d != '\0' ? d : '0');
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char d = '\0';
                if (adjust < 0) {
                    ++adjust;
                    // A place above the value's first digit shows a zero only at or below the
                    // leftmost "0" of the format.
                    if (digPos <= firstZero) d = '0';
                } else {
                    d = nextDigit();
                    // Past the last stored digit, places down to the last "0" are filled: with
                    // "0.0#", 2 becomes "2.0" and 1.5 stays "1.5".
                    if (d == '\0' && digPos > lastZero) d = '0';
                }
                if (d != '\0') emitDigit(d);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || pointWritten) break;
                // The point is written only if a fraction digit is required or still waiting, so 2
                // with "0.##" gives "2".
                if (lastZero < 0 || (l.decimalPos < l.digitCount && cur < n.digits.size())) {
                    out += '.';
                    pointWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e':
                if (scientific && StartsExponent(format, src)) {
                    const bool plusSign = format[src] == '+';
                    // The loop below steps past this first character, so a zero here has to be
                    // counted now.
                    int minDigits = format[src] == '0' ? 1 : 0;
                    while (++src < format.size() && format[src] == '0') ++minDigits;
                    // The integer placeholders take up part of the scale: 1234.5 with "0.00E+00"
                    // has scale 4 and one such placeholder, giving "1.23E+03".
                    const int exponent = n.IsZero() ? 0 : n.scale - l.decimalPos;
                    AppendExponent(out, ch, exponent, std::min(minDigits, 10), plusSign);
                    // Only the first exponent mark is filled in. Later ones are copied as written,
                    // zeros included, since ScanSection did not count those zeros as placeholders
                    // either.
                    scientific = false;
                } else {
                    out += ch;
                    if (!scientific && src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0') out += format[src++];
                    }
                }
                break;
            default:
                out += ch;
                break;
        }
    }
    if (showSign && n.scale == 0 && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

// ---- Dispatch ---------------------------------------------------------------------------------

enum class Kind { Integer, Single, Double };

struct Operand {
    Kind kind = Kind::Integer;
    double real = 0;  // Single and Double
    // Held apart from the sign, so that the full ranges of int64_t and uint64_t both fit.
    uint64_t magnitude = 0;
    bool negative = false;
};

Operand Real(double value, Kind kind) {
    Operand op;
    op.kind = kind;
    // Widening a float is exact; the kind tells later steps to narrow it again before they take
    // its digits.
    op.real = value;
    return op;
}

Operand Integer(uint64_t magnitude, bool negative) {
    Operand op;
    op.magnitude = magnitude;
    op.negative = negative && magnitude != 0;
    return op;
}

Operand Signed(int64_t value) {
    // Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
    // -value would overflow.
    const uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
    return Integer(magnitude, value < 0);
}

// The digits that custom, fixed and grouped formats start from.
Decimal FormatDigits(const Operand& op) {
    switch (op.kind) {
        case Kind::Integer:
            return FromInteger(op.magnitude, op.negative);
        case Kind::Single:
            // Seven digits can change a large float: 16777216 with "F0" gives "16777220", while
            // its default text keeps all eight digits.
            return FromSignificant(static_cast<float>(op.real), kFloatFormatDigits);
        case Kind::Double:
            break;
    }
    return FromShortest(op.real);
}

std::string NonFiniteText(double value) {
    // NaN must be tested first, as it compares false with 0 and would come out as "Infinity".
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string DefaultText(const Operand& op) {
    if (op.kind != Kind::Integer && !std::isfinite(op.real)) return NonFiniteText(op.real);
    switch (op.kind) {
        case Kind::Integer:
            return (op.negative ? "-" : "") + std::to_string(op.magnitude);
        case Kind::Single: {
            const Decimal n = FromShortest(static_cast<float>(op.real));
            return General(n, std::max(static_cast<int>(n.digits.size()), kFloatGeneralDigits), 'E');
        }
        case Kind::Double:
            break;
    }
    const Decimal n = FromShortest(op.real);
    // Text that needs 16 or 17 digits raises the limit, so 1234567890123456 is written in full,
    // while 1e15, with one digit and scale 16, becomes "1E+15".
    return General(n, std::max(static_cast<int>(n.digits.size()), kDoubleGeneralDigits), 'E');
}

struct Standard {
    char letter = 'G';
    int precision = -1;  // -1 when not given
};

// A letter followed only by digits is a standard format; anything else is custom.
std::optional<Standard> ParseStandard(std::string_view format) {
    // An empty format stands for "G" without a precision.
    if (format.empty()) return Standard{};
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    Standard s;
    s.letter = letter;
    if (format.size() == 1) return s;
    s.precision = 0;
    for (char c : format.substr(1)) {
        // One character that is not a digit makes the whole format custom, so "F2x" is not
        // fixed-point.
        if (c < '0' || c > '9') return std::nullopt;
        // Stops growing once past the limit, so a long run of digits cannot overflow and is still
        // rejected by TryFormat.
        if (s.precision <= kMaxPrecision) s.precision = s.precision * 10 + (c - '0');
    }
    return s;
}

// The formatted text, or nothing with `error` set when the format does not apply to the value.
std::optional<std::string> TryFormat(const Operand& op, std::string_view format, std::string& error) {
    // Comes before the format is looked at, because the digit code needs finite text with an
    // exponent. As a result NaN with "D" gives "NaN" and no error.
    if (op.kind != Kind::Integer && !std::isfinite(op.real)) return NonFiniteText(op.real);
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard) return Custom(FormatDigits(op), format);
    if (standard->precision > kMaxPrecision) {
        error = "precision above " + std::to_string(kMaxPrecision);
        return std::nullopt;
    }
    const int precision = standard->precision;
    switch (standard->letter) {
        case 'G':
        case 'g': {
            // "G0" means the same as "G".
            if (precision <= 0) return DefaultText(op);
            Decimal n;
            if (op.kind == Kind::Integer) {
                n = FromInteger(op.magnitude, op.negative);
                // 12345 with "G3" keeps "123"; its scale of 5 is above 3, so the result is
                // "1.23E+04".
                RoundAt(n, precision);
            } else if (op.kind == Kind::Single) {
                n = FromSignificant(static_cast<float>(op.real), precision);
            } else {
                n = FromSignificant(op.real, precision);
            }
            return General(n, precision, standard->letter == 'G' ? 'E' : 'e');
        }
        case 'R':
        case 'r':
            // Whole numbers leave the switch here and end in the unsupported format error.
            if (op.kind == Kind::Integer) break;
            return DefaultText(op);
        case 'F':
        case 'f':
            return Fixed(FormatDigits(op), precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return Fixed(FormatDigits(op), precision < 0 ? 2 : precision, true);
        case 'D':
        case 'd': {
            if (op.kind != Kind::Integer) {
                error = "\"D\" takes whole numbers only";
                return std::nullopt;
            }
            std::string digits = std::to_string(op.magnitude);
            // The sign does not count towards the width: -7 with "D3" gives "-007".
            if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
            return (op.negative ? "-" : "") + digits;
        }
        default:
            break;
    }
    error = "unsupported standard format";
    return std::nullopt;
}

std::string FormatOrLog(const Operand& op, std::string_view format) {
    std::string error;
    if (std::optional<std::string> text = TryFormat(op, format, error)) return *std::move(text);
    Log::Error("Cannot format a number with \"" + std::string(format) + "\": " + error);
    // The caller gets readable text even after an error: 3.7 with "D" is logged and returned as
    // "3.7".
    return DefaultText(op);
}

// ---- Composite formats ------------------------------------------------------------------------

std::optional<std::string> FormatItem(const FormatArg& arg, std::string_view format, std::string& error) {
    // Text arguments ignore the item's format; only the alignment applies to them.
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    Operand op;
    if (const auto* i = std::get_if<int64_t>(&arg)) {
        op = Signed(*i);
    } else if (const auto* u = std::get_if<uint64_t>(&arg)) {
        op = Integer(*u, false);
    } else if (const auto* f = std::get_if<float>(&arg)) {
        op = Real(*f, Kind::Single);
    } else {
        op = Real(std::get<double>(arg), Kind::Double);
    }
    std::optional<std::string> text = TryFormat(op, format, error);
    if (!text) error = "format \"" + std::string(format) + "\": " + error;
    return text;
}

size_t CodePoints(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
    // as one.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number below kMaxCompositeNumber at `i`.
bool ReadCompositeNumber(std::string_view f, size_t& i, int& value) {
    if (i >= f.size() || !IsDigit(f[i])) return false;
    value = 0;
    while (i < f.size() && IsDigit(f[i])) {
        value = value * 10 + (f[i++] - '0');
        // Checked at each digit, so the value is below the limit before it is multiplied and
        // cannot overflow an int.
        if (value >= kMaxCompositeNumber) return false;
    }
    return true;
}

void SkipSpaces(std::string_view f, size_t& i) {
    while (i < f.size() && f[i] == ' ') ++i;
}

bool FormatCompositeInto(std::string_view f, std::span<const FormatArg> args, std::string& out,
                         std::string& error) {
    // Text is appended as the scan goes, so after a failure out holds the part before the error
    // and the caller must drop it.
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i++];
        if (c == '}') {
            if (i < f.size() && f[i] == '}') {
                out += '}';
                ++i;
                continue;
            }
            error = "unmatched '}' at " + std::to_string(i - 1);
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i < f.size() && f[i] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // Errors inside an item are reported at its opening brace.
        const size_t itemStart = i - 1;
        int index = 0;
        if (!ReadCompositeNumber(f, i, index)) {
            error = "bad item index at " + std::to_string(itemStart);
            return false;
        }
        SkipSpaces(f, i);
        int width = 0;
        bool leftAligned = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            SkipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (!ReadCompositeNumber(f, i, width)) {
                error = "bad alignment at " + std::to_string(itemStart);
                return false;
            }
            SkipSpaces(f, i);
        }
        std::string_view itemFormat;
        if (i < f.size() && f[i] == ':') {
            // The format runs to the next brace of either kind. A '{' there makes the item count
            // as unclosed, so an item's format cannot contain braces.
            const size_t start = ++i;
            while (i < f.size() && f[i] != '}' && f[i] != '{') ++i;
            itemFormat = f.substr(start, i - start);
        }
        if (i >= f.size() || f[i] != '}') {
            error = "unclosed item at " + std::to_string(itemStart);
            return false;
        }
        ++i;
        // Checked after the whole item is read, so a syntax error in it is reported before a
        // missing argument.
        if (static_cast<size_t>(index) >= args.size()) {
            error = "no argument " + std::to_string(index) + " (" + std::to_string(args.size()) + " given)";
            return false;
        }
        std::optional<std::string> text = FormatItem(args[static_cast<size_t>(index)], itemFormat, error);
        if (!text) return false;
        const size_t length = CodePoints(*text);
        // The width is a minimum and never cuts text: "42" in "{0,5}" gets three spaces in front,
        // in "{0,-5}" three behind.
        const size_t padding = static_cast<size_t>(width) > length ? width - length : 0;
        if (!leftAligned) out.append(padding, ' ');
        out += *text;
        if (leftAligned) out.append(padding, ' ');
    }
    return true;
}

// ---- Case mapping -----------------------------------------------------------------------------

// Latin-1 letters U+00C0..U+00FF are the two-byte sequences C3 80..C3 BF; "Ÿ" is C5 B8.
constexpr unsigned char kLatin1Lead = 0xC3;

// Maps ASCII and Latin-1 letters and copies other bytes unchanged. Each mapping replaces a
// sequence by one of the same length, so the result has as many bytes as the input.
std::string MapCase(std::string_view text, bool upper) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') {
                out += static_cast<char>(c - 'a' + 'A');
            } else if (!upper && c >= 'A' && c <= 'Z') {
                out += static_cast<char>(c - 'A' + 'a');
            } else {
                out += static_cast<char>(c);
            }
            continue;
        }
        // Zero when the text ends on this byte; a lone lead byte then matches neither pair below
        // and is copied.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == kLatin1Lead && next >= 0x80 && next <= 0xBF) {
            // "é" is C3 A9, so 0xC0 + 0x29 = 0xE9; its capital is 0xE9 - 0x20 = 0xC9, written back
            // as C3 89.
            const unsigned codePoint = 0xC0 + (next - 0x80);
            unsigned mapped = codePoint;
            // 0xF7 is the division sign and, below, 0xD7 the multiplication sign: both lie among
            // the letters but have no case.
            if (upper && codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7)
                mapped = codePoint - 0x20;
            if (!upper && codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7)
                mapped = codePoint + 0x20;
            // The capital of "ÿ" lies outside Latin-1, so it cannot be reached by the offset of
            // 0x20.
            if (upper && codePoint == 0xFF) {
                out += "\xC5\xB8";
            } else {
                out += static_cast<char>(kLatin1Lead);
                out += static_cast<char>(0x80 + (mapped - 0xC0));
            }
            ++i;
            continue;
        }
        if (!upper && c == 0xC5 && next == 0xB8) {
            out += "\xC3\xBF";
            ++i;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    return FormatOrLog(Real(value, Kind::Double), format);
}

// Kept apart from the double overload so that 0.1f with an empty format gives "0.1" and not
// "0.10000000149011612".
std::string FormatNumber(float value, std::string_view format) {
    return FormatOrLog(Real(value, Kind::Single), format);
}

std::string FormatNumber(int64_t value, std::string_view format) {
    return FormatOrLog(Signed(value), format);
}

std::string FormatNumber(uint64_t value, std::string_view format) {
    return FormatOrLog(Integer(value, false), format);
}

std::string FormatFloat(float value) {
    return DefaultText(Real(value, Kind::Single));
}

std::string FormatCompositeArgs(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatCompositeArgs(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FormatCompositeArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    std::string error;
    if (FormatCompositeInto(format, args, out, error)) return out;
    Log::Error("Cannot format \"" + std::string(format) + "\": " + error);
    // Partial output is dropped and the caller gets the format back with its placeholders
    // unfilled.
    return std::string(format);
}

std::string ToUpperInvariant(std::string_view utf8) {
    return MapCase(utf8, true);
}

std::string ToLowerInvariant(std::string_view utf8) {
    return MapCase(utf8, false);
}

}  // namespace engine
