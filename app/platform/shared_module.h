// Loading a shared module of the program folder while the program runs.
#pragma once

#include <string>

namespace korvel::platform {

// Loads the module at `path` with every symbol resolved at once, keeping its
// own symbols to itself, and gives the address of its export `name`; null,
// with `error` saying why, when the module cannot be loaded or lacks the
// export. A loaded module stays loaded until the process ends.
void* LoadModuleExport(const std::string& path, const char* name, std::string& error);

}  // namespace korvel::platform
