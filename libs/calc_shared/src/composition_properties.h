// The property passes of a composition by GOST 31371.7-2020: the physical
// properties of the composition by GOST 31369-2021 (the gas properties
// library) or by GOST 31369-2008 (the caller's worker), as one pair of records
// per pair of reference temperatures.
#pragma once

#include <vector>

#include "composition_run.h"
#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"

namespace korvel::composition2020 {

// The two property records of one pass, of the data in use.
struct PropertyPair {
    bool Use2021 = true;
    INFORM_REPORT_PARAMETER_GAS_2021 Param2021{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 Kcal2021{};
    INFORM_REPORT_PARAMETER_GAS Param2008{};
    INFORM_REPORT_PARAMETER_GAS_KCAL Kcal2008{};

    void AppendTo(CompositionReport& report) const;
};

// The pass at the run's reference conditions, its pair written after the
// component rows; the group mass concentrations start from zero.
PropertyPair FirstPropertyPass(CompositionRun& run);

// Passport types 1..3: the passes with combustion at 25 °C and metering at
// 0, 15 and 20 °C, each pair written after the one before; the last adds the
// group mass concentrations and, with the 2021 data, gives the uncertainties
// even after a warning (unless the rules keep the warning), marked "*". The
// record's temperatures are restored.
void PassportPropertyPasses(CompositionRun& run);

// Passport type 5: the properties of the composition with its second
// uncertainty estimate (2021 data), computed again unless the chromatograms
// disagree; otherwise, and with the 2008 data, the first pass's pair.
PropertyPair SecondEstimatePass(CompositionRun& run, const PropertyPair& first);

}  // namespace korvel::composition2020
