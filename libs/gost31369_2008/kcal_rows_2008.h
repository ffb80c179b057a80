// The kcal rows of the GOST 31369-2008 properties: the volumetric calorific
// values and Wobbe indices of INFORM_REPORT_PARAMETER_GAS in kcal/m³.
#pragma once

#include "korvel/property_records_2008.h"
#include "property_column_2008.h"

namespace korvel::gost31369_2008 {

// Cell 0 of the eight rows from the values of their source rows: with
// `digits` when digitNoGost is set, else with 2 decimals.
void WriteKcalValues(INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, const PropertyColumn& values, bool digitNoGost,
                     const CellFormatter& digits);
// One cell of the eight rows from the finite figures of their source rows.
void WriteKcalCells(INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, PropertyCell cell, const PropertyColumn& figures,
                    const CellFormatter& format);

}  // namespace korvel::gost31369_2008
