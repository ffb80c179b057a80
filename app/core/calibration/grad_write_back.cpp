// Writing the calibration that a calibration control of GOST 31371.7-2020
// methods A and B has confirmed into the method: per component the three
// control chromatograms as its points and the mean molar fraction per
// response as its slope; the calibration gas's file and metrology byte.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/calibration/calibration_statistics.h"
#include "core/calibration/method_write_back.h"
#include "core/calibration/method_write_back_steps.h"
#include "core/program/program_box.h"
#include "core/tables/component_tables.h"
#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "korvel/norms_2020.h"

namespace korvel::core {
namespace {

// The messages MethodWriteBack uses for a method that is not found, one that fails to open and one
// that fails to be written.
constexpr WriteBackTexts kTexts{"Запись градуировки, не найден метод - ",
                                "Запись градуировки, ошибка открытия метода - ",
                                "Запись градуировки, ошибка записи метода - "};
// Each component has one response per control chromatogram, three in all.
constexpr int kChromCount = 3;
// The calibration-control data follow the three chromatogram records.
constexpr std::size_t kGradRecordOffset = kChromCount * sizeof(TYPE_DATACHROM_COMP);

using GradRecord = TYPE_DATACHROM_GRAD_2020;

// A component of the run to be written: its place in the record and in the
// method, and its slope.
struct PlannedComponent {
    // Index into the record's arrays.
    int component;
    // Index of the same component among the method's components.
    int methodComponent;
    double slope;
};

// Mean over the three chromatograms of molar fraction per response.
double MeanConcPerResponse(const GradRecord& record, int s)
{
    // The slope is the mean of c/response over the three chromatograms. For c = 10 and responses
    // 4, 5, 5: (2.5 + 2 + 2)/3 ≈ 2.167. A zero response makes it infinite, which FiniteValues
    // rejects.
    double sum = 0;
    for (int k = 0; k < kChromCount; ++k) sum += record.GsoConc[s] / record.Response[s][k];
    return sum / kChromCount;
}

bool FiniteValues(const GradRecord& record, int s, double slope)
{
    // Both stored responses are checked, not only the one the slope uses.
    for (int k = 0; k < kChromCount; ++k)
        if (!AllFinite({record.Response[s][k], record.Response2[s][k]})) return false;
    return AllFinite({record.GsoConc[s], slope});
}

}  // namespace

int WriteGradToMethod(Program& program, MethodFile& method, const TYPE_DATA_ALL_DLL& d, const TYPE_OTHER_DLL& other,
                      std::uint8_t gasMetrologyFailed, const std::string& gsoFilePath)
{
    // Failures keep the text in program.ErrorText, report it and make the function return 0.
    const auto fail = [&](const std::string& text) {
        program.ErrorText = text;
        ReportFailure(program, text);
        return 0;
    };
    auto record = std::make_unique<GradRecord>();
    // A missing stream or a failed read returns 0 without a message.
    if (d.InputStream == nullptr || !d.InputStream->ReadRecord(kGradRecordOffset, *record)) return 0;
    MethodWriteBack writeBack(program, method, kTexts);
    if (const auto error = writeBack.Open(FieldText(record->MethodFile))) return fail(*error);

    // The component table is chosen by calculation type and the GOST31369 option; it decides which
    // group code marks methane.
    const bool use2021 = Use2021Library(program.TypeCalc, program.CurCommon != nullptr && program.CurCommon->GOST31369);
    const ComponentTableView table = use2021 ? ComponentTableView::Of2021(d, other) : ComponentTableView::Of2008(d);
    const bool methaneByDifference = record->MethaneDiffIndex >= 0;
    const int componentCount = CountWithin(record->CompCount, std::extent_v<decltype(GradRecord::Name), 0>);

    std::vector<PlannedComponent> planned;
    std::vector<std::string> notWritten;
    for (int s = 0; s < componentCount; ++s) {
        const int row = d.LibraryIndex[s];
        const int code = row >= 0 && row < table.RowCount() ? table.GroupCode(row) : 0;
        // Methane computed by difference keeps its calibration.
        if (code - 1 == norms2020::kMethaneRow && methaneByDifference) continue;
        const std::string_view name = FieldText(record->Name[s]);
        const int i = writeBack.FindComponent(name);
        // A component the method lacks is skipped without being reported.
        if (i < 0) continue;
        const double slope = MeanConcPerResponse(*record, s);
        if (FiniteValues(*record, s, slope))
            planned.push_back({s, i, slope});
        else
            notWritten.emplace_back(name);
    }

    // Every method component not in notWritten loses its points, including components absent from
    // this run. Those that could not be written keep their old points.
    for (int i = 0; i < writeBack.ComponentCount(); ++i) {
        const std::string_view name = FieldText(writeBack.Component(i).Name);
        if (std::find(notWritten.begin(), notWritten.end(), name) == notWritten.end()) writeBack.RemovePoints(i);
    }
    // The new points are appended after the removal, so each written component ends with exactly
    // three points.
    for (const PlannedComponent& c : planned) {
        const int h = writeBack.Slot(c.methodComponent);
        for (int k = 0; k < kChromCount; ++k) {
            METHOD_POINT& point = writeBack.AppendPoint(c.methodComponent, FieldText(record->ChromPath[k]));
            point.Response[h] = record->Response[c.component][k];
            point.Response2[h] = record->Response2[c.component][k];
            point.Conc = record->GsoConc[c.component];
        }
        // The line goes through the origin with intercept 0, and the slope is the mean computed
        // above.
        writeBack.SetCalibration(c.methodComponent, kModelThroughOrigin, 0, c.slope);
    }

    METHOD_HEADER& header = writeBack.Header();
    // A header too short to hold the field is left as it is; the same applies to the file path
    // below.
    if (writeBack.HeaderHolds(offsetof(METHOD_HEADER, GradMetrologyFailed), sizeof header.GradMetrologyFailed))
        header.GradMetrologyFailed = gasMetrologyFailed;
    if (writeBack.HeaderHolds(offsetof(METHOD_HEADER, GsoPath1), sizeof header.GsoPath1))
        SetFieldText(header.GsoPath1, gsoFilePath);

    // The unwritten components are reported before the method is saved, whether or not Finish
    // succeeds.
    ReportComponentsNotWritten(program, notWritten);
    if (const auto error = writeBack.Finish()) return fail(*error);
    ReportResult(program, Utf8ToCp1251("Выполнена запись градуировки в метод"));
    return 1;
}

}  // namespace korvel::core
