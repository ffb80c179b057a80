// The state store of the program: the settings image loaded from and saved
// to "stategas.dat" in the program folder, and the values derived from it.
#pragma once

#include "core/program/program.h"

namespace korvel::core {

// Defaults, then "stategas.dat" over them (an automatic run never writes the
// file, not even a missing one); derives CurInstrument, CurCommon,
// TypeCalc, StateStructureChanged, StateFileUnread, HelpFileName and
// ErrorSoundFileName and gives the contract hour to the host's block. Runs
// once at start-up, after CreateGlobalObjects and the opening of the host's
// block.
void LoadStateFile(Program& program);

// Saves the settings this process changed; true when the whole image was written.
bool SaveStateFile(Program& program);

// Makes instrument `index` (0..7) the current one: CurInstrument and TypeCalc.
void SelectInstrument(Program& program, int index);

}  // namespace korvel::core
