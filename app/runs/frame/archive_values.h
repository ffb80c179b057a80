// The values part of an archive job: the molar fractions of the components
// of the method and the main gas properties of a composition report, for the
// archive spreadsheets of the print program. One filler reads both report
// layouts (GOST 31371.7-2008 and -2020); automatic processing writes the job.
#pragma once

#include <cstdint>

#include "core/hostfiles/method_file.h"
#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

constexpr int kArchiveListCapacity = 50;
constexpr int kArchiveNameSize = 25;

// The component names of a run's method for the archive, with room for the
// additional components the filler appends. Starts empty in every run.
struct ArchiveComponentList {
    std::int32_t Count = 0;
    char Name[kArchiveListCapacity][kArchiveNameSize]{};
};

// The names of the components of the method block in hand, each cut to 24
// characters, at most 50; an unusable block leaves the list empty.
void FillArchiveComponentList(core::MethodFile& method, ArchiveComponentList& list);

// Fill the values part of context.Program.ArchiveRecord (allocated and
// zeroed by the caller; nothing happens without one) from the report stream
// of a completed composition run: GOST 31371.7-2008 layout, and
// GOST 31371.7-2020 layout. The additional components of the report are
// appended to `list`. At most 40 component rows are filled, so that the ten
// property rows always fit.
void FillArchiveRecord(RunContext& context, const TYPE_DATA_ALL_DLL& record, ArchiveComponentList& list);
void FillArchiveRecord_2020(RunContext& context, const TYPE_DATA_ALL_DLL& record, ArchiveComponentList& list);

}  // namespace korvel::runs
