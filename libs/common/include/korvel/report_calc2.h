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
#include <cstdint>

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

// The header of the GOST 31369-2021 properties of a composition entered by
// hand; RowCount INFORM_REPORT_CALC2_ONECOMP rows follow it.
struct INFORM_REPORT_CALC2_2020 {
    char Version[20];
    std::int32_t ChromCount;     // 1 when a chromatogram was selected, else 0
    char Comment[501];
    std::int32_t RowCount;
    double CombustionTemperature;  // °C
    double MeteringTemperature;    // °C
    double ReferencePressure;      // kPa
    std::uint8_t IdealGas;
    char Operator[61];
    std::uint8_t Condition;
    std::uint8_t BeginData;
    std::uint8_t Reserved617[301];
    char SampleText[244];
    char PlaceText[100];
    char MethaneMethodText[100];
    char RealGasRemark[600];
    char ExcludedText[300];      // the components left out below 0.005 %
    std::uint8_t CompGost31369;
    char ChromPath[260];
    double ChromDateTime;        // TDateTime
    std::uint8_t Matrix;
    char ConcText[100][15];      // the entered columns, general format
    char UncText[100][15];
    char ConcRawText[100][15];
    char UncRawText[100][15];
};
static_assert(sizeof(INFORM_REPORT_CALC2_2020) == korvel::kInformReportCalc2_2020Record.size);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, RowCount) == korvel::kInformReportCalc2_2020.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, IdealGas) == 553);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, Condition) == 615);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, SampleText) == 918);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, RealGasRemark) == 1362);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, ExcludedText) == 1962);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, CompGost31369) == 2262);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, ChromDateTime) == 2523);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, ConcText) == 2532);
static_assert(offsetof(INFORM_REPORT_CALC2_2020, UncRawText) == 7032);

#pragma pack(pop)
