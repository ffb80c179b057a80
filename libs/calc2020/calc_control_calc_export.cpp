// The composition export of Tarnwick2020C. No exception leaves the library:
// a failure (memory exhausted) leaves the report as far as it was written.
#include "composition_c.h"
#include "korvel/export.h"
#include "tarnwick2020.h"

KORVEL_EXPORT void CalcControlCalc_2020CDLL(TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other, TYPE_OTHER_GRAD* grad,
                                            unsigned char PassportType)
{
    if (record == nullptr || other == nullptr) return;
    try {
        korvel::calc2020::CalcControlCalc_2020C(*record, *other, grad, PassportType);
    } catch (...) {
    }
}
