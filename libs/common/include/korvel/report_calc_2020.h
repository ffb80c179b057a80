// The records of the GOST 31371.7-2020 composition report: the header
// INFORM_REPORT_CALC_2020, the rows of the calibration gases and of the
// components, the block of the components left out below 0.005 % and the
// passport block with its rows. The method C library and the program's
// method A and B engines write them into the report stream; the run completes
// the header and hands everything, byte for byte, to the print program.
//
// Every number is a text of at most 14 characters in a 15-byte cell (CP1251,
// zero-terminated, zero-filled); a cell without a number holds " -". Fields
// marked "run" are filled by the program's run between or after the
// calculations; the calculation leaves them as it finds them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

struct INFORM_REPORT_CALC_2020 {
    char Version[20];                   // run: program version text
    std::uint8_t ChromStream;           // run: single-chromatogram (stream chromatograph) mode
    std::uint8_t Method;                // 0 method A (А), 1 method B (Б), 2 method C (В)
    std::uint8_t Data2021;              // run: properties by GOST 31369-2021
    char ChromPath[2][260];             // run: sample chromatograms
    double ChromDateTime[2];            // run: their analysis times (TDateTime)
    char Comment[501];                  // run
    std::uint8_t TempCorrection;        // run: dosing temperatures are shown
    std::uint8_t PressCorrection;       // run: dosing pressures are shown
    char DosingTemperatureText[2][15];  // run
    char DosingPressureText[2][15];     // run
    char GsoFileName[6][260];           // run: calibration gases 1..6
    std::uint8_t GradChromCount;        // run: 3 (methods A and B), 0 (method C)
    char GradChromName[30][260];        // run: calibration chromatograms
    double GradChromDateTime[30];       // run
    char RemarkDifferentGrad[300];      // run
    char RemarkNoCalibration[300];      // run
    char RemarkGradCount[300];          // run
    std::int32_t GasCount;              // calibration gases with rows
    std::int32_t GsoCount;              // rows per calibration gas (components of gas 1)
    std::int32_t CompCount;             // component rows
    char RemarkNoNormData[300];         // components without normative data
    char RemarkOutOfRange[300];         // components outside their measuring range
    char RemarkDeviation[300];          // methods A and B: calibration gas too far from the sample
    char RemarkDiscrepancy[300];        // chromatograms disagree beyond the limit
    char RemarkLowerBoundA[300];        // method B's lower-bound list; run: real-gas property remark
    char RemarkNoUncertainty[300];      // additional components without an uncertainty
    char RemarkMetrology[300];          // the calibration gases failed the standard's metrology
    std::uint8_t OutOfRange;            // a component lies outside its measuring range
    double CombustionTemperature;       // run, °C
    double MeteringTemperature;         // run, °C
    double ReferencePressure;           // run, kPa
    std::uint8_t Averaging;             // two chromatograms averaged with methane by analysis
    char AveragingText[100];            // "по среднему" or "пошаговая"
    std::uint8_t IdealGas;              // run
    char Operator[61];                  // run
    std::uint8_t BeginData;             // run
    char SpareRemark[300];              // never written
    std::uint8_t SpareRemarkRed;        // never written
    char SampleText[244];               // run
    char PlaceText[100];                // run
    char AirCorrectionText[100];        // run
    char MethaneMethodText[100];        // run
    char PropRemark1[300];              // GOST 31369-2008 worker: components outside its ranges
    char PropRemark2[300];              // never written
    char PropRemark3[300];              // the text RemarkExcluded held before the header was completed
    char RemarkExcluded[300];           // components left out below 0.005 %
    std::uint8_t Condition;             // run
    std::uint8_t CompGOST31371;         // run
    std::uint8_t CompGOST31369;         // run
    std::uint8_t Passport;              // run: passport type 0..5
    double SamplingDateTime;            // run
    char Lab[50];                       // run
    char Input[40];                     // run
    double IssueDateTime;               // run
    char SampleNumber[10];              // run
    char SampleSeries[10];              // run
    char Injener[20];                   // run
    char MainLab[20];                   // run
    std::uint8_t HeaderKind;            // run
    char FileAdd[260];                  // run
    char Interval[40];                  // run
    double IssueDate2;                  // run
    char Age[20];                       // run
    char ManProba[20];                  // run
    char SampleLabel[81];               // run
    // Passport types 1..3: sums of the means, volume and mass fractions (3 decimals).
    char SumText[3][15];
    // Passport types 1..3: sums of chromatogram 1's and 2's averaged values, then of the means (2 decimals).
    char ChromSumText[3][15];
    // Passport types 1..3: C3+, C3-C4 (2 decimals), C5+, C6+ (3 decimals), g/m³.
    char GroupMassConcText[4][15];
};
static_assert(sizeof(INFORM_REPORT_CALC_2020) == 16719);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Method) == 21);
static_assert(offsetof(INFORM_REPORT_CALC_2020, ChromDateTime) == 543);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Comment) == 559);
static_assert(offsetof(INFORM_REPORT_CALC_2020, TempCorrection) == 1060);
static_assert(offsetof(INFORM_REPORT_CALC_2020, DosingTemperatureText) == 1062);
static_assert(offsetof(INFORM_REPORT_CALC_2020, DosingPressureText) == 1092);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GsoFileName) == 1122);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GradChromCount) == 2682);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GradChromName) == 2683);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GradChromDateTime) == 10483);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkDifferentGrad) == 10723);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GasCount) == 11623);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GsoCount) == 11627);
static_assert(offsetof(INFORM_REPORT_CALC_2020, CompCount) == 11631);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkNoNormData) == 11635);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkOutOfRange) == 11935);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkDeviation) == 12235);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkDiscrepancy) == 12535);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkLowerBoundA) == 12835);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkNoUncertainty) == 13135);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkMetrology) == 13435);
static_assert(offsetof(INFORM_REPORT_CALC_2020, OutOfRange) == 13735);
static_assert(offsetof(INFORM_REPORT_CALC_2020, CombustionTemperature) == 13736);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Averaging) == 13760);
static_assert(offsetof(INFORM_REPORT_CALC_2020, AveragingText) == 13761);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Operator) == 13862);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SampleText) == 14225);
static_assert(offsetof(INFORM_REPORT_CALC_2020, PlaceText) == 14469);
static_assert(offsetof(INFORM_REPORT_CALC_2020, AirCorrectionText) == 14569);
static_assert(offsetof(INFORM_REPORT_CALC_2020, MethaneMethodText) == 14669);
static_assert(offsetof(INFORM_REPORT_CALC_2020, PropRemark1) == 14769);
static_assert(offsetof(INFORM_REPORT_CALC_2020, PropRemark2) == 15069);
static_assert(offsetof(INFORM_REPORT_CALC_2020, PropRemark3) == 15369);
static_assert(offsetof(INFORM_REPORT_CALC_2020, RemarkExcluded) == 15669);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Passport) == 15972);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SamplingDateTime) == 15973);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Lab) == 15981);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Input) == 16031);
static_assert(offsetof(INFORM_REPORT_CALC_2020, IssueDateTime) == 16071);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SampleNumber) == 16079);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SampleSeries) == 16089);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Injener) == 16099);
static_assert(offsetof(INFORM_REPORT_CALC_2020, MainLab) == 16119);
static_assert(offsetof(INFORM_REPORT_CALC_2020, HeaderKind) == 16139);
static_assert(offsetof(INFORM_REPORT_CALC_2020, FileAdd) == 16140);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Interval) == 16400);
static_assert(offsetof(INFORM_REPORT_CALC_2020, IssueDate2) == 16440);
static_assert(offsetof(INFORM_REPORT_CALC_2020, Age) == 16448);
static_assert(offsetof(INFORM_REPORT_CALC_2020, ManProba) == 16468);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SampleLabel) == 16488);
static_assert(offsetof(INFORM_REPORT_CALC_2020, SumText) == 16569);
static_assert(offsetof(INFORM_REPORT_CALC_2020, ChromSumText) == 16614);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GroupMassConcText) == 16659);

