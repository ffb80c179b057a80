// The composition run of the composition page under GOST 31371.1-2-2008:
// from two parallel analyses, corrected by the last calibration control, to
// the molar composition with its uncertainties and the measuring-range and
// repeatability checks, the GOST 31369 properties, the acceptability
// verdict, the result lists, the page's report and, in automatic processing,
// the report in both chromatograms.
#pragma once

#include <functional>

#include "engines/rules12/host_calibration.h"
#include "korvel/calc_record.h"
#include "korvel/memory_stream.h"
#include "reports/rtf_document.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Renders the report an automatic run stores in its chromatograms from the
// run's finished report stream.
using Report12Builder = std::function<void(RunContext&, MemoryStream& report, reports::RtfDocument&)>;

// The program's report: the records of the report stream copied into the
// report variables and rendered by FillRTF_12.
void BuildReport_12(RunContext& context, MemoryStream& report, reports::RtfDocument& document);

// The calculation: writes the report of the record's input into its report
// stream, given the host calibrations of the first analysis.
using Calculation12 =
    std::function<void(RunContext&, TYPE_DATA_ALL_DLL&, const engines::FirstAnalysisCalibrations&)>;

// The program's calculation, CalcControlCalc_12 with the run's correction factors.
void Calculate12(RunContext& context, TYPE_DATA_ALL_DLL& record, const engines::FirstAnalysisCalibrations& first);

// Runs the calculation on the first two chromatograms of the page's stored
// selection, or on AutoChromFiles[0] and [1] in automatic processing.
// Returns rr_FAILED (ErrorText says why), rr_NEGATIVE or rr_POSITIVE. An
// automatic run stores the report of `buildReport` in both chromatograms.
// Tests may pass a builder and a calculation of their own.
RunResult RunCalc_12(RunContext& context, const Report12Builder& buildReport = BuildReport_12,
                     const Calculation12& calculation = Calculate12);

}  // namespace korvel::runs
