// Input outside the contract of the composition by method C: no chromatogram,
// counts beyond the arrays, a stream shorter than its records, indices
// outside the tables, missing records. The calculation still writes a report
// the run can read (or leaves the record alone) and never reads or writes
// past an array.
#include <gtest/gtest.h>

#include "composition_fixture.h"
#include "korvel/calc_input.h"

namespace korvel::test {
namespace {

class CompositionRobustness : public ::testing::Test {
protected:
    CompositionRobustness()
    {
        SetGas(run_.Gas(1), {{"Метан", 92.5, 0.21}, {"Этан", 3.96, 0.079}, {"Гелий", 0.5, 0.01}});
        SetGas(run_.Gas(2), {{"Метан", 97.1, 0.15}});
        run_.SetSample({{{"Метан", {}}, {"Этан", {3.0, 3.1}}, {"Гелий", {0.6, 0.64}}}, {}, 0});
    }

    // Changes the first chromatogram record of the input stream.
    template <typename Change>
    void ChangeFirstRecord(Change change)
    {
        TYPE_DATACHROM_COMP chrom;
        ASSERT_TRUE(run_.Record().InputStream->ReadRecord(0, chrom));
        change(chrom);
        run_.Record().InputStream->WriteRecord(0, chrom);
    }

    CompositionRunC run_;
};

TEST_F(CompositionRobustness, NoChromatogram)
{
    // A report without component rows: the header, the gas rows, pairs of
    // empty texts, an empty block of excluded components (and the passport block).
    const struct {
        std::uint8_t passport;
        int pairs;
        std::size_t size;  // after the first pair
    } cases[] = {{0, 1, 932 + 701}, {3, 4, 4 * 932 + 701}, {5, 1, 932 + 701 + 1504 + 932}};
    for (std::size_t streamSize : {std::size_t{0}, sizeof(TYPE_DATACHROM_COMP) - 1}) {
        run_.Record().InputStream->SetSize(streamSize);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << streamSize << " bytes, passport " << int(c.passport));
            run_.Other().CalcFlags = 0;
            run_.Run(c.passport);
            const ReportView report = run_.Report();
            const INFORM_REPORT_CALC_2020 header = report.Header();
            EXPECT_EQ(int(header.CompCount), 0);
            EXPECT_EQ(int(header.GasCount), 2);
            EXPECT_EQ(int(header.GsoCount), 3);
            const std::size_t p0 = report.PairsStart();
            EXPECT_EQ(p0, 16719u + 2 * 3 * 55);
            EXPECT_EQ(report.Size(), p0 + c.size);
            for (const std::string& text : PairTexts(report.Param(p0), report.Kcal(p0))) EXPECT_EQ(text, " -");
            EXPECT_EQ(report.At<INFORM_REPORT_CALC_ZERO>(p0 + 932 * c.pairs).Count, 0);
            EXPECT_EQ(std::uint32_t(run_.Other().CalcFlags), 0u);
        }
    }
}

TEST_F(CompositionRobustness, AStreamShorterThanItsRecords)
{
    // One whole record and part of a second: one chromatogram.
    run_.Record().InputStream->SetSize(sizeof(TYPE_DATACHROM_COMP) + 100);
    run_.Run();
    const ReportView report = run_.Report();
    EXPECT_EQ(int(report.Header().CompCount), 3);
    EXPECT_EQ(report.Header().Averaging, 0);
    EXPECT_EQ(Text(report.Row(1).DiffText), " -");
}

TEST_F(CompositionRobustness, CountsBeyondTheArrays)
{
    const struct {
        int compCount;
        int chromCompCount;
        int rows;
    } cases[] = {{150, 200, 100}, {150, 2, 100}, {30, 5, 30}, {-4, 2, 0}, {3, -1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compCount);
        run_.SetSample({{{"Метан", {}}, {"Этан", {3.0, 3.1}}, {"Гелий", {0.6, 0.64}}}, {}, 0});
        ChangeFirstRecord([&](TYPE_DATACHROM_COMP& chrom) {
            chrom.CompCount = c.compCount;
            chrom.ChromCompCount = c.chromCompCount;
        });
        run_.Run(5);
        const ReportView report = run_.Report();
        EXPECT_EQ(int(report.Header().CompCount), c.rows);
        EXPECT_GE(report.Size(), report.PairsStart() + 932 + 701 + 1504 + 932);
    }
    // More gas components than the block holds.
    run_.Gas(1).Count = 1000;
    run_.Run();
    EXPECT_EQ(int(run_.Report().Header().GsoCount), 100);
}

