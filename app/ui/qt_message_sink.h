// Message boxes of the program shown as Qt message boxes, installed as the
// program's message sink while it exists.
#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/message_sink.h"

namespace korvel::ui {

// The box of a message: its lines as written (CR LF or LF), each kept whole
// while it fits a screen's width, as the system's boxes do.
std::unique_ptr<QMessageBox> MakeMessageBox(const platform::Message& message);

class QtMessageSink final : public platform::MessageSink {
public:
    QtMessageSink();
    ~QtMessageSink() override;
    QtMessageSink(const QtMessageSink&) = delete;
    QtMessageSink& operator=(const QtMessageSink&) = delete;

    platform::MessageAnswer Show(const platform::Message& message) override;
};

}  // namespace korvel::ui
