// Remarks of the property worker and their slots in the report headers.
#include "property_remarks_2008.h"

#include <cstddef>
#include <vector>

#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"

namespace korvel::calc2008 {
namespace {

constexpr std::string_view kRemarkSeparator = ", ";
constexpr std::size_t kSlotSize = 300;
constexpr std::size_t kSlotCount = 4;

struct HeaderLayout {
    std::size_t Size;
    std::size_t SlotsOffset;
};

HeaderLayout LayoutOf(PropertyReport2008 report)
{
    return report == PropertyReport2008::Calc ? HeaderLayout{6955, 5755} : HeaderLayout{2653, 1453};
}

NameList Remark(std::string_view prefixUtf8) { return NameList(Utf8ToCp1251(prefixUtf8), kRemarkSeparator); }

}  // namespace

PropertyRemarks2008::PropertyRemarks2008()
    : OutOfRange(Remark("Не соответствуют диапазону молярной доли компоненты ГГП: ")),
      NoNormativeData(Remark("Нет данных в ГОСТ 31371.7-2008 для компонентов: ")),
      UncertaintyExceeded(Remark(
          "Значения расширенной неопределенности молярной доли превышают допустимое значение для компонентов: ")),
      NoUncertainty(Remark("Не задана неопределенность молярной доли для компонентов: "))
{
}

bool PropertyRemarks2008::Empty() const
{
    return OutOfRange.Empty() && NoNormativeData.Empty() && UncertaintyExceeded.Empty() && NoUncertainty.Empty();
}

void WritePropertyRemarks2008(const TYPE_DATA_ALL_DLL& data, PropertyReport2008 report,
                              const PropertyRemarks2008& remarks)
{
    const HeaderLayout layout = LayoutOf(report);
    if (data.ReportStream == nullptr) return;
    std::vector<char> header(layout.Size);
    if (!data.ReportStream->ReadAt(0, header.data(), header.size())) return;
    const NameList* slots[kSlotCount] = {&remarks.OutOfRange, &remarks.NoNormativeData, &remarks.UncertaintyExceeded,
                                         &remarks.NoUncertainty};
    for (std::size_t k = 0; k < kSlotCount; ++k)
        SetFieldText(header.data() + layout.SlotsOffset + k * kSlotSize, kSlotSize,
                     slots[k]->Empty() ? std::string_view("") : std::string_view(slots[k]->Text()));
    data.ReportStream->WriteAt(0, header.data(), header.size());
}

}  // namespace korvel::calc2008
