// The time of day as text.
#include "core/calibration/time_string.h"

#include "core/calibration/date_time_text.h"
#include "korvel/format_settings.h"

namespace korvel::core {

std::string GetTimeString(TDateTime now)
{
    const char separator = ProgramFormatSettings().TimeSeparator;
    return FormatDateTime(std::string("hh") + separator + "mm" + separator + "ss", now);
}

}  // namespace korvel::core
