// GOST 31369-2008 properties per chromatogram (CalcControlCalc2): the molar
// fraction of every component in every chromatogram, the mean composition
// with the components below 0.005 % left out, its volume and mass fractions,
// and the properties of the mean composition with the repeatability of the
// chromatograms, without the rules of GOST 31371.7.
#include <algorithm>
#include <vector>

#include "calc_shared/volume_mass_fractions.h"
#include "engines/rules2008/calc_2008.h"
#include "engines/rules2008/excluded_block_2008.h"
#include "engines/rules2008/param_gas_2008.h"
#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_2008.h"
#include "korvel/report_cells.h"
#include "korvel/report_writer.h"

namespace korvel::engines {
namespace {

using Report = ReportWriter<INFORM_REPORT_CALC2, INFORM_REPORT_CALC2_ONECOMP>;

// The property routine reads one entry per component, at most 100.
constexpr std::size_t kMaxComponents = 100;

// The fractions by the GOST 31369-2008 table, whatever data the program uses.
composition::Fractions FractionsOf(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int count,
                                   const std::vector<double>& x, bool normalise)
{
    std::vector<composition::FractionFactors> factors;
    for (int i = 0; i < count; ++i) factors.push_back(composition::FractionFactorsOf(data, other, false, i));
    return composition::VolumeAndMassFractions(factors, x, normalise);
}

}  // namespace

void CalcControlCalc2(TYPE_DATA_ALL_DLL* data, const EngineContext& context)
{
    if (data == nullptr || data->ReportStream == nullptr) return;
    const std::vector<TYPE_DATACHROM_COMP> records = ReadChromRecords(*data);
    const int count = records.empty() ? 0 : ComponentCount(records.front());
    const int digits = data->NumDigit;

    Report report(*data->ReportStream);
    report.Header.ChromCount = static_cast<std::int32_t>(records.size());
    report.Header.CompCount = count;
    report.Begin();
    std::vector<INFORM_REPORT_CALC2_CHROM_ONE> chromatograms(records.size(), INFORM_REPORT_CALC2_CHROM_ONE{});
    std::vector<std::size_t> chromPositions;
    for (const INFORM_REPORT_CALC2_CHROM_ONE& chromatogram : chromatograms)
        chromPositions.push_back(report.Append(chromatogram));
    report.StartRows(count);

    std::vector<double> mean(kMaxComponents);
    std::vector<double> spread(kMaxComponents);
    ExcludedComponents2008 excluded;
    for (int i = 0; i < count; ++i) {
        double sum = 0;
        double low = 0;
        double high = 0;
        for (std::size_t k = 0; k < records.size(); ++k) {
            const double x = records[k].Conc[i];
            FloatToStrDigits(digits, chromatograms[k].ConcText[i], x);
            sum += x;
            low = k == 0 ? x : std::min(low, x);
            high = k == 0 ? x : std::max(high, x);
        }
        SetFieldText(report.Rows[i].Name, FieldText(records.front().Name[i]));
        mean[i] = sum / static_cast<double>(records.size());
        // A component no chromatogram found is left out as well.
        if (mean[i] < kExclusionLimit2008) {
            excluded.Record(i, mean[i]);
            mean[i] = 0;
        }
        spread[i] = 0.01 * (high - low);
    }
    for (std::size_t k = 0; k < records.size(); ++k) report.WriteAt(chromPositions[k], chromatograms[k]);

    const std::vector<double> means(mean.begin(), mean.begin() + count);
    const composition::Fractions fractions = FractionsOf(*data, context.OtherData, count, means, true);
    INFORM_REPORT_CALC_ZERO zero{};
    NameList excludedRemark = RemarkList("При расчете не учитываются компоненты, концентрация которых меньше 0.005%: ");
    if (!excluded.Empty()) {
        const std::vector<double> x = excluded.GivenBack(means);
        zero = excluded.Block(records.back(), x,
                              FractionsOf(*data, context.OtherData, count, x, data->MethaneIndex != kNoMethane),
                              digits, excludedRemark);
    }
    // Written before the properties, whose remarks go into this header in the stream.
    WriteRemark(report.Header.RemarkExcluded, excludedRemark);
    report.WriteHeader();

    for (int i = 0; i < count; ++i) {
        INFORM_REPORT_CALC2_ONECOMP& row = report.Rows[i];
        FloatToStrDigits(digits, row.Conc, means[i]);
        FloatToStrDigits(digits, row.VolumeFraction, fractions.Volume[i]);
        FloatToStrDigits(digits, row.MassFraction, fractions.Mass[i]);
    }
    report.WriteRows();

    INFORM_REPORT_PARAMETER_GAS param;
    INFORM_REPORT_PARAMETER_GAS_KCAL kcal;
    CalcParamGas_2008(*data, kChromatogramProperties, param, kcal, mean.data(), spread.data(), context);
    report.Append(param);
    report.Append(kcal);
    report.Append(zero);
}

}  // namespace korvel::engines
