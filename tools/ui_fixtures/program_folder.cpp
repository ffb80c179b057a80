// Writing a program folder for the window's gallery, demo and benchmark.
#include "ui_fixtures/program_folder.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <span>
#include <string>
#include <vector>

#include "core/state/state_file.h"
#include "core/state/stored_selection.h"
#include "host_files/host_file_writers.h"
#include "korvel/cp1251.h"

namespace korvel::tools {
namespace {

constexpr TDateTime kFixtureDate = 45419.4375;  // 07.05.2024 10:30
constexpr TDateTime kHour = 1.0 / 24;
constexpr std::uint8_t kRulesMethodC = 4;

// One component of the natural gas: its detector, its molar fraction in the
// gas and in the reference mixture (%), and the detector's response per %.
struct GasComponent {
    const char* Name;
    std::uint8_t Detector;
    double Conc;
    double Certified;
    double Slope;
};
constexpr std::array kNaturalGas{
    GasComponent{"Метан", 0, 96.5, 94.95, 1000.0},
    GasComponent{"Этан", 0, 1.8, 2.0, 1150.0},
    GasComponent{"Пропан", 0, 0.5, 0.8, 1320.0},
    GasComponent{"Азот", 1, 0.9, 1.5, 640.0},
    GasComponent{"Диоксид углерода", 1, 0.3, 0.7, 810.0},
};
constexpr double kOxygen = 0.05;  // in the reference mixtures only

// Method C keeps ten calibrations per component and three reference
// mixtures; the other rules one calibration and one mixture.
int CalibrationPoints(int typeCalc) { return typeCalc == kRulesMethodC ? 10 : 1; }
int ReferenceGasCount(int typeCalc) { return typeCalc == kRulesMethodC ? 3 : 1; }
std::string ReferenceGasName(int gas) { return "natural_gas" + std::to_string(gas + 1) + ".grd"; }

// "analysis01.chr" ...: numbered from 1 with as many digits as the last
// number, so that the lists, in name order, show the analyses in turn.
std::string AnalysisFileName(int index, int count)
{
    const std::string number = std::to_string(index + 1);
    return "analysis" + std::string(std::to_string(count).size() - number.size(), '0') + number + ".chr";
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes)
{
    if (!WriteFileBytes(file, bytes)) throw std::runtime_error("cannot write " + file.string());
}

// The natural-gas method of the rules `typeCalc`: each component calibrated
// on its certified fraction in the first mixture.
MethodDescription NaturalGasMethod(int typeCalc)
{
    MethodDescription method;
    method.RulesCode = static_cast<std::uint8_t>(typeCalc);
    for (int gas = 0; gas < ReferenceGasCount(typeCalc); ++gas)
        method.GsoPaths[static_cast<std::size_t>(gas)] = ReferenceGasName(gas);
    for (const GasComponent& gas : kNaturalGas) {
        MethodComponentDescription component;
        component.Name = gas.Name;
        component.Detector = gas.Detector;
        component.Slope = gas.Slope;
        for (int point = 0; point < CalibrationPoints(typeCalc); ++point)
            component.Points.push_back({.Response = gas.Slope * gas.Certified, .Conc = gas.Certified,
                                        .ChromName = "grad_" + std::to_string(point + 1), .DateText = "06.05.24",
                                        .TimeText = std::to_string(8 + point) + ":00:00"});
        method.Components.push_back(component);
    }
    return method;
}

// Analysis `index` of the gas: the fractions a little off, up and down in
// turn, as repeated analyses are; no two of twelve alike, so that any two
// of the demo's differ as a pair of real ones does.
ChromatogramDescription NaturalGasAnalysis(int typeCalc, int index)
{
    ChromatogramDescription chrom;
    chrom.Method = NaturalGasMethod(typeCalc);
    chrom.ChannelCount = 2;
    chrom.Header.AnalysisTime = kFixtureDate + (index % 10) * kHour;  // as its time text
    chrom.Header.DosingTemperature = 20;
    chrom.Header.DosingPressure = 101.325;
    const int step = index % 12;
    const double drift = (step % 2 == 0 ? -1 : 1) * 0.0002 * (step + 1);
    for (std::size_t k = 0; k < kNaturalGas.size(); ++k) {
        const GasComponent& gas = kNaturalGas[k];
        DetectorDescription& detector = chrom.Detectors[gas.Detector];
        detector.On = true;
        const double conc = gas.Conc * (1 + (k % 2 == 0 ? drift : -drift));
        chrom.Idents.push_back({.Conc = conc, .Detector = gas.Detector,
                                .PeakIndex = static_cast<std::int32_t>(detector.Responses.size()),
                                .ComponentId = static_cast<std::int32_t>(k)});
        detector.Responses.push_back(gas.Slope * conc);
    }
    return chrom;
}

// Reference mixture `gas`: the first one certifies the fractions the method
// is calibrated on, each further one is richer in the minor components;
// methane makes up the rest.
MixtureDescription NaturalGasMixture(int gas)
{
    MixtureDescription mixture;
    mixture.Name = "ГСО природного газа " + std::to_string(gas + 1);
    mixture.Passport = "10536-2014";
    mixture.Date = kFixtureDate - 100;
    std::vector<MixtureRecordDescription> minor{{"Кислород", kOxygen, kOxygen / 10}};
    double methane = 100 - kOxygen;
    for (const GasComponent& component : std::span(kNaturalGas).subspan(1)) {
        const double conc = component.Certified * (1 + 0.5 * gas);
        minor.push_back({component.Name, conc, conc / 100});
        methane -= conc;
    }
    mixture.Records.push_back({kNaturalGas[0].Name, methane, 0.1});
    mixture.Records.insert(mixture.Records.end(), minor.begin(), minor.end());
    return mixture;
}

}  // namespace

void WriteProgramFolder(const std::filesystem::path& programDir, const ProgramFolderDescription& description)
{
    const std::filesystem::path chroms = programDir / "Chroms" / "Chrom1";
    const std::filesystem::path grads = programDir / "Grads" / "Grad1";
    std::filesystem::create_directories(chroms);
    std::filesystem::create_directories(grads);
    for (int gas = 0; gas < ReferenceGasCount(description.TypeCalc); ++gas)
        WriteFile(grads / ReferenceGasName(gas), MixtureFileBytes(NaturalGasMixture(gas)));
    for (int i = 0; i < description.Chromatograms; ++i) {
        ChromatogramDescription chrom = NaturalGasAnalysis(description.TypeCalc, i);
        const int kind = i % 4;
        const bool everyPage = description.ListedOnEveryPage;
        chrom.Header.IsGrad = everyPage || kind == 1;
        chrom.Header.IsControl = everyPage || kind == 2;
        chrom.Header.IsFirstGrad = everyPage || kind == 3;
        SetText(chrom.Header.Sample, "Природный газ, точка отбора " + std::to_string(i % 7 + 1));
        SetText(chrom.Header.DateText, "07.05.24");
        SetText(chrom.Header.TimeText, std::to_string(10 + i % 10) + ":30:00");
        WriteFile(chroms / AnalysisFileName(i, description.Chromatograms), ChromatogramBytes(chrom));
    }

    auto state = std::make_unique<SYSSTATE_ALL>();
    core::SetStateDefaults(*state, kFixtureDate);
    InstrumentState& instrument = state->Instr[0];
    instrument.TypeCalc = static_cast<std::uint8_t>(description.TypeCalc);
    for (int page = 0; page < core::kChromPageCount; ++page)
        core::SetPageFolder(instrument, page, Utf8ToCp1251(chroms.string()));
    core::SetStoredSelectionCount(instrument, 0, 2);
    core::SetStoredSelectionEntry(instrument, 0, 0, 0);
    core::SetStoredSelectionEntry(instrument, 0, 1, 1);
    const auto* image = reinterpret_cast<const unsigned char*>(state.get());
    WriteFile(programDir / core::kStateFileName, Bytes(image, image + sizeof *state));
}

}  // namespace korvel::tools
