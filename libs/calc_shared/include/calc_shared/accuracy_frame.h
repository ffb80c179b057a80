// The frame of every accuracy (trueness) control by GOST 31371.7-2020: the
// control chromatograms averaged per component, one row per chromatographic
// component after the header, the remark lists, the sum S of the squared
// uncertainties and methane determined by difference judged at the end
// against sqrt(S). How a row is judged is the caller's: the GOST 31371.7-2020
// rules of accuracy_2020.h, or the older rules of the methods A/B library.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/control_reports_2008.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "korvel/name_list.h"

namespace korvel::accuracy2020 {

using Row = INFORM_REPORT_ACCURACY_ONECOMP;

// The normative row of methane, the first of every method's list.
inline constexpr int kMethaneNormRow = 0;
// Below this molar fraction, % mol, a mean is not judged against the gas.
inline constexpr double kSmallestJudged = 0.01;

struct AccuracyRun {
    // Captions in UTF-8.
    AccuracyRun(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, std::string_view noDataCaption,
                std::string_view widenedCaption);

    const TYPE_DATA_ALL_DLL& Data;
    const TYPE_OTHER_DLL& Other;
    std::vector<TYPE_DATACHROM_COMP> Chroms;  // the control chromatograms; a zeroed one when the stream holds none
    int ComponentCount;  // CompCount of the first chromatogram
    int ChromCount;      // ChromCompCount of the first chromatogram: the rows
    int NumDigits;       // the measured values always show NumDigit digits
    NameList OutOfRange;
    NameList NoData;
    NameList Widened;
    NameList NoUncertainty;
    bool DiscrepancyFailed = false;
    double SumOfSquares = 0;  // S
    double MethaneMean = 0;
    double MethaneDiscrepancy = 0;
    // Methane by difference, in the gas: judged against sqrt(S) at the end.
    bool MethaneCombined;

    // Whether the control fails on what the rows and the methane found.
    bool Failed() const;

    // The cells of the GOST form (DigitNoGost not 1); with DigitNoGost 1
    // each shows NumDigits significant digits instead.
    // The mean with the decimals of its uncertainty u.
    void MeanCell(char (&cell)[15], double mean, double u) const;
    // The certified value in general format.
    void GasCell(char (&cell)[15], double c) const;
    void UncertaintyCell(char (&cell)[15], double u) const;
    // |mean - c| against u into the row's Deviation cells and flag (a
    // discrepancy or a u that is not finite fails); a failing row fails the
    // control only when countsForVerdict is set.
    void JudgeDiscrepancy(Row& row, double mean, double c, double u, bool countsForVerdict);
};

// Judges the row of component i whose normative row is k >= 0; the row holds
// its name, measured values and mean.
using JudgeRow = std::function<void(AccuracyRun& run, int i, int k, double mean, Row& row)>;

// Writes the rows after a header of headerSize bytes (a component's
// normative row is its ComponentGroupCode - 1 in tables of normRowCount rows;
// one without is listed as having no data and flagged, one whose mean is not
// a finite number as out of range and flagged; neither is judged) and, for
// methane by difference, judges its row again against sqrt(S) (with the
// uncertainties of the additional components added to S, one that is not
// finite, or whose square S cannot hold, counted as none stated and named).
// clearMethaneFlag: that last judgement also clears a flag the row's own
// judgement set.
void WriteAccuracyRows(AccuracyRun& run, MemoryStream& report, std::size_t headerSize, std::size_t normRowCount,
                       const JudgeRow& judge, bool clearMethaneFlag);

}  // namespace korvel::accuracy2020
