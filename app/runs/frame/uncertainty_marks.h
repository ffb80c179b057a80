// The plus-minus sign in front of the uncertainty cells of the property
// records, so that the result lists and the reports show "±" before every
// uncertainty; and the row captions of the property lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state/state_record.h"
#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"

namespace korvel::runs {

// Captions of the property list rows (UTF-8; each begins with a blank).
inline constexpr std::array<const char*, 16> ParamCaptions = {
    " Молярная масса, г/моль",
    " Коэффициент сжимаемости",
    " Молярная теплота сгорания высшая, кДж/моль",
    " Молярная теплота сгорания низшая, кДж/моль",
    " Массовая теплота сгорания высшая, МДж/кг",
    " Массовая теплота сгорания низшая, МДж/кг",
    " Обьемная теплота сгорания высшая, МДж/м3",
    " Обьемная теплота сгорания низшая, МДж/м3",
    " Плотность относительная",
    " Плотность, кг/м3",
    " Число Воббе высшее, МДж/м3",
    " Число Воббе низшее, МДж/м3",
    " Обьемная теплота сгорания высшая, ккал/м3",
    " Обьемная теплота сгорания низшая, ккал/м3",
    " Число Воббе высшее, ккал/м3",
    " Число Воббе низшее, ккал/м3",
};

// A cell of 15 bytes: unless its text holds " -", it becomes "±" and the
// old text, cut to 14 characters. True when it changed.
bool MarkUncertaintyCell(char (&cell)[15]);

// A row of four 15-byte cells (value, value, uncertainty, uncertainty): cells 2 and 3.
void MarkUncertaintyRow(INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row);
// A value and its expanded uncertainty: the uncertainty.
void MarkUncertaintyRow_2021(PropertySlot& slot);

// The pages whose property lists carry the marks.
enum PropertyPage : std::uint8_t { kPageCalc = 0, kPageCalc2 = 1 };

// The 22 property rows, and the 8 kcal rows when the page's kcal switch is on.
void MarkUncertaintyParam(const InstrumentState& state, PropertyPage page, INFORM_REPORT_PARAMETER_GAS& param,
                          INFORM_REPORT_PARAMETER_GAS_KCAL& kcal);
// Slots 0, 1 and 3..22 (slot 2, the summation factor, stays as it is), and
// the 8 kcal slots when the page's kcal switch is on.
void MarkUncertaintyParam_2021(const InstrumentState& state, PropertyPage page,
                               INFORM_REPORT_PARAMETER_GAS_2021& param, INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal);
// The 22 rows of 60 bytes of the GOST 31371.1-2-2008 property record (1320 bytes).
constexpr std::size_t kParameterGas12Size = 1320;
void MarkUncertaintyParam_12(std::span<std::uint8_t, kParameterGas12Size> param);
// Slots 0, 1 and 3..22; there is no kcal record in that mode.
void MarkUncertaintyParam_12_2021(INFORM_REPORT_PARAMETER_GAS_2021& param);

}  // namespace korvel::runs
