// The composition checks as exports: each works on the current record and
// leaves the message of a failure in TextErrorDLL.
#include <string>

#include "composition_checks.h"
#include "korvel/export.h"
#include "library_frame.h"

namespace {

// Runs a check on the current record. Without a record there is nothing to
// check and the input does not pass; the message stays as it was. No
// exception leaves the library: one that stops a check fails it.
template <class Record>
bool RunCheck(bool (*check)(Record&, std::string&))
{
    using korvel::calc2008::DataAllDLL;
    if (DataAllDLL == nullptr) return false;
    try {
        return check(*DataAllDLL, korvel::calc2008::TextErrorDLL);
    } catch (...) {
        return false;
    }
}

}  // namespace

KORVEL_EXPORT bool TestSumConcDLL() { return RunCheck(korvel::calc2008::TestSumConc); }

KORVEL_EXPORT bool TestPresentCompDLL() { return RunCheck(korvel::calc2008::TestPresentComp); }

KORVEL_EXPORT bool TestPresentConcGradDLL() { return RunCheck(korvel::calc2008::TestPresentConcGrad); }
