// The row frame of the calibration controls that judge the calibration
// coefficients K of three analyses of one calibration gas (GOST 31371.7-2008
// and GOST 31371.7-2020 methods A and B): the three composition records, one
// row per component but the methane determined by difference, and the mean
// and relative range of the three K.
#pragma once

#include <array>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"

namespace korvel::engines {

constexpr int kCalibrationAnalyses = 3;
using CalibrationRecords = std::array<TYPE_DATACHROM_COMP, kCalibrationAnalyses>;

// The first three composition records of the input stream; a record the
// stream does not hold reads as zeros past the stream's end.
CalibrationRecords ReadCalibrationRecords(const TYPE_DATA_ALL_DLL& data);

struct CoefficientSpread {
    std::array<double, kCalibrationAnalyses> k;  // GradCoef of each analysis
    double mean;      // (K1 + K2 + K3) / 3
    double relRange;  // (Kmax - Kmin)·100 / mean, %; 0 when the mean is 0
};

// The calibration coefficients of component i, 0 <= i < 100.
CoefficientSpread SpreadOfCoefficients(const CalibrationRecords& records, int i);

// Appends build(i) to the report for every component i < count except the
// methane determined by difference (methaneIndex). When that methane is the
// last component, a zeroed row follows the others (readers take the row
// count, not the stream's size). Returns the number of rows to read.
template <class Row, class Report, class Build>
int AppendCalibrationRows(Report& report, int count, int methaneIndex, Build build)
{
    int skipped = 0;
    for (int i = 0; i < count; ++i) {
        if (i == methaneIndex) {
            ++skipped;
            if (++i >= count) {
                report.Append(Row{});
                break;
            }
        }
        report.Append(build(i));
    }
    return count - skipped;
}

}  // namespace korvel::engines
