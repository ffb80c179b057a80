// Report records of the GOST 31371.1-2-2008 composition and of the optimal
// calibration characteristic as the program's engines write them into a
// report stream.
//
// Composition: the header at 0, CompCount component rows, GsoCount rows of
// the calibration-control mixture, the property record (GOST 31369-2021 or
// the 1320-byte GOST 31369-2008 one), then the components left out below
// 0.005 % (INFORM_REPORT_CALC_ZERO). Optimal calibration: the header at 0,
// then CompCount rows.
//
// Every number is a text of at most 14 characters in a 15-byte cell (CP1251,
// zero-terminated, zero-filled); a cell without a number holds " -". Fields
// marked "run" are filled by the program's run after the calculation; the
// calculation leaves them zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

struct INFORM_REPORT_CALC_12 {
    char Version[20];            // run: program version text
    std::uint8_t PassportType;   // run
    std::uint8_t Data2021;       // run: 1 = the GOST 31369-2021 property record follows the rows
    double SampleTime;           // run: sampling time of the first analysis (TDateTime)
    std::int32_t SampleNumber;   // run
    char ChromPath[2][260];      // run: the two analyses
    double ChromTime[2];         // run: their analysis times (TDateTime)
    char Comment[501];           // run
    std::int32_t CompCount;      // component rows
    char RangeText[100];         // a component row has RangeFlag
    char RepeatText[100];        // a component row has RepeatFlag
    char GsoFile[260];           // run: calibration-control mixture file, no folder
    char GsoRangeText[100];      // a mixture row has RangeFlag
    char GradChromPath[3][260];  // run: the calibration-control chromatograms
    double GradTime;             // run: time of the last calibration control
    std::int32_t GsoCount;       // mixture rows
    double FireTemp;             // run: combustion reference temperature, °C
    double MesurTemp;            // run: metering reference temperature, °C
    double MesurPressure;        // run: 101.325 kPa
    std::uint8_t CorrectRegression;  // run: 1
    char Operator[61];           // run
    char ProbaText[244];         // run
    char PlaceText[100];         // run
    char AirText[100];           // run
    char RemarkNote5[300];       // the GOST 31369-2008 properties: components outside the ranges of note 5
    char RemarkNoData[300];      // components without a component-table row
    char RemarkSmall[300];       // components left out below 0.005 %
    char RemarkNoUnc[300];       // components without an uncertainty
    std::uint8_t Condition;      // run: settings switches
    std::uint8_t ShowGradData;
    std::uint8_t IdealGas;
    std::uint8_t CompGOST31371;
    std::uint8_t CompGOST31369;
    char Lab[50];                // run: passport texts
    char Input[40];
    double IssueDateTime;
    char NumProba[10];
    char NumPassport[10];
    char Injener[20];
    char MainLab[20];
    char GsoName[71];            // run: name of the calibration-control mixture
    char OptGradTime[40];        // run: the optimal calibration
    char LevelName[20][20];
    char LevelValue[20][20];
    char ShewhartText[260];
};
static_assert(sizeof(INFORM_REPORT_CALC_12) == 5491);
static_assert(offsetof(INFORM_REPORT_CALC_12, SampleTime) == 22);
static_assert(offsetof(INFORM_REPORT_CALC_12, SampleNumber) == 30);
static_assert(offsetof(INFORM_REPORT_CALC_12, ChromPath) == 34);
static_assert(offsetof(INFORM_REPORT_CALC_12, ChromTime) == 554);
static_assert(offsetof(INFORM_REPORT_CALC_12, Comment) == 570);
static_assert(offsetof(INFORM_REPORT_CALC_12, CompCount) == 1071);
static_assert(offsetof(INFORM_REPORT_CALC_12, RangeText) == 1075);
static_assert(offsetof(INFORM_REPORT_CALC_12, RepeatText) == 1175);
static_assert(offsetof(INFORM_REPORT_CALC_12, GsoFile) == 1275);
static_assert(offsetof(INFORM_REPORT_CALC_12, GsoRangeText) == 1535);
static_assert(offsetof(INFORM_REPORT_CALC_12, GradChromPath) == 1635);
static_assert(offsetof(INFORM_REPORT_CALC_12, GradTime) == 2415);
static_assert(offsetof(INFORM_REPORT_CALC_12, GsoCount) == 2423);
static_assert(offsetof(INFORM_REPORT_CALC_12, FireTemp) == 2427);
static_assert(offsetof(INFORM_REPORT_CALC_12, MesurPressure) == 2443);
static_assert(offsetof(INFORM_REPORT_CALC_12, CorrectRegression) == 2451);
static_assert(offsetof(INFORM_REPORT_CALC_12, Operator) == 2452);
static_assert(offsetof(INFORM_REPORT_CALC_12, ProbaText) == 2513);
static_assert(offsetof(INFORM_REPORT_CALC_12, PlaceText) == 2757);
static_assert(offsetof(INFORM_REPORT_CALC_12, AirText) == 2857);
static_assert(offsetof(INFORM_REPORT_CALC_12, RemarkNote5) == 2957);
static_assert(offsetof(INFORM_REPORT_CALC_12, RemarkNoData) == 3257);
static_assert(offsetof(INFORM_REPORT_CALC_12, RemarkSmall) == 3557);
static_assert(offsetof(INFORM_REPORT_CALC_12, RemarkNoUnc) == 3857);
static_assert(offsetof(INFORM_REPORT_CALC_12, Condition) == 4157);
static_assert(offsetof(INFORM_REPORT_CALC_12, Lab) == 4162);
static_assert(offsetof(INFORM_REPORT_CALC_12, Input) == 4212);
static_assert(offsetof(INFORM_REPORT_CALC_12, IssueDateTime) == 4252);
static_assert(offsetof(INFORM_REPORT_CALC_12, NumProba) == 4260);
static_assert(offsetof(INFORM_REPORT_CALC_12, NumPassport) == 4270);
static_assert(offsetof(INFORM_REPORT_CALC_12, Injener) == 4280);
static_assert(offsetof(INFORM_REPORT_CALC_12, MainLab) == 4300);
static_assert(offsetof(INFORM_REPORT_CALC_12, GsoName) == 4320);
static_assert(offsetof(INFORM_REPORT_CALC_12, OptGradTime) == 4391);
static_assert(offsetof(INFORM_REPORT_CALC_12, LevelName) == 4431);
static_assert(offsetof(INFORM_REPORT_CALC_12, LevelValue) == 4831);
static_assert(offsetof(INFORM_REPORT_CALC_12, ShewhartText) == 5231);

