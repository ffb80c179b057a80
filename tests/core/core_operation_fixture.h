// A program for the tests of the core's operations: its own program folder,
// a fixed clock, the journal of instrument 1, a recorder of message boxes and
// the program's formats set as the Russian labs have them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/journal/journal_events.h"
#include "core/journal/journal_reading.h"
#include "core/program/program.h"
#include "korvel/format_settings.h"
#include "platform/clock.h"
#include "platform/message_sink.h"
#include "temp_folder.h"

namespace korvel::test {

class CoreOperationTest : public ::testing::Test {
protected:
    CoreOperationTest()
    {
        program_.ProgramDir = folder_.Dir();
        program_.Clock = &clock_;
        program_.CurInstrument = &instrument_;
        program_.CurCommon = &common_;
        FormatSettings& formats = ProgramFormatSettings();
        formats.DecimalSeparator = ',';
        formats.ShortDateFormat = "dd.MM.yyyy";
        formats.LongTimeFormat = "hh:mm:ss";
        std::filesystem::create_directory(folder_.Path() / "Journals_Gas");
        core::DataModuleLog = std::make_unique<core::TDataModuleLog>(folder_.Path().string(), clock_);
        core::DataModuleLog->ChromLog.SetGasMode(true);
        core::EventPool = std::make_unique<core::TEventPool>();
        platform::SetProgramMessageSink(&boxes_);
    }
    ~CoreOperationTest() override
    {
        platform::SetProgramMessageSink(nullptr);
        core::EventPool.reset();
        core::DataModuleLog.reset();
    }

    // Today's journal of instrument 1 (the clock's day: 5 March 2024).
    std::vector<core::TChromEvent> JournalEvents()
    {
        std::vector<core::TChromEvent> events;
        core::ReadJournalFile(folder_.Dir() + "Journals_Gas/Journal1/5-3-2024.g_log", events, clock_);
        return events;
    }
    const std::vector<platform::Message>& Boxes() const { return boxes_.Messages(); }

    TempFolder folder_;
    platform::FixedClock clock_{EncodeDateTime({2024, 3, 5, 18, 7, 9})};
    InstrumentState instrument_{};
    CommonState common_{};
    core::Program program_;
    platform::RecordingMessageSink boxes_;
};

}  // namespace korvel::test
