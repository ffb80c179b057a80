/*
 * Builds the report header texts in code page 1251. The sample and place texts come back empty for
 * an empty input; otherwise they carry a converted prefix, or stand bare. The air-correction and
 * methane texts pick a suffix by their setting, and the dosing texts pass the number to Fixed.
 */
#include "runs/frame/report_header_texts.h"

#include "korvel/cp1251.h"
#include "korvel/number_text.h"

namespace korvel::runs {
namespace {

constexpr std::size_t kSampleTextLength = 234;
constexpr std::int32_t kNoMethane = -10;

}  // namespace

std::string SampleHeaderText(std::string_view proba, bool bare)
{
    // The empty result tells FillSampleTexts to leave the header field as it stands.
    if (proba.empty()) return {};
    if (!bare) return SampleHeaderTextAlways(proba);
    // The bare sample text is cut to the same limit as the prefixed one; place texts have no
    // limit.
    return std::string(proba.substr(0, kSampleTextLength));
}

std::string PlaceHeaderText(std::string_view place, bool bare)
{
    if (place.empty()) return {};
    return bare ? std::string(place) : PlaceHeaderTextAlways(place);
}

std::string SampleHeaderTextAlways(std::string_view proba)
{
    std::string text = Utf8ToCp1251("Проба: ");
    text += proba;
    // The cut counts the converted prefix plus the name, so a long name loses its tail while the
    // prefix stays.
    if (text.size() > kSampleTextLength) text.resize(kSampleTextLength);
    return text;
}

std::string PlaceHeaderTextAlways(std::string_view place)
{
    std::string text = Utf8ToCp1251("Место отбора: ");
    text += place;
    return text;
}

std::string AirCorrectionHeaderText(std::uint8_t airCalc)
{
    // A setting other than 0 or 1 appends an empty string, leaving the prefix alone.
    const char* setting = airCalc == 0 ? "нет коррекции" : airCalc == 1 ? "коррекция" : "";
    return Utf8ToCp1251(std::string("Коррекция по воздуху: ") + setting);
}

std::string MethaneMethodHeaderText(std::int32_t methaneIndex)
{
    if (methaneIndex == kNoMethane) return {};
    // A negative index other than -10 picks the first suffix; zero and above pick the second.
    return Utf8ToCp1251(std::string("Способ определения доли метана: ") + (methaneIndex < 0 ? "по анализу" : "по разности"));
}

std::string DosingTemperatureText(double temperature) { return Fixed(temperature, 5, 1); }

std::string DosingPressureText(double pressure) { return Fixed(pressure, 8, 3); }

}  // namespace korvel::runs
