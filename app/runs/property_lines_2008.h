// The property list of a page with the GOST 31369-2008 properties: one line
// per property row, its caption and its four texts (value, convergence and
// the two expanded uncertainties) as they stand.
#pragma once

#include "korvel/property_records_2008.h"
#include "runs/result_model.h"

namespace korvel::runs {

// The twelve property lines and, with the page's kcal switch, the four kcal
// lines. The heats of combustion and the density set their entry of the
// flag region `region` when the row's uncertainty exceeds its limit.
void AddParamLines2008(ResultModel& results, ResultList list, int region, const INFORM_REPORT_PARAMETER_GAS& param,
                       const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, bool withKcal);

}  // namespace korvel::runs
