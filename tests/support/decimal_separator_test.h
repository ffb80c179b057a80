// A test parameterised by the program's decimal separator: each test runs
// with ',' and with '.', and writes its expected texts with ','.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "korvel/format_settings.h"

namespace korvel::test {

class DecimalSeparatorTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        saved_ = ProgramFormatSettings().DecimalSeparator;
        ProgramFormatSettings().DecimalSeparator = GetParam();
    }
    void TearDown() override { ProgramFormatSettings().DecimalSeparator = saved_; }

    // An expected text written with ',' in the separator of this run.
    std::string Expect(std::string text) const
    {
        for (char& c : text)
            if (c == ',') c = GetParam();
        return text;
    }

private:
    char saved_ = ',';
};

}  // namespace korvel::test
