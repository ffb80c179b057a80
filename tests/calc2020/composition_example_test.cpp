// A worked example of the composition by method C: a natural gas of twelve
// identified components in two chromatograms, methane by analysis, hydrogen
// sulphide entered by hand. Every text of the header, the calibration-gas
// rows, the component rows and the block of excluded components is checked
// against the texts worked out independently by reference/composition_c.py
// (decimal arithmetic from the formulas; its derivation is written there),
// as the ordinary report and as the passport of type 3.
#include <gtest/gtest.h>

#include <limits>

#include "composition_fixture.h"

namespace korvel::test {
namespace {

// The sample of reference/composition_c.py.
Sample NaturalGas()
{
    // Twelve analysed components, each with its two chromatogram values, then hydrogen sulphide,
    // entered with 0.0062 and 0.0009; the expected rows print these as the value in both
    // chromatogram columns and as the uncertainty.
    return {{{"Метан", {94.712, 94.698}},
             {"Этан", {2.851, 2.857}},
             {"Пропан", {0.8123, 0.8141}},
             {"2-Метилпропан", {0.1204, 0.1209}},
             {"н-Бутан", {0.1512, 0.1508}},
             {"2-Метилбутан", {0.0451, 0.0456}},
             {"н-Пентан", {0.0332, 0.0329}},
             {"2,2-Диметилпропан", {0.0021, 0.0023}},
             {"C6+", {0.0421, 0.0418}},
             {"Диоксид углерода", {0.0186, 0.0191}},
             {"Азот", {1.0712, 1.0694}},
             {"Гелий", {0.0152, 0.0149}}},
            {{"Сероводород", 0.0062, 0.0009}},
            -1};
}

// One component row of the report as text, with a decimal comma and " -" for a cell with no value;
// ExpectRows checks each field against INFORM_REPORT_CALC_2020_ONECOMP in this order.
struct ExpectedRow {
    const char* name;
    const char* chrom1;
    const char* chrom2;
    const char* mean;
    const char* unc;
    // The spread between the two chromatograms; for methane, 94.712 − 94.698 gives "0,014". For
    // hydrogen sulphide it is "0,0", since both columns repeat the one entered value.
    const char* diff;
    const char* limit;
    // The percent uncertainty relative to the mean; for ethane, 0.11530 / 2.85752 ≈ 4.035 % is
    // printed "4,03", and for helium, 0.0021562 / 0.0150686 gives "14,31".
    const char* relative;
    // Set only for 2,2-Диметилпропан, the one component named in kRangeRemark.
    int rangeFlag;
    int discrepancyFlag;
    const char* molar;
    const char* volume;
    const char* mass;
    // Four decimals; the excluded 2,2-Диметилпропан shows zero here because its mean in kMeans is
    // 0.0.
    const char* molar4;
};

// Printed by reference/composition_c.py (passport type 0).
const ExpectedRow kOrdinaryRows[] = {
    {"Метан", "94,71", "94,7", "94,8", "0,6", "0,014", "0,8", "0,60", 0, 0, "94,8", "94,9", "89,5", "94,8218"},
    {"Этан", "2,851", "2,857", "2,86", "0,12", "0,006", "0,16", "4,03", 0, 0, "2,86", "2,84", "5,06", "2,8575"},
    {"Пропан", "0,8123", "0,8141", "0,81", "0,05", "0,0018", "0,07", "6,12", 0, 0, "0,81", "0,80", "2,11", "0,8142"},
    {"2-Метилпропан", "0,1204", "0,1209", "0,121", "0,008", "0,0005", "0,012", "6,83", 0, 0, "0,121", "0,118",
     "0,413", "0,1208"},
    {"н-Бутан", "0,1512", "0,1508", "0,151", "0,010", "0,0004", "0,014", "6,66", 0, 0, "0,151", "0,147", "0,52",
     "0,1512"},
    {"2-Метилбутан", "0,0451", "0,0456", "0,045", "0,004", "0,0005", "0,0057", "8,98", 0, 0, "0,045", "0,043",
     "0,193", "0,0454"},
    {"н-Пентан", "0,0332", "0,0329", "0,033", "0,003", "0,0003", "0,0045", "9,72", 0, 0, "0,033", "0,031", "0,141",
     "0,0331"},
    {"2,2-Диметилпропан", "0,0021", "0,0023", "0,002203", " -", "0,0002", " -", " -", 1, 0, "0,0", "0,0", "0,0",
     "0,0"},
    {"C6+", "0,0421", "0,0418", "0,042", "0,007", "0,0003", "0,0098", "16,67", 0, 0, "0,042", "0,039", "0,21",
     "0,0420"},
    {"Диоксид углерода", "0,0186", "0,0191", "0,019", "0,004", "0,0005", "0,0055", "20,65", 0, 0, "0,019", "0,019",
     "0,049", "0,0189"},
    {"Азот", "1,071", "1,069", "1,07", "0,05", "0,0018", "0,063", "4,23", 0, 0, "1,07", "1,07", "1,77", "1,0716"},
    {"Гелий", "0,0152", "0,0149", "0,0151", "0,0022", "0,0003", "0,003", "14,31", 0, 0, "0,0151", "0,0151", "0,0035",
     "0,0151"},
    {"Сероводород", "0,0062", "0,0062", "0,0062", "0,0009", "0,0", " -", "14,52", 0, 0, "0,0062", "0,0062",
     "0,0124", "0,0062"},
};

// Printed by reference/composition_c.py (passport type 3).
const ExpectedRow kPassportRows[] = {
    {"Метан", "94,7", "94,7", "94,8", "0,6", "0,014", "0,8", "0,60", 0, 0, "94,8", "94,863", "89,512", "94,8218"},
    {"Этан", "2,85", "2,86", "2,86", "0,12", "0,006", "0,16", "4,03", 0, 0, "2,86", "2,841", "5,057", "2,8575"},
    {"Пропан", "0,81", "0,81", "0,81", "0,05", "0,0018", "0,07", "6,12", 0, 0, "0,81", "0,802", "2,113", "0,8142"},
    {"2-Метилпропан", "0,120", "0,121", "0,121", "0,008", "0,0005", "0,012", "6,83", 0, 0, "0,121", "0,118", "0,413",
     "0,1208"},
    {"н-Бутан", "0,151", "0,151", "0,151", "0,010", "0,0004", "0,014", "6,66", 0, 0, "0,151", "0,147", "0,517",
     "0,1512"},
    {"2-Метилбутан", "0,045", "0,046", "0,045", "0,004", "0,0005", "0,0057", "8,98", 0, 0, "0,045", "0,043", "0,193",
     "0,0454"},
    {"н-Пентан", "0,033", "0,033", "0,033", "0,003", "0,0003", "0,0045", "9,72", 0, 0, "0,033", "0,031", "0,141",
     "0,0331"},
    {"2,2-Диметилпропан", "0,0021", "0,0023", "0,0022", "0,0010", "0,0002", "0,0014", "46,32", 1, 0, "0,0022",
     "0,002", "0,009", "0,0000"},
    {"C6+", "0,042", "0,042", "0,042", "0,007", "0,0003", "0,0098", "16,67", 0, 0, "0,042", "0,039", "0,213",
     "0,0420"},
    {"Диоксид углерода", "0,019", "0,019", "0,019", "0,004", "0,0005", "0,0055", "20,65", 0, 0, "0,019", "0,019",
     "0,049", "0,0189"},
    {"Азот", "1,07", "1,07", "1,07", "0,05", "0,0018", "0,063", "4,23", 0, 0, "1,07", "1,074", "1,767", "1,0716"},
    {"Гелий", "0,0152", "0,0149", "0,0151", "0,0022", "0,0003", "0,003", "14,31", 0, 0, "0,0151", "0,015", "0,004",
     "0,0151"},
    {"Сероводород", "0,0062", "0,0062", "0,0062", "0,0009", "0,0", " -", "14,52", 0, 0, "0,0062", "0,006", "0,012",
     "0,0062"},
};

// The composition the property passes receive: the means after the trace is
// left out and their expanded uncertainties (reference/composition_c.py).
const std::vector<double> kMeans = {94.82182760569376,   2.8575208021902707,   0.8142031959549875,
                                    0.1207988430893363,  0.15118626563695473,  0.04540595318078625,
                                    0.03309076469032275, 0.0,                  0.042001743710058416,
                                    0.01887326284112388, 1.071620285356487,    0.015068559931306805,
                                    0.0062};
// Index-aligned with kMeans in the sample order. Entry 7, 2,2-Диметилпропан, is zero, matching its
// " -" uncertainty in the ordinary row.
const std::vector<double> kUncertainties = {0.5689309656341626,    0.11530083208761083,  0.04985219175729925,
                                            0.008247930585360178,  0.010071175938217283, 0.004078416722655038,
                                            0.0032163535283225926, 0.0,                  0.0070002615565087625,
                                            0.003897187311402299,  0.04536481141425948,  0.0021561703938176124,
                                            0.0009};

// In the passport passes the trace outside its range keeps the uncertainty of its line.
std::vector<double> PassportUncertainties()
{
    // A copy, so kUncertainties stays unchanged for the ordinary report's pair.
    std::vector<double> u = kUncertainties;
    // Index 7 is 2,2-Диметилпропан, whose passport row prints this uncertainty as "0,0010".
    u[7] = 0.0010202717724608155;
    return u;
}

const char kRangeRemark[] = "Не соответствуют диапазону молярной доли компоненты ГГП: 2,2-Диметилпропан";
// The trace's mean of 0.002203 is below 0.005 %, so it is left out of the property composition and
// listed in the zero record instead.
const char kExclusionRemark[] =
    "При расчете не учитываются компоненты, концентрация которых меньше 0.005%: 2,2-Диметилпропан";

// Each test gets a fresh CompositionRunC, with the calibration gases and the sample already loaded
// by the constructor.
class CompositionExample : public ::testing::Test {
protected:
    // The gases must be set before SetSample, because GasEntry looks up the names in gas 1 when
    // building GsoIndex.
    CompositionExample()
    {
        // Gas 1 is the record's own Gso. Its six components set GsoCount to 6, so the report holds
        // 2 × 6 gas rows.
        SetGas(run_.Gas(1), {{"Метан", 92.5, 0.21},
                             {"Этан", 3.96, 0.079},
                             {"Пропан", 1.02, 0.031},
                             {"Диоксид углерода", 0.0205, 0.0011},
                             {"Азот", 1.51, 0.031},
                             {"Гелий", 0.0197, 0.0007}});
        // Gas 2 has only two components, so its last four report rows are blank names with " -".
        SetGas(run_.Gas(2), {{"Метан", 97.1, 0.15}, {"Этан", 1.2, 0.03}});
        run_.SetSample(NaturalGas());
    }

