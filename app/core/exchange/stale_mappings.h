// The exchange mappings that killed runs leave behind. The system keeps a
// shared-memory object until its name is removed, and a run that is killed
// never removes the names of its mappings: without a clean-up they would
// pile up with every run the host kills.
#pragma once

#include <string>

#include "platform/named_lock.h"

namespace korvel::core {

// Removes the mappings of the runs that have ended without removing them:
// for each owner's lock in the lock folder (owner_lock.h) that is free, the
// mappings of the kinds this program creates (the configuration, the printer
// record and the protocol) named by that owner, then the lock file. Nothing
// else goes: the kinds the other programs of the exchange make, names whose
// number is not written as a process id is, and the mappings of runs that
// left no lock here (an older build, a run with another lock folder, such as
// one of another container sharing /dev/shm), whose end no lock tells.
void RemoveMappingsOfEndedRuns(const std::string& lockFolder = platform::RuntimeFolder());

}  // namespace korvel::core
