// The exponent texts of calibration coefficients: four significant digits
// rounded half away from zero, a signed exponent of at least two digits.
#include <gtest/gtest.h>

#include "decimal_separator_test.h"
#include "korvel/number_text.h"

namespace korvel {
namespace {

class ExponentTextTest : public korvel::test::DecimalSeparatorTest {};

TEST_P(ExponentTextTest, FourSignificantDigitsAndASignedExponent)
{
    struct Case { double x; const char* text; };
    const Case cases[] = {
        {0.001234, "1,234E-03"},
        {1.5, "1,500E+00"},
        {-1.682e-13, "-1,682E-13"},
        {1234.5, "1,235E+03"},      // exact tie in binary: away from zero
        {-1234.5, "-1,235E+03"},
        {9.9996, "1,000E+01"},      // the carry moves the exponent
        {0.01, "1,000E-02"},
        {2.5e123, "2,500E+123"},
        {1.0005, "1,000E+00"},      // stored just below the tie
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExponentText(c.x), Expect(c.text));
    }
}

TEST_P(ExponentTextTest, ZeroIsADash)
{
    EXPECT_EQ(ExponentText(0.0), "-");
    EXPECT_EQ(ExponentText(-0.0), "-");
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, ExponentTextTest, ::testing::Values(',', '.'));

}  // namespace
}  // namespace korvel
