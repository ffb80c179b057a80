// The checks of a calculation's input that Tarnwick offers before a
// calculation. Each returns true when the input passes; otherwise false with
// its message (CP1251) in `textError`.
#pragma once

#include <string>

#include "korvel/calc_record.h"

namespace korvel::calc2008 {

// Every chromatogram's measured molar fractions add up to 98..102 %.
bool TestSumConc(const TYPE_DATA_ALL_DLL& data, std::string& textError);
// The same components in every chromatogram, every component and every
// reference-gas component known to the component table, every chromatographic
// component calibrated; fills LibraryIndex and GsoIndex on the way.
bool TestPresentComp(TYPE_DATA_ALL_DLL& data, std::string& textError);
// No calibrated component has a zero certified value in the reference gas.
bool TestPresentConcGrad(const TYPE_DATA_ALL_DLL& data, std::string& textError);

}  // namespace korvel::calc2008
