// The program-wide values and objects of one process: what the command line
// sets, where the program lives, the host's block and the state store.
// main() owns the one instance and hands it to the start-up, the main window
// and the runs; tests make their own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/host_block.h"
#include "core/state_record.h"
#include "korvel/date_time.h"

namespace korvel::core {

// The current local date and time.
TDateTime CurrentDateTime();

struct Program {
    // The state store (LoadStateFile, SaveStateFile).
    std::unique_ptr<SYSSTATE_ALL> SysState;      // created zeroed by CreateGlobalObjects
    std::unique_ptr<SYSSTATE_ALL> StoredState;   // the image as this process last read or saved it
    InstrumentState* CurInstrument = nullptr;    // block of the current instrument
    CommonState* CurCommon = nullptr;
    std::uint8_t TypeCalc = 0;                   // copy of CurInstrument->TypeCalc
    bool StateStructureChanged = false;          // the file had an older structure
    std::string HelpFileName;
    std::string ErrorSoundFileName = "Error.wav";

    // Where the program lives and what time it is.
    std::string ProgramDir;                      // folder of the program file, with a trailing '/'
    std::string UserConfigDir;                   // folder of the user's settings file, with a trailing '/'
    std::function<TDateTime()> Now = CurrentDateTime;

    std::int32_t InstrumentIndex = 0;            // instrument of this process, 0..7
    HostBlock* HostSharedBlock = nullptr;        // the host's block; null when the host offers none
};

// Creates the program-wide objects.
void CreateGlobalObjects(Program& program);

}  // namespace korvel::core
