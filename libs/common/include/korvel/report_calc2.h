// The records of a report of gas properties per chromatogram that follow its
// header: one block per chromatogram with that chromatogram's molar
// fractions, and one row per component with the mean composition. The
// GOST 31369-2008 property reports of the program and of Tarnwick write them,
// and the rows also follow the header of the properties of a composition
// entered by hand (GOST 31369-2021).
//
// Every number is a text of at most 14 characters in a 15-byte cell (CP1251,
// zero-terminated, zero-filled).
#pragma once

#include <cstddef>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

// One chromatogram of the calculation, in input order.
struct INFORM_REPORT_CALC2_CHROM_ONE {
    char ChromPath[260];     // run: full path of the chromatogram
    double ChromDateTime;    // run: its analysis time (TDateTime)
    char ConcText[100][15];  // molar fraction, %, of component i in this chromatogram
};
static_assert(sizeof(INFORM_REPORT_CALC2_CHROM_ONE) == korvel::kInformReportCalc2ChromOneRecord.size);
static_assert(offsetof(INFORM_REPORT_CALC2_CHROM_ONE, ChromDateTime) == 260);
static_assert(offsetof(INFORM_REPORT_CALC2_CHROM_ONE, ConcText) == 268);

// One component of the mean composition.
struct INFORM_REPORT_CALC2_ONECOMP {
    char Name[25];
    char Conc[15];            // mean molar fraction, %
    char VolumeFraction[15];  // %
    char MassFraction[15];    // %
};
static_assert(sizeof(INFORM_REPORT_CALC2_ONECOMP) == korvel::kInformReportCalc2OneCompRecord.size);
static_assert(offsetof(INFORM_REPORT_CALC2_ONECOMP, VolumeFraction) == 40);
static_assert(offsetof(INFORM_REPORT_CALC2_ONECOMP, MassFraction) == 55);

#pragma pack(pop)
