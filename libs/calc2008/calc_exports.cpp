// The calculations as exports: each works on the current record and writes
// its report into the record's report stream. Without a current record (or
// its streams) an export does nothing, and no exception leaves the library:
// a calculation stopped by one leaves what it had written.
#include "calculations_lib.h"
#include "korvel/export.h"
#include "library_frame.h"

namespace {

void RunCalculation(void (*calculation)(TYPE_DATA_ALL_DLL&))
{
    using korvel::calc2008::DataAllDLL;
    if (DataAllDLL == nullptr || DataAllDLL->InputStream == nullptr || DataAllDLL->ReportStream == nullptr) return;
    try {
        calculation(*DataAllDLL);
    } catch (...) {
    }
}

}  // namespace

KORVEL_EXPORT void CalcControlGradDLL() { RunCalculation(korvel::calc2008::CalcControlGradLib); }

KORVEL_EXPORT void CalcControlCalcDLL() { RunCalculation(korvel::calc2008::CalcControlCalcLib); }

KORVEL_EXPORT void CalcControlCalc2DLL() { RunCalculation(korvel::calc2008::CalcControlCalc2Lib); }

KORVEL_EXPORT void CalcControlAccuracyDLL() { RunCalculation(korvel::calc2008::CalcControlAccuracyLib); }
