// The services of the interactive program: Qt message boxes and folder
// dialog, the system's sound, processes started by argument vector, the Qt
// printer list and the machine's clock.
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
    platform::Sound& Sound() override { return sound_; }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    std::unique_ptr<core::Printers> MakePrinters() override;
    const platform::Clock& Clock() override { return platform::SystemClock::Instance(); }

private:
    QtMessageSink messages_;
    platform::SystemSound sound_;
    QPointer<QWidget> parent_;
};

}  // namespace korvel::ui
