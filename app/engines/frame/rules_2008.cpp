// The class of a component in the GOST 31371.7-2008 tables and the digits
// of the value texts.
#include "engines/frame/rules_2008.h"

#include <algorithm>

#include "korvel/calc_input.h"
#include "korvel/norms_2008.h"

namespace korvel::engines {

int NormClass2008(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i)
{
    return NormativeRowOf(data, other, i, norms2008::kGroupCount2008);
}

int NumDigitOf(const TYPE_DATA_ALL_DLL& data)
{
    const int digits = data.NumDigit;  // a copy: the packed field may be misaligned
    return std::clamp(digits, 0, 30);
}

}  // namespace korvel::engines
