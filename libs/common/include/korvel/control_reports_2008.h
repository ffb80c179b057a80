// Report records of the GOST 31371.7-2008 calibration control and accuracy
// control as the program's engines write them into a report stream: a header,
// then its rows. The 148-byte accuracy row is also the row of the
// GOST 31371.7-2020 accuracy controls (korvel/control_reports_2020.h).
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

// Calibration control: the header, then RowCount rows.
struct INFORM_REPORT_GRAD {
    char Version[20];           // run: program version text
    char ChromPath[3][260];     // run: the three calibration chromatograms
    double ChromDateTime[3];    // run: their analysis times (TDateTime)
    char Comment[501];          // run
    char GsoFileName[260];      // run: calibration gas file, no folder
    std::int32_t RowCount;      // component rows to read
    char Verdict[100];
    std::uint8_t VerdictRed;    // always 0
    char Operator[61];          // run
    char RemarkNoCalibration[300];  // components missing in the calibration gas
    char RemarkNoNormData[300];     // components without normative data
    char RemarkOutOfRange[300];     // certified fractions outside even the widened range
    char RemarkExtendedRange[300];  // certified fractions inside the widened range only
};
static_assert(sizeof(INFORM_REPORT_GRAD) == 2951);
static_assert(offsetof(INFORM_REPORT_GRAD, ChromDateTime) == 800);
static_assert(offsetof(INFORM_REPORT_GRAD, Comment) == 824);
static_assert(offsetof(INFORM_REPORT_GRAD, GsoFileName) == 1325);
static_assert(offsetof(INFORM_REPORT_GRAD, RowCount) == 1585);
static_assert(offsetof(INFORM_REPORT_GRAD, Verdict) == 1589);
static_assert(offsetof(INFORM_REPORT_GRAD, VerdictRed) == 1689);
static_assert(offsetof(INFORM_REPORT_GRAD, Operator) == 1690);
static_assert(offsetof(INFORM_REPORT_GRAD, RemarkNoCalibration) == 1751);
static_assert(offsetof(INFORM_REPORT_GRAD, RemarkNoNormData) == 2051);
static_assert(offsetof(INFORM_REPORT_GRAD, RemarkOutOfRange) == 2351);
static_assert(offsetof(INFORM_REPORT_GRAD, RemarkExtendedRange) == 2651);

// One component of the calibration control.
struct INFORM_REPORT_GRAD_ONECOMP {
    char Name[25];
    char Coef[3][15];          // calibration coefficient K of chromatogram 1, 2, 3
    char CoefMean[15];         // mean K
    char RangeRel[15];         // relative range of the three K, %
    std::uint8_t RangeFlag;    // the relative range exceeds its limit
    char RangeLimit[15];       // limit of the relative range, %; " -" when not computed
};
static_assert(sizeof(INFORM_REPORT_GRAD_ONECOMP) == 116);
static_assert(offsetof(INFORM_REPORT_GRAD_ONECOMP, Coef) == 25);
static_assert(offsetof(INFORM_REPORT_GRAD_ONECOMP, CoefMean) == 70);
static_assert(offsetof(INFORM_REPORT_GRAD_ONECOMP, RangeRel) == 85);
static_assert(offsetof(INFORM_REPORT_GRAD_ONECOMP, RangeFlag) == 100);
static_assert(offsetof(INFORM_REPORT_GRAD_ONECOMP, RangeLimit) == 101);

// Accuracy control: the header, then CompCount rows.
struct INFORM_REPORT_ACCURACY {
    char Version[20];            // run: program version text
    std::uint8_t ChromStream;    // run: single-chromatogram (stream chromatograph) mode
    char ChromPath[2][260];      // run: the control chromatograms
    double ChromDateTime[2];     // run: their analysis times (TDateTime)
    char Comment[501];           // run
    char GsoFileName[260];       // run: control gas file, no folder
    std::uint8_t GradChromCount;       // run: calibration chromatograms listed, at most 3
    char GradChromName[3][260];        // run
    double GradChromDateTime[3];       // run
    char RemarkDifferentGrad[300];     // run
    char RemarkNoCalibration[300];     // run
    char RemarkGradCount[300];         // run
    std::int32_t GsoCount;             // components of the control gas (no rows follow for them)
    std::int32_t CompCount;            // component rows
    char Verdict[100];
    char RemarkOutOfRange[300];          // means outside the measuring range
    char RemarkDeviation[300];           // relative deviation outside its band
    char RemarkNoNormData[300];          // components without normative data
    char RemarkUncertaintyExceeds[300];  // stated uncertainty above the admissible one
    char RemarkNoUncertainty[300];       // additional components without an uncertainty
    std::uint8_t VerdictRed;       // always 0
    char Operator[61];             // run
    std::uint8_t BeginData;        // run
    char SpareRemark[300];         // always empty
    std::uint8_t SpareRemarkRed;   // always 0
    char SampleText[244];          // run
    char PlaceText[100];           // run
    char MethaneMethodText[100];   // run
    char SpareText[100];           // always empty
};
static_assert(sizeof(INFORM_REPORT_ACCURACY) == 5539);
static_assert(offsetof(INFORM_REPORT_ACCURACY, ChromPath) == 21);
static_assert(offsetof(INFORM_REPORT_ACCURACY, ChromDateTime) == 541);
static_assert(offsetof(INFORM_REPORT_ACCURACY, Comment) == 557);
static_assert(offsetof(INFORM_REPORT_ACCURACY, GsoFileName) == 1058);
static_assert(offsetof(INFORM_REPORT_ACCURACY, GradChromCount) == 1318);
static_assert(offsetof(INFORM_REPORT_ACCURACY, GradChromName) == 1319);
static_assert(offsetof(INFORM_REPORT_ACCURACY, GradChromDateTime) == 2099);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkDifferentGrad) == 2123);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkNoCalibration) == 2423);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkGradCount) == 2723);
static_assert(offsetof(INFORM_REPORT_ACCURACY, GsoCount) == 3023);
static_assert(offsetof(INFORM_REPORT_ACCURACY, CompCount) == 3027);
static_assert(offsetof(INFORM_REPORT_ACCURACY, Verdict) == 3031);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkOutOfRange) == 3131);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkDeviation) == 3431);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkNoNormData) == 3731);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkUncertaintyExceeds) == 4031);
static_assert(offsetof(INFORM_REPORT_ACCURACY, RemarkNoUncertainty) == 4331);
static_assert(offsetof(INFORM_REPORT_ACCURACY, VerdictRed) == 4631);
static_assert(offsetof(INFORM_REPORT_ACCURACY, Operator) == 4632);
static_assert(offsetof(INFORM_REPORT_ACCURACY, BeginData) == 4693);
static_assert(offsetof(INFORM_REPORT_ACCURACY, SpareRemark) == 4694);
static_assert(offsetof(INFORM_REPORT_ACCURACY, SpareRemarkRed) == 4994);
static_assert(offsetof(INFORM_REPORT_ACCURACY, SampleText) == 4995);
static_assert(offsetof(INFORM_REPORT_ACCURACY, PlaceText) == 5239);
static_assert(offsetof(INFORM_REPORT_ACCURACY, MethaneMethodText) == 5339);
static_assert(offsetof(INFORM_REPORT_ACCURACY, SpareText) == 5439);

