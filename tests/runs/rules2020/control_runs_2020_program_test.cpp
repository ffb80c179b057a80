// Whole automatic runs of the 2020 controls by method C, the program started
// as the host starts it: the journal line, the host's block and the reports
// stored in the chromatograms.
#include <gtest/gtest.h>

#include "core/hostfiles/chromatogram.h"
#include "program_run_fixture.h"
#include "reports/rtf_reader.h"
#include "run_fixture.h"

namespace korvel::test {
namespace {

// TDateTime counts days, so its fractional part is the time of day.
constexpr TDateTime kAnalysis = 45419.5;  // 07.05.2024 12:00
// One minute as a fraction of a day (1/1440), so 40 * kMinute is forty minutes earlier.
constexpr double kMinute = 1.0 / 1440;

using Gas = std::vector<std::pair<std::string, double>>;

// A calibration gas within the ranges of method C.
Gas MethodCGas()
{
    return {{"Метан", 96.0}, {"Этан", 7.0}, {"Пропан", 3.0}, {"Азот", 0.02}, {"Диоксид углерода", 0.02}};
}

// Chromatograms of the fixtures' calibration gas whose components are
// calibrated on ten points with a slope that gives back the certified
// fractions; the gas is the calibration-control mixture.
class Controls2020ProgramTest : public RunTest, public ProgramFolderRun {
protected:
    // Type 4 calculation, the type the other run fixture pairs with ten calibration points; the
    // instrument's gas path names the same gso1.grd that SetGas writes.
    Controls2020ProgramTest()
    {
        StateInstrument().TypeCalc = 4;
        StateCommon().ArchAuto = 0;
        SetGas(MethodCGas());
        SetFieldText(StateInstrument().Grad12, Utf8ToCp1251((Grads() / "gso1.grd").string()));
    }

    // Keeps the gas for later chromatograms and rewrites the gas file, so the peaks and the file
    // always describe the same mixture; call it before WriteControlChrom.
    void SetGas(const Gas& gas)
    {
        gas_ = gas;
        tools::WriteFileBytes((Grads() / "gso1.grd").string(), tools::MixtureFileBytes(Mixture(gas)));
    }

    std::string WriteControlChrom(const std::string& name, TDateTime time, bool grad)
    {
        std::vector<PeakSpec> peaks;
        // One peak for each gas component, built from the component's fraction in the current
        // gas_.
        for (const auto& [component, conc] : gas_) peaks.push_back({component, conc, 10, 10.0, conc});
        tools::ChromatogramDescription chrom = Chromatogram(peaks, (Grads() / "gso1.grd").string(), 4);
        for (auto& component : chrom.Method.Components) component.Slope = 10;  // responses are 10 x the fraction
        // A second gas file name beside gso1.grd.
        chrom.Method.GsoPaths[1] = "gso2.grd";
        // Exactly one of IsGrad and IsControl is set, so a chromatogram is either a calibration
        // one or a control one.
        chrom.Header.IsGrad = grad ? 1 : 0;
        chrom.Header.IsControl = grad ? 0 : 1;
        chrom.Header.AnalysisTime = time;
        chrom.Header.DosingTemperature = 20;
        chrom.Header.DosingPressure = 101.325;
        return WriteHostChrom(name, chrom);
    }

    std::map<std::string, std::string> RunWithHost(const std::string& reference)
    {
        HostStandIn host(hostBlockName_, {});
        // The program must exit with 0 and print nothing for a run the host starts.
        EXPECT_EQ(RunProgram({"/N=0", "/R", "/F=" + reference}), 0);
        EXPECT_EQ(output_, "");
        return host.Finish();
    }

    std::string StoredReport(const std::string& path)
    {
        core::MethodFile method;
        core::Chromatogram chrom(method);
        // A chromatogram that cannot be read yields "unreadable", so a failing expectation shows
        // that text instead of an empty report.
        if (!chrom.ReadChromatogram(path)) return "unreadable";
        // The stored report is RTF in CP1251; its plain text is converted to UTF-8 to compare with
        // the literals.
        std::string text = Cp1251ToUtf8(reports::RtfText(std::string(chrom.ChromReport.begin(), chrom.ChromReport.end())));
        chrom.FreeChromatogram();
        return text;
    }

