#include "runs/frame/archive_values.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/constants.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "korvel/report_layouts.h"

namespace korvel::runs {
namespace {

// Rows of the archive record and those kept for the properties.
constexpr int kValueRows = 50;
constexpr int kPropertyRows = 10;
constexpr int kComponentRowsMax = kValueRows - kPropertyRows;
constexpr std::size_t kTextCell = 15;
constexpr std::size_t kKcalOptionBytes = 2;

// Where a composition report keeps what the archive takes.
struct ArchiveReportLayout {
    ReportHeaderLayout Report;
    std::size_t MolarTextOffset;  // in a component row
    std::size_t PlaceOffset;      // in the header
    std::size_t PlaceSize;
    std::size_t ParamSize;        // property record
    std::size_t KcalSize;         // its kcal record, two option bytes first
    std::size_t RowStride;        // a property row or slot, its value text first
    // Rows of the property record: relative density, density, superior and
    // inferior calorific values and Wobbe indices of the real gas; then the
    // kcal rows in the same order as the last four.
    std::array<int, 6> ParamRows;
    std::array<int, 4> KcalRows;
};

constexpr ArchiveReportLayout kLayout2008{kInformReportCalc, 117, 5465, 100, 1342, 490, 61,
                                          {18, 19, 16, 17, 20, 21}, {4, 5, 6, 7}};
constexpr ArchiveReportLayout kLayout2020{kInformReportCalc2020, 132, 14469, 100,
                                          kInformReportParameterGas2021Size, kInformReportParameterGasKcal2021Size, 30,
                                          {19, 20, 17, 18, 21, 22}, {4, 5, 6, 7}};

struct PropertyRow {
    const char* Name;  // UTF-8, "\r\n" between its two texts
    const char* Unit;
};
constexpr std::array<PropertyRow, kPropertyRows> kPropertyRowNames = {{
    {"Плотность\r\nотносит.", ""},
    {"Плотность", "кг/м3"},
    {"Тепл.сгор.\r\nвысшая", "МДж/м3"},
    {"Тепл.сгор.\r\nнизшая", "МДж/м3"},
    {"Число Воббе\r\nвысшее", "МДж/м3"},
    {"Число Воббе\r\nнизшее", "МДж/м3"},
    {"Тепл.сгор.\r\nвысшая", "ккал/м3"},
    {"Тепл.сгор.\r\nнизшая", "ккал/м3"},
    {"Число Воббе\r\nвысшее", "ккал/м3"},
    {"Число Воббе\r\nнизшее", "ккал/м3"},
}};

std::int32_t HeaderInt(const std::vector<std::uint8_t>& header, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, header.data() + offset, sizeof value);
    return std::max(value, 0);
}

std::string TextAt(const std::uint8_t* bytes, std::size_t size)
{
    return std::string(FieldText(reinterpret_cast<const char*>(bytes), size));
}

// The value text of a cell of `size` bytes at `offset` of the stream; empty
// when the stream does not hold it.
std::string StreamText(const MemoryStream& stream, std::size_t offset, std::size_t size = kTextCell)
{
    std::vector<std::uint8_t> cell(size);
    if (!stream.ReadAt(offset, cell.data(), size)) return {};
    return TextAt(cell.data(), size);
}

void FillValues(RunContext& context, const TYPE_DATA_ALL_DLL& record, ArchiveComponentList& list,
                const ArchiveReportLayout& layout)
{
    INFORM_ARCHIVE* archive = context.Program.ArchiveRecord.get();
    if (archive == nullptr || record.ReportStream == nullptr) return;
    const MemoryStream& stream = *record.ReportStream;
    const ReportHeaderLayout& report = layout.Report;
    std::vector<std::uint8_t> header(report.size);
    stream.ReadAt(0, header.data(), header.size());  // a short stream leaves zeros

    std::size_t firstRows = static_cast<std::size_t>(HeaderInt(header, report.firstCountOffset));
    if (report.firstCountFactorOffset != 0)
        firstRows *= static_cast<std::size_t>(HeaderInt(header, report.firstCountFactorOffset));
    const int compCount = HeaderInt(header, report.secondCountOffset);
    const std::size_t firstComponentRow = report.size + firstRows * report.firstRowSize;
    auto rowAt = [&](int i) { return firstComponentRow + static_cast<std::size_t>(i) * report.secondRowSize; };

    // Fixed texts and settings.
    const std::uint8_t model = context.Globals.ChromDeviceCode;
    SetFieldText(archive->ModelName,
                 model < core::ChromatographModelNames.size() ? Utf8ToCp1251(core::ChromatographModelNames[model]) : "");
    SetFieldText(archive->MakerName, "RozezeZez");
    SetFieldText(archive->PlaceText, TextAt(header.data() + layout.PlaceOffset, layout.PlaceSize));
    const CommonState& common = context.Common();
    archive->ContractHour = common.Hour;
    SetFieldText(archive->Plant, FieldText(common.Plant));
    SetFieldText(archive->Station, FieldText(common.Station));
    const TDateTime now = context.Program.Clock->Now();
    archive->PeriodStart = now;
    archive->PeriodEnd = now;
    archive->ValuesFilled = 1;
    archive->AnalysisTime = now;
    archive->Sum100Percent = common.Sum100Percent;
    archive->NumDigitCalc = context.Instrument().NumDigitCalc;
    for (auto& value : archive->Value) SetFieldText(value, "0");

    // The additional components: the last rows of the report.
    list.Count = std::clamp(list.Count, 0, kArchiveListCapacity);
    const int additional = std::clamp(context.Globals.LastAddCompCount, 0, compCount);
    std::string joined;
    for (int i = compCount - additional; i < compCount; ++i) {
        const std::string name = StreamText(stream, rowAt(i), kArchiveNameSize);
        if (!joined.empty()) joined += ", ";
        joined += name;
        if (list.Count < kArchiveListCapacity) SetFieldText(list.Name[list.Count++], name);
    }
    SetFieldText(archive->AddComponentNames, joined);

    // The component rows: the last report row of the entry's name gives its value.
    const int componentRows = std::min(list.Count, kComponentRowsMax);
    for (int k = 0; k < componentRows; ++k) {
        const std::string_view name = FieldText(list.Name[k]);
        SetFieldText(archive->ValueName[k], name);
        SetFieldText(archive->ValueUnit[k], Utf8ToCp1251("мол.доля,%"));
        for (int i = 0; i < compCount; ++i)
            if (Cp1251EqualNoCase(StreamText(stream, rowAt(i), kArchiveNameSize), name))
                SetFieldText(archive->Value[k], StreamText(stream, rowAt(i) + layout.MolarTextOffset));
    }

    // The property rows.
    const std::size_t param = rowAt(compCount);
    const std::size_t kcal = param + layout.ParamSize;
    for (int r = 0; r < kPropertyRows; ++r) {
        const int row = componentRows + r;
        SetFieldText(archive->ValueName[row], Utf8ToCp1251(kPropertyRowNames[static_cast<std::size_t>(r)].Name));
        SetFieldText(archive->ValueUnit[row], Utf8ToCp1251(kPropertyRowNames[static_cast<std::size_t>(r)].Unit));
        const std::size_t offset =
            r < 6 ? param + static_cast<std::size_t>(layout.ParamRows[static_cast<std::size_t>(r)]) * layout.RowStride
                  : kcal + kKcalOptionBytes +
                        static_cast<std::size_t>(layout.KcalRows[static_cast<std::size_t>(r - 6)]) * layout.RowStride;
        SetFieldText(archive->Value[row], StreamText(stream, offset));
    }
    archive->ValueRowCount = componentRows + kPropertyRows;
}

}  // namespace

void FillArchiveComponentList(core::MethodFile& method, ArchiveComponentList& list)
{
    list = ArchiveComponentList{};
    if (method.MethodHeader == nullptr) return;
    const std::int32_t compCount = method.MethodHeader->CompCount;  // a copy: the field is packed
    const int count = std::clamp(compCount, 0, kArchiveListCapacity);
    for (int i = 0; i < count; ++i) {
        if (method.MethodFileAccess(core::mo_COMPONENT, i) != 1) break;
        SetFieldText(list.Name[i], FieldText(method.MethodComp->Name));
        list.Count = i + 1;
    }
}

void FillArchiveRecord(RunContext& context, const TYPE_DATA_ALL_DLL& record, ArchiveComponentList& list)
{
    FillValues(context, record, list, kLayout2008);
}

void FillArchiveRecord_2020(RunContext& context, const TYPE_DATA_ALL_DLL& record, ArchiveComponentList& list)
{
    FillValues(context, record, list, kLayout2020);
}

}  // namespace korvel::runs