TEST_F(CompositionRobustness, IndicesOutsideTheTables)
{
    TYPE_DATA_ALL_DLL& record = run_.Record();
    record.LibraryIndex[1] = 1000;  // ethane: no table row, so no data
    record.GsoIndex[2] = 5000;      // helium: no gas entry for Appendix A
    run_.Run(5);
    const ReportView report = run_.Report();
    EXPECT_EQ(Text(report.Header().RemarkNoNormData), "Нет данных в ГОСТ 31371.7-2020 метод В для компонентов: Этан");
    const std::size_t block = report.PairsStart() + 932 + 701;
    EXPECT_EQ(Text(report.At<INFORM_REPORT_PASSPORT3_ONECOMP>(block + 1504 + 2 * 102).UncText), " -");

    // A methane index outside the component list counts as no methane.
    record.LibraryIndex[1] = 1;
    record.MethaneIndex = 500;
    run_.Run();
    EXPECT_EQ(Text(run_.Report().Row(0).DiffText), "0,14");  // a measured component now
    // Metering and combustion temperatures outside the tables.
    record.MethaneIndex = 0;
    record.Mesur = 7;
    record.FireCalc = 9;
    run_.Run(3);
    EXPECT_EQ(int(run_.Report().Header().CompCount), 3);
    EXPECT_EQ(record.Mesur, 7);
    EXPECT_EQ(record.FireCalc, 9);
}

// A methane index outside the three components means no methane: the report
// of MethaneIndex -10, byte for byte.
TEST_F(CompositionRobustness, MethaneIndexOutsideTheComponentsIsNoMethane)
{
    const auto reportBytes = [this](int methaneIndex) {
        run_.Record().MethaneIndex = methaneIndex;
        run_.Run();
        const MemoryStream& stream = *run_.Record().ReportStream;
        return std::vector<std::uint8_t>(stream.Data(), stream.Data() + stream.Size());
    };
    const std::vector<std::uint8_t> none = reportBytes(kNoMethane);
    for (int index : {3, 500, -5}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(reportBytes(index), none);
    }
}

TEST_F(CompositionRobustness, DigitSettingsOutsideTheirRange)
{
    run_.Record().DigitNoGost = 1;
    for (int digits : {-5, 0, 40, 1000}) {
        SCOPED_TRACE(digits);
        run_.Record().NumDigit = digits;
        run_.Other().Sum100Percent = 1;
        run_.Run();
        for (int i = 0; i < 3; ++i) EXPECT_LE(Text(run_.Report().Row(i).MeanText).size(), 14u);
    }
}

TEST_F(CompositionRobustness, PassportPassWithoutAHeaderToReadBack)
{
    run_.Record().ReportStream->SetSize(100);
    run_.Run(2);
    EXPECT_EQ(int(run_.Report().Header().CompCount), 3);
    // An unknown passport type makes the ordinary report.
    run_.Run(9);
    EXPECT_EQ(run_.Report().Size(), run_.Report().PairsStart() + 932 + 701);
}

TEST_F(CompositionRobustness, MissingRecords)
{
    TYPE_DATA_ALL_DLL& record = run_.Record();
    CalcControlCalc_2020CDLL(nullptr, &run_.Other(), &run_.Grad(), 0);
    CalcControlCalc_2020CDLL(&record, nullptr, &run_.Grad(), 0);
    EXPECT_EQ(record.ReportStream->Size(), 0u);
    // Without a second gas block: the first gas only.
    run_.Other().Gso2 = nullptr;
    run_.Run();
    EXPECT_EQ(int(run_.Report().Header().GasCount), 1);
    // Without a report stream nothing is written.
    korvel::MemoryStream* stream = record.ReportStream;
    record.ReportStream = nullptr;
    run_.Run();
    record.ReportStream = stream;
}

}  // namespace
}  // namespace korvel::test
