// Tarnwick's own report layouts. They carry the names of the program's
// records but are older and shorter forms of them, so they live in the
// library's namespace: the composition header (6955 bytes, against the
// program's 7715) with its 162-byte component rows, the header of the
// properties per chromatogram (2653 against 2663) and the accuracy-control
// header (5538 against 5539). Tarnwick writes only the fields named here;
// every other byte is left zero for the caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/header_remarks.h"

namespace korvel::calc2008 {

#pragma pack(push, 1)

// Composition by GOST 31371.7-2008 (CalcControlCalcDLL): the header, GsoRowCount
// rows INFORM_REPORT_GRADMIX_ONECOMP, CompRowCount rows INFORM_REPORT_CALC_ONECOMP,
// then INFORM_REPORT_PARAMETER_GAS.
struct INFORM_REPORT_CALC {
    std::uint8_t CallerFields[3023];
    std::int32_t GsoRowCount;
    std::int32_t CompRowCount;
    char Remark[6][kRemarkSlotSize];  // see CompositionRemark
    std::uint8_t CallerFields2[924];
    char PropertyRemark[4][kRemarkSlotSize];  // written by the property worker
};
static_assert(sizeof(INFORM_REPORT_CALC) == 6955);
static_assert(offsetof(INFORM_REPORT_CALC, GsoRowCount) == 3023);
static_assert(offsetof(INFORM_REPORT_CALC, Remark) == 3031);
static_assert(offsetof(INFORM_REPORT_CALC, PropertyRemark) == 5755);

struct INFORM_REPORT_CALC_ONECOMP {
    char Name[25];
    char ChromConc[2][15];        // the value of chromatogram 1 and 2; " -" without a second
    char Result[15];              // mean molar fraction, %
    char Uncertainty[15];         // its expanded uncertainty, % mol; " -" when none
    char Range[15];               // |value 1 - value 2|; " -" with one chromatogram
    char RangeLimit[15];          // admissible range; " -" when not computed
    std::uint8_t RangeFlag;       // outside the measuring range, or not covered by the standard
    std::uint8_t ConvergenceFlag; // range above the admissible range
    char MolarFraction[15];
    char VolumeFraction[15];
    char MassFraction[15];
};
static_assert(sizeof(INFORM_REPORT_CALC_ONECOMP) == 162);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, RangeFlag) == 115);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, MolarFraction) == 117);

// Properties per chromatogram (CalcControlCalc2DLL): the header, ChromCount
// blocks INFORM_REPORT_CALC2_CHROM_ONE, CompCount rows INFORM_REPORT_CALC2_ONECOMP,
// then INFORM_REPORT_PARAMETER_GAS.
struct INFORM_REPORT_CALC2 {
    std::uint8_t CallerFields[20];
    std::int32_t ChromCount;
    std::uint8_t CallerFields2[501];
    std::int32_t CompCount;
    std::uint8_t CallerFields3[924];
    char PropertyRemark[4][kRemarkSlotSize];  // written by the property worker
};
static_assert(sizeof(INFORM_REPORT_CALC2) == 2653);
static_assert(offsetof(INFORM_REPORT_CALC2, CompCount) == 525);
static_assert(offsetof(INFORM_REPORT_CALC2, PropertyRemark) == 1453);

// Accuracy control (CalcControlAccuracyDLL): the header, GsoCount rows
// INFORM_REPORT_GRADMIX_ONECOMP, then CompCount rows INFORM_REPORT_ACCURACY_ONECOMP.
struct INFORM_REPORT_ACCURACY {
    std::uint8_t CallerFields[3022];
    std::int32_t GsoCount;
    std::int32_t CompCount;
    char Verdict[100];
    char Remark[5][kRemarkSlotSize];  // see AccuracyRemark
    std::uint8_t CallerFields2[908];
};
static_assert(sizeof(INFORM_REPORT_ACCURACY) == 5538);
static_assert(offsetof(INFORM_REPORT_ACCURACY, Verdict) == 3030);
static_assert(offsetof(INFORM_REPORT_ACCURACY, Remark) == 3130);

#pragma pack(pop)

}  // namespace korvel::calc2008
