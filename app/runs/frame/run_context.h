// What every calculation run works with: the program, the chromatogram and
// the gas file in hand, the run globals the input assembly leaves for the
// drivers and the report code, and the seams to the outside (the page lists
// the chromatograms come from, the result lists the window shows). The
// program makes one context and keeps it as long as it runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/hostfiles/chrom_list.h"
#include "core/hostfiles/chromatogram.h"
#include "core/hostfiles/method_file.h"
#include "core/hostfiles/reference_gas_file.h"
#include "core/program/program.h"
#include "core/state/stored_selection.h"
#include "korvel/calc_record.h"
#include "runs/frame/result_model.h"

namespace korvel::runs {

// The page and kind of a run, which decide its chromatograms and its status word.
enum LoadMode : int {
    lm_CALC = 0,       // composition
    lm_CALC2 = 1,      // properties per chromatogram by GOST 31369-2008
    lm_GRAD = 2,       // calibration control
    lm_ACCURACY = 3,   // accuracy (trueness) control
    lm_FIRSTGRAD = 4,  // primary calibration (no run loads through it)
};

// The result of a run driver; drivers without a verdict return 0 or 1.
enum RunResult : std::int32_t {
    rr_FAILED = 0,
    rr_NEGATIVE = 1,
    rr_POSITIVE = 2,
};

// Reference gas mixtures 2..6 of a method C run.
constexpr int kExtraGsoCount = 5;
// Rows of the synonym table a calculation gets (the larger component table).
constexpr int kSynonymRows = 66;
constexpr int kSynonymSize = 25;

// The values the input assembly sets for the drivers and the report code.
// Texts from host files are code page 1251; paths are file-system paths.
struct RunGlobals {
    std::string GsoFilePath;                               // gas file in hand; after a load GSO 1
    std::array<std::string, kExtraGsoCount> GsoFileName2;  // GSO 2..6 as the method names them (file-system paths)
    std::uint8_t GsoType = 0;                              // type byte of GSO 1 minus 1 (8 bits)
    // GSO 2..6 of a method C composition (GSO 2 in file order, 3..6 in the
    // order of GSO 1); zeroed and filled by each such load.
    alignas(8) std::array<TYPE_DATA_GSO, kExtraGsoCount> GsoBlock2{};  // aligned for the doubles the libraries read
    std::uint8_t GradMetrologyFailed = 0;                  // metrology byte of the first method
    std::array<double, core::kMaxRunChromatograms> ChromAnalysisTime{};
    std::string OperatorName;                              // of the last chromatogram that has one
    std::uint8_t ChromDeviceCode = 0;
    std::int32_t ChromPassportNumber = 0;
    std::int32_t SampleNumber = 0;
    std::uint8_t SampleNumberIsText = 0;
    std::string SampleNumberText;
    std::string SampleInfoText;
    std::int32_t LastAddCompCount = 0;
    // Synonym of component-table row k, cut to 24 characters (TYPE_DATA_ALL_DLL.SynonymTable).
    char SynonymTable[kSynonymRows][kSynonymSize]{};

    // The GOST 31371.1-2-2008 composition: the correction factor of each
    // component from the last calibration control (certified / mean measured
    // fraction, 0 without a measured value), the name of the control mixture
    // and, per mixture entry, the component-table row its name matches last
    // (-1 none).
    std::array<double, 100> CorrectionFactors_12{};
    std::string GsoMixtureName;
    std::array<int, 100> GsoLibraryRow{};
};

struct RunContext {
    explicit RunContext(core::Program& program) : Program(program) {}
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    core::Program& Program;
    core::MethodFile Method;                   // the method block of the chromatogram in hand
    core::Chromatogram Chrom{Method};          // one chromatogram at a time
    core::ReferenceGasFile GasFile;            // one gas file at a time
    RunGlobals Globals;

    // The chromatogram lists of the six pages as the window shows them;
    // an interactive run takes the items at the page's stored selection.
    std::array<const core::ChromList*, core::kChromPageCount> PageLists{};
    // The result lists; an automatic run never touches them.
    ResultModel Results;

    InstrumentState& Instrument() const { return *Program.CurInstrument; }
    CommonState& Common() const { return *Program.CurCommon; }
    bool Use2021() const;
};

// The status word of a run: GradFlags for the calibration control, else CalcFlags.
std::uint32_t& RunWord(RunContext& context, LoadMode mode);

// Sets ErrorText, ORs `bits` into the run's word and, interactively, shows
// the error box. Returns false, so that a check can `return Fail(...)`.
bool Fail(RunContext& context, LoadMode mode, std::string text, std::uint32_t bits);
// The error box of a failure already recorded in ErrorText (none under AutoMode).
void ShowRunError(const RunContext& context);

// Page of the main window a run of `mode` belongs to.
int PageOf(LoadMode mode);
// Chromatograms of a run: in automatic processing by the kind of run (one
// on a stream chromatograph), interactively the page's stored selection.
int RunChromCount(const RunContext& context, LoadMode mode);
// Path of chromatogram `i` of a run: AutoChromFiles[i] in automatic
// processing, else the page folder + "/" + the caption, without its first
// character, of the list item at entry i of the stored selection; empty
// when there is no such item.
std::string RunChromPath(const RunContext& context, LoadMode mode, int i);
// The page folder + "/" + the caption, without its first character, of the
// item at `index` of the page list of `mode`; empty when there is no such item.
std::string PageItemPath(const RunContext& context, LoadMode mode, std::int32_t index);

}  // namespace korvel::runs
