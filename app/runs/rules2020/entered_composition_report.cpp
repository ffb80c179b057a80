// The report of an entered composition: rows with the molar, volume and mass
// fractions of the components kept, the GOST 31369-2021 property records and
// the block of the components left out below 0.005 %.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "calc_shared/volume_mass_fractions.h"
#include "korvel/cp1251.h"
#include "korvel/name_list.h"
#include "korvel/number_text.h"
#include "korvel/report_calc2.h"
#include "korvel/report_calc_2020.h"
#include "korvel/report_cells.h"
#include "runs/rules2020/entered_composition.h"
#include "tarnwick31369.h"

namespace korvel::runs {
namespace {

// A component below this molar fraction, %, is left out of the fractions.
constexpr double kSmallestKept = 0.005;
constexpr int kMaxRows = std::size(SYSSTATE_31369{}.Conc);
// The properties library computes from its own copy of the entered record.
constexpr unsigned char kTypeMethodEntered = 4;

using Values = std::array<double, kMaxRows>;

void GeneralCell(char (&cell)[15], double v) { CopyCellText(cell, FloatToStrCell(v)); }

void DigitsText(char (&cell)[15], int digits, double v) { FloatToStrDigits(digits, cell, v); }

// Volume and mass fractions, %, of molar fractions x by the GOST 31369-2021
// rows of the entered components.
composition::Fractions FractionsOf(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other, const Values& x,
                                   int count)
{
    std::vector<composition::FractionFactors> factors;
    for (int k = 0; k < count; ++k) factors.push_back(composition::FractionFactorsOf(record, other, true, k));
    return composition::VolumeAndMassFractions(factors, std::span<const double>(x.data(), factors.size()), true);
}

// Whether a molar fraction was entered without its uncertainty.
bool UncertaintyMissing(const SYSSTATE_31369& data, int count)
{
    for (int k = 0; k < count; ++k) {
        if (data.Unc[k] == 0 && data.Conc[k] != 0) return true;
        if (data.Matrix != 0 && data.UncRaw[k] == 0 && data.ConcRaw[k] != 0) return true;
    }
    return false;
}

}  // namespace

Properties2021Calls LibraryProperties2021Calls()
{
    return Properties2021Calls{.SetTypeMethod = SetTypeMethod_31371DLL, .FullStructGas = FullStructGas_2021DLL};
}

void CalcFullStructGas_2021(RunContext& context, TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other,
                            const Properties2021Calls& calls)
{
    SYSSTATE_31369& data = context.Program.Data31369;
    const int count = std::min<int>(data.Count, kMaxRows);
    const int digits = record->NumDigit;
    const bool noUncertainty = UncertaintyMissing(data, count);

    INFORM_REPORT_CALC2_2020 header{};
    header.RowCount = count;
    std::vector<INFORM_REPORT_CALC2_ONECOMP> rows(static_cast<std::size_t>(count));
    Values x{};
    std::vector<int> leftOut;  // every component left out, in row order
    for (int k = 0; k < count; ++k) {
        GeneralCell(header.ConcText[k], data.Conc[k]);
        GeneralCell(header.UncText[k], data.Unc[k]);
        GeneralCell(header.ConcRawText[k], data.ConcRaw[k]);
        GeneralCell(header.UncRawText[k], data.UncRaw[k]);
        SetFieldText(rows[k].Name, FieldText(data.Name[k]));
        x[k] = data.Conc[k];
        if (x[k] < kSmallestKept) {
            leftOut.push_back(k);
            x[k] = 0;
        }
    }
    const composition::Fractions kept = FractionsOf(*record, *other, x, count);

    // The block and the text name the first ten left out; their fractions are
    // those of the composition with every left-out component put back.
    INFORM_REPORT_CALC_ZERO zero{};
    NameList excluded(Utf8ToCp1251("При расчете не учитываются компоненты, концентрация которых меньше 0.005%: "), ", ");
    if (!leftOut.empty()) {
        Values all = x;
        for (const int k : leftOut) all[k] = data.Conc[k];
        const composition::Fractions withAll = FractionsOf(*record, *other, all, count);
        zero.Count = static_cast<std::uint8_t>(std::min(leftOut.size(), std::size(zero.Name)));
        for (int j = 0; j < zero.Count; ++j) {
            const int k = leftOut[j];
            SetFieldText(zero.Name[j], FieldText(data.Name[k]));
            DigitsText(zero.MolarText[j], digits, all[k]);
            DigitsText(zero.VolumeText[j], digits, withAll.Volume[k]);
            DigitsText(zero.MassText[j], digits, withAll.Mass[k]);
            excluded.Append(FieldText(data.Name[k]));
        }
        WriteRemark(header.ExcludedText, excluded);
    }

    MemoryStream& report = *record->ReportStream;
    report.WriteRecord(0, header);
    for (int k = 0; k < count; ++k) {
        INFORM_REPORT_CALC2_ONECOMP& row = rows[k];
        GeneralCell(row.Conc, x[k]);
        DigitsText(row.VolumeFraction, digits, kept.Volume[k]);
        DigitsText(row.MassFraction, digits, kept.Mass[k]);
        report.WriteRecord(sizeof header + sizeof row * static_cast<std::size_t>(k), row);
    }

    other->NoUncertainty = noUncertainty ? 1 : 0;
    INFORM_REPORT_PARAMETER_GAS_2021 param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcal{};
    // The library scales its copy of the entered record in place: a fresh copy before every calculation.
    calls.SetTypeMethod(kTypeMethodEntered, data.Matrix != 0, data.Metan != 0, &data);
    calls.FullStructGas(record, &param, &kcal, x.data(), nullptr, other);
    std::size_t position = sizeof header + sizeof(INFORM_REPORT_CALC2_ONECOMP) * static_cast<std::size_t>(count);
    report.WriteRecord(position, param);
    report.WriteRecord(position += sizeof param, kcal);
    report.WriteRecord(position += sizeof kcal, zero);
}

}  // namespace korvel::runs
