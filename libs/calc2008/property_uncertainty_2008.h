// The expanded uncertainty of the properties propagated from the
// uncertainties of the molar fractions and of the component data (Appendix N
// of the report; cell 2 of INFORM_REPORT_PARAMETER_GAS), with the check of
// every component against the GOST 31371.7-2008 normative tables.
#pragma once

#include <vector>

#include "component_statistics_2008.h"
#include "property_column_2008.h"
#include "property_input_2008.h"
#include "property_remarks_2008.h"

namespace korvel::calc2008 {

struct AppendixNUncertainty2008 {
    gost31369_2008::PropertyColumn Uncertainty;
    PropertyRemarks2008 Remarks;
    // A measured component outside its range or without normative data: no
    // uncertainty of the calorific values and Wobbe indices.
    bool CalorificError = false;
    // A measured component's mean outside its range: no uncertainty of the
    // molar mass, densities and Wobbe indices.
    bool MolarMassError = false;
};

// conc[i]: the composition the properties were computed from, %.
AppendixNUncertainty2008 PropertyUncertainty2008(const gost31369_2008::PropertyInput2008& input,
                                                 const std::vector<ComponentStatistics>& statistics,
                                                 const gost31369_2008::PropertyColumn& values, const double* conc);

}  // namespace korvel::calc2008
