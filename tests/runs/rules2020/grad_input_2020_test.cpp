// The calibration-control input of the 2020 rules: the record after the
// composition records, its rows paired by exact names, its columns per
// readable chromatogram and its responses over the dosing factor.
#include "runs/rules2020/grad_input_2020.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "run_fixture.h"
#include "runs/frame/path_text.h"

namespace korvel::test {
namespace {

// The calibration record follows three composition records in the input stream.
constexpr std::size_t kGradPosition = 3 * sizeof(TYPE_DATACHROM_COMP);

// Three calibration chromatograms of methane, ethane and nitrogen (detector
// records of 80 bytes with both responses) dosed at 20, 25 and 30 °C, and
// the calibration gas of the run in the record.
class GradInput2020Test : public RunTest {
protected:
    // The constructor sets type 2, turns on the dosing factor and sets a four-component gas.
    // Helium has no peak in these chromatograms.
    GradInput2020Test()
    {
        SetTypeCalc(2);
        common_.Temp = 1;  // the dosing factor 293.15 K / T
        SetGas({{"Метан", 92.0}, {"Этан", 4.0}, {"Азот", 1.5}, {"Гелий", 0.02}});
    }

    void SetGas(const std::vector<std::pair<std::string, double>>& entries)
    {
        // The whole record is reset before filling, so entries left by an earlier gas do not stay
        // past `Count`.
        TYPE_DATA_GSO& gas = *record_->Gso;
        gas = TYPE_DATA_GSO{};
        gas.Count = static_cast<std::int32_t>(entries.size());
        for (std::size_t s = 0; s < entries.size(); ++s) {
            SetFieldText(gas.Name[s], Utf8ToCp1251(entries[s].first));
            gas.Conc[s] = entries[s].second;
        }
    }

    static tools::ChromatogramDescription GradChrom(int k)
    {
        tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), "gso1.grd", 2);
        // The method path mixes both separators. The record keeps only "gas.mtd".
        tools::SetText(chrom.Header.MethodName, "C:\\Host\\Methods/gas.mtd");
        chrom.Header.IsGrad = 1;
        chrom.Header.AnalysisTime = 45000 + k;
        // The chromatograms are dosed at 20, 25 and 30 °C.
        chrom.Header.DosingTemperature = 20 + 5 * k;
        // The pressure is set with four decimals. The run keeps 101.325.
        chrom.Header.DosingPressure = 101.3254;
        chrom.Detectors[0].Responses = {1000.0 + k, 200.0 + k, 30.0 + k};
        chrom.Detectors[0].Responses2 = {500.0 + k, 100.0 + k, 15.0 + k};
        for (std::size_t c = 0; c < chrom.Method.Components.size(); ++c) {
            // Intercepts 0, 0.5, 1 and slopes 10, 11, 12 let each row's calibration be checked
            // against its index.
            chrom.Method.Components[c].Intercept = 0.5 * static_cast<double>(c);
            chrom.Method.Components[c].Slope = 10.0 + static_cast<double>(c);
        }
        return chrom;
    }

    // Writes the three chromatograms (each changed by `change`) and loads the record.
    std::unique_ptr<TYPE_DATACHROM_GRAD_2020> Load(
        const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        std::vector<std::string> paths;
        for (int k = 0; k < 3; ++k) {
            tools::ChromatogramDescription chrom = GradChrom(k);
            if (change) change(k, chrom);
            paths.push_back(WriteChrom("g" + std::to_string(k + 1) + ".chr", chrom));
        }
        // The chromatograms are run first. `Reload` then loads the record from the files the run
        // kept.
        AutoRun(paths);
        return Reload();
    }

    std::unique_ptr<TYPE_DATACHROM_GRAD_2020> Reload()
    {
        // The stream is cleared first, so the size check below counts only what this load writes.
        record_->InputStream->Clear();
        runs::LoadGradData_2020(context_, *record_);
        auto grad = std::make_unique<TYPE_DATACHROM_GRAD_2020>();
        EXPECT_EQ(record_->InputStream->Size(), kGradPosition + sizeof *grad);
        EXPECT_TRUE(record_->InputStream->ReadRecord(kGradPosition, *grad));
        return grad;
    }

    // The dosing factor of chromatogram k: 293.15 K over its dosing temperature.
    static double Factor(int k) { return 293.15 / (273.15 + 20 + 5 * k); }

    CalcRecord record_;
};

