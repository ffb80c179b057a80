// Dates and times as text in the program's formats (FormatSettings): the
// short date format and the long time format, "dd.MM.yyyy" and "hh:mm:ss"
// for the labs the program serves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "korvel/date_time.h"

namespace korvel::core {

// `value` written by `format`: "d"/"dd" day, "M"/"MM" month, "yy" year in
// two digits, "yyyy" in four, "h"/"hh" hour, "m"/"mm" minute, "s"/"ss"
// second (a doubled letter pads with a zero); other characters as they are.
std::string FormatDateTime(std::string_view format, TDateTime value);

// The date in the short date format.
std::string DateToStr(TDateTime value);
// The short date, a blank and the long time.
std::string DateTimeToStr(TDateTime value);

// A text written by FormatDateTime with `format` read back; nullopt when the
// text does not follow the format or names no valid date and time.
std::optional<TDateTime> ParseDateTime(std::string_view format, std::string_view text);
// A text written by DateTimeToStr read back.
std::optional<TDateTime> StrToDateTime(std::string_view text);

}  // namespace korvel::core
