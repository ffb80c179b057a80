// The frame every run driver follows: one calculation record from one
// library for the whole run (released on every way out), the input, the
// composition checks, the calculation, the report the driver reads back
// (lists, header, verdict), the page's report stream, the report stored in
// each chromatogram of an automatic run and the archive hook. A driver gives
// only its own choices, as hooks.
#pragma once

#include <functional>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/memory_stream.h"
#include "reports/rtf_document.h"
#include "runs/frame/result_model.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The allocator of a calculation library and the release that goes with it.
struct CalcLibrary {
    TYPE_DATA_ALL_DLL* (*Allocate)();
    void (*Release)();
    // The sum check of a composition measured whole (98..102 %).
    bool (*SumCheck)(const TYPE_DATA_ALL_DLL&);
    // The library ORs its warnings into the settings record; the frame adds
    // them to the program's status words after the calculation.
    bool ReportsFlagsInSettings;
};

extern const CalcLibrary kLibrary2008;   // Tarnwick
extern const CalcLibrary kLibrary2020A;  // Tarnwick2020A
extern const CalcLibrary kLibrary2020B;
extern const CalcLibrary kLibrary2020C;

// What a run's hooks share.
struct RunState {
    TYPE_DATA_ALL_DLL& Record;
    int ChromCount = 0;           // chromatograms of the run (one on a stream chromatograph)
    bool NewPair = false;         // set by a driver whose calibration check notes it
    RunResult Result = rr_FAILED;
};

struct RunDriver {
    CalcLibrary Library;
    LoadMode Mode = lm_CALC;
    std::vector<ResultList> Lists;  // emptied, with their flags, before an interactive run

    // The input; LoadChromData(Mode) when empty.
    std::function<bool(RunContext&, RunState&)> Load;
    // The composition checks by MethaneIndex; which failures also set cf_SUM_RANGE.
    bool CheckComposition = false;
    bool SumFailureSetsSumRange = false;
    bool MethaneFailureSetsSumRange = false;
    // Sets the record's fields and calls the engine; false stops the run.
    std::function<bool(RunContext&, RunState&)> Calculate;
    // Reads the report stream back: signs the uncertainty cells, fills the
    // lists (not under AutoMode), completes the header and stores it at
    // position 0; returns the verdict, or rr_FAILED.
    std::function<RunResult(RunContext&, RunState&)> Report;
    // After the header is stored (e.g. a reordering of rows); may be empty.
    std::function<void(RunContext&, RunState&)> PostProcess;

    // The report stored in the chromatograms of an automatic run: copies the
    // report stream into the builders' records and renders it. Empty: the
    // driver stores no report.
    std::function<void(RunContext&, RunState&, reports::RtfDocument&)> BuildReport;
    // Writes the partner names into the header of chromatogram k; may be empty.
    std::function<void(RunContext&, RunState&, int, INFORM_CHROM&)> PartnerNames;
    // A companion is written only when its partner names name the reference.
    bool WriteTest = false;
    // The status bits a failed write into a chromatogram ORs into the run's word.
    std::uint32_t WriteFailureBits = cf_CHROM_IO;
    // The archive values of a composition (automatic runs after an analysis
    // with a verdict and automatic archiving on); may be empty.
    std::function<void(RunContext&, RunState&)> Archive;
    // Last work on the report before the page keeps it (a passport's second
    // calculation); runs after the report was stored, also after a failed
    // write into a chromatogram; may be empty.
    std::function<void(RunContext&, RunState&)> Finish;
};

// Runs a driver through the frame and returns its result.
RunResult RunFrame(RunContext& context, const RunDriver& driver);

// The page's report stream of a run of `mode` (null for a page without one).
MemoryStream* PageReportStream(core::Program& program, LoadMode mode);

}  // namespace korvel::runs
