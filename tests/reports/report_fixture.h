// A fixture for the report builders: zeroed report variables, a fixed clock
// (10.12.2026 09:05:03), the short date "dd.MM.yyyy" and the decimal comma,
// and the document of a builder as it reads back from its RTF.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvel/date_time.h"
#include "korvel/format_settings.h"
#include "platform/clock.h"
#include "report_dump.h"
#include "reports/report_variables.h"

namespace korvel::reports::test {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = ProgramFormatSettings();
        ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
        ProgramFormatSettings().DecimalSeparator = ',';
    }
    void TearDown() override { ProgramFormatSettings() = saved_; }

    // The report of `builder` into a document that held an earlier red line.
    template <typename Builder>
    std::vector<std::string> Render(Builder builder)
    {
        RtfDocument document;
        document.SetRed(true);
        document.AppendLine("earlier");
        builder(document, *variables_, clock_);
        return StoredDump(document);
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    platform::FixedClock clock_{EncodeDateTime({2026, 12, 10, 9, 5, 3})};
    FormatSettings saved_;
};

}  // namespace korvel::reports::test
