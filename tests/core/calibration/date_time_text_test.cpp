// Date and time texts in the program's formats.
#include <gtest/gtest.h>

#include <optional>

#include "core/calibration/date_time_text.h"
#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

// The cases pin the padding rules: doubled letters pad to two digits (7 → "07", 4 → "04"), single
// letters write the bare number (7 → "7"), "yy" keeps the last two year digits (2009 → "09", 2024
// → "24"), and "HH" writes the evening hour as 18.
TEST(FormatDateTime, WritesEachFieldOfTheFormat)
{
    const TDateTime morning = EncodeDateTime({2024, 3, 5, 7, 4, 9});
    const TDateTime evening = EncodeDateTime({2009, 11, 25, 18, 40, 59});
    struct Case {
        const char* format;
        TDateTime value;
        const char* expected;
    } const cases[] = {
        {"dd.MM.yyyy", morning, "05.03.2024"},
        {"d.M.yy", morning, "5.3.24"},
        {"dd.MM.yy", evening, "25.11.09"},
        {"hh:mm:ss", morning, "07:04:09"},
        {"h:m:s", morning, "7:4:9"},
        {"yyyy-MM-dd HH.mm", evening, "2009-11-25 18.40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected);
    }
}

TEST(DateTimeToStr, TheShortDateABlankAndTheLongTime)
{
    // ProgramFormatSettings hands out shared settings by reference, so the test copies them first
    // and restores them at the end; EXPECT_EQ does not return on failure, so the restore still
    // runs and later tests see the original formats.
    FormatSettings& formats = ProgramFormatSettings();
    const FormatSettings saved = formats;
    formats.ShortDateFormat = "dd.MM.yyyy";
    formats.LongTimeFormat = "hh:mm:ss";
    // Midnight shows that the time part is still written as 00:00:00 rather than left off.
    const TDateTime midnight = EncodeDateTime({2024, 12, 31, 0, 0, 0});
    EXPECT_EQ(DateToStr(midnight), "31.12.2024");
    EXPECT_EQ(DateTimeToStr(midnight), "31.12.2024 00:00:00");
    formats = saved;
}

TEST(ParseDateTime, ReadsBackWhatTheFormatWrote)
{
    const TDateTime evening = EncodeDateTime({2009, 11, 25, 18, 40, 59});
    // "d.M.yy" writes the year as "09", so reading it back must also restore 2009 for the
    // comparison with evening to hold.
    for (const char* format : {"dd.MM.yyyy hh:mm:ss", "d.M.yy h:m:s", "yyyy-MM-dd HH.mm.ss"}) {
        SCOPED_TRACE(format);
        const std::optional<TDateTime> read = ParseDateTime(format, FormatDateTime(format, evening));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, evening);
    }
}

TEST(ParseDateTime, RefusesTextsThatDoNotFollowTheFormatOrNameNoDate)
{
    // Each text breaks one rule: empty, date without time, a trailing blank, "/" for ".", 29
    // February of the non-leap year 2023, 31 April, month 13, hour 24, and a letter in the day.
    for (const char* text : {"", "25.11.2009", "25.11.2009 18:40:59 ", "25/11/2009 18:40:59", "29.02.2023 10:00:00",
                             "31.04.2024 10:00:00", "25.13.2009 10:00:00", "25.11.2009 24:00:00", "2a.11.2009 10:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime("dd.MM.yyyy hh:mm:ss", text).has_value());
    }
    // 2024 is a leap year, so the same 29 February that 2023 refuses is accepted here.
    EXPECT_EQ(ParseDateTime("dd.MM.yyyy hh:mm:ss", "29.02.2024 10:00:00"), EncodeDateTime({2024, 2, 29, 10, 0, 0}));
}

}  // namespace
}  // namespace korvel::core