// One component of a calibration gas.
struct INFORM_REPORT_GRADMIX_ONECOMP {
    char Name[25];
    char ConcText[15];  // certified molar fraction, %; " -" when not certified
    char UncText[15];   // its expanded uncertainty; " -" when not certified
};
static_assert(sizeof(INFORM_REPORT_GRADMIX_ONECOMP) == 55);

// One component of the sample.
struct INFORM_REPORT_CALC_2020_ONECOMP {
    char Name[25];
    char ChromValueText[2][15];  // measured molar fraction of chromatogram 1, 2
    char MeanText[15];           // mean molar fraction, %
    char UncText[15];            // expanded uncertainty, % mol
    char DiffText[15];           // range between the two chromatograms
    char NormText[15];           // repeatability limit
    char RelUncText[15];         // relative expanded uncertainty, %
    std::uint8_t RangeFlag;      // no normative data, out of range, or a passport pass's methane warning
    std::uint8_t DiscrepancyFlag;  // range above the limit
    char MolarText[15];          // final molar fraction, % (after exclusion and adjustment)
    char VolumeText[15];         // volume fraction, %
    char MassText[15];           // mass fraction, %
    char Molar4Text[15];         // molar fraction with 4 decimals
};
static_assert(sizeof(INFORM_REPORT_CALC_2020_ONECOMP) == 192);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, ChromValueText) == 25);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, MeanText) == 55);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, UncText) == 70);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, DiffText) == 85);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, NormText) == 100);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, RelUncText) == 115);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, RangeFlag) == 130);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, DiscrepancyFlag) == 131);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, MolarText) == 132);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, VolumeText) == 147);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, MassText) == 162);
static_assert(offsetof(INFORM_REPORT_CALC_2020_ONECOMP, Molar4Text) == 177);

