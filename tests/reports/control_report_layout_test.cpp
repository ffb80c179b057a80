// The GOST 31371.7-2020 control reports read their records by the offsets of
// the report layouts; the record members they read sit at those offsets
// (the layouts name some of them differently: noted on each row).
#include <gtest/gtest.h>

#include <cstddef>

#include "korvel/control_reports_2020.h"

namespace korvel {
namespace {

// Each entry pairs a member's compiled offset with the offset the layout reads it at. The layout's
// own name serves as the trace label, so a failure names the field as the layout calls it even
// where the member is named differently.
struct Offset {
    const char* name;  // the layout's name of the field
    // The offsetof of the record member as this build lays it out.
    std::size_t actual;
    // The byte offset the report layout reads the field from.
    std::size_t expected;
};

// Uses EXPECT rather than ASSERT, so one run reports every shifted field instead of stopping at
// the first; an empty list checks nothing.
void ExpectOffsets(std::initializer_list<Offset> offsets)
{
    for (const Offset& o : offsets) {
        // Labels any failure below with the layout's field name.
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.actual, o.expected);
    }
}

// Several offsets are odd, for example RowCount at 1677 with Verdict four bytes on at 1681. They
// only hold if the members sit back to back with no padding, so a change of packing, member type
// or member order shows up here.
TEST(ControlReportLayoutTest, CalibrationControlFields)
{
    using H = INFORM_REPORT_GRAD_2020;
    // The six Remark slots start 300 bytes apart (1843, 2143, … 3343), and MethodIndex follows the
    // last slot at 3343 + 300 = 3643.
    ExpectOffsets({
        {"Version", offsetof(H, Version), 0},
        {"ChromPath", offsetof(H, ChromPath), 20},
        {"ChromDateTime", offsetof(H, AnalysisTime), 800},
        {"Comment", offsetof(H, Comment), 824},
        {"TempCorrection", offsetof(H, TemperaturePresent), 1325},
        {"PressCorrection", offsetof(H, PressurePresent), 1326},
        {"DosingTemperatureText", offsetof(H, Temperature), 1327},
        {"DosingPressureText", offsetof(H, Pressure), 1372},
        {"GsoFileName", offsetof(H, GsoFile), 1417},
        {"RowCount", offsetof(H, RowCount), 1677},
        {"Verdict", offsetof(H, Verdict), 1681},
        {"Operator", offsetof(H, Operator), 1782},
        {"RemarkNotInGso", offsetof(H, Remark[0]), 1843},
        {"RemarkNoNormData", offsetof(H, Remark[1]), 2143},
        {"RemarkOutOfRange", offsetof(H, Remark[2]), 2443},
        {"RemarkExtendedRange", offsetof(H, Remark[3]), 2743},
        {"RemarkLowerBoundA", offsetof(H, Remark[4]), 3043},
        {"RemarkGsoMetrology", offsetof(H, Remark[5]), 3343},
        {"Method", offsetof(H, MethodIndex), 3643},
    });
    using R = INFORM_REPORT_GRAD_2020_ONECOMP;
    // K1, K2, K3 and Mean lie 15 bytes apart, and each flag takes one byte. For example
    // GasRangeFlag is at 85, MeasRangeFlag at 86 and RelRange at 87.
    ExpectOffsets({
        {"Name", offsetof(R, Name), 0},
        {"Coef[0]", offsetof(R, K1), 25},
        {"Coef[1]", offsetof(R, K2), 40},
        {"Coef[2]", offsetof(R, K3), 55},
        {"CoefMean", offsetof(R, Mean), 70},
        {"GsoRangeFlag", offsetof(R, GasRangeFlag), 85},
        {"CalcRangeFlag", offsetof(R, MeasRangeFlag), 86},
        {"RangeRel", offsetof(R, RelRange), 87},
        {"RangeFlag", offsetof(R, RelRangeFlag), 102},
        {"RangeLimit", offsetof(R, RelRangeLimit), 103},
        {"CalcConc", offsetof(R, MolarFraction), 118},
        {"GsoConc", offsetof(R, GsoMolarFraction), 133},
        {"DeviationRel", offsetof(R, Deviation), 148},
        {"DeviationFlag", offsetof(R, DeviationFlag), 163},
        {"DeviationLimit", offsetof(R, DeviationLimit), 164},
    });
}

// This is the same check for the trueness-control header and row. Here the members sit at
// different offsets from the calibration record, even where they share a name.
TEST(ControlReportLayoutTest, TruenessControlFields)
{
    using H = INFORM_REPORT_ACCURACY_2020;
    // ChromStream takes the single byte at 20 before ChromPath at 21. ProgramRemark and Remark are
    // slot arrays whose entries start 300 bytes apart.
    ExpectOffsets({
        {"Version", offsetof(H, Version), 0},
        {"ChromStream", offsetof(H, ChromStream), 20},
        {"ChromPath", offsetof(H, ChromPath), 21},
        {"ChromDateTime", offsetof(H, AnalysisTime), 541},
        {"Comment", offsetof(H, Comment), 557},
        {"TempCorrection", offsetof(H, TemperaturePresent), 1058},
        {"PressCorrection", offsetof(H, PressurePresent), 1059},
        {"DosingTemperatureText", offsetof(H, Temperature), 1060},
        {"DosingPressureText", offsetof(H, Pressure), 1090},
        {"GsoFileName", offsetof(H, GsoFile), 1120},
        {"RemarkDifferentGrad", offsetof(H, ProgramRemark[0]), 1380},
        {"RemarkNoCalibration", offsetof(H, ProgramRemark[1]), 1680},
        {"RemarkPointCount", offsetof(H, ProgramRemark[2]), 1980},
        {"ComponentCount", offsetof(H, RowCount), 2280},
        {"Verdict", offsetof(H, Verdict), 2284},
        {"RemarkOutOfRange", offsetof(H, Remark[0]), 2384},
        {"RemarkGsoMetrology", offsetof(H, Remark[1]), 2684},
        {"RemarkNoNormData", offsetof(H, Remark[2]), 2984},
        {"RemarkExtendedRange", offsetof(H, Remark[3]), 3284},
        {"RemarkNoUncertainty", offsetof(H, Remark[4]), 3584},
        {"RemarkGradMetrology", offsetof(H, Remark[5]), 3884},
        {"Operator", offsetof(H, Operator), 4185},
        {"BeginData", offsetof(H, BeginDataAccuracy), 4246},
        {"SampleText", offsetof(H, SampleText), 4548},
        {"PlaceText", offsetof(H, PlaceText), 4792},
        {"MethaneMethodText", offsetof(H, MethaneText), 4892},
        {"Method", offsetof(H, MethodIndex), 5092},
    });
    using R = INFORM_REPORT_ACCURACY_ONECOMP;
    // In this row DeviationFlag comes after DeviationLimit, while the calibration row puts the
    // flag first, so the two row layouts cannot share offsets.
    ExpectOffsets({
        {"Name", offsetof(R, Name), 0},
        {"ChromConc", offsetof(R, ChromConc), 25},
        {"MeanConc", offsetof(R, MeanConc), 55},
        {"ConcFlag", offsetof(R, ConcFlag), 85},
        {"Range (certified value)", offsetof(R, Range), 86},
        {"Deviation", offsetof(R, Deviation), 117},
        {"DeviationLimit", offsetof(R, DeviationLimit), 132},
        {"DeviationFlag", offsetof(R, DeviationFlag), 147},
    });
}

}  // namespace
}  // namespace korvel
