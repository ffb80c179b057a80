// The property passes of a composition by method C.
#include "composition_properties.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "group_mass_conc.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "property_worker_2008.h"
#include "tarnwick31369.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

constexpr std::size_t kMaxComponents = 100;

// Reference temperature indices of the passport passes, by the data in use.
constexpr int kCombustion25[] = {3, 4};  // 2008, 2021
constexpr int kMetering0 = 0;
constexpr int kMetering15 = 1;
constexpr int kMetering20[] = {2, 3};
// The uncertainties marked "*" in the last passport pass when the composition
// had a warning (they are given although the first pass gave none): molar
// mass, compressibility factor, molar net calorific value and the real gas's
// volumetric net calorific value, relative density, density and gross Wobbe index.
constexpr int kMarkedSlots[] = {0, 1, 14, 18, 19, 20, 21};

// Sets the record's reference temperatures for the passes and restores the
// run's when it goes out of scope.
class ReferenceTemperatures {
public:
    explicit ReferenceTemperatures(TYPE_DATA_ALL_DLL& record)
        : record_(record), fireCalc_(record.FireCalc), mesur_(record.Mesur)
    {
    }
    ~ReferenceTemperatures()
    {
        record_.FireCalc = fireCalc_;
        record_.Mesur = mesur_;
    }
    ReferenceTemperatures(const ReferenceTemperatures&) = delete;
    ReferenceTemperatures& operator=(const ReferenceTemperatures&) = delete;

    void Set(int fireCalc, int mesur)
    {
        record_.FireCalc = static_cast<std::uint8_t>(fireCalc);
        record_.Mesur = static_cast<std::uint8_t>(mesur);
    }

private:
    TYPE_DATA_ALL_DLL& record_;
    std::uint8_t fireCalc_;
    std::uint8_t mesur_;
};

// A column of the composition in an array of the library's size.
std::vector<double> Padded(const std::vector<double>& values)
{
    std::vector<double> padded(std::max(values.size(), kMaxComponents));
    std::copy(values.begin(), values.end(), padded.begin());
    return padded;
}

// The components' convergence for the 2008 worker: their ranges as fractions.
std::vector<double> Convergence(const CompositionRun& run)
{
    std::vector<double> convergence;
    for (const ComponentResult& component : run.Components) convergence.push_back(component.Range / 100);
    return Padded(convergence);
}

// One pass at the record's reference temperatures.
PropertyPair Pass(CompositionRun& run, const std::vector<double>& conc, const std::vector<double>& unc,
                  bool noUncertainty)
{
    PropertyPair pair;
    pair.Use2021 = run.Other.Use2021 != 0;
    std::vector<double> x = Padded(conc);
    if (pair.Use2021) {
        // The library scales the arrays it is given in place (by 0.01 and
        // 0.005); it gets copies, so the composition keeps its own values.
        std::vector<double> u = Padded(unc);
        run.Other.NoUncertainty = noUncertainty ? 1 : 0;
        FullStructGas_2021DLL(&run.Record, &pair.Param2021, &pair.Kcal2021, x.data(), u.data(), &run.Other);
    } else {
        FullStructGas_2008C(run.Record, pair.Param2008, pair.Kcal2008, noUncertainty, Convergence(run).data(),
                            x.data());
    }
    return pair;
}

void MarkUncertainties(INFORM_REPORT_PARAMETER_GAS_2021& param)
{
    for (int slot : kMarkedSlots) {
        PropertySlot& marked = param.Slot[slot];
        CopyCellText(marked.Uncertainty, std::string(FieldText(marked.Uncertainty)) + "*");
    }
}

}  // namespace

void PropertyPair::AppendTo(CompositionReport& report) const
{
    if (Use2021) {
        report.Append(Param2021);
        report.Append(Kcal2021);
    } else {
        report.Append(Param2008);
        report.Append(Kcal2008);
    }
}

PropertyPair FirstPropertyPass(CompositionRun& run)
{
    GroupMassConc = {};
    const PropertyPair pair = Pass(run, run.Means(), run.Uncertainties(), run.Warning());
    pair.AppendTo(run.Report);
    return pair;
}

void PassportPropertyPasses(CompositionRun& run)
{
    GroupMassConc = {};
    const int data = run.Other.Use2021 ? 1 : 0;
    const int metering[] = {kMetering0, kMetering15, kMetering20[data]};
    const std::vector<double> x = run.Means();
    const std::vector<double> u = run.Uncertainties();
    ReferenceTemperatures temperatures(run.Record);
    for (std::size_t pass = 0; pass < std::size(metering); ++pass) {
        temperatures.Set(kCombustion25[data], metering[pass]);
        // The last pass of the 2021 data, the passport's own conditions, always
        // gives the uncertainties; the marks tell when the warnings withheld them before.
        const bool last = pass + 1 == std::size(metering);
        PropertyPair pair = Pass(run, x, u, run.Warning() && !(last && run.Other.Use2021));
        if (last && pair.Use2021) {
            if (run.Warning()) MarkUncertainties(pair.Param2021);
            CalcGroupMassConc_2020C(run.Record, Padded(x).data(), run.Other);
        }
        pair.AppendTo(run.Report);
    }
}

PropertyPair SecondEstimatePass(CompositionRun& run, const PropertyPair& first)
{
    if (!first.Use2021 || !run.Remarks.Discrepancy.Empty()) return first;
    return Pass(run, run.Means(), run.SecondUncertainties(), !run.Remarks.NoData.Empty() || run.MethaneBelow);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
