// A program ready for runs: component tables from the libraries, the state
// of one instrument, the settings record, the page report streams, and
// writers of natural-gas chromatograms and reference gas files into the test
// folder, all made by our own fixture writers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/component_tables.h"
#include "core_operation_fixture.h"
#include "host_files/host_file_writers.h"
#include "korvel/calc_record.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "packed_copy.h"
#include "runs/frame/chrom_input.h"
#include "runs/frame/input_checks.h"
#include "runs/frame/run_context.h"

namespace korvel::test {

// One identified component of a chromatogram and its calibration in the method.
struct PeakSpec {
    std::string name;        // UTF-8
    double conc = 0;         // molar fraction the host computed, %
    int points = 1;          // calibration points
    double coef = 1;         // coefficient of the last point
    double pointConc = 0;    // certified fraction of the last point
};

// The gas of the fixtures: methane, ethane, nitrogen.
inline std::vector<PeakSpec> NaturalGasPeaks()
{
    return {{"Метан", 95.0, 1, 2.0, 90.0}, {"Этан", 3.0, 1, 4.0, 5.0}, {"Азот", 2.0, 1, 5.0, 2.5}};
}

inline std::vector<std::pair<std::string, double>> NaturalGasMixture()
{
    return {{"Метан", 90.0}, {"Этан", 5.0}, {"Азот", 2.5}, {"Кислород", 0.5}, {"Диоксид углерода", 2.0}};
}

// Records of a calculation record made by the program's allocation.
struct CalcRecord {
    CalcRecord() : record(AllocateCalcRecord()) {}
    ~CalcRecord() { ReleaseCalcRecord(record); }
    CalcRecord(const CalcRecord&) = delete;
    CalcRecord& operator=(const CalcRecord&) = delete;
    TYPE_DATA_ALL_DLL* record;
    TYPE_DATA_ALL_DLL& operator*() const { return *record; }
    TYPE_DATA_ALL_DLL* operator->() const { return record; }
};

class RunTest : public CoreOperationTest {
protected:
    RunTest()
    {
        program_.Tables = std::make_unique<core::ComponentTables>();
        core::LoadLibraryComponentTables(*program_.Tables);
        core::BuildMethodComponentTables(*program_.Tables);
        program_.OtherData = std::make_unique<TYPE_OTHER_DLL>();
        program_.ReportStreamCalc = std::make_unique<MemoryStream>();
        program_.ReportStreamCalc2 = std::make_unique<MemoryStream>();
        program_.ReportStreamGrad = std::make_unique<MemoryStream>();
        program_.ReportStreamAccuracy = std::make_unique<MemoryStream>();
        program_.Synonyms.Synonyms.assign(66, "");
        std::filesystem::create_directories(folder_.Path() / "Grads" / "Grad1");
        SetTypeCalc(0);
    }

    void SetTypeCalc(std::uint8_t typeCalc)
    {
        program_.TypeCalc = typeCalc;
        instrument_.TypeCalc = typeCalc;
    }

    // The methane-by-difference chromatogram of a natural gas: methane is
    // the method's component 0 unless `difference` says otherwise.
    static tools::ChromatogramDescription Chromatogram(const std::vector<PeakSpec>& peaks, const std::string& gso1,
                                                       std::uint8_t rules = 0, int difference = -1)
    {
        tools::ChromatogramDescription chrom;
        chrom.Method.RulesCode = rules;
        chrom.Method.DifferenceComponent = difference;
        chrom.Method.GsoPaths[0] = gso1;
        chrom.Detectors[0].On = true;
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            const PeakSpec& peak = peaks[i];
            tools::MethodComponentDescription component;
            component.Name = peak.name;
            for (int j = 0; j < peak.points; ++j)
                component.Points.push_back({.Response = peak.coef, .Conc = peak.pointConc, .ChromName = "grad" + std::to_string(j + 1),
                                            .DateText = "01.02.24", .TimeText = "10:20:30"});
            chrom.Method.Components.push_back(component);
            chrom.Detectors[0].Responses.push_back(peak.conc * 10);
            chrom.Idents.push_back({.Conc = peak.conc, .Detector = 0, .PeakIndex = static_cast<std::int32_t>(i),
                                    .ComponentId = static_cast<std::int32_t>(i)});
        }
        chrom.Header.AnalysisTime = 45000.5;
        return chrom;
    }

    // A reference gas mixture with the given components and fractions.
    static tools::MixtureDescription Mixture(const std::vector<std::pair<std::string, double>>& components)
    {
        tools::MixtureDescription mixture;
        mixture.Name = "ГСО";
        for (const auto& [name, conc] : components) mixture.Records.push_back({name, conc, conc / 100});
        return mixture;
    }

    std::string Write(const std::string& name, const tools::Bytes& bytes)
    {
        const std::string path = folder_.Dir() + name;
        EXPECT_TRUE(tools::WriteFileBytes(path, bytes));
        return path;
    }
    std::string WriteChrom(const std::string& name, const tools::ChromatogramDescription& chrom)
    {
        return Write(name, tools::ChromatogramBytes(chrom));
    }
    std::string WriteGas(const std::string& name, const tools::MixtureDescription& mixture)
    {
        return Write(name, tools::MixtureFileBytes(mixture));
    }

    // An automatic run of these chromatograms.
    void AutoRun(const std::vector<std::string>& paths)
    {
        program_.AutoMode = true;
        for (std::size_t k = 0; k < program_.AutoChromFiles.size(); ++k) {
            program_.AutoChromFiles[k] = k < paths.size() ? paths[k] : "";
            program_.AutoChromNames[k] = program_.AutoChromFiles[k];
        }
    }

    // The composition records of the record's input stream.
    static std::vector<TYPE_DATACHROM_COMP> Records(const TYPE_DATA_ALL_DLL& record)
    {
        return runs::ReadCompRecords(record);
    }

    std::string ErrorUtf8() const { return Cp1251ToUtf8(program_.ErrorText); }

    // Loads automatic chromatograms of the natural gas naming gas_ (two,
    // three for a calibration control), each changed by `change`, into a
    // record with an empty input stream.
    bool LoadNaturalGas(TYPE_DATA_ALL_DLL& record, runs::LoadMode mode,
                        const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        std::vector<std::string> paths;
        for (int k = 0; k < (mode == runs::lm_GRAD ? 3 : 2); ++k) {
            tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), gas_, program_.TypeCalc);
            chrom.Header.IsGrad = mode == runs::lm_GRAD ? 1 : 0;
            if (change) change(k, chrom);
            paths.push_back(WriteChrom("c" + std::to_string(k + 1) + ".chr", chrom));
        }
        AutoRun(paths);
        record.InputStream->Clear();
        return runs::LoadChromData(context_, record, mode);
    }

    runs::RunContext context_{program_};
    std::string gas_;  // the reference gas the chromatograms name
};

}  // namespace korvel::test
