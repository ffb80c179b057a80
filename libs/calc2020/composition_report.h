// The report of a composition by method C as it is laid out in the report
// stream: the header at position 0, the rows of the calibration gases, one
// row per component, then the blocks appended one after another (property
// pairs, the block of excluded components, the passport block).
#pragma once

#include "korvel/report_calc_2020.h"
#include "korvel/report_writer.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

using CompositionReport = ReportWriter<INFORM_REPORT_CALC_2020, INFORM_REPORT_CALC_2020_ONECOMP>;

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
