// The optimal calibration characteristic of a GOST 31371.1-2-2008 primary
// calibration: per component, the polynomial of lowest useful degree that
// gives the molar fraction from the detector response, fitted to the points
// of all calibration chromatograms after Grubbs' outlier test within each
// level (one certified molar fraction).
#pragma once

#include <cstdint>
#include <string>

#include "korvel/calc_record.h"

namespace korvel::engines {

// Outlier criteria (InstrumentState.Limit).
enum GrubbsCriterion : std::uint8_t {
    kGrubbsNone = 0,
    kGrubbsLargest = 1,
    kGrubbsSmallest = 2,
    kGrubbsBoth = 3,  // the largest, then the smallest
};

// Input stream: one TYPE_DATACHROM_OPTGRAD_12 per calibration chromatogram.
// Report stream: INFORM_REPORT_OPTGRAD_12 at 0 and one
// INFORM_REPORT_OPTGRAD_12_ONECOMP per component of the first record.
// The input records are changed in place: a rejected response is set to 0 in
// its own record, and the first record receives each component's
// coefficients K0..K3 and model number (1 linear, 3 quadratic, 5 cubic).
//
// False when a component cannot be calibrated (no significant model, or more
// levels or points than the working data hold): `errorText` (code page 1251)
// says which; the rows of the components before it stay, no header is
// written.
bool CalcOptimalRegression_12(TYPE_DATA_ALL_DLL* data, std::uint8_t limit, std::string& errorText);

}  // namespace korvel::engines
