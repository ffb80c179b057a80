// The working state of one composition by GOST 31371.7-2020: what the
// calculation read from its records, the rules of its method, what it has
// found so far for each component, its remark lists and the report it is
// building. Each stage of the calculation (composition_*.cpp) takes this
// state and carries it on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "calc_shared/composition_2020.h"
#include "composition_input.h"
#include "composition_remarks.h"
#include "korvel/calc_record.h"
#include "korvel/cell_texts.h"
#include "korvel/input_records.h"
#include "korvel/report_calc_2020.h"
#include "korvel/report_writer.h"

namespace korvel::composition2020 {

// The report as it is laid out in the report stream: the header at position
// 0, the rows of the calibration gases, one row per component, then the
// blocks appended one after another (property pairs, the block of excluded
// components, the passport block).
using CompositionReport = ReportWriter<INFORM_REPORT_CALC_2020, INFORM_REPORT_CALC_2020_ONECOMP>;

// The passport types of the report: 0 the ordinary report, 1..3 the passport
// passes at further reference conditions, 4 the customer report, 5 the
// passport block with a second uncertainty estimate.
enum PassportType : int { kOrdinaryReport = 0, kCustomerReport = 4, kPassportBlock = 5 };

// What the calculation keeps for one component.
struct ComponentResult {
    double Mean = 0;       // the molar fraction of the composition, % (0 once excluded)
    double MeanBefore = 0; // the mean as first computed, before exclusion and the methane adjustment
    double RawMean = 0;    // mean of the measured, not normalised, molar fractions
    double Range = 0;      // |x1 - x2| of the first two chromatograms
    double U = 0;          // expanded uncertainty, % mol (0: none)
    double SecondU = 0;    // the second estimate of passport type 5 (0: none)
    double Relative = 0;   // relative second uncertainty, %
    bool BelowRange = false;  // below its measuring range, moved into methane by difference when excluded
};

// A component left out of the composition below 0.005 %; the report lists ten.
constexpr std::size_t kMaxExcluded = std::extent_v<decltype(INFORM_REPORT_CALC_ZERO::Name)>;
struct ExcludedComponent {
    int Index;
    double Mean;
};

struct CompositionRun {
    CompositionRun(const CompositionCall& call, const CompositionRules& rules, const CompositionHooks& hooks);

    TYPE_DATA_ALL_DLL& Record;
    TYPE_OTHER_DLL& Other;
    const CompositionRules& Rules;
    const CompositionHooks& Hooks;
    const std::vector<const TYPE_DATA_GSO*> Gases;
    const bool MetrologyFailed;   // the calibration gases did not meet the standard's metrology
    const bool Use2021;           // the GOST 31369-2021 data (else the 2008 worker of the hooks)
    const CompositionInput Input;
    const int Passport;           // 0..5; any other passport type behaves as 0
    const CellTexts Texts;

    std::vector<ComponentResult> Components;
    CompositionReport Report;
    CompositionRemarks Remarks;

    double SquaresSum = 0;        // of the uncertainties that make up methane's by difference
    double SecondSquaresSum = 0;  // the same for the second estimate
    double BelowRangeSum = 0;     // moved into methane by difference
    double ChromSum[2] = {0, 0};  // averaged values of chromatograms 1 and 2
    bool AboveRange = false;      // a component lies above its measuring range
    bool MethaneBelow = false;    // methane lies below its measuring range
    std::vector<ExcludedComponent> Excluded;  // at most 10

    bool PassportPasses() const { return Passport >= 1 && Passport <= 3; }
    // The molar fractions the composition reports, their expanded uncertainties
    // and the second uncertainty estimates, one per component.
    std::vector<double> Means() const;
    std::vector<double> Uncertainties() const;
    std::vector<double> SecondUncertainties() const;
    // The row of methane: the first (or, by the rules, the last) whose name is
    // that of methane (row 0) in the GOST 31369-2008 table or its synonym; -1
    // when none is.
    int MethaneRow() const;
    // Methane's own uncertainty is withdrawn: a component lies above its
    // range, methane below its range, or a calibration gas is too far from the sample.
    bool MethaneWarning() const { return AboveRange || MethaneBelow || !Remarks.Deviation.Empty(); }
    // The property passes run without uncertainties.
    bool Warning() const { return MethaneWarning() || !Remarks.NoData.Empty() || !Remarks.Discrepancy.Empty(); }
};

}  // namespace korvel::composition2020