    // The array reference fixes the count at 13. The ASSERT ends the method on a different
    // CompCount, before Row reads past the component rows.
    static void ExpectRows(const ReportView& report, const ExpectedRow (&expected)[13])
    {
        ASSERT_EQ(int(report.Header().CompCount), 13);
        for (int i = 0; i < 13; ++i) {
            const ExpectedRow& e = expected[i];
            const INFORM_REPORT_CALC_2020_ONECOMP row = report.Row(i);
            SCOPED_TRACE(e.name);
            EXPECT_EQ(Text(row.Name), e.name);
            EXPECT_EQ(Text(row.ChromValueText[0]), e.chrom1);
            EXPECT_EQ(Text(row.ChromValueText[1]), e.chrom2);
            EXPECT_EQ(Text(row.MeanText), e.mean);
            EXPECT_EQ(Text(row.UncText), e.unc);
            EXPECT_EQ(Text(row.DiffText), e.diff);
            EXPECT_EQ(Text(row.NormText), e.limit);
            EXPECT_EQ(Text(row.RelUncText), e.relative);
            EXPECT_EQ(row.RangeFlag, e.rangeFlag);
            EXPECT_EQ(row.DiscrepancyFlag, e.discrepancyFlag);
            EXPECT_EQ(Text(row.MolarText), e.molar);
            EXPECT_EQ(Text(row.VolumeText), e.volume);
            EXPECT_EQ(Text(row.MassText), e.mass);
            EXPECT_EQ(Text(row.Molar4Text), e.molar4);
        }
    }

