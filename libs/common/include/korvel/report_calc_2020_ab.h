// The shorter form of the 2020 composition report's header that the methods A
// and B build of the GOST 31371.7-2020 library writes (Tarnwick2020A,
// Tarnwick2020B): the fields of INFORM_REPORT_CALC_2020 under the same names,
// with room for two calibration-gas files and ten calibration chromatograms,
// no gas count, no metrology remark and no passport fields. The rows after
// it are those of the full form: the first calibration gas's
// INFORM_REPORT_GRADMIX_ONECOMP rows, then INFORM_REPORT_CALC_2020_ONECOMP.
// No caller completes this header: the fields marked "run" in the full form
// stay zero here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

struct INFORM_REPORT_CALC_2020_AB {
    char Version[20];
    std::uint8_t ChromStream;
    std::uint8_t Method;  // 0 method A (А), 1 method B (Б)
    std::uint8_t Data2021;
    char ChromPath[2][260];
    double ChromDateTime[2];
    char Comment[501];
    std::uint8_t TempCorrection;
    std::uint8_t PressCorrection;
    char DosingTemperatureText[2][15];
    char DosingPressureText[2][15];
    char GsoFileName[2][260];
    std::uint8_t GradChromCount;
    char GradChromName[10][260];
    double GradChromDateTime[10];
    char RemarkDifferentGrad[300];
    char RemarkNoCalibration[300];
    char RemarkGradCount[300];
    std::int32_t GsoCount;   // rows of the calibration gas
    std::int32_t CompCount;  // component rows
    char RemarkNoNormData[300];
    char RemarkOutOfRange[300];
    char RemarkDeviation[300];
    char RemarkDiscrepancy[300];
    char RemarkLowerBoundA[300];  // the full form's slot of that name; not written here
    char RemarkNoUncertainty[300];
    std::uint8_t OutOfRange;
    double CombustionTemperature;
    double MeteringTemperature;
    double ReferencePressure;
    std::uint8_t Averaging;
    char AveragingText[100];
    std::uint8_t IdealGas;
    char Operator[61];
    std::uint8_t BeginData;
    char SpareRemark[300];
    std::uint8_t SpareRemarkRed;
    char SampleText[244];
    char PlaceText[100];
    char AirCorrectionText[100];
    char MethaneMethodText[100];
    char PropRemark1[300];  // GOST 31369-2008 worker: components outside its ranges
    char PropRemark2[300];
    char PropRemark3[300];
    // The remark on components without an uncertainty, of the gas properties
    // library or of the GOST 31369-2008 worker.
    char RemarkExcluded[300];
    std::uint8_t Condition;
    std::uint8_t CompGOST31371;
    std::uint8_t CompGOST31369;
};

#pragma pack(pop)

static_assert(sizeof(INFORM_REPORT_CALC_2020_AB) == korvel::kInformReportCalc2020AB.size);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, GsoCount) == korvel::kInformReportCalc2020AB.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, CompCount) == korvel::kInformReportCalc2020AB.secondCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkExcluded) ==
              korvel::kInformReportCalc2020ABPropertyRemarkOffset);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, Method) == 21);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, ChromDateTime) == 543);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, GradChromDateTime) == 4243);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkNoNormData) == 5231);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkOutOfRange) == 5531);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkDeviation) == 5831);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkDiscrepancy) == 6131);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, RemarkNoUncertainty) == 6731);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, OutOfRange) == 7031);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, Averaging) == 7056);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, AveragingText) == 7057);
static_assert(offsetof(INFORM_REPORT_CALC_2020_AB, PropRemark1) == 8065);
