// Rows that several of Tarnwick's reports share: the certified components of
// the reference gas, and the volume and mass fractions of a mean composition.
#pragma once

#include <optional>
#include <vector>

#include "korvel/report_calc_2020.h"
#include "lib_calc_input.h"

namespace korvel::calc2008 {

// One row per component of the reference gas, in its order: name, certified
// molar fraction and its expanded uncertainty, both by FloatToStrDigitsLib.
std::vector<INFORM_REPORT_GRADMIX_ONECOMP> GasRowsLib(const TYPE_DATA_ALL_DLL& data);

struct CompositionFractions {
    std::vector<double> Volume;  // %, per component
    std::vector<double> Mass;    // %, per component
};

// volume_i = 100 x_i Z_i / sum x_j Z_j and mass_i = 100 x_i M_i / sum x_j M_j
// of the mean molar fractions x, with each component's compression factor at
// the metering temperature and its molar mass; none when a component has no
// table row, the metering temperature is unknown or a sum is 0.
std::optional<CompositionFractions> CompositionFractionsLib(const LibCalcInput& input, const std::vector<double>& mean);

}  // namespace korvel::calc2008