    // The pair at `position` is what the gas properties library gives for the reference composition.
    void ExpectPair(const ReportView& report, std::size_t position, int fireCalc, int mesur,
                    const std::vector<double>& uncertainties = kUncertainties)
    {
        // Recomputes a property pair on the shared record under the given combustion and metering
        // codes, then restores both codes. Later runs, and the checks at the end of
        // PassportOfType3, rely on the restored values.
        TYPE_DATA_ALL_DLL& record = run_.Record();
        const std::uint8_t savedFire = record.FireCalc;
        const std::uint8_t savedMesur = record.Mesur;
        record.FireCalc = static_cast<std::uint8_t>(fireCalc);
        record.Mesur = static_cast<std::uint8_t>(mesur);
        std::vector<double> x = kMeans;
        std::vector<double> u = uncertainties;
        // The library receives arrays of 100 entries; the entries after the 13 components are
        // zero.
        x.resize(100);
        u.resize(100);
        INFORM_REPORT_PARAMETER_GAS_2021 param;
        INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcal;
        // This writes to the run's shared Other record, which later Run calls in the same test
        // also read.
        run_.Other().NoUncertainty = 0;
        FullStructGas_2021DLL(&record, &param, &kcal, x.data(), u.data(), &run_.Other());
        record.FireCalc = savedFire;
        record.Mesur = savedMesur;
        // Compares every value and uncertainty text of both records; `position` is an absolute
        // byte offset in the report stream.
        EXPECT_EQ(PairTexts(report.Param(position), report.Kcal(position)), PairTexts(param, kcal));
    }

