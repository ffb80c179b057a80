// The property list of a page: one line per property, its caption and the
// texts of its row as they stand.
#pragma once

#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "runs/frame/result_model.h"

namespace korvel::runs {

// The twelve property lines and, with the page's kcal switch, the four kcal
// lines. The heats of combustion and the density set their entry of the
// flag region `region` when the row's uncertainty exceeds its limit.
void AddParamLines2008(ResultModel& results, ResultList list, int region, const INFORM_REPORT_PARAMETER_GAS& param,
                       const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, bool withKcal);

// The same lines of the GOST 31369-2021 property records: each slot's value
// and uncertainty, then two empty cells; no flags.
void AddParamLines2021(ResultModel& results, ResultList list, const INFORM_REPORT_PARAMETER_GAS_2021& param,
                       const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, bool withKcal);

}  // namespace korvel::runs
