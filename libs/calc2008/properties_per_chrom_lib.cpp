// GOST 31369-2008 properties per chromatogram: the molar fraction of every
// component in every chromatogram, the mean composition with its volume and
// mass fractions, and the properties of the mean composition, without the
// checks of GOST 31371.7-2008.
#include <optional>
#include <vector>

#include "calculations_lib.h"
#include "full_struct_gas_2008.h"
#include "korvel/cp1251.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc2.h"
#include "korvel/report_cells.h"
#include "korvel/report_writer.h"
#include "lib_calc_input.h"
#include "lib_report_rows.h"
#include "number_text_lib.h"
#include "report_records_lib.h"

namespace korvel::calc2008 {

void CalcControlCalc2Lib(TYPE_DATA_ALL_DLL& data)
{
    ReportWriter<INFORM_REPORT_CALC2, INFORM_REPORT_CALC2_ONECOMP> report(*data.ReportStream);
    const std::optional<LibCalcInput> input = LibCalcInput::Read(data, 1);
    if (!input) {
        report.Begin();
        return;
    }
    const std::vector<TYPE_DATACHROM_COMP>& records = input->Records();
    const int count = input->CompCount();
    report.Header.ChromCount = static_cast<std::int32_t>(records.size());
    report.Header.CompCount = count;
    report.Begin();

    // Each chromatogram's measured fractions; the mean is that of the values.
    std::vector<double> mean(count);
    for (std::size_t k = 0; k < records.size(); ++k) {
        INFORM_REPORT_CALC2_CHROM_ONE block{};
        for (int i = 0; i < count; ++i) {
            FloatToStrDigitsLib(data, records[k].Conc[i], block.ConcText[i]);
            mean[i] += input->Value(k, i);
        }
        report.Append(block);
    }
    for (double& x : mean) x /= static_cast<double>(records.size());

    const std::optional<CompositionFractions> fractions = CompositionFractionsLib(*input, mean);
    for (int i = 0; i < count; ++i) {
        INFORM_REPORT_CALC2_ONECOMP row{};
        SetFieldText(row.Name, input->Name(i));
        FloatToStrDigitsLib(data, mean[i], row.Conc);
        if (fractions) {
            FloatToStrDigitsLib(data, fractions->Volume[i], row.VolumeFraction);
            FloatToStrDigitsLib(data, fractions->Mass[i], row.MassFraction);
        } else {
            SetFieldText(row.VolumeFraction, kNoValue);
            SetFieldText(row.MassFraction, kNoValue);
        }
        report.Append(row);
    }

    INFORM_REPORT_PARAMETER_GAS param;
    FullStructGas_2008Lib(data, PropertyReport2008::Calc2, param, mean.data());
    report.Append(param);
}

}  // namespace korvel::calc2008