TEST_F(GradInput2020Test, RowsOfTheGasComponentsInPeakOrderWithTheirResponsesAndCalibration)
{
    const auto grad = Load();
    EXPECT_EQ(FieldText(grad->MethodFile), "gas.mtd");
    EXPECT_EQ(std::int32_t{grad->CompCount}, 4);
    EXPECT_EQ(std::int32_t{grad->MethaneDiffIndex}, -1);
    const char* names[] = {"Метан", "Этан", "Азот"};
    const double certified[] = {92.0, 4.0, 1.5};
    const double responses[] = {1000, 200, 30};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(grad->Name[r])), names[r]);
        EXPECT_EQ(double{grad->GsoConc[r]}, certified[r]);
        EXPECT_EQ(double{grad->CalibIntercept[r]}, 0.5 * r);
        EXPECT_EQ(double{grad->CalibSlope[r]}, 10.0 + r);
        for (int f = 0; f < 3; ++f) {
            // The second responses are half the first ones plus f, each divided by the same
            // factor.
            EXPECT_DOUBLE_EQ(double{grad->Response[r][f]}, (responses[r] + f) / Factor(f));
            EXPECT_DOUBLE_EQ(double{grad->Response2[r][f]}, (responses[r] / 2 + f) / Factor(f));
        }
    }
    EXPECT_EQ(FieldText(grad->Name[3]), "");  // helium has no peak
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(FieldText(grad->ChromPath[k]), runs::HostText(program_.AutoChromFiles[static_cast<std::size_t>(k)]));
        EXPECT_EQ(double{grad->AnalysisTime[k]}, 45000 + k);
        EXPECT_EQ(program_.DosingPressure[static_cast<std::size_t>(k)], 101.325);
    }
    // Element [r][f] at the table's offset + 24r + 8f.
    double element = 0;
    // Row 1, column 2 is the third chromatogram's ethane response: 202 over its factor.
    ASSERT_TRUE(record_->InputStream->ReadRecord(kGradPosition + 2768 + 24 * 1 + 8 * 2, element));
    EXPECT_DOUBLE_EQ(element, 202 / Factor(2));
    EXPECT_EQ(record_->LibraryCount, 66);
}

TEST_F(GradInput2020Test, NamesPairOnlyByTheirExactBytes)
{
    // "метан" differs from "Метан" in its first byte, so methane gets no row and ethane becomes
    // row 0.
    SetGas({{"метан", 92.0}, {"Этан", 4.0}});
    const auto grad = Load();
    EXPECT_EQ(Cp1251ToUtf8(FieldText(grad->Name[0])), "Этан");
    EXPECT_EQ(FieldText(grad->Name[1]), "");
    EXPECT_DOUBLE_EQ(double{grad->Response[0][0]}, 200);
}

TEST_F(GradInput2020Test, TheDifferencePeakIsItsPlaceInTheFirstChromatogram)
{
    const auto grad = Load([](int k, tools::ChromatogramDescription& chrom) {
        // Ethane is the first identified peak, methane (component 0) the second.
        std::swap(chrom.Idents[0], chrom.Idents[1]);
        chrom.Method.DifferenceComponent = 0;
        // Chromatograms 1 and 2 name another component. The index stays 1, so only the first
        // chromatogram sets it.
        if (k > 0) chrom.Method.DifferenceComponent = 2;  // only the first chromatogram counts
    });
    EXPECT_EQ(std::int32_t{grad->MethaneDiffIndex}, 1);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(grad->Name[0])), "Этан");
}

TEST_F(GradInput2020Test, AnUnreadableChromatogramTakesNoColumn)
{
    Load();
    // Removing the second file after the run makes it unreadable for the reload.
    std::filesystem::remove(program_.AutoChromFiles[1]);
    const auto grad = Reload();
    EXPECT_DOUBLE_EQ(double{grad->Response[0][0]}, 1000 / Factor(0));
    // Column 1 holds the third chromatogram, dosed as the third.
    EXPECT_DOUBLE_EQ(double{grad->Response[0][1]}, 1002 / Factor(2));
    EXPECT_EQ(double{grad->Response[0][2]}, 0);
    EXPECT_EQ(FieldText(grad->ChromPath[1]), "");
    EXPECT_EQ(FieldText(grad->ChromPath[2]), runs::HostText(program_.AutoChromFiles[2]));
    EXPECT_EQ(double{grad->AnalysisTime[1]}, 0);
}

TEST_F(GradInput2020Test, RowsFollowThePeaksNotTheGas)
{
    struct Case {
        const char* what;
        std::function<void(int, tools::ChromatogramDescription&)> change;
        std::vector<std::string> names;
        double response2;  // of row 0, chromatogram 0
    };
    const std::vector<Case> cases = {
        {"a component identified twice makes two rows",
         [](int, auto& c) { c.Idents.push_back({.Conc = 1, .Detector = 0, .PeakIndex = 2, .ComponentId = 1}); },
         {"Метан", "Этан", "Азот", "Этан"}, 500},
        {"a peak of a detector not in use makes no row",
         [](int, auto& c) {
             // With detector 1 off, methane's ident on it is dropped, so ethane moves up to row 0
             // (second response 100).
             c.Detectors[1].On = false;
             c.Idents[0].Detector = 1;
         },
         {"Этан", "Азот"}, 100},
        {"records too short for a second response give 0",
         [](int, auto& c) {
             // Records of 62 bytes give 0 for the second response.
             c.PeakSize = 62;
             c.Detectors[0].Responses2.clear();
         },
         {"Метан", "Этан", "Азот"}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto grad = Load(test.change);
        for (std::size_t r = 0; r < test.names.size(); ++r)
            EXPECT_EQ(Cp1251ToUtf8(FieldText(grad->Name[r])), test.names[r]) << r;
        EXPECT_EQ(FieldText(grad->Name[test.names.size()]), "");
        EXPECT_EQ(double{grad->Response2[0][0]}, test.response2);
    }
}

TEST_F(GradInput2020Test, ALongGasNameIsCutToItsField)
{
    const std::string longName = "Метан очень длинного названия смеси";
    SetGas({{longName, 92.0}});
    const auto grad = Load([&](int, auto& c) { c.Method.Components[0].Name = longName; });
    // The name field holds 24 bytes. In cp1251 each Cyrillic letter is one byte, so the name keeps
    // its first 24 characters.
    EXPECT_EQ(FieldText(grad->Name[0]), Utf8ToCp1251(longName).substr(0, 24));
}

}  // namespace
}  // namespace korvel::test
