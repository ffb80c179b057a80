// The composition of a natural-gas sample by GOST 31371.7-2020 from one or
// two chromatograms: molar fractions with their expanded uncertainties, the
// checks of the measuring ranges, of the calibration gas and of the agreement
// of the chromatograms, volume and mass fractions, the components left out
// below 0.005 %, and the physical properties by GOST 31369 at the reference
// conditions of the report and of the sample passport, all written as the
// report of the 2020 composition into the record's report stream.
//
// One calculation serves the three methods: the method C library and the
// program's engines of methods A and B differ only in the rules they pass.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"
#include "korvel/input_records.h"
#include "korvel/norms_2020.h"
#include "korvel/property_records_2008.h"

namespace korvel::composition2020 {

// What differs between the methods.
struct CompositionRules {
    std::uint8_t Method = 0;                     // stored in the report: 0 А, 1 Б, 2 В
    std::span<const norms2020::NormRow> Norms;   // by normative row (ComponentGroupCode - 1)
    std::string_view NoDataCaption;              // UTF-8
    // Method C: carbon dioxide, oxygen and nitrogen at or below 0.025 % take
    // uncertainty lines of their own (norms2020::MethodCUncertaintyLine).
    bool LowContentLines = false;
    // Method B: a component below its range but not below method A's takes
    // method A's line and is listed as such (norms2020::MethodBFallback).
    bool LowerBoundA = false;
    // Methods A and B: the calibration gas is checked against the sample.
    bool DeviationCheck = false;
    // Method A: with DigitNoGost an uncertainty still keeps its own decimals.
    bool FixedUncertaintyText = false;
    // Method C: with DigitNoGost an out-of-range mean shows the mean of the
    // measured, not normalised, values.
    bool RawMeanOutOfRange = false;
    // Methods A and B: methane's row is the last one named methane (C: the first).
    bool LastMethaneRow = false;
    // Methods A and B: traces past the tenth are left out too, unlisted
    // (method C keeps them in the composition).
    bool ExcludeUnlistedTraces = false;
    // Method B: the last passport pass keeps the warning state of the first.
    bool LastPassKeepsWarning = false;
    // Significant digits of the header's sums and group concentrations.
    int SumPrecision = 10;
    int GroupPrecision = 10;
};

CompositionRules MethodARules();
CompositionRules MethodBRules();
CompositionRules MethodCRules();

// What the caller provides besides its records: where the group mass
// concentrations go and, for a library that has one, its GOST 31369-2008
// property worker.
struct CompositionHooks {
    GroupMasses& GroupMassConc;  // zeroed before the property passes
    // Adds the group masses of composition x (one molar fraction, %, per component).
    std::function<void(const TYPE_DATA_ALL_DLL&, const double* x, const TYPE_OTHER_DLL&)> AddGroupMasses;
    // The GOST 31369-2008 properties when TYPE_OTHER_DLL.Use2021 is 0
    // (noUncertainty, the components' ranges / 100, x; 100 entries each);
    // empty: the GOST 31369-2021 data are used whatever Use2021 says.
    std::function<void(TYPE_DATA_ALL_DLL&, INFORM_REPORT_PARAMETER_GAS&, INFORM_REPORT_PARAMETER_GAS_KCAL&,
                       bool noUncertainty, double* convergence, double* x)>
        Properties2008;
};

struct CompositionCall {
    TYPE_DATA_ALL_DLL& Record;
    TYPE_OTHER_DLL& Other;                      // its CalcFlags receive the warning bits
    int Passport = 0;                           // 0..5; any other value acts as 0
    std::vector<const TYPE_DATA_GSO*> Gases;    // the calibration gases whose rows the report lists
    bool MetrologyFailed = false;               // the calibration gases failed the standard's metrology
};

// Builds the report. A record without a report stream is left alone.
void CalcComposition2020(const CompositionCall& call, const CompositionRules& rules, const CompositionHooks& hooks);

}  // namespace korvel::composition2020
