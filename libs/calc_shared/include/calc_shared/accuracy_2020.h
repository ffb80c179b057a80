// Accuracy (trueness) control by GOST 31371.7-2020: the mean measured molar
// fractions of a control gas against its certified ones, within the method's
// expanded uncertainty U = a·x + b at the mean (at the upper bound of the
// range when the mean is above it and the gas is inside the widened range);
// methane determined by difference against sqrt(S) of all the others. The
// report INFORM_REPORT_ACCURACY_2020 and its rows go into the record's report
// stream; no warning bit is set.
//
// One calculation serves the method C library and the program's engines of
// methods A and B: they differ only in the rules they pass.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "korvel/calc_record.h"
#include "korvel/norms_2020.h"

namespace korvel::accuracy2020 {

// What differs between the methods.
struct AccuracyRules {
    std::uint8_t Method = 0;                    // stored in the report: 0 А, 1 Б, 2 В
    std::span<const norms2020::NormRow> Norms;  // by normative row (ComponentGroupCode - 1)
    std::string_view NoDataCaption;             // UTF-8
    // Method C: carbon dioxide, oxygen and nitrogen at or below 0.025 % take
    // uncertainty lines of their own (norms2020::MethodCUncertaintyLine).
    bool LowContentLines = false;
    // Methods A and B: methane by difference fails the control already when
    // its own line's judgement fails (method C judges it by sqrt(S) only).
    bool MethaneJudgedTwice = false;
};

AccuracyRules MethodAAccuracyRules();
AccuracyRules MethodBAccuracyRules();
AccuracyRules MethodCAccuracyRules();

struct AccuracyHooks {
    // The components of the control gas whose certified uncertainty is above
    // the method's requirement, CP1251 names joined by ", "; empty when none.
    std::function<std::string(const TYPE_DATA_ALL_DLL&, const TYPE_OTHER_DLL&)> GasesOutOfNorm;
};

// gradMetrologyFailed: the calibration behind the instrument's current
// calibration used gases that failed the standard's metrology (a remark only).
// A record without a report stream is left alone.
void CalcControlAccuracy2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool gradMetrologyFailed,
                             const AccuracyRules& rules, const AccuracyHooks& hooks);

}  // namespace korvel::accuracy2020
