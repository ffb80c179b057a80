// How long an automatic run takes, as the host starts it, beside the floor
// of what it must read: a copy of the program folder, a chromatogram folder
// of 10,000 analyses (unless told another count) with the reference and one
// companion 30 minutes before it, and a reference gas file. It times
//   - the run of the reference (the folder scan for its companion included)
//     beside a plain process that reads every header of the folder, the
//     run's chromatograms, the gas file, the state, the synonyms and the five
//     libraries;
//   - a start that finds no chromatogram beside a plain process that reads
//     the five libraries and the state.
// The reference and its companion are written anew before each run (a run
// stores its report and its partner's name in them).
//
//   build/bench/korvel_bench_auto_run [count]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host_files/host_file_writers.h"
#include "korvel/date_time.h"

extern char** environ;

using namespace korvel;
namespace fs = std::filesystem;

namespace {

constexpr TDateTime kReferenceTime = 45419.5;  // 07.05.2024 12:00
constexpr int kRuns = 7;
constexpr std::size_t kTypeCalcOffset = 12 + 4853;  // instrument 1's TypeCalc in "stategas.dat"

// A natural-gas analysis of the method C rules as the host writes it, with
// a signal and a method block naming the gas file.
tools::ChromatogramDescription Analysis(TDateTime time, const std::string& gasFile)
{
    tools::ChromatogramDescription description;
    description.Header.AnalysisTime = time;
    tools::SetText(description.Header.Sample, "Природный газ");
    description.SignalPoints = 2000;
    description.Method.RulesCode = 4;
    description.Method.GsoPaths[0] = gasFile;
    description.Method.Components = {{"Метан", 0, false, 0, 0, 1000.0, {{95000.0, 0, 95.0, false, "g", "", ""}}},
                                     {"Азот", 1, false, 0, 0, 640.0, {{960.0, 0, 1.5, false, "g", "", ""}}}};
    description.Detectors[0] = {true, {96500.0}};
    description.Detectors[1] = {true, {576.0}};
    description.Idents = {{98.5, 0, 0, 0}, {1.5, 1, 0, 1}};
    return description;
}

// Runs a program to its end; false when it cannot be started.
bool RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) return false;
    int status = 0;
    return ::waitpid(child, &status, 0) == child;
}

struct Figures {
    double best = 1e30, total = 0;
    double Mean() const { return total / kRuns; }
};

Figures Time(const std::function<void()>& prepare, const std::vector<std::string>& arguments)
{
    Figures figures;
    for (int run = 0; run < kRuns; ++run) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        if (!RunProgram(arguments)) std::exit(1);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        figures.best = std::min(figures.best, ms);
        figures.total += ms;
    }
    return figures;
}

void Print(const char* name, const Figures& run, const Figures& floor)
{
    std::printf("%-32s best %8.2f ms  mean %8.2f ms\n", name, run.best, run.Mean());
    std::printf("%-32s best %8.2f ms  mean %8.2f ms\n", "  its floor", floor.best, floor.Mean());
    std::printf("%-32s best %8.2f     mean %8.2f\n", "  ratio", run.best / floor.best, run.Mean() / floor.Mean());
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path root = pattern;
    const fs::path bin = root / "bin";
    fs::copy(KORVEL_BIN_DIR, bin, fs::copy_options::recursive);
    const fs::path chroms = bin / "Chroms";
    fs::create_directories(chroms);
    fs::create_directories(bin / "Grads");
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);

    const fs::path gasFile = bin / "Grads" / "gso.grd";
    tools::MixtureDescription mixture;
    mixture.Name = "ГСО";
    mixture.Records = {{"Метан", 95.0, 0.1}, {"Азот", 1.5, 0.02}};
    if (!tools::WriteFileBytes(gasFile.string(), tools::MixtureFileBytes(mixture))) return 1;
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "analysis_%05d.chr", n);
        // Days before the reference: outside its window.
        if (!tools::WriteFileBytes((chroms / name).string(),
                                   tools::ChromatogramBytes(Analysis(kReferenceTime - 1 - n * 0.01, gasFile.string()))))
            return 1;
    }
    const fs::path reference = chroms / "reference.chr";
    const fs::path companion = chroms / "companion.chr";
    const tools::Bytes referenceBytes = tools::ChromatogramBytes(Analysis(kReferenceTime, gasFile.string()));
    const tools::Bytes companionBytes =
        tools::ChromatogramBytes(Analysis(kReferenceTime - 30.0 / 1440, gasFile.string()));
    const auto writeRunFiles = [&] {
        tools::WriteFileBytes(reference.string(), referenceBytes);
        tools::WriteFileBytes(companion.string(), companionBytes);
    };

    // A first start makes "stategas.dat"; the instrument then calculates by method C.
    const std::string program = (bin / "KorvelGas").string();
    RunProgram({program, "/N=0", "/F=" + (root / "none.chr").string()});
    {
        std::fstream state(bin / "stategas.dat", std::ios::in | std::ios::out | std::ios::binary);
        state.seekp(kTypeCalcOffset);
        state.put(4);
    }

    const std::string baseline = (fs::path(argv[0]).parent_path() / "korvel_bench_read_files_baseline").string();
    std::vector<std::string> programFiles = {(bin / "stategas.dat").string()};
    for (const char* library : {"libTarnwick.so", "libTarnwick31369.so", "libTarnwick2020A.so", "libTarnwick2020B.so",
                                "libTarnwick2020C.so"})
        programFiles.push_back((bin / library).string());

    std::printf("%d chromatograms in the folder, %d runs each\n", count, kRuns);
    std::vector<std::string> runFloor = {baseline, chroms.string(), reference.string(), companion.string(),
                                         gasFile.string(), (bin / "synonymgas_2021.dat").string()};
    runFloor.insert(runFloor.end(), programFiles.begin(), programFiles.end());
    Print("automatic run", Time(writeRunFiles, {program, "/N=0", "/F=" + reference.string()}),
          Time(writeRunFiles, runFloor));

    std::vector<std::string> startFloor = {baseline, "-"};
    startFloor.insert(startFloor.end(), programFiles.begin(), programFiles.end());
    Print("start without a chromatogram", Time({}, {program, "/N=0", "/F=" + (root / "none.chr").string()}),
          Time({}, startFloor));
    fs::remove_all(root);
    return 0;
}
