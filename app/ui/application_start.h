// The window's application object. When Qt cannot start its window platform
// (a display it cannot read, an X server that refuses the program, a
// platform whose plugin is not installed or cannot be loaded, eglfs without
// its device) it sends a fatal message and aborts the whole process; a
// platform may also start with no screen at all (linuxfb without its frame
// buffer). Such a start is refused here instead, as the start's other
// refusals are: the one line on the error output, the journal's start event,
// exit status 1. The line gives Qt's own reason (what its platform said and
// its fatal message), naming the display where the platform uses one.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "core/program/program.h"

namespace korvel::ui {

// Makes the application object on `argc` and `argv`, or ends the process
// with the refusal above, which names `display` (NamedDisplay; empty for a
// platform that uses none). Qt's messages while it is made are held back
// and passed on once it stands, so that a refused start says its one line
// only.
std::unique_ptr<QApplication> StartApplication(core::Program& program, const std::string& display, int& argc,
                                               char** argv);

}  // namespace korvel::ui
