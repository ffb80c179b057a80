// core/state/: "stategas.dat" (its record and file), the lock of a file the
// processes share, the saved view (window placement, stored selections) and
// the safe rewrite of a file.
//
// "stategas.dat": the defaults of the state image, its tolerant reading and
// its saving. Up to eight instrument processes share the one file: reading
// and saving take a lock file beside it, a save rewrites only the blocks this
// process has changed, and every write goes to a temporary file that is then
// renamed over the old one.
#pragma once

#include <chrono>
#include <filesystem>

#include "core/constants.h"
#include "core/state/shared_file_lock.h"
#include "core/state/state_record.h"
#include "korvel/date_time.h"

namespace korvel::core {

inline constexpr const char* kStateFileName = StateFileName;

// Zeroes the image, then sets the header and the defaults of every block;
// `now` gives the dates of issue and the archive days.
void SetStateDefaults(SYSSTATE_ALL& state, TDateTime now);

enum class StateFileStatus {
    Loaded,            // the file has the current structure; what it holds was read
    Created,           // there was no file: it was created with the defaults
    StructureChanged,  // an older structure: the defaults are in force (and replaced it where allowed)
    Unavailable,       // no file could be read and none was created: the defaults are in force
};

// Whether loading may write the file: an interactive start creates a missing
// file and replaces one of an older structure by the defaults; the automatic
// processing only ever reads it.
enum class StateFileRewrite { Allowed, Never };

// Sets the defaults and reads the file over them (creating or replacing it
// as the status tells, where `rewrite` allows).
StateFileStatus ReadStateFile(const std::filesystem::path& file, SYSSTATE_ALL& state, TDateTime now,
                              StateFileRewrite rewrite = StateFileRewrite::Allowed);

// Saves `state`. Each block that differs from `stored` (the image as this
// process last read or wrote it) replaces that block of the file; the other
// blocks keep what the file holds now, so other processes' changes survive.
// True when the whole image was written; `stored` then takes `state`. False,
// with nothing written, when another process kept the lock beside the file
// for the whole `lockWait`.
bool WriteStateFile(const std::filesystem::path& file, const SYSSTATE_ALL& state, SYSSTATE_ALL& stored,
                    TDateTime now, std::chrono::milliseconds lockWait = kSharedFileLockWait);

}  // namespace korvel::core
