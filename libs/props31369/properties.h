// Physical properties of a natural gas from its molar composition by
// GOST 31369-2021 (ISO 6976:2016): molar mass, compressibility factor,
// calorific values, densities and Wobbe indices, one per property slot.
#pragma once

#include <array>
#include <vector>

#include "component_data.h"
#include "korvel/property_records.h"

namespace korvel::props31369 {

constexpr double kAirMolarMass = 28.96546;     // g/mol, dry air

using SlotValues = std::array<double, kPropertySlotCount>;

// The 23 slot values at the reference conditions and the absolute pressure p
// (kPa). The composition is taken as it is, not renormalised. A quantity whose
// divisor (molar mass, molar volume, compressibility factor) is 0 is 0, as the
// standard's method has it; any other quantity without a defined value (a
// pressure of 0, a Wobbe index with a relative density of 0) is not a number.
SlotValues ComputeProperties(const std::vector<ComponentData>& components, const ReferenceConditions& conditions,
                             double pressure);

}  // namespace korvel::props31369
