// The control exports of a GOST 31371.7-2020 library build. No exception
// leaves the library: a failure (memory exhausted) leaves the report as far
// as it was written.
#include "calibration_control.h"
#include "korvel/export.h"
#include "method_build.h"
#include "tarnwick2020.h"

KORVEL_EXPORT void KORVEL_METHOD_EXPORT(CalcControlGrad_2020, DLL)(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other)
{
    if (data == nullptr || other == nullptr || data->ReportStream == nullptr) return;
    try {
        korvel::calc2020::CalcControlGrad2020(*data, *other);
    } catch (...) {
    }
}
