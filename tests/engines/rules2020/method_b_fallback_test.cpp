// Method B's fallback below its measuring range, derived from method A's
// rows, against the standard's table of method B (FallbackLow,
// FallbackSlope, FallbackIntercept by method B code; FallbackLow 0: none).
#include <gtest/gtest.h>

#include "korvel/norms_2020.h"

namespace korvel::test {
namespace {

TEST(MethodBFallback, TheStandardsFallbackColumns)
{
    struct Row {
        const char* component;
        double low;
        double slope;
        double intercept;
    };
    const Row table[] = {
        {"methane", 0, 0, 0},
        {"ethane", 0.001, 0.04, 0.00026},
        {"propane", 0.001, 0.06, 0.00024},
        {"2-methylpropane", 0.001, 0.06, 0.00024},
        {"n-butane", 0.001, 0.06, 0.00024},
        {"2-methylbutane", 0.001, 0.06, 0.00024},
        {"n-pentane", 0.001, 0.06, 0.00024},
        {"2,2-dimethylpropane", 0.001, 0.06, 0.00024},
        {"C6+", 0.001, 0.06, 0.00024},
        {"carbon dioxide", 0, 0, 0},
        {"helium", 0.001, 0.06, 0.00024},
        {"hydrogen", 0.001, 0.06, 0.00024},
        {"oxygen", 0, 0, 0},
        {"nitrogen", 0, 0, 0},
        {"methanol", 0.001, 0.08, 0.00022},
    };
    ASSERT_EQ(std::size(table), norms2020::NormTable2020B.size());
    for (std::size_t k = 0; k < std::size(table); ++k) {
        SCOPED_TRACE(table[k].component);
        const std::optional<norms2020::NormRow> fallback = norms2020::MethodBFallback(k);
        ASSERT_EQ(fallback.has_value(), table[k].low != 0);
        if (!fallback) continue;
        EXPECT_EQ(fallback->Min, table[k].low);
        EXPECT_EQ(fallback->Max, norms2020::NormTable2020B[k].Min);
        EXPECT_EQ(fallback->A, table[k].slope);
        EXPECT_EQ(fallback->B, table[k].intercept);
    }
}

}  // namespace
}  // namespace korvel::test
