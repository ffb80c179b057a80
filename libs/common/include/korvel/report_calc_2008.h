// Report records of the program's GOST 31371.7-2008 composition and of its
// GOST 31369-2008 properties per chromatogram, as the engines write them into
// a report stream and the runs, the report builders and the print program
// read them. Tarnwick writes older, shorter forms of the same names
// (libs/calc2008/report_records_lib.h); these are the program's.
//
// Every number is a text of at most 14 characters in a 15-byte cell (CP1251,
// zero-terminated, zero-filled); a cell without a number holds " -". Fields
// marked "run" are filled by the program's run after the calculation, those
// marked "properties" by the GOST 31369-2008 property routine; the engine
// leaves them zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_calc2.h"
#include "korvel/report_layouts.h"

#pragma pack(push, 1)

// Composition by GOST 31371.7-2008: the header, GsoCount rows
// INFORM_REPORT_GRADMIX_ONECOMP, CompCount rows INFORM_REPORT_CALC_ONECOMP,
// one property pair (four with passport types 1..3), INFORM_REPORT_CALC_ZERO.
struct INFORM_REPORT_CALC {
    char Version[20];                // run
    std::uint8_t ChromStream;        // run: the instrument is a stream chromatograph
    std::uint8_t Data2021;           // run: 1 with the GOST 31369-2021 data
    char ChromPath[2][260];          // run
    double ChromDateTime[2];         // run: analysis times (TDateTime)
    char Comment[501];               // run
    char GsoFileName[260];           // run: reference-gas file, no folder
    std::uint8_t GradChromCount;     // run: at most 3
    char GradChromName[3][260];      // run
    double GradChromDateTime[3];     // run
    char RemarkDifferentGrad[300];   // run
    char RemarkNoCalibration[300];   // run
    char RemarkGradCount[300];       // run
    std::int32_t GsoCount;           // reference-gas rows
    std::int32_t CompCount;          // component rows
    char RemarkNoNormData[300];
    char RemarkOutOfRange[300];
    char RemarkDeviation[300];
    char RemarkExtendedRange[300];
    char RemarkUncertaintyExceeds[300];
    char RemarkNoUncertainty[300];
    std::uint8_t OutOfRange;         // a component lies outside even its widened range
    double CombustionTemperature;    // run: °C
    double MeteringTemperature;      // run: °C
    double ReferencePressure;        // run: kPa
    std::uint8_t IdealGas;           // run
    char Operator[61];               // run
    std::uint8_t BeginData;          // run
    char SpareRemark[300];           // always empty
    std::uint8_t SpareRemarkRed;     // always 0
    char SampleText[244];            // run
    char PlaceText[100];             // run
    char AirCorrectionText[100];     // run
    char MethaneMethodText[100];     // run
    char PropRemarkOutOfRange[300];  // properties
    char PropRemarkNoNormData[300];  // properties
    char PropRemarkUncertainty[300]; // properties
    char RemarkExcluded[300];        // components left out below 0.005 %
    std::uint8_t Condition;          // run
    std::uint8_t CompGOST31371;      // run
    std::uint8_t CompGOST31369;      // run
    std::uint8_t Passport;           // run
    double SamplingDateTime;         // run
    char Lab[50];                    // run
    char Input[40];                  // run
    double IssueDateTime;            // run
    char SampleNumber[10];           // run
    char SampleSeries[10];           // run
    char Injener[20];                // run
    char MainLab[20];                // run
    std::uint8_t HeaderKind;         // run
    char FileAdd[260];               // run
    char Interval[40];               // run
    double IssueDate2;               // run
    char Age[20];                    // run
    char ManProba[20];               // run
    char SampleLabel[81];            // run
    char SumText[3][15];             // passport types 1..3: totals of the means, volume and mass fractions
    char ChromSumText[3][15];        // passport types 1..3: totals of chromatogram 1, 2 and of the means
    char GroupMassConcText[4][15];   // passport types 1..3: C3+, C3-C4, C5+, C6+, g/m³
};
static_assert(sizeof(INFORM_REPORT_CALC) == korvel::kInformReportCalc.size);
static_assert(offsetof(INFORM_REPORT_CALC, ChromPath) == 22);
static_assert(offsetof(INFORM_REPORT_CALC, ChromDateTime) == 542);
static_assert(offsetof(INFORM_REPORT_CALC, GradChromCount) == 1319);
static_assert(offsetof(INFORM_REPORT_CALC, GradChromDateTime) == 2100);
static_assert(offsetof(INFORM_REPORT_CALC, RemarkDifferentGrad) == 2124);
static_assert(offsetof(INFORM_REPORT_CALC, GsoCount) == korvel::kInformReportCalc.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC, CompCount) == korvel::kInformReportCalc.secondCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC, RemarkNoNormData) == 3032);
static_assert(offsetof(INFORM_REPORT_CALC, RemarkNoUncertainty) == 4532);
static_assert(offsetof(INFORM_REPORT_CALC, OutOfRange) == 4832);
static_assert(offsetof(INFORM_REPORT_CALC, IdealGas) == 4857);
static_assert(offsetof(INFORM_REPORT_CALC, BeginData) == 4919);
static_assert(offsetof(INFORM_REPORT_CALC, SpareRemarkRed) == 5220);
static_assert(offsetof(INFORM_REPORT_CALC, SampleText) == 5221);
static_assert(offsetof(INFORM_REPORT_CALC, PropRemarkOutOfRange) == 5765);
static_assert(offsetof(INFORM_REPORT_CALC, PropRemarkNoNormData) == 6065);
static_assert(offsetof(INFORM_REPORT_CALC, PropRemarkUncertainty) == 6365);
static_assert(offsetof(INFORM_REPORT_CALC, RemarkExcluded) == 6665);
static_assert(offsetof(INFORM_REPORT_CALC, Condition) == 6965);
static_assert(offsetof(INFORM_REPORT_CALC, SamplingDateTime) == 6969);
static_assert(offsetof(INFORM_REPORT_CALC, IssueDateTime) == 7067);
static_assert(offsetof(INFORM_REPORT_CALC, HeaderKind) == 7135);
static_assert(offsetof(INFORM_REPORT_CALC, IssueDate2) == 7436);
static_assert(offsetof(INFORM_REPORT_CALC, SampleLabel) == 7484);
static_assert(offsetof(INFORM_REPORT_CALC, SumText) == 7565);
static_assert(offsetof(INFORM_REPORT_CALC, ChromSumText) == 7610);
static_assert(offsetof(INFORM_REPORT_CALC, GroupMassConcText) == 7655);
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, ChromDateTime));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, CompCount));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, OutOfRange));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, ReferencePressure));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, Passport));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, IssueDate2));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, RemarkExcluded));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, SampleLabel));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalcRecord, INFORM_REPORT_CALC, GroupMassConcText));

