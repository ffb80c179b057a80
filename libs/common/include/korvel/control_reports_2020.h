// Report records of the GOST 31371.7-2020 calibration control and accuracy
// control as the three library builds write them into a report stream: the
// method C layouts and the older ones of the methods A/B build. Texts are
// zero-terminated CP1251; a number cell is char[15].
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/control_reports_2008.h"

#pragma pack(push, 1)

// Calibration control, method C: the header, then RowCount rows.
struct INFORM_REPORT_GRAD_2020 {
    char Version[20];
    char ChromPath[3][260];
    double AnalysisTime[3];
    char Comment[501];
    std::uint8_t TemperaturePresent;
    std::uint8_t PressurePresent;
    char Temperature[3][15];
    char Pressure[3][15];
    char GsoFile[260];
    std::int32_t RowCount;
    char Verdict[100];
    std::uint8_t VerdictRed;
    char Operator[61];
    char Remark[6][300];
    std::uint8_t MethodIndex;  // MethodConstant - 2
};
static_assert(sizeof(INFORM_REPORT_GRAD_2020) == 3644);
static_assert(offsetof(INFORM_REPORT_GRAD_2020, RowCount) == 1677);
static_assert(offsetof(INFORM_REPORT_GRAD_2020, Remark) == 1843);
static_assert(offsetof(INFORM_REPORT_GRAD_2020, MethodIndex) == 3643);

struct INFORM_REPORT_GRAD_2020_ONECOMP {
    char Name[25];
    char K1[15];
    char K2[15];
    char K3[15];
    char Mean[15];
    std::uint8_t GasRangeFlag;
    std::uint8_t MeasRangeFlag;
    char RelRange[15];
    std::uint8_t RelRangeFlag;
    char RelRangeLimit[15];
    char MolarFraction[15];
    char GsoMolarFraction[15];
    char Deviation[15];
    std::uint8_t DeviationFlag;
    char DeviationLimit[15];
};
static_assert(sizeof(INFORM_REPORT_GRAD_2020_ONECOMP) == 179);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_ONECOMP, RelRange) == 87);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_ONECOMP, DeviationLimit) == 164);

// Calibration control of the methods A/B build: the library writes the row
// count, the verdict, slots 0..3 and the method; the rest stays zero.
struct INFORM_REPORT_GRAD_2020_AB {
    std::uint8_t Reserved0[1677];
    std::int32_t RowCount;
    char Verdict[100];
    std::uint8_t Reserved1781[62];
    char Remark[4][300];
    std::uint8_t MethodIndex;  // 0 method A, 1 method B
};
static_assert(sizeof(INFORM_REPORT_GRAD_2020_AB) == 3044);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_AB, Remark) == 1843);

// A methods A/B row: the method C row without MeasRangeFlag; the cells from
// MolarFraction on hold " -".
struct INFORM_REPORT_GRAD_2020_AB_ONECOMP {
    char Name[25];
    char K1[15];
    char K2[15];
    char K3[15];
    char Mean[15];
    std::uint8_t GasRangeFlag;
    char RelRange[15];
    std::uint8_t RelRangeFlag;
    char RelRangeLimit[15];
    char MolarFraction[15];
    char GsoMolarFraction[15];
    char Deviation[15];
    std::uint8_t DeviationFlag;
    char DeviationLimit[15];
};
static_assert(sizeof(INFORM_REPORT_GRAD_2020_AB_ONECOMP) == 178);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_AB_ONECOMP, RelRange) == 86);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_AB_ONECOMP, MolarFraction) == 117);
static_assert(offsetof(INFORM_REPORT_GRAD_2020_AB_ONECOMP, DeviationLimit) == 163);

// Accuracy control, method C: the header, then RowCount rows.
struct INFORM_REPORT_ACCURACY_2020 {
    char Version[20];
    std::uint8_t ChromStream;
    char ChromPath[2][260];
    double AnalysisTime[2];
    char Comment[501];
    std::uint8_t TemperaturePresent;
    std::uint8_t PressurePresent;
    char Temperature[2][15];
    char Pressure[2][15];
    char GsoFile[260];
    char ProgramRemark[3][300];
    std::int32_t RowCount;
    char Verdict[100];
    char Remark[6][300];
    std::uint8_t VerdictRed;
    char Operator[61];
    std::uint8_t BeginDataAccuracy;
    char ProgramText[300];
    std::uint8_t ProgramTextRed;
    char SampleText[244];
    char PlaceText[100];
    char MethaneText[100];
    char ProgramText2[100];
    std::uint8_t MethodIndex;  // MethodConstant - 2
};
static_assert(sizeof(INFORM_REPORT_ACCURACY_2020) == 5093);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020, RowCount) == 2280);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020, Remark) == 2384);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020, VerdictRed) == 4184);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020, ProgramTextRed) == 4547);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020, MethodIndex) == 5092);

// Accuracy control of the methods A/B build.
struct INFORM_REPORT_ACCURACY_2020_AB {
    std::uint8_t Reserved0[3085];
    std::int32_t GasComponentCount;  // Count of the control gas
    std::int32_t RowCount;
    char Verdict[100];
    char OutOfRange[300];
    std::uint8_t Reserved3493[300];
    char NoData[300];
    char Widened[300];
    char NoUncertainty[300];
    std::uint8_t Reserved4693[908];
    std::uint8_t MethodIndex;  // 0 method A, 1 method B
};
static_assert(sizeof(INFORM_REPORT_ACCURACY_2020_AB) == 5602);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020_AB, OutOfRange) == 3193);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020_AB, NoData) == 3793);
static_assert(offsetof(INFORM_REPORT_ACCURACY_2020_AB, NoUncertainty) == 4393);

// Rows of the accuracy control, every build: INFORM_REPORT_ACCURACY_ONECOMP
// (korvel/control_reports_2008.h).

#pragma pack(pop)
