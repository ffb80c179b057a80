// The expanded uncertainty of the GOST 31369-2008 properties by the
// natural-gas formulas (Appendix M of the report; cell 3 of
// INFORM_REPORT_PARAMETER_GAS) as the GOST 31371.7-2020 libraries apply them,
// and the flags of the rows whose Appendix N uncertainty exceeds it.
#pragma once

#include "korvel/property_records_2008.h"
#include "method_build.h"
#include "property_column_2008.h"
#include "natural_gas_uncertainty_2008.h"
#include "property_input_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// Shared with the program's engines.
using gost31369_2008::InertContent;
using gost31369_2008::SetExceedanceFlags;

// The density and calorific-value figures of a natural gas: the density by
// its lines; a calorific value only for a gas of less than 3 % inert content
// whose value lies in the window of the property (molar net 796..825 and gross
// 883..916 kJ/mol, volumetric net 33.10..34.30 and gross 36.70..38.10 MJ/m³
// at 20 °C, the volumetric windows moving with the metering temperature).
gost31369_2008::PropertyColumn NaturalGasUncertainty2020(const gost31369_2008::PropertyInput2008& input,
                                                         const gost31369_2008::PropertyColumn& values,
                                                         const double* conc);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
