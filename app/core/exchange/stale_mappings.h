// The exchange mappings that killed runs leave behind. The system keeps a
// shared-memory object until its name is removed, and a run that is killed
// never removes the names of its mappings: without a clean-up they would
// pile up with every run the host kills.
#pragma once

namespace korvel::core {

// Removes the names of this user's exchange mappings (a kind's base name
// followed by its owner's process id) whose owner process no longer runs. A
// name that could be read as the mapping of more than one process (a base
// name ending in a digit) stays while any of them runs.
void RemoveMappingsOfEndedRuns();

}  // namespace korvel::core
