// Volume and mass fractions of a composition, and the block of the components
// left out below 0.005 % with their own fractions.
#include "composition_stages.h"
#include "korvel/cp1251.h"

namespace korvel::composition2020 {
namespace {

constexpr int kPassportDecimals = 3;

// The composition the excluded components belong to: the means with the
// excluded components given back and methane by difference without them.
std::vector<double> CompositionWithExcluded(const CompositionRun& run)
{
    std::vector<double> x = run.Means();
    if (run.Input.MethaneByDifference()) x[run.Input.MethaneIndex] -= run.BelowRangeSum;
    for (const ExcludedComponent& excluded : run.Excluded) x[excluded.Index] = excluded.Mean;
    return x;
}

// A fraction of an excluded component: with the decimals its share of the
// uncertainty calls for, 3 in the passport passes, or a value text.
void FractionText(const CompositionRun& run, char* cell, double fraction, double molar, double u)
{
    const CellTexts& texts = run.Texts;
    if (texts.DigitNoGost()) texts.Adjustable(cell, fraction);
    else if (run.PassportPasses()) CellTexts::Fixed(cell, fraction, kPassportDecimals);
    else if (u == 0) texts.Value(cell, fraction);
    else CellTexts::ByUncertainty(cell, fraction, molar == 0 ? 0 : fraction * u / molar);
}

void MolarText(const CompositionRun& run, char* cell, double molar, double u)
{
    const CellTexts& texts = run.Texts;
    if (texts.DigitNoGost()) texts.Adjustable(cell, molar);
    else if (u != 0) CellTexts::ByUncertainty(cell, molar, u);
    else if (run.PassportPasses()) CellTexts::Fixed(cell, molar, kPassportDecimals);
    else texts.Value(cell, molar);
}

}  // namespace

Fractions ComputeFractions(const CompositionRun& run, const std::vector<double>& x)
{
    std::vector<composition::FractionFactors> factors;
    for (int i = 0; i < run.Input.Count; ++i) factors.push_back(run.Input.Data[i].Factors);
    return composition::VolumeAndMassFractions(factors, x, run.Input.MethaneIndex != kNoMethane);
}

INFORM_REPORT_CALC_ZERO ExcludedBlock(CompositionRun& run)
{
    INFORM_REPORT_CALC_ZERO zero{};
    if (run.Excluded.empty()) return zero;
    const std::vector<double> x = CompositionWithExcluded(run);
    const Fractions fractions = ComputeFractions(run, x);
    zero.Count = static_cast<std::uint8_t>(run.Excluded.size());
    for (std::size_t e = 0; e < run.Excluded.size(); ++e) {
        const int i = run.Excluded[e].Index;
        const double molar = x[i];
        const double u = run.Components[i].U;
        SetFieldText(zero.Name[e], run.Input.Name(i));
        MolarText(run, zero.MolarText[e], molar, u);
        FractionText(run, zero.VolumeText[e], fractions.Volume[i], molar, u);
        FractionText(run, zero.MassText[e], fractions.Mass[i], molar, u);
        run.Remarks.Excluded.Append(run.Input.Name(i));
    }
    return zero;
}

}  // namespace korvel::composition2020
