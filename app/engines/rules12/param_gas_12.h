// The GOST 31369-2008 properties that the GOST 31371.1-2-2008 composition
// reports: the values of the 22 rows, their repeatability from the
// difference of the two analyses and their uncertainty propagated from the
// composition's, both against the mixture's own values.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/property_records_2008.h"

namespace korvel::engines {

// conc: molar fractions, %; difference: |x1 - x2| of the two analyses and
// uncertainty: the expanded uncertainty of each molar fraction, both as
// fractions; one per component of the input records. The mass and volume
// fractions are taken and not used. noTableRow: a measured component has no
// table row, and every cell stays " -". Sets RemarkNote5 of the
// INFORM_REPORT_CALC_12 header at position 0 of the report stream when there
// are two analyses. A record the properties cannot be read from leaves every
// cell " -" and the header untouched.
void CalcParamGas_12(TYPE_DATA_ALL_DLL& data, INFORM_REPORT_PARAMETER_GAS_12& param, const double* conc,
                     const double* difference, const double* massFractions, const double* volumeFractions,
                     const double* uncertainty, std::uint8_t noTableRow);

}  // namespace korvel::engines
