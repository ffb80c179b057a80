// The numbers of a FullStructGas_2021DLL call and how they become the texts
// of the two property records: values rounded to the decimals of their slot
// or to significant digits, uncertainties with two significant digits by the
// library's own formatter, " -" wherever there is no number.
#pragma once

#include <array>

#include "korvel/calc_record.h"
#include "korvel/property_records.h"
#include "properties.h"

namespace korvel::props31369 {

// The doubles behind the texts; not a number wherever a text is " -".
struct PropertyResults {
    SlotValues value;
    SlotValues uncertainty;
    std::array<double, kKcalSlotCount> kcalValue;
    std::array<double, kKcalSlotCount> kcalUncertainty;
};

// Results without any number.
PropertyResults NoResults();

struct TextOptions {
    bool digitNoGost = false;  // every number with numDigit significant digits
    int numDigit = 0;
};

// Options from the record's DigitNoGost and NumDigit (kept within what a cell can show).
TextOptions TextOptionsFrom(const TYPE_DATA_ALL_DLL& dataAll);

// An expanded uncertainty with two significant digits: 0.50 -> "0,50",
// 0.057 -> "0,057", 0.050 -> "0,05", 2.0 -> "2,0", 12.3 -> "12", 0 -> "0,0".
void FloatToStrUncertainty2021(char* out, double u);

// Zeroes both records (the two option bytes too) and writes the texts of
// results into every value and uncertainty of their slots.
void WriteResultTexts(const PropertyResults& results, const TextOptions& options,
                      INFORM_REPORT_PARAMETER_GAS_2021& param, INFORM_REPORT_PARAMETER_GAS_KCAL_2021& paramKcal);

// Both records zeroed with " -" in every text.
void WritePlaceholders(INFORM_REPORT_PARAMETER_GAS_2021* param, INFORM_REPORT_PARAMETER_GAS_KCAL_2021* paramKcal);

}  // namespace korvel::props31369
