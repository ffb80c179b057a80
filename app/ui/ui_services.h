// What the windows ask of the machine and the user besides their own
// widgets: message boxes, the folder dialog, the error sound, starting a
// program, the printers and the clock. The program uses the Qt services;
// widget tests put a scripted fake in their place.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exchange/printers.h"
#include "platform/clock.h"
#include "platform/message_sink.h"
#include "platform/sound.h"

namespace korvel::ui {

class UiServices {
public:
    virtual ~UiServices() = default;

    // Where the program's message boxes go while the window lives.
    virtual platform::MessageSink& Messages() = 0;

    // Asks the user for a folder: `title` is code page 1251, `preselected` and
    // the answer are file-system (UTF-8) paths. Nullopt when cancelled; an
    // empty text when confirmed with no folder.
    virtual std::optional<std::string> PickFolder(const std::string& title, const std::string& preselected) = 0;

    // The sound output of the error sound and the beeps.
    virtual platform::Sound& Sound() = 0;

    // Starts a program with its arguments; false when it could not be started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // The machine's printers, for the program to keep.
    virtual std::unique_ptr<core::Printers> MakePrinters() = 0;

    virtual const platform::Clock& Clock() = 0;
};

}  // namespace korvel::ui
