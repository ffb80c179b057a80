// Message boxes of the program shown as Qt message boxes, installed as the
// program's message sink while it exists.
#pragma once

#include "platform/message_sink.h"

namespace korvel::ui {

class QtMessageSink final : public platform::MessageSink {
public:
    QtMessageSink();
    ~QtMessageSink() override;
    QtMessageSink(const QtMessageSink&) = delete;
    QtMessageSink& operator=(const QtMessageSink&) = delete;

    platform::MessageAnswer Show(const platform::Message& message) override;
};

}  // namespace korvel::ui
