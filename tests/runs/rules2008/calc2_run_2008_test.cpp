// The properties per chromatogram by GOST 31369-2008 (RunCalc2): the list of
// the mean properties with and without the kcal rows, the header fields of
// the run and the chromatograms' records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvel/property_records_2008.h"
#include "korvel/report_calc2.h"
#include "korvel/report_calc_2008.h"
#include "run_fixture.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::test {
namespace {

// Checks runs::RunCalc2, which computes the mean gas properties over several chromatograms, by
// running it on files the fixture writes and reading back what it leaves behind. The fixture
// writes one gas file and two chromatograms that use it, puts them on page list 1 and sets the
// instrument's Calc2 fields. RunCalc2 must run before any reading. Each test then reads the binary
// report stream by byte offset, in this order: the header at 0, the chromatogram records, the
// component rows, the parameter record and the kcal record. It also reads the ParamGas2 result
// lines.
std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// Fixture shared by every test below: a natural gas mixture, two chromatograms c1.chr and c2.chr,
// both selected, with combustion and metering temperature codes set.
class Calc2RunTest : public RunTest {
protected:
    Calc2RunTest()
    {
        // The gas file is written first because each chromatogram is built against gas_.
        gas_ = WriteGas("gas.grd", Mixture(NaturalGasMixture()));
        for (int k = 0; k < 2; ++k) {
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            paths_.push_back(WriteChrom(name, Chromatogram(NaturalGasPeaks(), gas_)));
            // The caption gets a leading space after the file name's position; the two list items
            // match selection indices 0 and 1 set below.
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        // The fixture puts this run's chromatograms at page index 1.
        context_.PageLists[1] = &list_;
        SetFieldText(instrument_.FolderCalc2, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountCalc2 = 2;
        instrument_.SelCalc2[0] = 0;
        instrument_.SelCalc2[1] = 1;
        instrument_.FireCalc2 = 3;  // 25 °C
        instrument_.Mesur2 = 2;     // 20 °C
    }

    // Reads the record at offset 0. EXPECT rather than ASSERT lets a failed read return a zeroed
    // header, which the calling test's checks then reject.
    INFORM_REPORT_CALC2 Header() const
    {
        INFORM_REPORT_CALC2 header{};
        EXPECT_TRUE(program_.ReportStreamCalc2->ReadRecord(0, header));
        return header;
    }
    // The mean properties after the chromatogram records and the rows.
    INFORM_REPORT_PARAMETER_GAS_KCAL Kcal() const
    {
        const INFORM_REPORT_CALC2 header = Header();
        // Skips the header, then one chromatogram record per ChromCount, one component row per
        // CompCount and the plain parameter record. With the two chromatograms here, the second
        // term is twice the chromatogram record's size.
        const std::size_t position = sizeof header + sizeof(INFORM_REPORT_CALC2_CHROM_ONE) * std::size_t(header.ChromCount) +
                                     sizeof(INFORM_REPORT_CALC2_ONECOMP) * std::size_t(header.CompCount) +
                                     sizeof(INFORM_REPORT_PARAMETER_GAS);
        INFORM_REPORT_PARAMETER_GAS_KCAL kcal{};
        EXPECT_TRUE(program_.ReportStreamCalc2->ReadRecord(position, kcal));
        return kcal;
    }
    // Returns a reference into the context's results, so a later RunCalc2 call changes what it
    // shows.
    const std::vector<std::string>& Lines() const { return context_.Results.Lines(runs::ResultList::ParamGas2); }

    std::vector<std::string> paths_;
    core::ChromList list_;
};

TEST_F(Calc2RunTest, TwelveLinesWithoutTheKcalSwitchSixteenWithIt)
{
    // The same fixture is run twice. Each pass rewrites the report stream and the lines, so every
    // check reads the output of its own pass.
    for (const bool kcal : {false, true}) {
        SCOPED_TRACE(kcal);
        instrument_.KCalCalc2 = kcal ? 1 : 0;
        ASSERT_EQ(runs::RunCalc2(context_), 1) << Utf8(program_.ErrorText);
        // The kcal switch adds four rows, giving 16 instead of 12.
        ASSERT_EQ(Lines().size(), kcal ? 16u : 12u);
        // rfind with position 0 returns 0 only when the line starts with the given text, so these
        // checks test prefixes.
        EXPECT_EQ(Utf8(Lines()[0]).rfind(" Молярная масса, г/моль; ", 0), 0u);
        EXPECT_EQ(Utf8(Lines()[2]).rfind(" Молярная теплота сгорания высшая, кДж/моль; ", 0), 0u);
        // The kcal option of the stored record follows the switch.
        EXPECT_EQ(Kcal().ShowKCal, kcal ? 1 : 0);
        if (kcal) {
            // The first kcal row comes right after the twelve ordinary rows, at index 12.
            EXPECT_EQ(Utf8(Lines()[12]).rfind(" Обьемная теплота сгорания высшая, ккал/м3; ", 0), 0u);
        }
    }
}

TEST_F(Calc2RunTest, TheHeaderCarriesTheRunsSettingsAndTheChromatograms)
{
    for (const bool condition : {false, true}) {
        SCOPED_TRACE(condition);
        instrument_.Condition2 = condition ? 1 : 0;
        // These three switches are set on both passes, so only Condition2 differs between them.
        instrument_.AirCalc2 = 1;
        instrument_.IdealGasCalc2 = 1;
        instrument_.CompGOST31369_2 = 1;
        ASSERT_EQ(runs::RunCalc2(context_), 1) << Utf8(program_.ErrorText);

        const INFORM_REPORT_CALC2 header = Header();
        EXPECT_STREQ(header.Version, "2.1.7.1");
        EXPECT_EQ(double{header.CombustionTemperature}, 25);
        EXPECT_EQ(double{header.MeteringTemperature}, 20);
        EXPECT_EQ(double{header.ReferencePressure}, 101.325);
        EXPECT_EQ(header.IdealGas, 1);
        EXPECT_EQ(header.Condition, condition ? 1 : 0);
        EXPECT_EQ(header.CompGOST31369, 1);
        // The correction and methane-method texts are filled in only when Condition2 is set.
        // Otherwise they stay empty.
        EXPECT_EQ(Utf8(FieldText(header.AirCorrectionText)), condition ? "Коррекция по воздуху: коррекция" : "");
        EXPECT_EQ(Utf8(FieldText(header.MethaneMethodText)),
                  condition ? "Способ определения доли метана: по анализу" : "");
        EXPECT_STREQ(header.SampleText, "");  // no sample name: the field stays empty
        // The chromatogram records follow the header directly, in selection order, so record k
        // sits at sizeof header plus k records.
        for (int k = 0; k < 2; ++k) {
            INFORM_REPORT_CALC2_CHROM_ONE chrom{};
            ASSERT_TRUE(program_.ReportStreamCalc2->ReadRecord(
                sizeof header + sizeof chrom * static_cast<std::size_t>(k), chrom));
            EXPECT_EQ(FieldText(chrom.ChromPath), Utf8ToCp1251(paths_[static_cast<std::size_t>(k)]));
            EXPECT_EQ(double{chrom.ChromDateTime}, 45000.5);
        }
    }
}

// A successful run first fills the report stream. A second run whose input is missing must then
// return 0 and leave that stream as it was.
TEST_F(Calc2RunTest, AFailedInputLeavesThePreviousReportAndNoLines)
{
    ASSERT_EQ(runs::RunCalc2(context_), 1);
    // The size after the successful run is the baseline for the check below.
    const std::size_t previous = program_.ReportStreamCalc2->Size();
    // The selection still names c2.chr, so the next run cannot read its input.
    std::filesystem::remove(paths_[1]);  // the second chromatogram has gone
    EXPECT_EQ(runs::RunCalc2(context_), 0);
    EXPECT_TRUE(Lines().empty());
    // An unchanged size shows the failed run added nothing to the stream from the earlier run.
    EXPECT_EQ(program_.ReportStreamCalc2->Size(), previous);
}

}  // namespace
}  // namespace korvel::test