    Gas gas_;
};

TEST_F(Controls2020ProgramTest, APositiveCalibrationControlAfterAnAnalysis)
{
    // Three calibration chromatograms 40 and 20 minutes before the analysis time and at it; the
    // run is started on the newest one, a.chr.
    const std::string c = WriteControlChrom("c.chr", kAnalysis - 40 * kMinute, true);
    const std::string b = WriteControlChrom("b.chr", kAnalysis - 20 * kMinute, true);
    const std::string a = WriteControlChrom("a.chr", kAnalysis, true);
    const std::map<std::string, std::string> host = RunWithHost(a);

    // On failure the stored report of a.chr is printed, so the reason for a wrong result shows in
    // the test output.
    EXPECT_EQ(host.at("RunResult[0]"), "2") << StoredReport(a);
    // The host block lists the three paths oldest first (c, b, a), while the journal line below
    // names them newest first.
    EXPECT_EQ(host.at("GradPath1[0]"), c);
    EXPECT_EQ(host.at("GradPath2[0]"), b);
    EXPECT_EQ(host.at("GradPath3[0]"), a);
    EXPECT_EQ(host.at("GradGsoPath[0]"), (Grads() / "gso1.grd").string());
    EXPECT_EQ(Journal().at(0), "2 Расчет после анализа. Выполнен контроль градуировки, файлы: a.chr, b.chr, c.chr. "
                               "Результат проверки приемлемости - положительный.");
    // The run stores a report in every one of the three chromatograms, not only in the one it was
    // started on.
    for (const std::string& path : {a, b, c}) EXPECT_NE(StoredReport(path).find("градуировки"), std::string::npos) << path;
}

TEST_F(Controls2020ProgramTest, ATruenessControlOfAPair)
{
    // The control run needs the method's first gas, so the gas file and the peaks are rewritten
    // with the natural gas before any chromatogram is written.
    SetGas(NaturalGasMixture());  // the method's first gas is the control gas
    // Control chromatograms: IsControl is set and IsGrad cleared.
    WriteControlChrom("b.chr", kAnalysis - 20 * kMinute, false);
    const std::string a = WriteControlChrom("a.chr", kAnalysis, false);
    const std::map<std::string, std::string> host = RunWithHost(a);

    const std::string result = host.at("RunResult[0]");
    // Either result code is accepted here; only the run's not failing is checked, with ErrorText
    // shown when it does.
    EXPECT_TRUE(result == "1" || result == "2") << host.at("ErrorText[0]");
    EXPECT_EQ(host.at("AccuracyPath[0]"), a);
    // The flags key may be absent; when present, only bit 0x2 must be clear.
    EXPECT_EQ(host.count("AccuracyFlags[0]") == 0 || (std::stoul(host.at("AccuracyFlags[0]")) & 0x2u) == 0, true);
    // rfind with position 0 tests for a prefix, so the journal line is checked up to the verdict
    // and the verdict itself is left open.
    EXPECT_EQ(Journal().at(0).rfind("2 Расчет после анализа. Выполнен контроль правильности измерений, файл: a.chr. "
                                    "Результат проверки приемлемости - ",
                                    0),
              0u)
        << Journal().at(0);
}

TEST_F(Controls2020ProgramTest, TwoCalibrationChromatogramsAreTooFew)
{
    const std::string b = WriteControlChrom("b.chr", kAnalysis - 20 * kMinute, true);
    const std::string a = WriteControlChrom("a.chr", kAnalysis, true);
    const std::map<std::string, std::string> host = RunWithHost(a);

    // Too few chromatograms leave no RunResult key in the host block, yet ResultReady is still
    // reported as 1.
    EXPECT_EQ(host.count("RunResult[0]"), 0u);  // 0
    EXPECT_EQ(host.at("ResultReady[0]"), "1");
    EXPECT_EQ(Journal().at(0), "2 Расчет после анализа. Контроль градуировки, файл: a.chr. Для расчета нет требуемого "
                               "количества файлов хроматограмм");
    // Both chromatograms get the too-few message in their stored reports.
    for (const std::string& path : {a, b})
        EXPECT_NE(StoredReport(path).find("Для расчета нет требуемого количества"), std::string::npos) << path;
}

}  // namespace
}  // namespace korvel::test
