// The report-record variables: program-lifetime copies of one report's
// header, rows and blocks, filled by a run before it calls a report builder
// and read only by the builders. Each report adds its records here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "korvel/control_reports_2008.h"
#include "korvel/control_reports_2020.h"
#include "korvel/memory_stream.h"
#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_12.h"
#include "korvel/report_calc_2008.h"
#include "korvel/report_calc_2020.h"
#include "reports/report_error_record.h"

namespace korvel::reports {

// Rows a row array holds: as many components as the calculations accept.
inline constexpr int kReportRowCapacity = 100;

// A fixed array of report rows and how many of them the last copy filled;
// rows beyond that keep what an earlier report left.
template <typename Row>
struct ReportRows {
    std::array<Row, kReportRowCapacity> rows{};
    int copied = 0;

    const Row& operator[](int i) const { return rows[static_cast<std::size_t>(i)]; }
    // The rows of a header that counts `count` of them, as far as they were copied.
    std::span<const Row> First(int count) const
    {
        return std::span<const Row>(rows).first(static_cast<std::size_t>(std::clamp(count, 0, copied)));
    }
};

// Copies a whole record from the stream's position on and moves past it;
// false (the record unchanged) when the stream does not hold it completely.
template <typename Record>
bool CopyRecord(Record& record, MemoryStream& stream)
{
    if (stream.Position() > stream.Size() || stream.Size() - stream.Position() < sizeof record) return false;
    stream.Read(&record, sizeof record);
    return true;
}

// Copies `count` rows from the stream's position on, at most as many as the
// stream holds and the array takes; returns the number copied.
template <typename Row>
int CopyRows(ReportRows<Row>& rows, MemoryStream& stream, int count)
{
    const std::size_t left = stream.Position() < stream.Size() ? stream.Size() - stream.Position() : 0;
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0, kReportRowCapacity));
    const std::size_t n = std::min(wanted, left / sizeof(Row));
    stream.Read(rows.rows.data(), n * sizeof(Row));
    rows.copied = static_cast<int>(n);
    return rows.copied;
}

struct ReportVariables {
    // Composition by GOST 31371.7-2008 (its left-out block is CalcZero_2020).
    INFORM_REPORT_CALC CalcData{};
    ReportRows<INFORM_REPORT_CALC_ONECOMP> CalcDataOneComp;

    // Composition by GOST 31371.7-2020 (methods A, B and C).
    INFORM_REPORT_CALC_2020 CalcData_2020{};
    ReportRows<INFORM_REPORT_CALC_2020_ONECOMP> CalcDataOneComp_2020;
    INFORM_REPORT_CALC_ZERO CalcZero_2020{};

    // Certified compositions of the calibration gas mixtures 1..6
    // (GradMix, GradMix2 ... GradMix6).
    std::array<ReportRows<INFORM_REPORT_GRADMIX_ONECOMP>, 6> GradMix;

    // Composition by GOST 31371.1-2-2008 with its GOST 31369-2008 properties
    // (its left-out block is CalcZero_2020, its GOST 31369-2021 properties Param_2021).
    INFORM_REPORT_CALC_12 GostCalcData_12{};
    ReportRows<INFORM_REPORT_CALC_12_ONECOMP> CalcDataOneCompGOSTCalc_12;
    ReportRows<INFORM_REPORT_CALC_12_GSO_ONECOMP> CalcDataOneCompGOSTGSO_12;
    INFORM_REPORT_PARAMETER_GAS_12 GostCalcGasParam_12{};

    // Calibration control and accuracy control by GOST 31371.7-2008.
    INFORM_REPORT_GRAD Grad{};
    ReportRows<INFORM_REPORT_GRAD_ONECOMP> GradDataOneComp;
    INFORM_REPORT_ACCURACY AccuracyData{};
    // The rows of both accuracy controls, GOST 31371.7-2008 and -2020.
    ReportRows<INFORM_REPORT_ACCURACY_ONECOMP> AccuracyDataOneComp;

    // Calibration control and trueness control by GOST 31371.7-2020.
    INFORM_REPORT_GRAD_2020 Grad_2020{};
    ReportRows<INFORM_REPORT_GRAD_2020_ONECOMP> GradDataOneComp_2020;
    INFORM_REPORT_ACCURACY_2020 AccuracyData_2020{};

    // Properties by GOST 31369-2008.
    INFORM_REPORT_PARAMETER_GAS Param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL ParamKCAL{};

    // Properties by GOST 31369-2021.
    INFORM_REPORT_PARAMETER_GAS_2021 Param_2021{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 ParamKCAL_2021{};

    // The error report of a failed automatic run.
    INFORM_REPORT_ERROR REPORT_ERROR{};
};

// The one instance the program's runs fill and its builders read.
ReportVariables& ProgramReportVariables();

}  // namespace korvel::reports
