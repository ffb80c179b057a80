// Small steps of the program's start: the configuration mapping of the
// exchange with the print program, and the pause of the window's hints.
#pragma once

#include "core/exchange/memory_worker.h"

namespace korvel::core {

// The main window keeps a hint visible this long.
inline constexpr int kHintPauseMs = 4000;

// MemoryWorker publishes its configuration block (both start paths).
inline void CreateConfigMapping(TMemoryWorker& memoryWorker)
{
    memoryWorker.CreateMappedFile(mmf_CONFIG);
}

}  // namespace korvel::core
