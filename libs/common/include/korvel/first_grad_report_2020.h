// The report of the primary calibration by GOST 31371.7-2020 method C as the
// method C library writes it into a report stream: the header, then one row
// per component. Texts are zero-terminated CP1251; room for six mixtures and
// thirty chromatograms, of which four and twenty are used.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct INFORM_REPORT_FIRSTGRAD_2020 {
    char Version[20];
    std::int32_t ChromCount;
    std::int32_t GasCount;
    std::int32_t RowCount;
    char Operator[61];
    char ChromPath[30][260];
    double AnalysisTime[30];
    std::uint8_t TemperaturePresent;
    std::uint8_t PressurePresent;
    char Temperature[30][15];
    char Pressure[30][15];
    std::uint8_t Correct;
    char GsoFile[6][260];
    char Comment[501];
    char Verdict[300];
    char Remark[9][300];
    char GasMetrology[4][300];
    std::uint8_t Reserved15297[1800];
};
static_assert(sizeof(INFORM_REPORT_FIRSTGRAD_2020) == 17097);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, ChromPath) == 93);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, AnalysisTime) == 7893);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, GsoFile) == 9036);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, Verdict) == 11097);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, Remark) == 11397);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020, GasMetrology) == 14097);

// The repeatability of one mixture's five responses.
struct FirstGradRsd {
    char Rsd[15];
    char RsdLimit[15];
    std::uint8_t RsdFlag;
};

// The deviation of one mixture from the calibration characteristic.
struct FirstGradDeviation {
    char Deviation[15];
    char DeviationLimit[15];
    std::uint8_t DeviationFlag;
};

struct INFORM_REPORT_FIRSTGRAD_2020_ONECOMP {
    char Name[25];
    char GasConc[6][15];
    std::uint8_t GasRangeFlag[6];
    FirstGradRsd Repeatability[6];
    char Coefficient[15];
    FirstGradDeviation Deviations[6];
};
static_assert(sizeof(FirstGradRsd) == 31 && sizeof(FirstGradDeviation) == 31);
static_assert(sizeof(INFORM_REPORT_FIRSTGRAD_2020_ONECOMP) == 508);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020_ONECOMP, GasRangeFlag) == 115);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020_ONECOMP, Repeatability) == 121);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020_ONECOMP, Coefficient) == 307);
static_assert(offsetof(INFORM_REPORT_FIRSTGRAD_2020_ONECOMP, Deviations) == 322);

#pragma pack(pop)