// One component of the composition, in the order of the composition records.
struct INFORM_REPORT_CALC_12_ONECOMP {
    char Name[25];
    char ConcText[15];         // mean normalised molar fraction, %
    char UncText[15];          // expanded uncertainty, absolute (fraction of 1); run: "±" prefix
    char RelUncText[15];       // relative expanded uncertainty, %; run: "±" prefix
    char RepeatValueText[15];  // 2·√2·u of the non-normalised fraction, absolute
    char RangeMinText[15];     // smallest calibration concentration of the host method, %
    char RangeMaxText[15];     // largest one, %
    std::uint8_t RangeFlag;    // the mean lies outside the calibration range
    std::uint8_t RepeatFlag;   // the repeatability value exceeds its limit
    char MolarText[15];        // molar fraction, %, components below 0.005 % at 0
    char VolumeText[15];       // volume fraction, %
    char MassText[15];         // mass fraction, %
    std::uint8_t Unused162[2];
    char Conc4Text[15];        // mean normalised molar fraction, 4 decimals; the column adds up to 100
    char UncPercentText[15];   // expanded uncertainty, %
    char K0Text[15];           // run: the host method's K0..K3 of the component's detector
    char K1Text[15];
    char K2Text[15];
    char K3Text[15];
    char Remark[100];          // zero
};
static_assert(sizeof(INFORM_REPORT_CALC_12_ONECOMP) == 354);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, ConcText) == 25);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, UncText) == 40);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RelUncText) == 55);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RepeatValueText) == 70);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RangeMinText) == 85);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RangeMaxText) == 100);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RangeFlag) == 115);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, RepeatFlag) == 116);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, MolarText) == 117);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, VolumeText) == 132);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, MassText) == 147);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, Conc4Text) == 164);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, UncPercentText) == 179);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, K0Text) == 194);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, K3Text) == 239);
static_assert(offsetof(INFORM_REPORT_CALC_12_ONECOMP, Remark) == 254);

