// Report records of the detector linearity control: the header at 0, then
// ComponentCount rows, as the control leaves them in the linearity page's
// report stream for the print program. Every number is a fixed-point text
// of at most 14 characters in a 15-byte cell (CP1251, zero-terminated,
// zero-filled); a cell without a number holds " -".
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

namespace korvel {
constexpr int kLineDetLevels = 5;  // the five reference gas mixtures, lean to rich
constexpr int kLineDetMaxChromatograms = 100;
}  // namespace korvel

#pragma pack(push, 1)

struct INFORM_REPORT_LINEDET_2020 {
    char Version[20];
    std::int32_t ChromCount;        // selected chromatograms
    std::int32_t ComponentCount;    // rows
    char GsoPath[korvel::kLineDetLevels][260];  // mixture file of level 1..5
    char ChromPath[korvel::kLineDetMaxChromatograms][260];  // in selection order
    double ChromDateTime[korvel::kLineDetMaxChromatograms];  // TDateTime; 0 for one that cannot be read
    char RemarkGsoOutOfRange[300];  // mixture components outside their band at every level
    std::uint8_t BeginData;         // print the table of input data
    char Comment[501];
    char Operator[61];
    char Verdict[300];
};
static_assert(sizeof(INFORM_REPORT_LINEDET_2020) == 29291);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, ComponentCount) == 24);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, GsoPath) == 28);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, ChromPath) == 1328);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, ChromDateTime) == 27328);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, RemarkGsoOutOfRange) == 28128);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, BeginData) == 28428);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, Comment) == 28429);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, Operator) == 28930);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, Verdict) == 28991);

// One component, in the order of the chromatograms' identified components.
struct INFORM_REPORT_LINEDET_2020_ONECOMP {
    char Name[25];
    char RsdRel[korvel::kLineDetLevels][15];          // relative standard deviation of the responses, %
    char RsdLimit[korvel::kLineDetLevels][15];        // its limit, %
    char Correlation[15];                              // of the calibration line
    char DeviationRel[korvel::kLineDetLevels][15];    // certified value against the line's value, %
    char DeviationLimit[korvel::kLineDetLevels][15];  // its limit, %
    std::uint8_t RsdFlag[korvel::kLineDetLevels];
    std::uint8_t CorrelationFlag;                      // r below 0.999
    std::uint8_t DeviationFlag[korvel::kLineDetLevels];
};
static_assert(sizeof(INFORM_REPORT_LINEDET_2020_ONECOMP) == 351);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, RsdLimit) == 100);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, Correlation) == 175);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, DeviationRel) == 190);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, DeviationLimit) == 265);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, RsdFlag) == 340);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, CorrelationFlag) == 345);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020_ONECOMP, DeviationFlag) == 346);

#pragma pack(pop)

// The layout the report hand-over reads these records by.
static_assert(sizeof(INFORM_REPORT_LINEDET_2020) == korvel::kInformReportLineDet2020.size);
static_assert(offsetof(INFORM_REPORT_LINEDET_2020, ComponentCount) ==
              korvel::kInformReportLineDet2020.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_LINEDET_2020_ONECOMP) == korvel::kInformReportLineDet2020.firstRowSize);
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020Record, INFORM_REPORT_LINEDET_2020, ChromCount) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020Record, INFORM_REPORT_LINEDET_2020,
                                      ComponentCount) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020Record, INFORM_REPORT_LINEDET_2020,
                                      ChromDateTime) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020Record, INFORM_REPORT_LINEDET_2020, BeginData) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportLineDet2020Record, INFORM_REPORT_LINEDET_2020, Verdict));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020OneCompRecord,
                                      INFORM_REPORT_LINEDET_2020_ONECOMP, RsdFlag) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportLineDet2020OneCompRecord,
                                      INFORM_REPORT_LINEDET_2020_ONECOMP, DeviationFlag) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportLineDet2020OneCompRecord,
                                    INFORM_REPORT_LINEDET_2020_ONECOMP, Correlation));