    // Owns the calculation record from the allocator, which its destructor frees.
    CompositionRunC run_;
};

// Passport type 0: the report holds one property pair, and the sum cells are left empty.
TEST_F(CompositionExample, OrdinaryReport)
{
    run_.Run(0);
    const ReportView report = run_.Report();
    const INFORM_REPORT_CALC_2020 header = report.Header();
    EXPECT_EQ(header.Method, 2);
    EXPECT_EQ(int(header.GasCount), 2);
    EXPECT_EQ(int(header.GsoCount), 6);
    EXPECT_EQ(header.Averaging, 1);
    EXPECT_EQ(Text(header.AveragingText), "по среднему");
    EXPECT_EQ(header.OutOfRange, 1);
    EXPECT_EQ(Text(header.RemarkNoNormData), "");
    EXPECT_EQ(Text(header.RemarkOutOfRange), kRangeRemark);
    EXPECT_EQ(Text(header.RemarkDeviation), "");
    EXPECT_EQ(Text(header.RemarkDiscrepancy), "");
    EXPECT_EQ(Text(header.RemarkNoUncertainty), "");
    EXPECT_EQ(Text(header.RemarkMetrology), "");
    EXPECT_EQ(Text(header.PropRemark3), "");
    EXPECT_EQ(Text(header.RemarkExcluded), kExclusionRemark);
    // The totals are filled only for a passport; see PassportOfType3.
    for (const auto& totals : header.SumText) EXPECT_EQ(Text(totals), "");
    // Only the range flag is raised; no other calculation flag is set.
    EXPECT_EQ(std::uint32_t(run_.Other().CalcFlags), cf_RANGE);

    // Gas 1, then gas 2 with as many rows as gas 1 has components.
    const char* gasRows[][3] = {{"Метан", "92,5", "0,21"},  {"Этан", "3,96", "0,079"},
                                {"Пропан", "1,02", "0,031"}, {"Диоксид углерода", "0,0205", "0,0011"},
                                {"Азот", "1,51", "0,031"},   {"Гелий", "0,0197", "0,0007"},
                                {"Метан", "97,1", "0,15"},   {"Этан", "1,2", "0,03"},
                                {"", " -", " -"},            {"", " -", " -"},
                                {"", " -", " -"},            {"", " -", " -"}};
    // There are 12 rows, that is GasCount × GsoCount = 2 × 6.
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const INFORM_REPORT_GRADMIX_ONECOMP row = report.GasRow(k);
        EXPECT_EQ(Text(row.Name), gasRows[k][0]);
        EXPECT_EQ(Text(row.ConcText), gasRows[k][1]);
        EXPECT_EQ(Text(row.UncText), gasRows[k][2]);
    }

