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
#include "korvel/report_calc_2020.h"
#include "korvel/report_writer.h"

namespace korvel::composition2020 {

// How a component outside its measuring range shows its mean when numbers
// are written in digits (DigitNoGost).
enum class OutOfRangeMeanText {
    Adjusted,  // the mean, as an in-range component's (fixed to NumDigit with Sum100Percent)
    RawMean,   // the mean of the measured, not normalised, values
    Kept,      // the mean's value text as first written
};

// What differs between the methods, and between the program's engines and
// the methods A and B build of the library.
struct CompositionRules {
    std::uint8_t Method = 0;                     // stored in the report: 0 А, 1 Б, 2 В
    std::span<const norms2020::NormRow> Norms;   // by normative row (ComponentGroupCode - 1)
    std::string_view NoDataCaption;              // UTF-8
    // How the header lies in the report stream; null: the full 16719 bytes.
    const HeaderForm<INFORM_REPORT_CALC_2020>* Header = nullptr;
    // Method C: carbon dioxide, oxygen and nitrogen at or below 0.025 % take
    // uncertainty lines of their own (norms2020::MethodCUncertaintyLine).
    bool LowContentLines = false;
    // Method B: a component below its range but not below method A's takes
    // method A's line and is listed as such (norms2020::MethodBFallback).
    bool LowerBoundA = false;
    // Methods A and B: the calibration gas is checked against the sample.
    bool DeviationCheck = false;
    // The library build: a deviating component loses its limit cell as well.
    bool DeviationClearsLimit = false;
    // Method A: with DigitNoGost an uncertainty still keeps its own decimals.
    bool FixedUncertaintyText = false;
    OutOfRangeMeanText OutOfRangeMean = OutOfRangeMeanText::Adjusted;
    // The library build: ranges and limits are written with two significant
    // digits whatever DigitNoGost says.
    bool SpreadByUncertainty = false;
    // Methods A and B: methane's row is the last one named methane (C: the first).
    bool LastMethaneRow = false;
    // Traces below 0.005 % are left out and listed in a block of their own
    // after the properties (the library build of methods A and B keeps them
    // and writes no such block).
    bool ExcludeTraces = true;
    // Methods A and B: traces past the tenth are left out too, unlisted
    // (method C keeps them in the composition).
    bool ExcludeUnlistedTraces = false;
    // The library build of methods A and B: a component below its range
    // (not methane) leaves the composition, into methane by difference, with
    // the GOST 31369-2021 data or methane by difference.
    bool RemoveBelowRange = false;
    // The four-decimal molar fraction of each row (the library build of
    // methods A and B leaves the cell zero).
    bool FourDecimalCell = true;
    // Method B: the last passport pass keeps the warning state of the first.
    bool LastPassKeepsWarning = false;
    // The library build of methods A and B: input without a chromatogram, or
    // whose counts lie past their arrays, gets the header alone (the
    // program's engines and method C take such counts within their arrays).
    bool RefuseCountsPastArrays = false;
    // Significant digits of the header's sums and group concentrations.
    int SumPrecision = 10;
    int GroupPrecision = 10;
};

// The program's engines of methods A and B and the method C library.
CompositionRules MethodARules();
CompositionRules MethodBRules();
CompositionRules MethodCRules();
// The methods A and B build of the library (Tarnwick2020A, Tarnwick2020B): an
// earlier form of the composition, without passport types, with the shorter
// header INFORM_REPORT_CALC_2020_AB.
CompositionRules LibraryMethodARules();
CompositionRules LibraryMethodBRules();

// What the caller provides besides its records: where the group mass
// concentrations go and, for a library that has one, its GOST 31369-2008
// property worker.
struct CompositionHooks {
    // Zeroed before the property passes; null where nothing reports them.
    GroupMasses* GroupMassConc = nullptr;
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
