// The two corrections the input assembly applies to one chromatogram's
// composition: methane by difference (or the normalisation of measured
// components to 100 % less the additional ones) and the correction for air
// that takes the nitrogen of the air let in with the oxygen away.
#pragma once

#include "korvel/calc_input.h"
#include "korvel/input_records.h"

namespace korvel::runs {

// The sums of one record, taken as its components are read.
struct CompositionSums {
    double All = 0;         // ConcNorm of every identified component
    double Other = 0;       // Conc of every identified component but the one by difference
    double Additional = 0;  // ConcNorm of the additional components
};

// Methane by difference (`methane` >= 0) gets 100 % less the others, in Conc
// and ConcNorm; measured methane (kMethaneByAnalysis) scales the identified
// components' ConcNorm to 100 % less the additional components; kNoMethane
// changes nothing.
void ApplyMethaneMode(TYPE_DATACHROM_COMP& comp, int methane, const CompositionSums& sums);

// Removes from nitrogen (position `nitrogen`) the nitrogen of the air that
// brought the oxygen (position `oxygen`): 78/21 of the oxygen from 0.02 %
// oxygen on, else 100/21; nitrogen never goes below 0, the oxygen becomes 0
// (Conc only with methane by difference), and methane by difference gains
// what nitrogen lost, or measured components are normalised again.
void CorrectForAir(TYPE_DATACHROM_COMP& comp, int methane, int nitrogen, int oxygen, double additionalSum);

}  // namespace korvel::runs
