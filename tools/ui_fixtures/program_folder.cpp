// Writing a program folder for the window's gallery, demo and benchmark.
#include "ui_fixtures/program_folder.h"

#include <stdexcept>
#include <memory>
#include <string>

#include "core/state/state_file.h"
#include "core/state/stored_selection.h"
#include "host_files/host_file_writers.h"
#include "korvel/cp1251.h"

namespace korvel::tools {
namespace {

constexpr TDateTime kFixtureDate = 45419.4375;  // 07.05.2024 10:30

void WriteFile(const std::filesystem::path& file, const Bytes& bytes)
{
    if (!WriteFileBytes(file, bytes)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteProgramFolder(const std::filesystem::path& programDir, const ProgramFolderDescription& description)
{
    const std::filesystem::path chroms = programDir / "Chroms" / "Chrom1";
    std::filesystem::create_directories(chroms);
    for (int i = 0; i < description.Chromatograms; ++i) {
        ChromatogramDescription chrom;
        const int kind = i % 4;
        const bool everyPage = description.ListedOnEveryPage;
        chrom.Header.IsGrad = everyPage || kind == 1;
        chrom.Header.IsControl = everyPage || kind == 2;
        chrom.Header.IsFirstGrad = everyPage || kind == 3;
        SetText(chrom.Header.Sample, "Природный газ, точка отбора " + std::to_string(i % 7 + 1));
        SetText(chrom.Header.DateText, "07.05.24");
        SetText(chrom.Header.TimeText, std::to_string(10 + i % 10) + ":30:00");
        WriteFile(chroms / ("analysis" + std::to_string(i) + ".chr"), ChromatogramBytes(chrom));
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
