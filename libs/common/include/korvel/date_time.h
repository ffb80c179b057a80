// TDateTime: a double counting days since 30.12.1899 (local time), the
// fraction being the time of day. Used in host files, records and journals.
#pragma once

#include <ctime>

namespace korvel {

using TDateTime = double;

struct CivilDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

TDateTime EncodeDateTime(const CivilDateTime& civil);
CivilDateTime DecodeDateTime(TDateTime value);
// Local time of a Unix time stamp as TDateTime.
TDateTime UnixToDateTime(std::time_t unixTime);
// Local TDateTime back to a Unix time stamp.
std::time_t DateTimeToUnix(TDateTime value);

}  // namespace korvel
