// A scripted stand-in for the window's services: message boxes and folder
// dialogs answer from queues and are recorded, sounds and started programs
// are recorded, the printer count and the clock are set by the test.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ui_services.h"

namespace korvel::test {

class ScriptedMessages final : public platform::MessageSink {
public:
    // Answers from the queue, else Ok (Yes for a question).
    platform::MessageAnswer Show(const platform::Message& message) override
    {
        Shown.push_back(message);
        if (!Answers.empty()) {
            const platform::MessageAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return message.Buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                                  : platform::MessageAnswer::Ok;
    }
    std::deque<platform::MessageAnswer> Answers;
    std::vector<platform::Message> Shown;
};

class CountedPrinters final : public core::Printers {
public:
    explicit CountedPrinters(int count) : count_(count) {}
    int Count() const override { return count_; }
    int CurrentIndex() const override { return count_ > 0 ? 0 : -1; }
    bool Landscape() const override { return false; }
    std::optional<core::PrinterDeviceMode> DeviceMode() const override { return std::nullopt; }

private:
    int count_;
};

class ScriptedUiServices final : public ui::UiServices {
public:
    explicit ScriptedUiServices(TDateTime now = 45419.5) : clock_(now) {}

    platform::MessageSink& Messages() override { return Messages_; }
    std::optional<std::string> PickFolder(const std::string& title, const std::string& preselected) override
    {
        FolderRequests.emplace_back(title, preselected);
        if (FolderAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = FolderAnswers.front();
        FolderAnswers.pop_front();
        return answer;
    }
    platform::Sound& Sound() override { return Sounds; }
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) override
    {
        Started.emplace_back(program, arguments);
        return true;
    }
    std::unique_ptr<core::Printers> MakePrinters() override { return std::make_unique<CountedPrinters>(PrinterCount); }
    const platform::Clock& Clock() override { return clock_; }

    ScriptedMessages Messages_;
    std::deque<std::optional<std::string>> FolderAnswers;                // nullopt: cancelled
    std::vector<std::pair<std::string, std::string>> FolderRequests;    // title, preselected
    platform::RecordingSound Sounds;
    std::vector<std::pair<std::string, std::vector<std::string>>> Started;
    int PrinterCount = 1;

private:
    platform::FixedClock clock_;
};

}  // namespace korvel::test
