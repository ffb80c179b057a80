// The replaceable clock and message sink.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/message_sink.h"

namespace korvel::platform {
namespace {

TEST(Clock, SystemClockShowsLocalTimeToTheMillisecond)
{
    // time() reads a coarse clock that may lag the precise one by a tick.
    const TDateTime before = UnixToDateTime(std::time(nullptr) - 1);
    const TDateTime now = SystemClock::Instance().Now();
    const TDateTime after = UnixToDateTime(std::time(nullptr) + 1);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(MessageSink, AnInstalledSinkTakesTheProgramsMessages)
{
    RecordingMessageSink recorder(MessageAnswer::No);
    SetProgramMessageSink(&recorder);
    const MessageAnswer answer =
        ProgramMessageSink().Show({"question", "caption", MessageIcon::Error, MessageButtons::YesNo});
    SetProgramMessageSink(nullptr);

    EXPECT_EQ(answer, MessageAnswer::No);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].Text, "question");
    EXPECT_EQ(recorder.Messages()[0].Caption, "caption");
    EXPECT_NE(&ProgramMessageSink(), &recorder);
}

}  // namespace
}  // namespace korvel::platform