// One component of the composition.
struct INFORM_REPORT_CALC_ONECOMP {
    char Name[25];
    char ChromConc[2][15];      // the value of chromatogram 1 and 2; empty without a second
    char MeanConc[15];          // mean molar fraction, %
    char Uncertainty[15];       // expanded uncertainty, % mol; the run puts "±" in front
    char Range[15];             // |x1 - x2|
    char RangeLimit[15];        // repeatability limit
    std::uint8_t ConcFlag;      // no normative data, or outside even the widened range
    std::uint8_t RangeFlag;     // Range exceeds RangeLimit
    char Conc[15];              // final molar fraction, %
    char VolumeFraction[15];    // %
    char MassFraction[15];      // %
    char Conc4[15];             // final molar fraction with four decimals
};
static_assert(sizeof(INFORM_REPORT_CALC_ONECOMP) == korvel::kInformReportCalc.secondRowSize);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, MeanConc) == 55);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, RangeLimit) == 100);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, ConcFlag) == 115);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, Conc) == 117);
static_assert(offsetof(INFORM_REPORT_CALC_ONECOMP, Conc4) == 162);
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcOneCompRecord, INFORM_REPORT_CALC_ONECOMP, ConcFlag));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalcOneCompRecord, INFORM_REPORT_CALC_ONECOMP, RangeFlag));

// Properties per chromatogram by GOST 31369-2008: the header, ChromCount
// records INFORM_REPORT_CALC2_CHROM_ONE, CompCount rows
// INFORM_REPORT_CALC2_ONECOMP, INFORM_REPORT_PARAMETER_GAS and its kcal record,
// INFORM_REPORT_CALC_ZERO.
struct INFORM_REPORT_CALC2 {
    char Version[20];                // run
    std::int32_t ChromCount;         // chromatogram records after the header
    char Comment[501];               // run
    std::int32_t CompCount;          // component rows
    double CombustionTemperature;    // run: °C
    double MeteringTemperature;      // run: °C
    double ReferencePressure;        // run: kPa
    std::uint8_t IdealGas;           // run
    char Operator[61];               // run
    std::uint8_t BeginData;          // run
    char SpareRemark[300];           // always empty
    std::uint8_t SpareRemarkRed;     // always 0
    char SampleText[244];            // run
    char PlaceText[100];             // run
    char AirCorrectionText[100];     // run
    char MethaneMethodText[100];     // run
    char PropRemarkOutOfRange[300];  // properties
    char PropRemarkNoNormData[300];  // properties
    char PropRemarkUncertainty[300]; // properties
    char RemarkExcluded[300];        // components left out below 0.005 %
    std::uint8_t Condition;          // run
    std::uint8_t CompGOST31369;      // run
};
static_assert(sizeof(INFORM_REPORT_CALC2) == korvel::kInformReportCalc2.size);
static_assert(offsetof(INFORM_REPORT_CALC2, ChromCount) == korvel::kInformReportCalc2.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC2, CompCount) == korvel::kInformReportCalc2.secondCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC2, CombustionTemperature) == 529);
static_assert(offsetof(INFORM_REPORT_CALC2, IdealGas) == 553);
static_assert(offsetof(INFORM_REPORT_CALC2, BeginData) == 615);
static_assert(offsetof(INFORM_REPORT_CALC2, SpareRemarkRed) == 916);
static_assert(offsetof(INFORM_REPORT_CALC2, SampleText) == 917);
static_assert(offsetof(INFORM_REPORT_CALC2, PropRemarkOutOfRange) == 1461);
static_assert(offsetof(INFORM_REPORT_CALC2, PropRemarkNoNormData) == 1761);
static_assert(offsetof(INFORM_REPORT_CALC2, PropRemarkUncertainty) == 2061);
static_assert(offsetof(INFORM_REPORT_CALC2, RemarkExcluded) == 2361);
static_assert(offsetof(INFORM_REPORT_CALC2, Condition) == 2661);
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc2Record, INFORM_REPORT_CALC2, ReferencePressure));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc2Record, INFORM_REPORT_CALC2, CompGOST31369));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc2Record, INFORM_REPORT_CALC2, RemarkExcluded));

#pragma pack(pop)
