// The tables and the repeatability limit of the GOST 31371.1-2-2008
// calculations.
#include <gtest/gtest.h>

#include "engines/rules12/rules_12.h"

namespace korvel::engines {
namespace {

TEST(Rules12, StudentT95ByDegreesOfFreedom)
{
    EXPECT_FALSE(StudentT95(0).has_value());
    EXPECT_FALSE(StudentT95(-3).has_value());
    struct Case { int nu; double t; };
    // 10 points: the cubic, quadratic and linear tests; 35 points: the cubic test.
    const Case cases[] = {{1, 12.7}, {4, 2.78}, {6, 2.45}, {7, 2.36}, {8, 2.31}, {19, 2.09}, {20, 2.09}, {21, 1.96}, {31, 1.96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nu);
        EXPECT_EQ(StudentT95(c.nu), c.t);
    }
}

TEST(Rules12, GrubbsLimitFromThreeToFortyPoints)
{
    EXPECT_FALSE(GrubbsLimit(2).has_value());
    EXPECT_FALSE(GrubbsLimit(41).has_value());
    EXPECT_EQ(GrubbsLimit(3), 1.153);
    EXPECT_EQ(GrubbsLimit(4), 1.463);
    EXPECT_EQ(GrubbsLimit(5), 1.672);
    EXPECT_EQ(GrubbsLimit(20), 2.557);
    EXPECT_EQ(GrubbsLimit(40), 2.866);
}

TEST(Rules12, RepeatLimitUsesTheBase272)
{
    // 2.72^(0.25·ln x − 4.5), by hand.
    EXPECT_NEAR(RepeatLimit_12(0.9), 0.0107893, 5e-8);
    EXPECT_NEAR(RepeatLimit_12(0.1), 0.00622704, 5e-9);
    EXPECT_NEAR(RepeatLimit_12(0.001), 0.00196773, 5e-9);
}

}  // namespace
}  // namespace korvel::engines
