// Composition by GOST 31371.1-2-2008 from two parallel analyses: the mean
// normalised molar fractions with their expanded uncertainties (from the
// repeatability of the analyses, the host calibration and the
// calibration-control mixture), the check against the calibration range and
// the repeatability limit, volume and mass fractions, the components below
// 0.005 % left out, and the physical properties by GOST 31369-2008 or -2021.
#pragma once

#include <span>

#include "engines/frame/engine_context.h"
#include "engines/rules12/host_calibration.h"
#include "korvel/calc_record.h"

namespace korvel::engines {

struct Composition12Inputs {
    // The correction factor of each component from the last calibration
    // control (certified / mean measured fraction); a component past its end has 0.
    std::span<const double> ControlCorrection;
    // The host calibrations of the first analysis.
    const FirstAnalysisCalibrations& FirstAnalysis;
};

// Input stream: the two TYPE_DATACHROM_COMP records of the analyses
// (ConcNorm corrected and normalised, Conc measured); the first reference gas
// is the calibration-control mixture. Report stream: INFORM_REPORT_CALC_12,
// CompCount INFORM_REPORT_CALC_12_ONECOMP rows, GsoCount
// INFORM_REPORT_CALC_12_GSO_ONECOMP rows, the property record
// (INFORM_REPORT_PARAMETER_GAS_2021 when Use2021 is set, else
// INFORM_REPORT_PARAMETER_GAS_12) and INFORM_REPORT_CALC_ZERO. Sets no
// warning bits. A record without a report stream is left alone.
void CalcControlCalc_12(TYPE_DATA_ALL_DLL* data, const EngineContext& context, const Composition12Inputs& inputs);

}  // namespace korvel::engines
