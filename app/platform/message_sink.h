// Message boxes of the program go through a MessageSink: the window shows
// them, the automatic processing and the tests put their own sink in place.
// Texts and captions are code page 1251, like every text of the program.
#pragma once

#include <string>
#include <vector>

namespace korvel::platform {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    std::string Text;
    std::string Caption;
    MessageIcon Icon = MessageIcon::Information;
    MessageButtons Buttons = MessageButtons::Ok;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// Writes "caption: text" (UTF-8) to standard error and answers with the first
// button (Ok or Yes): the sink of a program that has no window.
class StderrMessageSink final : public MessageSink {
public:
    MessageAnswer Show(const Message& message) override;
};

// Keeps every message and gives a preset answer; for tests.
class RecordingMessageSink final : public MessageSink {
public:
    explicit RecordingMessageSink(MessageAnswer answer = MessageAnswer::Ok) : answer_(answer) {}
    MessageAnswer Show(const Message& message) override;
    const std::vector<Message>& Messages() const { return messages_; }

private:
    MessageAnswer answer_;
    std::vector<Message> messages_;
};

// The sink the program's messages go to: the standard-error sink until
// another is installed; SetProgramMessageSink(nullptr) puts it back.
MessageSink& ProgramMessageSink();
void SetProgramMessageSink(MessageSink* sink);

}  // namespace korvel::platform
