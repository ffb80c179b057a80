// How long the scan of a chromatogram folder takes, beside its floor: writes
// a folder of generated chromatograms (10,000 unless told otherwise), scans
// it a few times (pages 0 and 2 in turn) and, in the same runs, reads the
// header bytes of every file of the folder plainly (the first 12209 bytes,
// no parsing, no list); prints both times and their ratio.
//
//   build/bench/korvel_bench_scan_folder [count]
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/hostfiles/chrom_record.h"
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

// The floor of a scan: every file of the folder opened and its header bytes
// read, nothing else. Returns the files read.
int ReadHeadersPlainly(const std::string& folder)
{
    static char buffer[core::kChromHeaderSize];
    int files = 0;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const int file = ::open((folder + "/" + entry->d_name).c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) continue;
        if (::read(file, buffer, sizeof buffer) > 0) ++files;
        ::close(file);
    }
    ::closedir(listing);
    return files;
}

constexpr int kRuns = 5;

struct Figures {
    double best = 1e30, total = 0;
    double Mean() const { return total / kRuns; }
    void Add(double ms)
    {
        best = std::min(best, ms);
        total += ms;
    }
};

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

    Figures scan, floor;
    for (int run = 0; run < kRuns; ++run) {
        const int page = run % 2 == 0 ? 0 : 2;
        const double scanMs = Milliseconds([&] { chromLists.ScanChromatogramFolder(folder.string(), page); });
        int read = 0;
        const double floorMs = Milliseconds([&] { read = ReadHeadersPlainly(folder.string()); });
        std::printf("run %d (page %d): scan %zu listed of %d files in %8.1f ms, plain reads of %d headers in %8.1f ms\n",
                    run + 1, page, list.Items.size(), count, scanMs, read, floorMs);
        scan.Add(scanMs);
        floor.Add(floorMs);
    }
    std::printf("%-12s best %8.1f ms  mean %8.1f ms\n", "scan", scan.best, scan.Mean());
    std::printf("%-12s best %8.1f ms  mean %8.1f ms\n", "  its floor", floor.best, floor.Mean());
    std::printf("%-12s best %8.2f     mean %8.2f\n", "  ratio", scan.best / floor.best, scan.Mean() / floor.Mean());
    std::filesystem::remove_all(folder);
    return 0;
}
