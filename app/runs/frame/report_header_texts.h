// The identification texts a run writes into its report header: sample,
// sampling place, air correction, methane method and the dosing conditions
// (code page 1251).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvel::runs {

// "Проба: " + the sample name, or the name alone for a passport (`bare`),
// cut to 234 characters; empty for an empty name.
std::string SampleHeaderText(std::string_view proba, bool bare);
// "Место отбора: " + the place, or the place alone (`bare`); empty for an empty place.
std::string PlaceHeaderText(std::string_view place, bool bare);
// The two texts as the accuracy control writes them: the prefix stands even
// when the sample name or the place is empty.
std::string SampleHeaderTextAlways(std::string_view proba);
std::string PlaceHeaderTextAlways(std::string_view place);
// "Коррекция по воздуху: " + "нет коррекции" (0) or "коррекция" (1); the
// prefix alone for any other setting.
std::string AirCorrectionHeaderText(std::uint8_t airCalc);
// "Способ определения доли метана: " + "по анализу" (methane measured) or
// "по разности"; empty when the composition has no methane (-10).
std::string MethaneMethodHeaderText(std::int32_t methaneIndex);
// The dosing temperature of a chromatogram, °C, and its dosing pressure, kPa,
// as the 2020 reports print them: "20,0", "101,325".
std::string DosingTemperatureText(double temperature);
std::string DosingPressureText(double pressure);

}  // namespace korvel::runs
