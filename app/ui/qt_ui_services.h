// The services of the interactive program: Qt message boxes, folder dialog
// and file picker, modal dialogs, the system's sound, processes started by
// argument vector, documents opened by the desktop, the Qt printer list and
// its set-up dialog, and the machine's clock.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/sound.h"
#include "ui/qt_message_sink.h"
#include "ui/ui_services.h"

namespace korvel::ui {

class QtUiServices final : public UiServices {
public:
    // Dialogs open centred on `parent` once it is set.
    void SetDialogParent(QWidget* parent) { parent_ = parent; }

    platform::MessageSink& Messages() override { return messages_; }
    std::optional<std::string> PickFolder(const std::string& title, const std::string& preselected) override;
    std::optional<PickedFile> PickFile(const FilePicker& picker) override;
    int RunModal(QDialog& dialog) override;
    platform::Sound& Sound() override { return sound_; }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    void OpenDocument(const std::string& path) override;
    std::unique_ptr<core::Printers> MakePrinters() override;
    void SetUpPrinter(core::Printers& printers) override;
    const platform::Clock& Clock() override { return platform::SystemClock::Instance(); }

private:
    QtMessageSink messages_;
    platform::SystemSound sound_;
    QPointer<QWidget> parent_;
};

}  // namespace korvel::ui
