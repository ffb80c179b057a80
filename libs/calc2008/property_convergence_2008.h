// The convergence of the properties (cell 1 of INFORM_REPORT_PARAMETER_GAS)
// from the scatter of the chromatograms.
#pragma once

#include <vector>

#include "component_statistics_2008.h"
#include "property_column_2008.h"
#include "property_input_2008.h"

namespace korvel::calc2008 {

// Every row but the compression factor: the convergence of M, Hs and Hi
// propagated from the components' convergence, the others derived from them.
PropertyColumn ConvergenceColumn2008(const PropertyInput2008& input, const std::vector<ComponentStatistics>& statistics,
                                     const PropertyColumn& values);

}  // namespace korvel::calc2008
