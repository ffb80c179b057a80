// The whole automatic runs of the program as the host starts them: a
// program folder of its own (ProgramFolderRun) with the analyses and
// calibration gases of the 2020 rules that the run tests write.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/hostfiles/chromatogram.h"
#include "program_run_fixture.h"
#include "reports/rtf_reader.h"
#include "run_fixture.h"

namespace korvel::test {

inline constexpr TDateTime kAnalysis = 45419.5;  // 07.05.2024 12:00
inline constexpr double kMinute = 1.0 / 1440;

class AutomaticRunTest : public RunTest, public ProgramFolderRun {
protected:
    // A natural-gas analysis of the method C rules at `time`.
    std::string WriteAnalysis(const std::string& name, TDateTime time)
    {
        tools::ChromatogramDescription chrom;
        chrom.Header.AnalysisTime = time;
        chrom.Method.RulesCode = 4;
        return WriteHostChrom(name, chrom);
    }

    // The text of the report stored in a chromatogram.
    std::string StoredReport(const std::string& path)
    {
        core::MethodFile method;
        core::Chromatogram chrom(method);
        if (!chrom.ReadChromatogram(path)) return "unreadable";
        const std::string text =
            Cp1251ToUtf8(reports::RtfText(std::string(chrom.ChromReport.begin(), chrom.ChromReport.end())));
        chrom.FreeChromatogram();
        return text;
    }
};

// Compositions by method C: three calibration gases in the instrument's
// folder, analyses whose components are calibrated on ten points.
class MethodCRunTest : public AutomaticRunTest {
protected:
    MethodCRunTest()
    {
        StateInstrument().TypeCalc = 4;
        StateCommon().ArchAuto = 0;
        for (int g = 1; g <= 3; ++g)
            tools::WriteFileBytes((Grads() / ("gso" + std::to_string(g) + ".grd")).string(),
                                  tools::MixtureFileBytes(Mixture(NaturalGasMixture())));
    }

    std::string WriteGas(const std::string& name, TDateTime time, const std::vector<PeakSpec>& peaks = NaturalGasPeaks(),
                         const std::function<void(INFORM_CHROM&)>& change = {})
    {
        std::vector<PeakSpec> calibrated = peaks;
        for (PeakSpec& peak : calibrated) peak.points = 10;
        tools::ChromatogramDescription chrom = Chromatogram(calibrated, "gso1.grd", 4);
        chrom.Method.GsoPaths[1] = "gso2.grd";
        chrom.Method.GsoPaths[2] = "gso3.grd";
        chrom.Header.AnalysisTime = time;
        chrom.Header.DosingTemperature = 20.04;
        chrom.Header.DosingPressure = 101.325;
        if (change) change(chrom.Header);
        return WriteHostChrom(name, chrom);
    }

    // The header and stored report of a chromatogram after the run.
    struct Stored {
        INFORM_CHROM header{};
        std::string report;
    };
    Stored Read(const std::string& path)
    {
        core::MethodFile method;
        core::Chromatogram chrom(method);
        Stored stored;
        if (!chrom.ReadChromatogram(path)) return stored;
        stored.header = *chrom.ChromHeader;
        stored.report.assign(chrom.ChromReport.begin(), chrom.ChromReport.end());
        chrom.FreeChromatogram();
        return stored;
    }

    std::map<std::string, std::string> RunWithHost(const std::string& reference, std::vector<std::string> fields = {},
                                                   std::vector<std::string> options = {"/N=0", "/R"})
    {
        HostStandIn host(hostBlockName_, fields);
        options.push_back("/F=" + reference);
        EXPECT_EQ(RunProgram(options), 0);
        EXPECT_EQ(output_, "");
        return host.Finish();
    }
};

}  // namespace korvel::test
