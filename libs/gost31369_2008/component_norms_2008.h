// A component against the GOST 31371.7-2008 normative tables: its measuring
// range and the admissible expanded uncertainty of its molar fraction, which
// the property workers propagate into the properties (Appendix N).
#pragma once

#include <functional>
#include <vector>

#include "korvel/name_list.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// The GOST 31371.7-2008 normative row (0..17) of a component-table group
// code, by the rules of the worker; -1 for none.
using NormativeRowRule = int (*)(int code);

// Whether x, % mol, lies in the measuring range of GOST 31371.7-2008 row g
// (0..17), bounds included.
bool WithinMeasuringRange2008(int g, double x);

// U = a x + b, % mol, of component i at x on row g: the row's line, or for
// the methane determined by difference (i = MethaneIndex) the line of methane
// by difference.
double AdmissibleUncertainty2008(const PropertyInput2008& input, int i, int g, double x);

// Where the calorific-value pass of Appendix N names a measured component
// that brings no uncertainty; a null list neither names nor withholds.
struct MeasuredComponentLists {
    NameList* NoNormativeRow = nullptr;  // no GOST 31371.7-2008 row: named, the figures withheld
    NameList* OutOfRange = nullptr;      // outside its range and not 0: named, the figures withheld
    NameList* ZeroOutOfRange = nullptr;  // 0 outside its range: named only
};

// The uncertainty, as a fraction, of an additional component i on row g (-1
// none): each worker's own rule, which also names it where that rule says.
using AdditionalComponentRule = std::function<double(int i, int g)>;

// The calorific-value pass over the composition conc, %: the uncertainty, as
// a fraction, each component brings (0 for none). A measured component on
// row g = normativeRow(its group code) brings the admissible one within the
// row's range, else nothing, and is named as `lists` say, with `withheld` set
// where they withhold; an additional one brings what `additional` gives.
std::vector<double> CalorificPassUncertainties2008(const PropertyInput2008& input, const double* conc,
                                                   NormativeRowRule normativeRow, const MeasuredComponentLists& lists,
                                                   bool& withheld, const AdditionalComponentRule& additional);

}  // namespace korvel::gost31369_2008
