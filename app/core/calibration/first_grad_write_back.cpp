// Writing the primary calibration of GOST 31371.7-2020 method C into the
// method: per component ten points from two calibration gases (five
// chromatograms each), the calibration line (response per molar fraction)
// with its statistics, and the calibration gases' files.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/calibration/method_statistics.h"
#include "core/calibration/method_write_back.h"
#include "core/calibration/method_write_back_steps.h"
#include "core/program/program_box.h"
#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "korvel/norms_2020.h"

namespace korvel::core {
namespace {

// Headers of this size or shorter come from a host too old for the primary calibration.
constexpr std::int32_t kOldHostHeaderSize = 19100;
constexpr int kChromsPerGas = 5;
constexpr int kPointCount = 2 * kChromsPerGas;
constexpr int kMaxCalibrationGases = 4;
constexpr int kCarbonDioxideRow = 13;
constexpr int kOxygenRow = 16;
constexpr int kNitrogenRow = 17;

using FirstGradRecord = TYPE_DATACHROM_FIRSTGRAD_2020;

// The two calibration gases of a component: gases 0 and 1; for methane the
// first gas that holds it and the next one that does (at most two further).
std::array<int, 2> GasPair(const FirstGradRecord& record, int component, bool methane)
{
    if (!methane) return {0, 1};
    const auto holds = [&](int gas) { return record.GasConc[gas][component] != 0; };
    const int first = holds(0) ? 0 : holds(1) ? 1 : 2;
    return {first, holds(first + 1) ? first + 1 : first + 2};
}

// Ten points of a component: what each stores and what the fits use.
struct ComponentPoints {
    std::array<double, kPointCount> response{}, response2{}, conc{};
    std::array<double, kPointCount> x{};  // the value the calibration uses
    std::array<std::string_view, kPointCount> chromPath{};
};

ComponentPoints PointsOf(const FirstGradRecord& record, int component, std::array<int, 2> gases, bool secondValue)
{
    ComponentPoints points;
    for (int p = 0; p < kPointCount; ++p) {
        const int gas = gases[static_cast<std::size_t>(p / kChromsPerGas)];
        const int k = p % kChromsPerGas;
        const auto i = static_cast<std::size_t>(p);
        points.response[i] = record.GasResponse[gas][component][k];
        points.response2[i] = record.GasResponse2[gas][component][k];
        points.conc[i] = record.GasConc[gas][component];
        points.x[i] = secondValue ? points.response2[i] : points.response[i];
        points.chromPath[i] = FieldText(record.ChromFile[gas * kChromsPerGas + k]);
    }
    return points;
}

// The line through the origin from the two gases' mean responses.
CalibrationLine LineThroughOrigin(const ComponentPoints& points)
{
    double mean[2] = {0, 0};
    for (int p = 0; p < kPointCount; ++p) mean[p / kChromsPerGas] += points.x[static_cast<std::size_t>(p)];
    const double c1 = points.conc[0];
    const double c2 = points.conc[kChromsPerGas];
    const double y1 = mean[0] / kChromsPerGas;
    const double y2 = mean[1] / kChromsPerGas;
    return {0, (y1 * c1 + y2 * c2) / (c1 * c1 + c2 * c2)};
}

// The least-squares line with intercept of the responses on the molar fractions.
CalibrationLine LineWithIntercept(const ComponentPoints& points)
{
    double sumX = 0, sumC = 0, sumXC = 0, sumCC = 0;
    for (std::size_t p = 0; p < kPointCount; ++p) {
        sumX += points.x[p];
        sumC += points.conc[p];
        sumXC += points.x[p] * points.conc[p];
        sumCC += points.conc[p] * points.conc[p];
    }
    const double slope = (kPointCount * sumXC - sumX * sumC) / (kPointCount * sumCC - sumC * sumC);
    return {(sumX - sumC * slope) / kPointCount, slope};
}

bool FiniteValues(const ComponentPoints& points, const CalibrationLine& line)
{
    for (std::size_t p = 0; p < kPointCount; ++p)
        if (!AllFinite({points.response[p], points.response2[p], points.conc[p]})) return false;
    return AllFinite({line.Intercept, line.Slope});
}

// The calibration gases' files: a calibration of two gases and fewer than
// four components adds its two files to those the method lists, unless one
// of them is there already, in the first empty place (the whole list of the
// calibration when there is none); any other calibration lists its own.
void SetGasFiles(METHOD_HEADER& header, const FirstGradRecord& record)
{
    std::array<char*, 6> stored = {header.GsoPath1, header.GsoPath2, header.GsoPath3,
                                   header.GsoPath4, header.GsoPath5, header.GsoPath6};
    constexpr std::size_t kPathSize = sizeof header.GsoPath1;
    const auto storedPath = [&](std::size_t k) { return FieldText(stored[k], kPathSize); };
    const auto takeRecordPath = [&](std::size_t k, std::size_t from) {
        SetFieldText(stored[k], kPathSize, FieldText(record.GasPath[from]));
    };

    if (record.GasCount == 2 && record.ComponentCount < 4) {
        const std::string_view added[] = {FieldText(record.GasPath[0]), FieldText(record.GasPath[1])};
        for (std::size_t k = 0; k < stored.size(); ++k)
            for (const std::string_view path : added)
                if (!path.empty() && storedPath(k) == path) return;
        for (std::size_t k = 0; k + 1 < stored.size(); ++k) {
            if (!storedPath(k).empty()) continue;
            takeRecordPath(k, 0);
            takeRecordPath(k + 1, 1);
            return;
        }
    }
    for (std::size_t k = 0; k < stored.size(); ++k) takeRecordPath(k, k);
}

}  // namespace

bool WriteFirstGradToMethod(const Program& program, MethodFile& method, const TYPE_DATA_ALL_DLL& d,
                            const TYPE_OTHER_DLL& other, const TYPE_OTHER_GRAD& grad,
                            const std::array<bool, 4>& gradCharFlags)
{
    auto record = std::make_unique<FirstGradRecord>();
    if (d.InputStream == nullptr || !d.InputStream->ReadRecord(0, *record)) return false;
    MethodWriteBack writeBack(program, method, kPlainWriteBackTexts);
    if (const auto error = writeBack.Open(FieldText(record->MethodFile))) {
        ShowErrorBox(program, *error);
        return false;
    }
    if (writeBack.Header().HeaderSize <= kOldHostHeaderSize) {
        ShowErrorBox(program, Utf8ToCp1251("Расчет невозможен - обновите программу Korvel"));
        return false;
    }

    const ComponentTableView table = ComponentTableView::Of2021(d, other);
    const bool methaneByDifference = record->MethaneDiffIndex >= 0;
    const int gasCount = CountWithin(record->GasCount, kMaxCalibrationGases);
    const bool gradCharFlagged = std::any_of(gradCharFlags.begin(), gradCharFlags.begin() + gasCount,
                                             [](bool flag) { return flag; });
    const int componentCount =
        CountWithin(record->ComponentCount, std::extent_v<decltype(FirstGradRecord::ComponentName), 0>);
    std::vector<std::string> notWritten;

    for (int component = 0; component < componentCount; ++component) {
        const int row = d.LibraryIndex[component];
        const int code = row >= 0 && row < table.RowCount() ? table.GroupCode(row) : 0;
        const int q = norms2020::GsoRowOfMethodCRow(code - 1);
        const bool methane = q == norms2020::kMethaneRow;
        if (methane && methaneByDifference) continue;
        const std::string_view name = FieldText(record->ComponentName[component]);
        const int i = writeBack.FindComponent(name);
        if (i < 0) {
            ShowErrorBox(program, Utf8ToCp1251("Не найден в метод компонент - ") + std::string(name));
            return false;
        }

        const ComponentPoints points = PointsOf(*record, component, GasPair(*record, component, methane),
                                                writeBack.Component(i).SecondResponse != 0);
        const bool withIntercept =
            methane || (gradCharFlagged && (q == kCarbonDioxideRow || q == kOxygenRow || q == kNitrogenRow));
        const int model = withIntercept ? kModelWithIntercept : kModelThroughOrigin;
        const CalibrationLine line = withIntercept ? LineWithIntercept(points) : LineThroughOrigin(points);
        if (!FiniteValues(points, line)) {
            notWritten.emplace_back(name);
            continue;
        }

        writeBack.RemovePoints(i);
        const int h = writeBack.Slot(i);
        for (std::size_t p = 0; p < kPointCount; ++p) {
            METHOD_POINT& point = writeBack.AppendPoint(i, points.chromPath[p]);
            point.Response[h] = points.response[p];
            point.Response2[h] = points.response2[p];
            point.Conc = points.conc[p];
            point.Deviation[h] = CalcRelDeviation(line, model, points.x[p], points.conc[p]);
        }
        writeBack.SetCalibration(i, model, line.Intercept, line.Slope);
        const double relResidualSD = CalcRelResidualSD(method, points.x, points.conc, line, model, i);
        const double correlation = CalcCalibrationCorrelation(method, points.x, points.conc, line, model, i);
        METHOD_COMP_COUNT& calibration = writeBack.Calibration(i);
        calibration.RelResidualSD[h].Value = relResidualSD;
        calibration.Correlation[h].Value = correlation;
    }

    SetGasFiles(writeBack.Header(), *record);
    writeBack.Header().GradMetrologyFailed = grad.GradMetrologyFailed;
    ReportComponentsNotWritten(program, notWritten);
    if (const auto error = writeBack.Finish()) {
        ShowErrorBox(program, *error);
        return false;
    }
    ReportResult(program, Utf8ToCp1251("Выполнена запись первичной градуировки в метод"));
    return true;
}

}  // namespace korvel::core
