// The causes of failed system calls in Russian, for the messages the program
// shows: the system's own texts are English.
#pragma once

#include <string>

namespace korvel::platform {

// What the system error number `error` (an errno value) says, in Russian
// (UTF-8); a number without a text of its own is named by its value.
std::string ErrorCauseText(int error);

}  // namespace korvel::platform
