// The header of the 2020 composition report in the shorter form of the
// methods A and B library build (INFORM_REPORT_CALC_2020_AB, 9268 bytes): the
// calculation keeps the full record and goes through this form whenever it
// writes the header into the stream or reads it back, so the slots that the
// property routines write into the stream (8065, 8965) reach the record.
#pragma once

#include "korvel/report_calc_2020.h"
#include "korvel/report_writer.h"

namespace korvel::composition2020 {

extern const HeaderForm<INFORM_REPORT_CALC_2020> kShortHeaderForm;

}  // namespace korvel::composition2020