// The components left out of the composition below 0.005 %.
struct INFORM_REPORT_CALC_ZERO {
    std::uint8_t Count;  // at most 10
    char Name[10][25];
    char MolarText[10][15];   // %
    char VolumeText[10][15];  // %
    char MassText[10][15];    // %
};
static_assert(sizeof(INFORM_REPORT_CALC_ZERO) == korvel::kInformReportCalcZeroSize);
static_assert(offsetof(INFORM_REPORT_CALC_ZERO, MolarText) == 251);
static_assert(offsetof(INFORM_REPORT_CALC_ZERO, VolumeText) == 401);
static_assert(offsetof(INFORM_REPORT_CALC_ZERO, MassText) == 551);

// Passport type 5: the second uncertainty estimate (Appendix A of the
// standard for components outside their measuring range).
struct INFORM_REPORT_PASSPORT3 {
    std::int32_t RowCount;  // rows after the block: 0, or one per component
    char RemarkAppendixA[300];
    char RemarkFewMeasurements[300];
    char RemarkDiscrepancy[300];
    char RemarkLowerBoundA[300];  // method B only
    char RemarkMetrology[300];
};
static_assert(sizeof(INFORM_REPORT_PASSPORT3) == 1504);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RemarkAppendixA) == 4);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RemarkFewMeasurements) == 304);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RemarkDiscrepancy) == 604);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RemarkLowerBoundA) == 904);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RemarkMetrology) == 1204);

struct INFORM_REPORT_PASSPORT3_ONECOMP {
    char Name[25];
    char MeanText[15];    // the component row's mean
    char UncText[15];     // the second uncertainty estimate
    char DiffText[15];    // the component row's range
    char NormText[15];    // its limit, or 1.4 times the second estimate
    char RelUncText[15];  // relative second uncertainty, %
    std::uint8_t Reserved100;
    std::uint8_t DiscrepancyFlag;
};
static_assert(sizeof(INFORM_REPORT_PASSPORT3_ONECOMP) == 102);
static_assert(offsetof(INFORM_REPORT_PASSPORT3_ONECOMP, RelUncText) == 85);
static_assert(offsetof(INFORM_REPORT_PASSPORT3_ONECOMP, DiscrepancyFlag) == 101);

#pragma pack(pop)

// The layouts the report hand-over reads these records by.
static_assert(sizeof(INFORM_REPORT_CALC_2020) == korvel::kInformReportCalc2020.size);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GasCount) == korvel::kInformReportCalc2020.firstCountOffset);
static_assert(offsetof(INFORM_REPORT_CALC_2020, GsoCount) == korvel::kInformReportCalc2020.firstCountFactorOffset);
static_assert(offsetof(INFORM_REPORT_CALC_2020, CompCount) == korvel::kInformReportCalc2020.secondCountOffset);
static_assert(sizeof(INFORM_REPORT_GRADMIX_ONECOMP) == korvel::kInformReportCalc2020.firstRowSize);
static_assert(sizeof(INFORM_REPORT_CALC_2020_ONECOMP) == korvel::kInformReportCalc2020.secondRowSize);
static_assert(sizeof(INFORM_REPORT_PASSPORT3) == korvel::kInformReportPassport3.size);
static_assert(offsetof(INFORM_REPORT_PASSPORT3, RowCount) == korvel::kInformReportPassport3.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_PASSPORT3_ONECOMP) == korvel::kInformReportPassport3.firstRowSize);

// The passport type 5 records under the names of the composition engines.
using INFORM_REPORT_CALC_2020_PASSPORT = INFORM_REPORT_PASSPORT3;
using INFORM_REPORT_CALC_2020_PASSPORT_ONECOMP = INFORM_REPORT_PASSPORT3_ONECOMP;

