// How long an automatic run takes, as the host starts it, beside the floor
// of what it must read: a copy of the program folder, a chromatogram folder
// of 10,000 analyses (unless told another count) with the reference and one
// companion 30 minutes before it, and the three calibration gases of a
// method C composition. It times, alternating a run of the program with a
// run of its floor,
//   - the run of the reference (the folder scan for its companion included)
//     beside a plain process that reads every header of the folder, the
//     run's chromatograms, the gas files, the state, the synonyms and the
//     five libraries;
//   - a start that finds no chromatogram beside a plain process that reads
//     the five libraries and the state.
// The reference and its companion are written anew before each run (a run
// stores its report and its partner's name in them). The run is tried once
// before it is timed: when it does not end with status 0 and a report stored
// in the reference, the benchmark says so, times nothing and ends with
// status 1.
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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/hostfiles/chrom_header.h"
#include "core/program/library_digests.h"
#include "core/state/state_file.h"
#include "host_files/host_file_writers.h"
#include "korvel/date_time.h"
#include "platform/clock.h"
#include "program_files/program_files.h"

extern char** environ;

using namespace korvel;
namespace fs = std::filesystem;

namespace {

constexpr TDateTime kReferenceTime = 45419.5;  // 07.05.2024 12:00
constexpr int kRuns = 7;
constexpr std::uint8_t kRulesMethodC = 4;

// A natural-gas analysis of the method C rules as the host writes it, with
// a signal and a method block whose components are calibrated on ten points
// and which names the three calibration gases.
tools::ChromatogramDescription Analysis(TDateTime time)
{
    struct Peak {
        const char* name;
        double conc, coef, pointConc;
    };
    const Peak peaks[] = {{"Метан", 95.0, 2.0, 90.0}, {"Этан", 3.0, 4.0, 5.0}, {"Азот", 2.0, 5.0, 2.5}};
    tools::ChromatogramDescription description;
    description.Header.AnalysisTime = time;
    description.Header.DosingTemperature = 20.04;
    description.Header.DosingPressure = 101.325;
    tools::SetText(description.Header.Sample, "Природный газ");
    description.SignalPoints = 2000;
    description.Method.RulesCode = 4;
    description.Method.GsoPaths = {"gso1.grd", "gso2.grd", "gso3.grd"};
    description.Detectors[0].On = true;
    for (std::int32_t i = 0; i < 3; ++i) {
        tools::MethodComponentDescription component;
        component.Name = peaks[i].name;
        for (int j = 0; j < 10; ++j)
            component.Points.push_back({.Response = peaks[i].coef, .Conc = peaks[i].pointConc,
                                        .ChromName = "grad" + std::to_string(j + 1), .DateText = "01.02.24",
                                        .TimeText = "10:20:30"});
        description.Method.Components.push_back(component);
        description.Detectors[0].Responses.push_back(peaks[i].conc * 10);
        description.Idents.push_back({.Conc = peaks[i].conc, .Detector = 0, .PeakIndex = i, .ComponentId = i});
    }
    return description;
}

// Runs a program to its end; its exit status, -1 when it did not start or end.
int RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The state an interactive start makes in the program folder (the defaults),
// with the first instrument calculating by method C.
bool WriteMethodCState(const fs::path& file)
{
    const TDateTime now = platform::SystemClock::Instance().Now();
    auto state = std::make_unique<SYSSTATE_ALL>();
    if (core::ReadStateFile(file, *state, now) != core::StateFileStatus::Created) return false;
    auto stored = std::make_unique<SYSSTATE_ALL>(*state);
    state->Instr[0].TypeCalc = kRulesMethodC;
    return core::WriteStateFile(file, *state, *stored, now);
}

// What a run that ended with `status` left in the reference: its verdict
// ("was positive", "was negative"), or nothing when it did no calculation.
std::optional<std::string> StoredVerdict(const fs::path& reference, int status)
{
    INFORM_CHROM header{};
    if (status != 0 || core::ReadListedChromHeader(reference.string(), header) != core::ListedHeader::Read ||
        header.Linked == 0)
        return std::nullopt;
    return header.IsAddAnalysis != 0 ? "was negative" : "was positive";
}

struct Figures {
    double best = 1e30, total = 0;
    double Mean() const { return total / kRuns; }
    void Add(double ms)
    {
        best = std::min(best, ms);
        total += ms;
    }
};

// How long a program takes, started after `prepare`, in milliseconds.
double Milliseconds(const std::function<void()>& prepare, const std::vector<std::string>& arguments)
{
    if (prepare) prepare();
    const auto start = std::chrono::steady_clock::now();
    if (RunProgram(arguments) < 0) std::exit(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times `program` and its `floor` in turn, one run of each after the other,
// so that the load of a shared machine weighs on both alike; prints both and
// their ratio.
void Compare(const char* name, const std::function<void()>& prepare, const std::vector<std::string>& program,
             const std::vector<std::string>& floor)
{
    Figures run, floorRun;
    for (int i = 0; i < kRuns; ++i) {
        run.Add(Milliseconds(prepare, program));
        floorRun.Add(Milliseconds(prepare, floor));
    }
    std::printf("%-32s best %8.2f ms  mean %8.2f ms\n", name, run.best, run.Mean());
    std::printf("%-32s best %8.2f ms  mean %8.2f ms\n", "  its floor", floorRun.best, floorRun.Mean());
    std::printf("%-32s best %8.2f     mean %8.2f\n", "  ratio", run.best / floorRun.best,
                run.Mean() / floorRun.Mean());
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path root = pattern;
    const fs::path bin = root / "bin";
    tools::CopyBuiltProgramFiles(bin);
    const fs::path chroms = bin / "Chroms";
    fs::create_directories(chroms);
    fs::create_directories(bin / "Grads" / "Grad1");
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", root.c_str(), 1);

    tools::MixtureDescription mixture;
    mixture.Name = "ГСО";
    mixture.Records = {{"Метан", 90.0, 0.9}, {"Этан", 5.0, 0.05}, {"Азот", 2.5, 0.025}, {"Кислород", 0.5, 0.005},
                       {"Диоксид углерода", 2.0, 0.02}};
    std::vector<std::string> gasFiles;
    for (int g = 1; g <= 3; ++g) {
        gasFiles.push_back((bin / "Grads" / "Grad1" / ("gso" + std::to_string(g) + ".grd")).string());
        if (!tools::WriteFileBytes(gasFiles.back(), tools::MixtureFileBytes(mixture))) return 1;
    }
    for (int n = 0; n < count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "analysis_%05d.chr", n);
        // Days before the reference: outside its window.
        if (!tools::WriteFileBytes((chroms / name).string(),
                                   tools::ChromatogramBytes(Analysis(kReferenceTime - 1 - n * 0.01))))
            return 1;
    }
    const fs::path reference = chroms / "reference.chr";
    const fs::path companion = chroms / "companion.chr";
    const tools::Bytes referenceBytes = tools::ChromatogramBytes(Analysis(kReferenceTime));
    const tools::Bytes companionBytes = tools::ChromatogramBytes(Analysis(kReferenceTime - 30.0 / 1440));
    const auto writeRunFiles = [&] {
        tools::WriteFileBytes(reference.string(), referenceBytes);
        tools::WriteFileBytes(companion.string(), companionBytes);
    };

    if (!WriteMethodCState(bin / core::kStateFileName)) {
        std::printf("the state could not be written in %s\n", bin.c_str());
        return 1;
    }
    const std::string program = (bin / "KorvelGas").string();

    const std::string baseline = (fs::path(argv[0]).parent_path() / "korvel_bench_read_files_baseline").string();
    std::vector<std::string> programFiles = {(bin / core::kStateFileName).string()};
    for (const char* library : core::LibraryFileNames) programFiles.push_back((bin / library).string());

    std::printf("%d chromatograms in the folder, %d runs each\n", count, kRuns);
    // The run that is timed, once first: only a run that did its work is worth a ratio.
    const std::vector<std::string> run = {program, "/N=0", "/F=" + reference.string()};
    writeRunFiles();
    const int status = RunProgram(run);
    const std::optional<std::string> verdict = StoredVerdict(reference, status);
    if (!verdict) {
        std::printf("automatic run: the run ended with status %d and stored no report; nothing timed\n", status);
        fs::remove_all(root);
        return 1;
    }
    std::vector<std::string> runFloor = {baseline, chroms.string(), reference.string(), companion.string(),
                                         (bin / "synonymgas_2021.dat").string()};
    runFloor.insert(runFloor.end(), gasFiles.begin(), gasFiles.end());
    runFloor.insert(runFloor.end(), programFiles.begin(), programFiles.end());
    Compare("automatic run", writeRunFiles, run, runFloor);
    std::printf("  (the run %s)\n", verdict->c_str());

    std::vector<std::string> startFloor = {baseline, "-"};
    startFloor.insert(startFloor.end(), programFiles.begin(), programFiles.end());
    Compare("start without a chromatogram", {}, {program, "/N=0", "/F=" + (root / "none.chr").string()}, startFloor);
    fs::remove_all(root);
    return 0;
}
