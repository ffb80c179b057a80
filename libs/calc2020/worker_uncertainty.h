// The expanded uncertainty of the GOST 31369-2008 properties propagated from
// the uncertainties of the molar fractions and of the component data
// (Appendix N of the report; cell 2 of INFORM_REPORT_PARAMETER_GAS), as the
// GOST 31371.7-2020 libraries judge the components: by the GOST 31371.7-2008
// row of each component's normative row, and by the uncertainties entered
// with the additional components.
#pragma once

#include "method_build.h"
#include "property_column_2008.h"
#include "property_input_2008.h"
#include "worker_remarks.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

struct WorkerUncertainty {
    gost31369_2008::PropertyColumn Uncertainty;  // NaN: the cell keeps " -"
    WorkerRemarks Remarks;
    // The withheld flag after the calorific-value pass, which decides the
    // remarks, and at the end, which decides the natural-gas uncertainty.
    bool WithheldAfterCalorific = false;
    bool Withheld = false;
};

// conc[i]: the composition the values were computed from, %; noUncertainty
// withholds every figure from the start (the lists are still made).
WorkerUncertainty WorkerUncertainty2008(const gost31369_2008::PropertyInput2008& input,
                                        const gost31369_2008::PropertyColumn& values, const double* conc,
                                        bool noUncertainty);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
