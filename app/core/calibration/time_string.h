// The time of day as the calibration write-back stamps it.
#pragma once

#include <string>

#include "korvel/date_time.h"

namespace korvel::core {

// Hours, minutes and seconds of `now`, two digits each, joined by the
// program's time separator: "07:05:09".
std::string GetTimeString(TDateTime now);

}  // namespace korvel::core