// One component of an accuracy control, of the GOST 31371.7-2008 rules and of
// the GOST 31371.7-2020 ones. The 2020 controls keep the certified value in
// Range and leave Uncertainty, RangeLimit and RangeFlag empty.
struct INFORM_REPORT_ACCURACY_ONECOMP {
    char Name[25];
    char ChromConc[2][15];       // measured molar fraction of chromatogram 1, 2 (" -" for a missing second)
    char MeanConc[15];           // mean molar fraction
    char Uncertainty[15];        // expanded uncertainty at the mean
    std::uint8_t ConcFlag;       // no normative data, or the mean outside the range
    char Range[15];              // |x1 - x2|
    char RangeLimit[15];         // repeatability limit at the mean
    std::uint8_t RangeFlag;      // range (or deviation) above its limit
    char Deviation[15];          // |mean - certified value|
    char DeviationLimit[15];     // expanded uncertainty at the certified value
    std::uint8_t DeviationFlag;  // deviation above its limit; the engine sets it for one that is not finite
};
static_assert(sizeof(INFORM_REPORT_ACCURACY_ONECOMP) == 148);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, ChromConc) == 25);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, MeanConc) == 55);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, Uncertainty) == 70);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, ConcFlag) == 85);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, Range) == 86);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, RangeLimit) == 101);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, RangeFlag) == 116);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, Deviation) == 117);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, DeviationLimit) == 132);
static_assert(offsetof(INFORM_REPORT_ACCURACY_ONECOMP, DeviationFlag) == 147);

#pragma pack(pop)

// The layouts the report hand-over reads these records by.
static_assert(sizeof(INFORM_REPORT_GRAD) == korvel::kInformReportGrad.size);
static_assert(offsetof(INFORM_REPORT_GRAD, RowCount) == korvel::kInformReportGrad.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_GRAD_ONECOMP) == korvel::kInformReportGrad.firstRowSize);
static_assert(sizeof(INFORM_REPORT_ACCURACY) == korvel::kInformReportAccuracy.size);
static_assert(offsetof(INFORM_REPORT_ACCURACY, CompCount) == korvel::kInformReportAccuracy.firstCountOffset);
static_assert(sizeof(INFORM_REPORT_ACCURACY_ONECOMP) == korvel::kInformReportAccuracy.firstRowSize);

// The numbers of each record never pass for text (the "±" replacement of a
// report saved for a laboratory system skips them), and its texts never pass
// for numbers.
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, ChromDateTime) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, RowCount) &&
              KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, VerdictRed));
static_assert(KORVEL_IS_TEXT_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, GsoFileName) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, Verdict) &&
              KORVEL_IS_TEXT_MEMBER(korvel::kInformReportGradRecord, INFORM_REPORT_GRAD, Operator));
static_assert(KORVEL_IS_BINARY_MEMBER(korvel::kInformReportGradOneCompRecord, INFORM_REPORT_GRAD_ONECOMP, RangeFlag));
static_assert(
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, ChromStream) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, ChromDateTime) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, GradChromCount) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, GradChromDateTime) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, GsoCount) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, CompCount) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, VerdictRed) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, BeginData) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, SpareRemarkRed));
static_assert(
    KORVEL_IS_TEXT_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, Verdict) &&
    KORVEL_IS_TEXT_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, RemarkGradCount) &&
    KORVEL_IS_TEXT_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, SpareRemark) &&
    KORVEL_IS_TEXT_MEMBER(korvel::kInformReportAccuracyRecord, INFORM_REPORT_ACCURACY, SampleText));
static_assert(
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyOneCompRecord, INFORM_REPORT_ACCURACY_ONECOMP, ConcFlag) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyOneCompRecord, INFORM_REPORT_ACCURACY_ONECOMP, RangeFlag) &&
    KORVEL_IS_BINARY_MEMBER(korvel::kInformReportAccuracyOneCompRecord, INFORM_REPORT_ACCURACY_ONECOMP, DeviationFlag));