    ExpectRows(report, kOrdinaryRows);
    // A single pair at the run's own conditions, combustion 4 and metering 3.
    ExpectPair(report, report.PairsStart(), 4, 3);
    // Each pair is 932 bytes (a 690-byte parameter record, then the kcal record), so the zero
    // record follows the one pair.
    const INFORM_REPORT_CALC_ZERO zero = report.At<INFORM_REPORT_CALC_ZERO>(report.PairsStart() + 932);
    EXPECT_EQ(zero.Count, 1);
    EXPECT_EQ(Text(zero.Name[0]), "2,2-Диметилпропан");
    // The zero record gives the trace to six decimals, where its component row prints "0,0".
    EXPECT_EQ(Text(zero.MolarText[0]), "0,002203");
    EXPECT_EQ(Text(zero.VolumeText[0]), "0,002121");
    EXPECT_EQ(Text(zero.MassText[0]), "0,009352");
    // The 701-byte zero record ends the stream.
    EXPECT_EQ(report.Size(), report.PairsStart() + 932 + 701);
    // Checks the header, 12 gas rows, 13 component rows, one pair and the zero record.
    report.ExpectZeroFilledTexts(0);
}

TEST_F(CompositionExample, PassportOfType3)
{
    // The run's first call, the header completed by the run, then the passport call.
    run_.Run(0);
    // The passport call reads back the header that the first call wrote at offset 0. The test
    // therefore completes that header with the sample text and Passport = 3, and writes it back
    // before Run(3).
    MemoryStream& stream = *run_.Record().ReportStream;
    INFORM_REPORT_CALC_2020 completed = run_.Report().Header();
    SetFieldText(completed.SampleText, Utf8ToCp1251("Скважина 12"));
    completed.Passport = 3;
    stream.WriteRecord(0, completed);
    run_.Run(3);

    const ReportView report = run_.Report();
    const INFORM_REPORT_CALC_2020 header = report.Header();
    EXPECT_EQ(Text(header.SampleText), "Скважина 12");
    EXPECT_EQ(header.Passport, 3);
    EXPECT_EQ(header.OutOfRange, 1);
    EXPECT_EQ(Text(header.RemarkOutOfRange), kRangeRemark);
    // The ordinary report leaves this field empty; after the passport call it carries the
    // exclusion remark of the first call.
    EXPECT_EQ(Text(header.PropRemark3), kExclusionRemark);  // the first call's remark
    EXPECT_EQ(Text(header.RemarkExcluded), kExclusionRemark);
    // The first six cells are the sums of the molar, volume and mass columns and of the
    // chromatograms. The last four are the group mass concentrations at 101.325 kPa.
    const char* totals[] = {"100,000", "100,000", "100,000", "100,00", "100,00",
                            "100,00",  "25,41",   "21,54",   "3,867",  "1,508"};
    const char* cells[] = {header.SumText[0],           header.SumText[1],           header.SumText[2],
                           header.ChromSumText[0],      header.ChromSumText[1],      header.ChromSumText[2],
                           header.GroupMassConcText[0], header.GroupMassConcText[1], header.GroupMassConcText[2],
                           header.GroupMassConcText[3]};
    // Through a plain pointer the field size is lost, so 15 bytes are read.
    for (int t = 0; t < 10; ++t) EXPECT_EQ(Text(cells[t], 15), totals[t]) << "total " << t;

    // The passport rows differ from the ordinary ones. The chromatogram values are rounded, volume
    // and mass get three decimals, and the trace keeps its uncertainty and relative value.
    ExpectRows(report, kPassportRows);
    // The run's conditions, then combustion 25 °C with metering 0, 15 and 20 °C.
    const std::size_t p0 = report.PairsStart();
    // The passport pairs take the trace's line uncertainty at index 7 instead of zero.
    const std::vector<double> u = PassportUncertainties();
    ExpectPair(report, p0, 4, 3, u);
    ExpectPair(report, p0 + 932, 4, 0, u);
    ExpectPair(report, p0 + 2 * 932, 4, 1, u);
    // The fourth pair repeats the run's conditions, combustion 4 with metering 3, which the
    // comment above gives as 20 °C.
    ExpectPair(report, p0 + 3 * 932, 4, 3, u);
    // After four pairs the zero record shows the trace at passport precision.
    const INFORM_REPORT_CALC_ZERO zero = report.At<INFORM_REPORT_CALC_ZERO>(p0 + 4 * 932);
    EXPECT_EQ(zero.Count, 1);
    EXPECT_EQ(Text(zero.MolarText[0]), "0,0022");
    EXPECT_EQ(Text(zero.VolumeText[0]), "0,002");
    EXPECT_EQ(Text(zero.MassText[0]), "0,009");
    EXPECT_EQ(report.Size(), p0 + 4 * 932 + 701);
    // Passport types 1 to 3 make ExpectZeroFilledTexts expect four pairs.
    report.ExpectZeroFilledTexts(3);
    // ExpectPair restored the codes, and the runs leave them at the constructor's 4 and 3.
    EXPECT_EQ(run_.Record().FireCalc, 4);
    EXPECT_EQ(run_.Record().Mesur, 3);
}

// The passport's group masses at a pressure not above 0 or not finite (the
// caller's error), or so high that the real gas's compressibility is not above
// 0: no value, " -" in all four cells, where 101.325 kPa gives 25,41, 21,54,
// 3,867 and 1,508; the other totals stay.
TEST_F(CompositionExample, PassportGroupMassesNeedAGasState)
{
    // Zero, negative, NaN and a pressure high enough that compressibility is not above zero.
    for (const double pressure : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), 1e308}) {
        SCOPED_TRACE(pressure);
        // Set before Run(0), so both the first call and the passport call use this pressure.
        run_.Other().Pressure = pressure;
        run_.Run(0);
        MemoryStream& stream = *run_.Record().ReportStream;
        INFORM_REPORT_CALC_2020 completed = run_.Report().Header();
        completed.Passport = 3;
        stream.WriteRecord(0, completed);
        run_.Run(3);

        const INFORM_REPORT_CALC_2020 header = run_.Report().Header();
        for (const auto& cell : header.GroupMassConcText) EXPECT_EQ(Text(cell, 15), " -");
        // Only the group masses depend on the gas state; the molar sum still prints.
        EXPECT_EQ(Text(header.SumText[0], 15), "100,000");
    }
}

}  // namespace
}  // namespace korvel::test
