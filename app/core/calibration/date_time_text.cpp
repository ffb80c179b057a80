// Date and time texts.
#include "core/calibration/date_time_text.h"

#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

void AppendNumber(std::string& out, int value, std::size_t minDigits)
{
    std::string digits = std::to_string(value);
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    out += digits;
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value)
{
    const CivilDateTime t = DecodeDateTime(value);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char letter = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter) ++run;
        const std::size_t pad = run >= 2 ? 2 : 1;
        switch (letter) {
        case 'd': AppendNumber(out, t.day, pad); break;
        case 'M': AppendNumber(out, t.month, pad); break;
        case 'h':
        case 'H': AppendNumber(out, t.hour, pad); break;
        case 'm': AppendNumber(out, t.minute, pad); break;
        case 's': AppendNumber(out, t.second, pad); break;
        case 'y':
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
