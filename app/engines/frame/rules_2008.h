// What the GOST 31371.7-2008 engines share: the class of a component in the
// standard's normative tables and the digits of their number texts.
#pragma once

#include "korvel/calc_record.h"

namespace korvel::engines {

// The row of component i (0 <= i < 100) in the GOST 31371.7-2008 tables:
// the ComponentGroupCode - 1 of its row in the component table in use
// (Library2021 with the GOST 31369-2021 data, else Library); -1 when the
// component has no normative data (code 0, a code past the tables, or no
// row in the table).
int NormClass2008(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i);

// NumDigit, the significant digits of the value texts, kept within 0..30
// (a text holds at most 14 characters).
int NumDigitOf(const TYPE_DATA_ALL_DLL& data);

}  // namespace korvel::engines
