// What the windows ask of the machine and the user besides their own
// widgets: message boxes, the folder and file pickers, the modal dialogs,
// the error sound, starting a program, opening a document, the printers
// and their set-up, and the clock. The program uses the Qt services;
// widget tests put a scripted fake in their place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/exchange/printers.h"
#include "platform/clock.h"
#include "platform/message_sink.h"
#include "platform/sound.h"

class QDialog;
class QWidget;

namespace korvel::ui {

// One run of a file picker. Texts and paths are UTF-8.
struct FilePicker {
    bool Save = false;                 // a save picker, else an open picker
    std::string Title;
    std::string OkText;                // the accept button's caption; the default when empty
    std::string Folder;                // where it starts
    std::string Name;                  // the file name it offers
    std::vector<std::string> Filters;  // "Описание (*.ext)"
    int FilterIndex = 0;               // the filter shown first
    // Asked before the picker closes on a chosen path; may change the path
    // (an extension appended) and keeps the picker open by returning false.
    std::function<bool(std::string& path)> CanClose;
    // A panel shown at the picker's right, and what the picker's current
    // file is whenever it changes; both optional.
    QWidget* Panel = nullptr;
    std::function<void(const std::string& path)> CurrentChanged;
};

struct PickedFile {
    std::string Path;
    int FilterIndex = 0;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // Where the program's message boxes go while the window lives.
    virtual platform::MessageSink& Messages() = 0;

    // Asks the user for a folder: `title` is code page 1251, `preselected` and
    // the answer are file-system (UTF-8) paths. Nullopt when cancelled; an
    // empty text when confirmed with no folder.
    virtual std::optional<std::string> PickFolder(const std::string& title, const std::string& preselected) = 0;

    // Runs a file picker; nullopt when cancelled.
    virtual std::optional<PickedFile> PickFile(const FilePicker& picker) = 0;

    // Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog) = 0;

    // The sound output of the error sound and the beeps.
    virtual platform::Sound& Sound() = 0;

    // Starts a program with its arguments; false when it could not be started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // Opens a document with the program the desktop has for it.
    virtual void OpenDocument(const std::string& path) = 0;

    // The machine's printers, for the program to keep, and the dialog that
    // chooses the printer and its page among them.
    virtual std::unique_ptr<core::Printers> MakePrinters() = 0;
    virtual void SetUpPrinter(core::Printers& printers) = 0;

    virtual const platform::Clock& Clock() = 0;
};

}  // namespace korvel::ui