// One component of the calibration-control mixture.
struct INFORM_REPORT_CALC_12_GSO_ONECOMP {
    char Name[25];
    char ConcText[15];       // certified molar fraction, %
    char UncText[15];        // its expanded uncertainty, %; " -" when 0
    std::uint8_t RangeFlag;  // the certified value lies outside the component's calibration range
};
static_assert(sizeof(INFORM_REPORT_CALC_12_GSO_ONECOMP) == 56);
static_assert(offsetof(INFORM_REPORT_CALC_12_GSO_ONECOMP, UncText) == 40);
static_assert(offsetof(INFORM_REPORT_CALC_12_GSO_ONECOMP, RangeFlag) == 55);

// Optimal calibration characteristic: the header, then CompCount rows.
struct INFORM_REPORT_OPTGRAD_12 {
    char Version[20];        // run: program version text
    std::uint8_t Limit;      // run: outlier criterion 0..3
    std::uint8_t Correct;    // run: the result is written into the host method
    std::int32_t CompCount;  // rows
    char Operator[61];       // run
    char Comment[501];       // run
    char Unused588[300];
};
static_assert(sizeof(INFORM_REPORT_OPTGRAD_12) == 888);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12, CompCount) == 22);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12, Operator) == 26);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12, Comment) == 87);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12, Unused588) == 588);

// One component of the optimal calibration: c = K0 + K1·x + K2·x² + K3·x³
// of the response x, in exponent texts ("-" for 0).
struct INFORM_REPORT_OPTGRAD_12_ONECOMP {
    char Name[25];
    char K0Text[15];
    char K1Text[15];
    char K2Text[15];
    char K3Text[15];
    char Remark[100];  // "Градуировка отсутствует" for a component without points
};
static_assert(sizeof(INFORM_REPORT_OPTGRAD_12_ONECOMP) == 185);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12_ONECOMP, K0Text) == 25);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12_ONECOMP, K3Text) == 70);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12_ONECOMP, Remark) == 85);

#pragma pack(pop)

// The layouts the report hand-over reads these records by.
static_assert(sizeof(INFORM_REPORT_CALC_12) == korvel::kInformReportCalc12.size);
static_assert(offsetof(INFORM_REPORT_CALC_12, CompCount) == korvel::kInformReportCalc12.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC_12, GsoCount) == korvel::kInformReportCalc12.secondCountOffset);
static_assert(sizeof(INFORM_REPORT_CALC_12_ONECOMP) == korvel::kInformReportCalc12.firstRowSize);
static_assert(sizeof(INFORM_REPORT_CALC_12_GSO_ONECOMP) == korvel::kInformReportCalc12.secondRowSize);
static_assert(sizeof(INFORM_REPORT_OPTGRAD_12) == korvel::kInformReportOptGrad12.size);
static_assert(offsetof(INFORM_REPORT_OPTGRAD_12, CompCount) == korvel::kInformReportOptGrad12.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_OPTGRAD_12_ONECOMP) == korvel::kInformReportOptGrad12.firstRowSize);
// Numbers and flags lie in the binary fields of the layouts, texts outside them.
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, SampleTime) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, ChromTime) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, CompCount) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, GradTime) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, GsoCount) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, CorrectRegression) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, CompGOST31369) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, IssueDateTime));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, Comment) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, RemarkNoUnc) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, Operator) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc12Record, INFORM_REPORT_CALC_12, ShewhartText));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12OneCompRecord, INFORM_REPORT_CALC_12_ONECOMP,
                                      RangeFlag) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12OneCompRecord, INFORM_REPORT_CALC_12_ONECOMP,
                                      RepeatFlag) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportCalc12OneCompRecord, INFORM_REPORT_CALC_12_ONECOMP,
                                    Conc4Text));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportCalc12GsoOneCompRecord, INFORM_REPORT_CALC_12_GSO_ONECOMP,
                                      RangeFlag));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportOptGrad12Record, INFORM_REPORT_OPTGRAD_12, Limit) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportOptGrad12Record, INFORM_REPORT_OPTGRAD_12, CompCount) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportOptGrad12Record, INFORM_REPORT_OPTGRAD_12, Operator));
