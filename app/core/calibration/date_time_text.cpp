// Date and time texts.
#include "core/calibration/date_time_text.h"

#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

void AppendNumber(std::string& out, int value, std::size_t minDigits)
{
    // Pads on the left with zeros only: 7 with 2 digits becomes "07", while 2024 with 2 digits
    // stays "2024".
    std::string digits = std::to_string(value);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    out += digits;
}

// Reads 1..maxDigits digits at `pos`; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value)
{
    std::size_t digits = 0;
    value = 0;
    // The digit limit lets adjacent fields without a separator split: "0512" read with 2 digits
    // yields 5 and leaves pos at "12".
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool ValidCivil(const CivilDateTime& t)
{
    // February allows 29 here for every year; the leap test below rejects it in common years (1900
    // is not leap, 2000 is).
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1]) return false;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return false;
    // Values read by ReadNumber are never negative, so only upper bounds are checked.
    return t.hour < 24 && t.minute < 60 && t.second < 60;
}

}  // namespace

std::optional<TDateTime> ParseDateTime(std::string_view format, std::string_view text)
{
    CivilDateTime t;
    // Date fields start at 0, so a format lacking day or month fails ValidCivil at the end.
    t.year = 0;
    t.month = 0;
    t.day = 0;
    std::size_t pos = 0;
    // The format is taken as runs of one repeated letter, as FormatDateTime writes them.
    for (std::size_t i = 0; i < format.size();) {
        const char letter = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter) ++run;
        i += run;
        int* field = nullptr;
        switch (letter) {
        case 'd': field = &t.day; break;
        case 'M': field = &t.month; break;
        case 'h':
        case 'H': field = &t.hour; break;
        case 'm': field = &t.minute; break;
        case 's': field = &t.second; break;
        case 'y': field = &t.year; break;
        default:
            // Any other run must appear literally in the text, such as the "." of "dd.MM.yyyy".
            if (text.substr(pos, run) != std::string(run, letter)) return std::nullopt;
            pos += run;
            continue;
        }
        // "y" and "yy" read at most 2 digits, longer runs 4; the other fields read 1 or 2 whatever
        // the run length.
        const std::size_t maxDigits = letter == 'y' ? (run <= 2 ? 2 : 4) : 2;
        if (!ReadNumber(text, pos, maxDigits, *field)) return std::nullopt;
        // Two year digits, as FormatDateTime writes them, name this century.
        if (letter == 'y' && run <= 2) t.year += 2000;
    }
    // Trailing text after the last field makes the whole parse fail.
    if (pos != text.size() || !ValidCivil(t)) return std::nullopt;
    return EncodeDateTime(t);
}

std::optional<TDateTime> StrToDateTime(std::string_view text)
{
    const FormatSettings& settings = ProgramFormatSettings();
    // The same short date, blank and long time that DateTimeToStr writes.
    return ParseDateTime(settings.ShortDateFormat + " " + settings.LongTimeFormat, text);
}

std::string FormatDateTime(std::string_view format, TDateTime value)
{
    const CivilDateTime t = DecodeDateTime(value);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char letter = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter) ++run;
        // A single letter writes the number unpadded; any run of two or more pads it to two
        // digits.
        const std::size_t pad = run >= 2 ? 2 : 1;
        switch (letter) {
        case 'd': AppendNumber(out, t.day, pad); break;
        case 'M': AppendNumber(out, t.month, pad); break;
        case 'h':
        case 'H': AppendNumber(out, t.hour, pad); break;
        case 'm': AppendNumber(out, t.minute, pad); break;
        case 's': AppendNumber(out, t.second, pad); break;
        case 'y':
            // "yy" writes 2024 as "24", which ParseDateTime reads back as 2024. A year outside
            // 2000..2099 would not come back the same.
            if (run <= 2)
                AppendNumber(out, t.year % 100, 2);
            else
                AppendNumber(out, t.year, 4);
            break;
        default: out.append(run, letter); break;
        }
        i += run;
    }
    return out;
}

std::string DateToStr(TDateTime value)
{
    return FormatDateTime(ProgramFormatSettings().ShortDateFormat, value);
}

std::string DateTimeToStr(TDateTime value)
{
    const FormatSettings& settings = ProgramFormatSettings();
    return FormatDateTime(settings.ShortDateFormat, value) + " " + FormatDateTime(settings.LongTimeFormat, value);
}

}  // namespace korvel::core
