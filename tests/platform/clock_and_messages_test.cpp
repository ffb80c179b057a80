// The replaceable clock and message sink.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/message_sink.h"

namespace korvel::platform {
namespace {

TEST(Clock, SystemClockShowsLocalTimeToTheMillisecond)
{
    // The seconds of the clock the program reads, just before and just after.
    // time() reads a coarse clock, which on a loaded virtual machine was seen
    // lagging the precise one by most of a second: it cannot bound it.
    const auto seconds = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now.tv_sec;
    };
    const TDateTime before = UnixToDateTime(seconds());
    const TDateTime now = SystemClock::Instance().Now();
    const TDateTime after = UnixToDateTime(seconds() + 1);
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
