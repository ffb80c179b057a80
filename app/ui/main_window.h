// The interactive life of the program: the Qt application and the main
// window, whose creation runs the start-up and whose closing saves the state
// and shuts the program down.
#pragma once

#include "core/program.h"

namespace korvel::ui {

// Runs the main window until it closes; the program's exit code.
int RunMainWindow(core::Program& program, int& argc, char** argv);

}  // namespace korvel::ui