namespace korvel {

// A pair of GOST 31369-2021 property records: 690 + 242 bytes.
constexpr std::size_t kPropertyPair2021Size = kInformReportParameterGas2021Size + kInformReportParameterGasKcal2021Size;

// Where the records of a 2020 composition lie in its report stream, from the
// counts of its header (a negative count counts as 0): GasCount blocks of
// GsoCount reference-gas rows, CompCount component rows, then P0, the first
// property pair, and what follows it.
class ReportCalc2020Positions {
public:
    constexpr ReportCalc2020Positions(int gasCount, int gsoCount, int compCount)
        : gasRows_(NotNegative(gasCount) * NotNegative(gsoCount)), compCount_(NotNegative(compCount)),
          gsoCount_(NotNegative(gsoCount))
    {
    }
    static constexpr ReportCalc2020Positions Of(const INFORM_REPORT_CALC_2020& header)
    {
        return ReportCalc2020Positions(header.GasCount, header.GsoCount, header.CompCount);
    }

    // Row k of reference-gas block g (0-based).
    constexpr std::size_t GasRow(int g, int k) const
    {
        return sizeof(INFORM_REPORT_CALC_2020) + (NotNegative(g) * gsoCount_ + NotNegative(k)) * sizeof(INFORM_REPORT_GRADMIX_ONECOMP);
    }
    constexpr std::size_t ComponentRow(int i) const
    {
        return sizeof(INFORM_REPORT_CALC_2020) + gasRows_ * sizeof(INFORM_REPORT_GRADMIX_ONECOMP) +
               NotNegative(i) * sizeof(INFORM_REPORT_CALC_2020_ONECOMP);
    }
    // P0 + 932·k: the pair at the run's reference conditions (k = 0), then
    // those of the passport passes at 0, 15 and 20 °C metering (k = 1..3).
    constexpr std::size_t PropertyPair(int k) const
    {
        return ComponentRow(static_cast<int>(compCount_)) + NotNegative(k) * kPropertyPair2021Size;
    }
    // The excluded components' block right after the last of `pairs` pairs.
    constexpr std::size_t ZeroBlock(int pairs) const { return PropertyPair(pairs); }
    // Passport type 5: its block after one pair and the excluded components,
    // its rows, then one more pair after `rowCount` rows.
    constexpr std::size_t PassportBlock() const { return ZeroBlock(1) + sizeof(INFORM_REPORT_CALC_ZERO); }
    constexpr std::size_t PassportRow(int i) const
    {
        return PassportBlock() + sizeof(INFORM_REPORT_CALC_2020_PASSPORT) +
               NotNegative(i) * sizeof(INFORM_REPORT_CALC_2020_PASSPORT_ONECOMP);
    }
    constexpr std::size_t PassportPair(int rowCount) const { return PassportRow(rowCount); }

private:
    static constexpr std::size_t NotNegative(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

    std::size_t gasRows_;
    std::size_t compCount_;
    std::size_t gsoCount_;
};
static_assert(ReportCalc2020Positions(1, 2, 3).PassportBlock() - ReportCalc2020Positions(1, 2, 3).PropertyPair(0) == 1633);

}  // namespace korvel

// The numbers of the header never pass for text (the "±" replacement of a
// report saved for a laboratory system skips them).
namespace korvel::report_calc_2020_check {
#define KORVEL_BINARY_MEMBER(member)                                                                       \
    (IsBinaryByte(kInformReportCalc2020Record, offsetof(INFORM_REPORT_CALC_2020, member)) &&                \
     IsBinaryByte(kInformReportCalc2020Record,                                                             \
                  offsetof(INFORM_REPORT_CALC_2020, member) + sizeof(INFORM_REPORT_CALC_2020::member) - 1))
static_assert(KORVEL_BINARY_MEMBER(ChromDateTime) && KORVEL_BINARY_MEMBER(GradChromDateTime));
static_assert(KORVEL_BINARY_MEMBER(OutOfRange) && KORVEL_BINARY_MEMBER(CombustionTemperature) &&
              KORVEL_BINARY_MEMBER(MeteringTemperature) && KORVEL_BINARY_MEMBER(ReferencePressure) &&
              KORVEL_BINARY_MEMBER(Averaging));
static_assert(KORVEL_BINARY_MEMBER(IdealGas) && KORVEL_BINARY_MEMBER(BeginData));
static_assert(KORVEL_BINARY_MEMBER(Condition) && KORVEL_BINARY_MEMBER(CompGOST31371) &&
              KORVEL_BINARY_MEMBER(CompGOST31369) && KORVEL_BINARY_MEMBER(Passport) &&
              KORVEL_BINARY_MEMBER(SamplingDateTime) && KORVEL_BINARY_MEMBER(IssueDateTime) &&
              KORVEL_BINARY_MEMBER(HeaderKind) && KORVEL_BINARY_MEMBER(IssueDate2));
#undef KORVEL_BINARY_MEMBER
}  // namespace korvel::report_calc_2020_check
