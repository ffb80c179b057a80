// Report records of the calibration control by GOST 31371.1-2-2008, which
// the program's run writes itself: the header at 0, then one row per
// component of the control mixture in the order of its file. The print
// program reads them as they are (packed, texts zero-terminated in code
// page 1251, unused bytes 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

struct INFORM_REPORT_GRAD_12 {
    char Version[20];         // program version text
    char GsoFileName[260];    // control mixture file, no folder
    char ChromPath[3][260];   // the three calibration chromatograms, full paths
    std::int32_t CompCount;   // rows
    char Operator[61];        // of the last chromatogram that names one
    char Comment[501];        // the page's comment
    char RangeRemark[300];    // some row is out of the measuring range
};
static_assert(sizeof(INFORM_REPORT_GRAD_12) == 1926);
static_assert(offsetof(INFORM_REPORT_GRAD_12, CompCount) == 1060);
static_assert(offsetof(INFORM_REPORT_GRAD_12, Operator) == 1064);
static_assert(offsetof(INFORM_REPORT_GRAD_12, Comment) == 1125);
static_assert(offsetof(INFORM_REPORT_GRAD_12, RangeRemark) == 1626);

struct INFORM_REPORT_GRAD_12_ONECOMP {
    char Name[25];            // component of the mixture, cut to 24 characters
    char Mean[15];            // mean measured molar fraction of the three chromatograms, %
    char Certified[15];       // certified molar fraction, %
    std::uint8_t OutOfRange;  // the certified fraction lies outside the measuring range
    char Deviation[15];       // |certified - mean|, %
};
static_assert(sizeof(INFORM_REPORT_GRAD_12_ONECOMP) == 71);
static_assert(offsetof(INFORM_REPORT_GRAD_12_ONECOMP, OutOfRange) == 55);
static_assert(offsetof(INFORM_REPORT_GRAD_12_ONECOMP, Deviation) == 56);

#pragma pack(pop)

// The layouts the report hand-over reads these records by.
static_assert(sizeof(INFORM_REPORT_GRAD_12) == korvel::kInformReportGrad12.size);
static_assert(offsetof(INFORM_REPORT_GRAD_12, CompCount) == korvel::kInformReportGrad12.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_GRAD_12_ONECOMP) == korvel::kInformReportGrad12.firstRowSize);
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGrad12Record, INFORM_REPORT_GRAD_12, CompCount) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportGrad12Record, INFORM_REPORT_GRAD_12, RangeRemark));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGrad12OneCompRecord, INFORM_REPORT_GRAD_12_ONECOMP,
                                      OutOfRange) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportGrad12OneCompRecord, INFORM_REPORT_GRAD_12_ONECOMP, Deviation));
