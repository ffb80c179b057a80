// The components of a reference gas mixture whose certified expanded
// uncertainty exceeds the requirement of GOST 31371.7-2020 at its certified
// molar fraction: the lists that the calibration and accuracy controls of
// methods A and B and the primary calibration of method C put into their
// reports (after a fixed prefix) and that mark a failed gas metrology.
// A gas component is found by its name or synonym, ignoring case, in the
// GOST 31369-2021 table of the method (TYPE_OTHER_DLL.Library2021 with
// TYPE_DATA_ALL_DLL.LibraryCount rows and SynonymTable); its place in the
// method's list picks the requirement U = a·x + b, which is compared rounded
// to its decimals (UncertaintyDecimals). A component without a certified
// molar fraction, without a table row or not measured by the method is not
// checked.
#pragma once

#include <cstdint>
#include <string>

#include "korvel/calc_record.h"

namespace korvel::core {

// The failing components of the first reference gas of `d` (d.Gso) under the
// rules `typeCalc` 2 (method A) or 3 (method B) and the gas type
// other.GsoType 0 or 1, as the gas file spells them, joined by ", "; empty
// when none fails and for other rules or gas types. Methane determined by
// difference is not checked.
std::string ListGsoOutOfNormativeAB(std::uint8_t typeCalc, const TYPE_DATA_ALL_DLL& d, const TYPE_OTHER_DLL& other);

// The same for calibration gas `gas` of the primary calibration of method C,
// whose TYPE_DATACHROM_FIRSTGRAD_2020 record stands at position 0 of
// d.InputStream; with more than two calibration gases methane has its own
// requirement (none outside 45..50 % and 95..99 %). Empty without a whole
// record or for a gas outside the record.
std::string ListFirstGradGsoOutOfNormative(const TYPE_DATA_ALL_DLL& d, const TYPE_OTHER_DLL& other, int gas);

}  // namespace korvel::core
