// The two exports of Tarnwick31369 on the library's one state. No exception
// leaves the library: a failure (memory exhausted) leaves both records with
// " -" in every text and the record copy released.
#include "gas_properties.h"
#include "korvel/export.h"
#include "tarnwick31369.h"

namespace {

korvel::props31369::LibraryState State;

}  // namespace

KORVEL_EXPORT void SetTypeMethod_31371DLL(unsigned char TypeMethod, bool Matrix, bool Metan, SYSSTATE_31369* Data)
{
    try {
        korvel::props31369::SetTypeMethod(State, TypeMethod, Matrix, Metan, Data);
    } catch (...) {
        State.SysState31369Copy.reset();
    }
}

KORVEL_EXPORT void FullStructGas_2021DLL(TYPE_DATA_ALL_DLL* DataAll, INFORM_REPORT_PARAMETER_GAS_2021* Param,
                                         INFORM_REPORT_PARAMETER_GAS_KCAL_2021* ParamKCal, double* Conc,
                                         double* Unc, TYPE_OTHER_DLL* Other)
{
    try {
        korvel::props31369::FullStructGas(State, DataAll, Param, ParamKCal, Conc, Unc, Other);
    } catch (...) {
        korvel::props31369::WritePlaceholders(Param, ParamKCal);
        State.SysState31369Copy.reset();
    }
}
