// The number texts of a report: a calculation record's digit settings applied
// to the report cells (15 bytes: 14 characters and a terminator).
#pragma once

#include <cstdint>

#include "korvel/calc_record.h"
#include "korvel/number_text.h"

namespace korvel {

// A cell without a number.
inline constexpr char kNoNumber[] = " -";

class CellTexts {
public:
    CellTexts(const TYPE_DATA_ALL_DLL& record, bool sum100Percent)
        : digits_(record.NumDigit), digitNoGost_(record.DigitNoGost != 0), sum100_(sum100Percent)
    {
    }
    CellTexts(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other)
        : CellTexts(record, other.Sum100Percent != 0)
    {
    }

    // Numbers written with NumDigit significant digits instead of by the GOST rule.
    bool DigitNoGost() const { return digitNoGost_; }

    // A value text: v with NumDigit significant digits.
    void Value(char* cell, double v) const { FloatToStrDigits(digits_, cell, v); }
    // A value text, or v with NumDigit decimals when the fractions are adjusted to 100 %.
    void Adjustable(char* cell, double v) const
    {
        if (sum100_) Fixed(cell, v, digits_);
        else Value(cell, v);
    }
    // A range or a limit: two significant digits, or a value text with DigitNoGost.
    void Spread(char* cell, double v) const
    {
        if (digitNoGost_) Value(cell, v);
        else FloatToStrUncertainty(cell, v);
    }
    // v with `decimals` decimals, cut to 14 characters.
    static void Fixed(char* cell, double v, int decimals) { CopyCellText(cell, korvel::Fixed(v, decimals)); }
    // v with the decimals of its uncertainty u.
    static void ByUncertainty(char* cell, double v, double u) { Fixed(cell, v, UncertaintyDecimals(u)); }
    static void Empty(char* cell) { CopyCellText(cell, kNoNumber); }

private:
    int digits_;
    bool digitNoGost_;
    bool sum100_;
};

}  // namespace korvel
