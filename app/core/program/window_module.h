// The main window lives in a module of its own in the program folder,
// "libKorvelGasUi.so", which only an interactive start loads: the automatic
// processing never maps the window libraries, and runs where they are not
// installed. The module exports one C entry; it runs the whole interactive
// program on the Program that main() has prepared.
#pragma once

#include "core/program/library_integrity.h"
#include "core/program/program.h"

namespace korvel::core {

inline constexpr const char* WindowModuleFileName = "libKorvelGasUi.so";
inline constexpr const char* WindowModuleEntryName = "KorvelGasRunWindow";

// The module's entry: the window's exit status. It keeps its own copies of
// the program's services (journal, message boxes), so it sets them up itself.
using WindowModuleEntry = int (*)(Program* program, int* argc, char** argv);

// Checks the module against `expected` (its digest recorded at build time;
// an empty digest: the program was built without a window), loads it and
// runs its entry. When the module is missing, altered or cannot be loaded,
// or the window would find no display, says so on the error output and in
// the journal and returns 1.
int RunWindowModule(Program& program, const LibraryDigest& expected, int& argc, char** argv);

}  // namespace korvel::core
