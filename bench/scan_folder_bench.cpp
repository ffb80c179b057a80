// How long the scan of a chromatogram folder takes: writes a folder of
// generated chromatograms (10,000 unless told otherwise), scans it for
// page 0 a few times and prints the times.
//
//   build/bench/korvel_bench_scan_folder [count]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/program/chrom_lists.h"
#include "host_files/host_file_writers.h"

using namespace korvel;

namespace {

// A natural-gas analysis as the host writes it, with a signal and a method
// block; every tenth one a calibration chromatogram.
tools::ChromatogramDescription Analysis(int number)
{
    tools::ChromatogramDescription description;
    tools::SetText(description.Header.DateText, "05.03.24");
    tools::SetText(description.Header.TimeText, "10:15:00");
    tools::SetText(description.Header.Sample, "Природный газ, проба " + std::to_string(number));
    description.Header.IsGrad = number % 10 == 0 ? 1 : 0;
    description.SignalPoints = 2000;
    description.Method.Components = {{"Метан", 0, false, 0, 0, 1000.0, {{95000.0, 0, 95.0, false, "g", "", ""}}},
                              {"Азот", 1, false, 0, 0, 640.0, {{960.0, 0, 1.5, false, "g", "", ""}}}};
    description.Detectors[0] = {true, {96500.0}};
    description.Detectors[1] = {true, {576.0}};
    description.Idents = {{98.5, 0, 0, 0}, {1.5, 1, 0, 1}};
    return description;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const std::filesystem::path folder = pattern;
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "analysis_%05d.chr", n);
        if (!tools::WriteFileBytes(folder / name, tools::ChromatogramBytes(Analysis(n)))) return 1;
    }

    core::Program program;
    core::CreateGlobalObjects(program);
    program.CurCommon = &program.SysState->Common;
    program.CurInstrument = &program.SysState->Instr[0];
    core::ChromList list;
    std::array<core::ChromListSink*, core::kChromPageCount> lists{};
    lists.fill(&list);
    core::ChromatogramLists chromLists(program, lists);

    double best = 1e9, total = 0;
    constexpr int kRuns = 5;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        chromLists.ScanChromatogramFolder(folder.string(), run % 2 == 0 ? 0 : 2);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("scan %d (page %d): %zu listed of %d files in %.1f ms\n", run + 1, run % 2 == 0 ? 0 : 2,
                    list.Items.size(), count, ms);
        best = std::min(best, ms);
        total += ms;
    }
    std::printf("best %.1f ms, mean %.1f ms\n", best, total / kRuns);
    std::filesystem::remove_all(folder);
    return 0;
}
