// Records that the program's runs write into a calculation record's input
// stream (or pass beside it) and that the libraries read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/calc_record.h"

#pragma pack(push, 1)

// One chromatogram of a run; records stand back to back from position 0.
struct TYPE_DATACHROM_COMP {
    std::int32_t CompCount;       // number of components, at most 100
    std::int32_t ChromCompCount;  // components from the chromatogram's peaks (first)
    std::int32_t AddCompCount;    // additional components entered by hand, at most 10
    char Name[100][51];           // component names as in the chromatogram
    double Conc[100];             // measured molar fractions, %, not normalised
    double ConcNorm[100];         // normalised molar fractions, %
    double AddUnc[10];            // expanded uncertainty, %, of additional component k
    double GradCoef[100];         // calibration coefficient of each component
};
static_assert(sizeof(TYPE_DATACHROM_COMP) == 7592);
static_assert(offsetof(TYPE_DATACHROM_COMP, Conc) == 5112);
static_assert(offsetof(TYPE_DATACHROM_COMP, ConcNorm) == 5912);
static_assert(offsetof(TYPE_DATACHROM_COMP, AddUnc) == 6712);
static_assert(offsetof(TYPE_DATACHROM_COMP, GradCoef) == 6792);

// Calibration-control data, after three TYPE_DATACHROM_COMP records. The
// methods A/B library build reads only its first 9972 bytes.
struct TYPE_DATACHROM_GRAD_2020 {
    char MethodFile[260];
    std::int32_t CompCount;
    std::int32_t MethaneDiffIndex;  // methane by difference: its index; -1 measured
    char Name[100][25];
    double Response[100][3];        // response of component i in chromatogram k
    double Response2[100][3];       // second value
    double CalibIntercept[100];     // response = intercept + slope * molar fraction
    double CalibSlope[100];
    char ChromPath[3][260];
    double AnalysisTime[3];
    double GsoConc[100];            // certified molar fraction in the calibration gas, %
};
static_assert(sizeof(TYPE_DATACHROM_GRAD_2020) == 10772);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, Response) == 2768);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, Response2) == 5168);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, CalibIntercept) == 7568);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, CalibSlope) == 8368);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, ChromPath) == 9168);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, AnalysisTime) == 9948);
static_assert(offsetof(TYPE_DATACHROM_GRAD_2020, GsoConc) == 9972);
constexpr std::size_t kGrad2020SizeAB = 9972;

// Primary calibration of method C: 2 to 4 mixtures of 5 chromatograms each.
struct TYPE_DATACHROM_FIRSTGRAD_2020 {
    char MethodFile[260];
    std::int32_t ChromCount;        // 10, 15 or 20
    std::int32_t GasCount;          // 2..4
    std::int32_t ComponentCount;    // at most 100
    std::uint8_t Reserved272[24];
    std::int32_t MethaneDiffIndex;  // methane by difference: its index; -1 measured
    char ComponentName[100][25];
    std::uint8_t Reserved2800[100];
    double GasResponse[6][100][5];  // [mixture][component][chromatogram]
    double GasResponse2[6][100][5];
    char GasPath[6][260];
    char ChromFile[30][260];        // five per mixture, in mixture order
    double ChromTime[30];
    double GasConc[6][100];         // certified molar fraction, %; 0 = not in mixture
    double GasUnc[6][100];          // certified expanded uncertainty, %
    char GasComponentName[6][100][25];
};
static_assert(sizeof(TYPE_DATACHROM_FIRSTGRAD_2020) == 85100);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, MethaneDiffIndex) == 296);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasResponse) == 2900);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasResponse2) == 26900);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasPath) == 50900);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, ChromFile) == 52460);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, ChromTime) == 60260);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasConc) == 60500);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasUnc) == 65300);
static_assert(offsetof(TYPE_DATACHROM_FIRSTGRAD_2020, GasComponentName) == 70100);

// One chromatogram of an optimal calibration (GOST 31371.1-2-2008).
struct TYPE_DATACHROM_OPTGRAD_12 {
    char MethodFile[260];
    std::int32_t CompCount;
    std::uint8_t Reserved264[100];
    std::int32_t ModelCode[100];    // record 0 only: 1 linear, 3 quadratic, 5 cubic
    char Name[100][51];
    double Value1[100];             // response
    double Value2[100];
    char GsoPath[260];              // the chromatogram's reference gas mixture file
    char GsoId[20];                 // identification text from that file's header
    char GsoDate[20];               // date text, empty when the file has none
    char ChromPath[260];
    double GsoConc[100];            // certified molar fraction, %
    double Coef[4][100];            // record 0 only: c0..c3 per component
};
static_assert(sizeof(TYPE_DATACHROM_OPTGRAD_12) == 12024);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, ModelCode) == 364);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, Name) == 764);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, Value1) == 5864);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, GsoPath) == 7464);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, ChromPath) == 7764);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, GsoConc) == 8024);
static_assert(offsetof(TYPE_DATACHROM_OPTGRAD_12, Coef) == 8824);

// Passed beside the record to the method C composition and primary calibration.
struct TYPE_OTHER_GRAD {
    std::uint8_t GradMetrologyFailed;  // a calibration gas failed the standard's metrology
    std::int32_t GsoCount;             // number of calibration gases, 2..6
    TYPE_DATA_GSO* Gso[4];             // gases 3..6; null beyond GsoCount
};
static_assert(offsetof(TYPE_OTHER_GRAD, Gso) == 5);
static_assert(sizeof(void*) != 8 || sizeof(TYPE_OTHER_GRAD) == 37);

#pragma pack(pop)
