// Accuracy control by GOST 31371.7-2008: rows, remarks and verdict for one or
// two analyses of a control gas. Expected texts come from
// tests/engines/reference/controls_2008.py (decimal arithmetic from the
// standard's lines and bands).
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "control_report.h"
#include "engine_fixture.h"
#include "engines/rules2008/controls_2008.h"
#include "korvel/control_reports_2008.h"

namespace korvel::test {
namespace {

using Header = INFORM_REPORT_ACCURACY;
using Row = INFORM_REPORT_ACCURACY_ONECOMP;
using Slot = char (Header::*)[300];
constexpr Slot kSlots[] = {&Header::RemarkOutOfRange, &Header::RemarkDeviation, &Header::RemarkNoNormData,
                           &Header::RemarkUncertaintyExceeds, &Header::RemarkNoUncertainty};

const std::string kPositive = "Результат контроля точности измерений удовлетворяет требованиям нормативов";
const std::string kNegative = "Результат контроля точности измерений не удовлетворяет требованиям нормативов";

using AccuracyReport = ControlReport<Header, Row>;

AccuracyReport RunAccuracy(EngineFixture& run)
{
    return RunControl<Header, Row>(run, engines::CalcControlAccuracy, kInformReportAccuracy.firstCountOffset,
                                   kInformReportAccuracyRecord, kInformReportAccuracyOneCompRecord);
}

// The texts of a row, in the order of the record.
struct RowTexts {
    const char *chrom1, *chrom2, *mean, *uncertainty, *range, *rangeLimit, *deviation, *deviationLimit;
    std::uint8_t concFlag, rangeFlag;
};

void ExpectRow(const Row& row, const RowTexts& expected)
{
    EXPECT_EQ(FieldText(row.ChromConc[0]), expected.chrom1);
    EXPECT_EQ(FieldText(row.ChromConc[1]), expected.chrom2);
    EXPECT_EQ(FieldText(row.MeanConc), expected.mean);
    EXPECT_EQ(FieldText(row.Uncertainty), expected.uncertainty);
    EXPECT_EQ(FieldText(row.Range), expected.range);
    EXPECT_EQ(FieldText(row.RangeLimit), expected.rangeLimit);
    EXPECT_EQ(FieldText(row.Deviation), expected.deviation);
    EXPECT_EQ(FieldText(row.DeviationLimit), expected.deviationLimit);
    EXPECT_EQ(row.ConcFlag, expected.concFlag);
    EXPECT_EQ(row.RangeFlag, expected.rangeFlag);
    EXPECT_EQ(row.DeviationFlag, 0);  // the run driver's flag
}

void ExpectRemark(const Header& header, Slot expectedSlot, const char* text)
{
    for (Slot slot : kSlots) EXPECT_EQ(Utf8Field(header.*slot), slot == expectedSlot ? text : std::string());
}

Sample OfPeaks(std::vector<Peak> peaks, std::vector<AddedComponent> added = {}, int byDifference = -1)
{
    return Sample{.peaks = std::move(peaks), .added = std::move(added), .byDifference = byDifference};
}

// Propane measured 1.02 % twice against a certified 1.00 %: U = 0.06144 at the
// mean, repeatability limit 1.4·sqrt(U² - 2·r²) = 0.0609, deviation 0.02
// against U = 0.06024 at the certified value, relative deviation -1.96 %
// inside the ±10 % of its band.
TEST(CalcControlAccuracy, PropaneWorkedByHand)
{
    EngineFixture run;
    run.SetGas({{"Этан", 4, 0.1}, {"Пропан", 1.00, 0.02}});
    run.SetSample(OfPeaks({{"Пропан", {1.02, 1.02}}}));
    run.CalcFlags = 0x1;
    run.GradFlags = 0x2;
    const AccuracyReport report = RunAccuracy(run);

    EXPECT_EQ(+report.header.GsoCount, 2);
    ASSERT_EQ(+report.header.CompCount, 1);
    EXPECT_EQ(report.size, sizeof(Header) + sizeof(Row));
    EXPECT_EQ(Utf8Field(report.rows[0].Name), "Пропан");
    ExpectRow(report.rows[0], {"1,02", "1,02", "1,02", "0,06", "0,0", "0,061", "0,02", "0,06", 0, 0});
    EXPECT_EQ(Utf8Field(report.header.Verdict), kPositive);
    for (Slot slot : kSlots) EXPECT_EQ(std::string(report.header.*slot, 300), std::string(300, '\0'));
    EXPECT_EQ(run.CalcFlags, 0x1u);  // no bits of its own
    EXPECT_EQ(run.GradFlags, 0x2u);
}

// One measured component against the control gas: each finding.
TEST(CalcControlAccuracy, FindingsOfOneMeasuredComponent)
{
    constexpr double kMissing = -1;
    struct Case {
        const char* what;
        const char* name;
        std::vector<double> conc;  // per analysis
        double certified;  // kMissing: not in the control gas
        RowTexts row;
        Slot slot;  // the slot that holds a remark
        const char* remark;
    };
    const Case cases[] = {
        {"one analysis: no second value, no range; the deviation is judged",
         "Пропан",
         {1.02},
         1.00,
         {"1,02", " -", "1,02", "0,06", " -", " -", "0,02", "0,06", 0, 0},
         nullptr,
         ""},
        {"deviation 0.2 above U 0.072 at the certified value; +20 % outside ±10 %",
         "Пропан",
         {1.00, 1.00},
         1.20,
         {"1,0", "1,0", "1,00", "0,06", "0,0", "0,06", "0,2", "0,072", 0, 1},
         &Header::RemarkDeviation,
         "Не удовлетворяют требованиям относительного отклонения градуировочного газа и пробы:Пропан"},
        {"+80 % at 1 % fails the bands of both sides of 1 % (±50 %, ±10 %): named once per band",
         "Пропан",
         {1.0, 1.0},
         1.8,
         {"1,0", "1,0", "1,00", "0,06", "0,0", "0,06", "0,8", "0,11", 0, 1},
         &Header::RemarkDeviation,
         "Не удовлетворяют требованиям относительного отклонения градуировочного газа и пробы:Пропан, Пропан"},
        {"methane by analysis takes class 0; a range above its limit is the driver's finding",
         "Метан",
         {95.0, 95.2},
         95.05,
         {"95,0", "95,2", "95,10", "0,07", "0,2", "0,07", "0,05", "0,071", 0, 1},
         nullptr,
         ""},
        {"ethane at 15.2 % is out of range: the range is not widened here",
         "Этан",
         {15.2, 15.2},
         15.2,
         {"15,2", "15,2", "15,2", " -", "0,0", " -", " -", " -", 1, 0},
         &Header::RemarkOutOfRange,
         "Не соответствуют диапазону молярной доли компоненты ГГП: Этан"},
        {"a mean of 0 outside the range is not reported",
         "Пропан",
         {0, 0},
         1.00,
         {"0,0", "0,0", "0,0", " -", "0,0", " -", " -", " -", 0, 0},
         nullptr,
         ""},
        {"no certified value: nothing to compare",
         "Азот",
         {0.98, 1.00},
         kMissing,
         {"0,98", "1,0", "0,99", "0,04", "0,02", "0,041", " -", " -", 0, 0},
         nullptr,
         ""},
        {"ethylene has no class",
         "Этилен",
         {0.5, 0.5},
         0.5,
         {"0,5", "0,5", "0,5", " -", "0,0", " -", " -", " -", 1, 0},
         &Header::RemarkNoNormData,
         "Нет данных в ГОСТ 31371.7-2008 для компонентов: Этилен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run;
        if (c.certified == kMissing)
            run.SetGas({{"Этан", 4, 0.1}});
        else
            run.SetGas({{c.name, c.certified, 0.1}});
        run.SetSample(OfPeaks({{c.name, c.conc}}));
        const AccuracyReport report = RunAccuracy(run);
        ASSERT_EQ(report.rows.size(), 1u);
        ExpectRow(report.rows[0], c.row);
        ExpectRemark(report.header, c.slot, c.remark);
        EXPECT_EQ(Utf8Field(report.header.Verdict), c.slot == nullptr ? kPositive : kNegative);
    }
}

// No number that is not finite passes the control (a corrupt file, or a
// caller outside the program), and a verdict it fails names the rows: a
// remark of the program's own in the last slot no other remark fills. A
// certified value that is not finite flags its row, with the deviation flag
// the run keeps (its cells hold no number to test), as does a deviation too
// wide for its cell that exceeds its limit; an infinite one also
// leaves the band of propane's 1.02 % (±10 %). An added component whose mean
// or stated uncertainty is not finite is named whatever its class, and its
// mean is not judged; a stated uncertainty that is not finite is no
// uncertainty: none stated, and named as such whatever the class.
TEST(CalcControlAccuracy, NumbersThatAreNotFinite)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::string notFinite = "Нечисловые значения для компонентов: ";
    const std::string noUncertainty = "Не задана неопределенность молярной доли для компонентов: ";
    const std::string deviation =
        "Не удовлетворяют требованиям относительного отклонения градуировочного газа и пробы:Пропан";
    struct Case {
        const char* what;
        double certified;  // propane's, measured 1.02 twice
        std::vector<AddedComponent> added;
        std::size_t rowIndex;  // the row the case is about
        const char* mean;
        const char* uncertainty;
        std::uint8_t concFlag, rangeFlag, deviationFlag;
        std::array<std::string, 5> remarks;  // in the order of kSlots
    };
    const Case cases[] = {
        {"a NaN certified value", kNaN, {}, 0, "1,02", "0,06", 0, 1, 1, {"", "", "", "", notFinite + "Пропан"}},
        {"an infinite certified value", kInf, {}, 0, "1,02", "0,06", 0, 1, 1,
         {"", deviation, "", "", notFinite + "Пропан"}},
        // 1e15 - 1.02 takes 16 digits, its admissible deviation 0.06·1e15 only 14.
        {"a certified value whose deviation is too wide for its cell", 1e15, {}, 0, "1,02", "0,06", 0, 1, 1,
         {"", deviation, "", "", ""}},
        {"an added component's NaN result", 1.02, {{"Гелий", kNaN, 0.001}}, 1, " -", "0,0010", 1, 0, 0,
         {"", "", "", "", notFinite + "Гелий"}},
        {"an added component's infinite result without class", 1.02, {{"Сульфид водорода", kInf, 0.0003}}, 1, " -",
         "0,0003", 1, 0, 0, {"", "", "", "", notFinite + "Сульфид водорода"}},
        {"an added component's NaN result without class, none stated", 1.02, {{"Сульфид водорода", kNaN, 0}}, 1,
         " -", " -", 1, 0, 0, {"", "", "", "", notFinite + "Сульфид водорода"}},
        {"a NaN stated uncertainty", 1.02, {{"Гелий", 0.02, kNaN}}, 1, "0,02", " -", 0, 0, 0,
         {"", "", "", notFinite + "Гелий", noUncertainty + "Гелий"}},
        {"an infinite stated uncertainty", 1.02, {{"Гелий", 0.02, kInf}}, 1, "0,02", " -", 0, 0, 0,
         {"", "", "", notFinite + "Гелий", noUncertainty + "Гелий"}},
        {"a NaN stated uncertainty without class", 1.02, {{"Сульфид водорода", 0.002, kNaN}}, 1, "0,002", " -", 0,
         0, 0, {"", "", "", notFinite + "Сульфид водорода", noUncertainty + "Сульфид водорода"}},
        {"the last slot taken: the one before it", kNaN, {{"Гелий", 0.02, kNaN}}, 0, "1,02", "0,06", 0, 1, 1,
         {"", "", "", notFinite + "Пропан, Гелий", noUncertainty + "Гелий"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run;
        run.SetGas({{"Пропан", c.certified, 0.02}});
        run.SetSample(OfPeaks({{"Пропан", {1.02, 1.02}}}, c.added));
        const AccuracyReport report = RunAccuracy(run);
        ASSERT_EQ(report.rows.size(), 1 + c.added.size());
        const Row& row = report.rows[c.rowIndex];
        EXPECT_EQ(FieldText(row.MeanConc), c.mean);
        EXPECT_EQ(FieldText(row.Uncertainty), c.uncertainty);
        EXPECT_EQ(FieldText(row.Deviation), " -");
        EXPECT_EQ(row.ConcFlag, c.concFlag);
        EXPECT_EQ(row.RangeFlag, c.rangeFlag);
        EXPECT_EQ(row.DeviationFlag, c.deviationFlag);
        for (std::size_t k = 0; k < c.remarks.size(); ++k) EXPECT_EQ(Utf8Field(report.header.*kSlots[k]), c.remarks[k]);
        EXPECT_EQ(Utf8Field(report.header.Verdict), c.remarks == decltype(c.remarks){} ? kPositive : kNegative);
    }
}

// Components entered by hand are judged by the mean of the uncertainties
// stated in the two analyses: helium at 0.02 % admits U = 0.06·0.02 + 0.00024
// = 0.00144 (as shown, 0.0014). One stated below zero in either analysis is
// no uncertainty: none stated, named whatever the class, so a sign typed
// wrong cannot hide the other value (the mean of -0.002 and 0.0024 would be
// 0.0002). Two stated 5e-324 average to 5e-324, shown to 11 decimals, not to
// 0. Two stated 1e308 average to 1e308, not to infinity, and DBL_MAX to
// DBL_MAX, whose rounding to ten digits passes the largest double: both
// exceed, their 309 digits fit no cell (" -"), the mean 0.02 is shown to 0
// decimals.
TEST(CalcControlAccuracy, AddedComponents)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
    const char* const exceeds =
        "Значения расширенной неопределенности молярной доли превышают допустимое значение для компонентов: Гелий";
    struct Case {
        const char* what;
        const char* name;
        double conc;
        std::array<double, 2> stated;  // per analysis
        const char* mean;
        const char* uncertainty;
        Slot slot;
        const char* remark;
    };
    const Case cases[] = {
        {"stated 0.0010 within 0.0014", "Гелий", 0.02, {0.001, 0.001}, "0,0200", "0,0010", nullptr, ""},
        {"stated 0.005 above 0.0014", "Гелий", 0.02, {0.005, 0.005}, "0,020", "0,005",
         &Header::RemarkUncertaintyExceeds, exceeds},
        {"no stated uncertainty",
         "Гелий", 0.02, {0, 0},
         "0,02",
         " -",
         &Header::RemarkNoUncertainty,
         "Не задана неопределенность молярной доли для компонентов: Гелий"},
        {"no class, stated", "Сульфид водорода", 0.002, {0.0003, 0.0003}, "0,0020", "0,0003", nullptr, ""},
        {"no class, none stated", "Сульфид водорода", 0.002, {0, 0}, "0,002", " -", nullptr, ""},
        {"stated -0.002",
         "Гелий", 0.02, {-0.002, -0.002},
         "0,02",
         " -",
         &Header::RemarkNoUncertainty,
         "Не задана неопределенность молярной доли для компонентов: Гелий"},
        {"stated -0.002 in the first analysis, 0.0024 in the second",
         "Гелий", 0.02, {-0.002, 0.0024},
         "0,02",
         " -",
         &Header::RemarkNoUncertainty,
         "Не задана неопределенность молярной доли для компонентов: Гелий"},
        {"stated 0.0024 in the first analysis, -0.002 in the second",
         "Гелий", 0.02, {0.0024, -0.002},
         "0,02",
         " -",
         &Header::RemarkNoUncertainty,
         "Не задана неопределенность молярной доли для компонентов: Гелий"},
        {"no class, stated -0.0003",
         "Сульфид водорода", 0.002, {-0.0003, -0.0003},
         "0,002",
         " -",
         &Header::RemarkNoUncertainty,
         "Не задана неопределенность молярной доли для компонентов: Сульфид водорода"},
        {"stated 5e-324 in both analyses, within 0.0014", "Гелий", 0.02, {kSmallest, kSmallest}, "0,02000000000",
         "0,00000000000", nullptr, ""},
        {"stated 1e308 in both analyses, above 0.0014", "Гелий", 0.02, {1e308, 1e308}, "0", " -",
         &Header::RemarkUncertaintyExceeds, exceeds},
        {"stated DBL_MAX in both analyses, above 0.0014", "Гелий", 0.02, {kMax, kMax}, "0", " -",
         &Header::RemarkUncertaintyExceeds, exceeds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run;
        run.SetGas({{"Пропан", 1.02, 0.02}});
        run.SetSample(OfPeaks({{"Пропан", {1.02, 1.02}}}, {{c.name, c.conc, c.stated[0]}}));
        MemoryStream& input = *run.Record().InputStream;
        TYPE_DATACHROM_COMP second{};
        input.ReadRecord(sizeof second, second);
        second.AddUnc[0] = c.stated[1];
        input.WriteRecord(sizeof second, second);
        const AccuracyReport report = RunAccuracy(run);
        ASSERT_EQ(report.rows.size(), 2u);
        const Row& row = report.rows[1];
        EXPECT_EQ(Utf8Field(row.Name), c.name);
        EXPECT_EQ(FieldText(row.MeanConc), c.mean);
        EXPECT_EQ(FieldText(row.Uncertainty), c.uncertainty);
        for (const char* cell : {row.Deviation, row.DeviationLimit, row.RangeLimit}) EXPECT_STREQ(cell, " -");
        EXPECT_EQ(row.ConcFlag + row.RangeFlag, 0);
        ExpectRemark(report.header, c.slot, c.remark);
        EXPECT_EQ(Utf8Field(report.header.Verdict), c.slot == nullptr ? kPositive : kNegative);
    }
}

// Methane determined by difference: its values, mean and range only. A value
// that is not finite (a corrupt record) gives a mean that lies in no range:
// it is named like any other component's.
TEST(CalcControlAccuracy, MethaneByDifferenceGetsValuesOnly)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<double> methane;  // stored in the records in place of the difference; none: kept
        RowTexts row;
        Slot slot;
        const char* remark;
    };
    const char* const outOfRange = "Не соответствуют диапазону молярной доли компоненты ГГП: Метан";
    const Case cases[] = {
        {"the difference", {}, {"95,0", "94,8", "94,9", " -", "0,2", " -", " -", " -", 0, 0}, nullptr, ""},
        {"NaN in the second analysis", {95.0, kNaN}, {"95,0", " -", " -", " -", " -", " -", " -", " -", 1, 0},
         &Header::RemarkOutOfRange, outOfRange},
        {"infinite in both", {kInf, kInf}, {" -", " -", " -", " -", " -", " -", " -", " -", 1, 0},
         &Header::RemarkOutOfRange, outOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run;
        run.SetGas({{"Метан", 50, 0.1}, {"Этан", 4.1, 0.1}, {"Азот", 1.0, 0.05}});
        run.SetSample(OfPeaks({{"Метан", {}}, {"Этан", {4.0, 4.2}}, {"Азот", {1.0, 1.0}}}, {}, 0));
        MemoryStream& input = *run.Record().InputStream;
        for (std::size_t j = 0; j < c.methane.size(); ++j) {
            TYPE_DATACHROM_COMP record{};
            input.ReadRecord(j * sizeof record, record);
            record.Conc[0] = c.methane[j];
            input.WriteRecord(j * sizeof record, record);
        }
        const AccuracyReport report = RunAccuracy(run);
        ASSERT_EQ(report.rows.size(), 3u);
        EXPECT_EQ(Utf8Field(report.rows[0].Name), "Метан");
        ExpectRow(report.rows[0], c.row);
        ExpectRemark(report.header, c.slot, c.remark);
        EXPECT_EQ(Utf8Field(report.header.Verdict), c.slot == nullptr ? kPositive : kNegative);
    }
}

// Input outside the contract still gives a whole report and reads nothing
// outside the records.
TEST(CalcControlAccuracy, OutOfContractInputGivesACompleteReport)
{
    struct Case {
        const char* what;
        void (*spoil)(EngineFixture&);
        int compCount;
    };
    const Case cases[] = {
        {"three analyses: the first two count",
         [](EngineFixture& run) {
             MemoryStream& input = *run.Record().InputStream;
             TYPE_DATACHROM_COMP record{};
             input.ReadRecord(0, record);
             input.WriteRecord(2 * sizeof record, record);
         },
         2},
        {"a stream cut inside the first record", [](EngineFixture& run) { run.Record().InputStream->SetSize(100); }, 0},
        {"an empty input stream", [](EngineFixture& run) { run.Record().InputStream->Clear(); }, 0},
        {"counts past the arrays",
         [](EngineFixture& run) {
             MemoryStream& input = *run.Record().InputStream;
             for (std::size_t j = 0; j < 2; ++j) {
                 TYPE_DATACHROM_COMP record{};
                 input.ReadRecord(j * sizeof record, record);
                 record.CompCount = 100000;
                 record.ChromCompCount = 1;
                 input.WriteRecord(j * sizeof record, record);
             }
         },
         100},
        {"indices outside the tables",
         [](EngineFixture& run) {
             run.Record().LibraryIndex[1] = -3;
             run.Record().GsoIndex[0] = 100000;
         },
         2},
        {"methane index past the components", [](EngineFixture& run) { run.Record().MethaneIndex = 100000; }, 2},
        {"NumDigit out of all reason", [](EngineFixture& run) { run.Record().NumDigit = -2147483647 - 1; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run;
        run.SetGas({{"Пропан", 1.00, 0.02}});
        run.SetSample(OfPeaks({{"Пропан", {1.02, 1.02}}}, {{"Гелий", 0.02, 0.001}}));
        c.spoil(run);
        const AccuracyReport report = RunAccuracy(run);
        EXPECT_EQ(+report.header.CompCount, c.compCount);
        EXPECT_EQ(report.size, sizeof(Header) + c.compCount * sizeof(Row));
        EXPECT_FALSE(Utf8Field(report.header.Verdict).empty());
    }
}

// No record, or a record without its streams: nothing to read, nowhere to write.
TEST(CalcControlAccuracy, MissingRecordOrStreamsAreLeftAlone)
{
    EngineFixture run;
    run.SetGas({{"Пропан", 1.00, 0.02}});
    run.SetSample(OfPeaks({{"Пропан", {1.02, 1.02}}}));
    RunWithoutRecordOrStreams(run, engines::CalcControlAccuracy);
    EXPECT_EQ(+run.Report().At<Header>(0).CompCount, 0);
}

}  // namespace
}  // namespace korvel::test
