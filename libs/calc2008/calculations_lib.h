// Tarnwick's GOST 31371.7-2008 calculations. Each works on a calculation
// record whose streams are present, clears its report stream and writes its
// whole report there; problems show only as remarks, row flags and verdicts.
// Input outside the calculation's contract (too few chromatograms, counts
// past their arrays) gives a report without rows, and a negative verdict
// where the report has one.
#pragma once

#include "korvel/calc_record.h"

namespace korvel::calc2008 {

// Calibration control from three chromatograms of the calibration gas:
// INFORM_REPORT_GRAD and one INFORM_REPORT_GRAD_ONECOMP per component but the
// methane determined by difference.
void CalcControlGradLib(TYPE_DATA_ALL_DLL& data);

// Composition with uncertainty and checks from one or more chromatograms:
// INFORM_REPORT_CALC, the reference gas rows, the component rows and the
// GOST 31369-2008 properties of the mean composition.
void CalcControlCalcLib(TYPE_DATA_ALL_DLL& data);

// GOST 31369-2008 properties per chromatogram, without checks:
// INFORM_REPORT_CALC2, one block per chromatogram, the component rows and the
// properties of the mean composition.
void CalcControlCalc2Lib(TYPE_DATA_ALL_DLL& data);

// Accuracy control from two chromatograms of the control gas:
// INFORM_REPORT_ACCURACY, the control gas rows and the component rows.
void CalcControlAccuracyLib(TYPE_DATA_ALL_DLL& data);

}  // namespace korvel::calc2008
