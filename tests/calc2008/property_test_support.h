// Helpers of the GOST 31369-2008 property tests: running the worker on a
// built input and reading the cells of its record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc_input_builder.h"
#include "full_struct_gas_2008.h"
#include "korvel/cp1251.h"
#include "korvel/format_settings.h"
#include "korvel/property_records_2008.h"

namespace korvel::test {

// The worker's tests read texts with '.' as the separator, as the worked examples of the standard are printed.
class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramFormatSettings().DecimalSeparator = '.'; }
    void TearDown() override { ProgramFormatSettings().DecimalSeparator = ','; }

    static INFORM_REPORT_PARAMETER_GAS Run(CalcInput& input, const std::vector<double>& conc,
                                           calc2008::PropertyReport2008 report = calc2008::PropertyReport2008::Calc)
    {
        INFORM_REPORT_PARAMETER_GAS param;
        std::memset(&param, 0x5A, sizeof param);  // every byte is written
        calc2008::FullStructGas_2008Lib(input.Record(), report, param, conc.data());
        return param;
    }
};

inline std::string Value(const INFORM_REPORT_PARAMETER_GAS& p, int row) { return p.Row[row].Value; }
inline std::string Convergence(const INFORM_REPORT_PARAMETER_GAS& p, int row) { return p.Row[row].Repeatability; }
inline std::string AppendixN(const INFORM_REPORT_PARAMETER_GAS& p, int row) { return p.Row[row].UncertaintyN; }
inline std::string AppendixM(const INFORM_REPORT_PARAMETER_GAS& p, int row) { return p.Row[row].UncertaintyM; }

}  // namespace korvel::test
