// The archive spreadsheets of the automatic processing: each calculation
// with a verdict becomes an entry of its gas day's work file, a complete gas
// day and a complete month get their summary files, and spreadsheets older
// than the keep period go to the trash once a day. The print program writes
// the spreadsheets; this side fills the job in ArchiveRecord and hands it
// over. The gas day runs from the contract hour of one day to that of the
// next and carries the date of the day on which it starts. The tree holds no
// year: "Archives_Gas/Archive<n>/<month>/Work/Work<dd>.xls", ".../Day<dd>.xls"
// and ".../<month>.xls".
#pragma once

#include <string>

#include "core/program/program.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The archive folder of instrument `number` (counted from 1).
std::string ArchiveInstrumentFolder(const core::Program& program, int number);

// Files the analysis of the reference chromatogram (ChromAnalysisTime[0])
// in the work file of its gas day, from the values the run left in
// ArchiveRecord; marks the hour of the entry in the host's block.
void WriteArchiveEntry(RunContext& context);

// Has the summary of the gas day that has just ended, and on the first day
// of a month the month summary, made when they do not exist yet.
void WriteArchiveSummaries(core::Program& program);

// Once a day with automatic archiving on: every instrument's old spreadsheets to the trash.
void PurgeOldArchives(core::Program& program);

// Moves the spreadsheets (".xls" or ".XLS") under `folder` whose creation
// lies more than ArchKeep whole days from now to the trash. Links are
// neither followed nor moved; a file that cannot be dated or moved stays.
void DeleteOldArchiveFiles(const core::Program& program, const std::string& folder);

}  // namespace korvel::runs
