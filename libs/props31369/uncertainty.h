// Expanded uncertainties (coverage factor 2) of the 23 property values by the
// law of propagation of uncertainty of GOST 31369-2021 (ISO 6976:2016): the
// molar fractions with their correlations, the component data (summation
// factors, calorific values, atomic masses) and the constants.
#pragma once

#include <vector>

#include "component_data.h"
#include "composition.h"
#include "properties.h"

namespace korvel::props31369 {

// A symmetric n x n matrix of correlation coefficients, the unit matrix at first.
class CorrelationMatrix {
public:
    explicit CorrelationMatrix(int size);
    int Size() const { return size_; }
    double operator()(int i, int j) const { return values_[Index(i, j)]; }
    void Set(int i, int j, double r);  // both (i, j) and (j, i)

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * size_ + j; }
    int size_;
    std::vector<double> values_;
};

struct Correlations {
    CorrelationMatrix composition;  // of the molar fractions
    CorrelationMatrix molarMass;    // of the component molar masses, through the atomic masses
};

// The molar fractions are uncorrelated unless the composition carries the
// record's non-normalised columns (a full matrix): then their correlation
// follows from the normalisation (methane by analysis) or from methane taking
// up the rest (methane by difference, methaneIndex its component).
Correlations BuildCorrelations(const std::vector<ComponentData>& components, const Composition& composition,
                               int methaneIndex);

// U of every slot: 2 * sqrt(variance) when the variance is positive, 0 when
// it is not, not a number when it is undefined (a divisor of 0).
SlotValues ExpandedUncertainties(const std::vector<ComponentData>& components, const Correlations& correlations,
                                 const SlotValues& values, const ReferenceConditions& conditions);

}  // namespace korvel::props31369
