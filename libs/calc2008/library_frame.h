// Tarnwick's globals: the one current calculation record that every
// parameterless export works on, and the message of the last failed check.
#pragma once

#include <string>

#include "korvel/calc_record.h"

namespace korvel::calc2008 {

// The record made by the last LoadDataBeginDLL; null before the first one and
// after FreeMemDLL.
extern TYPE_DATA_ALL_DLL* DataAllDLL;

// The message (CP1251) of the last failed composition check; empty when the
// library is loaded, kept until the next check overwrites it.
extern std::string TextErrorDLL;

}  // namespace korvel::calc2008
