// Remarks of the 2008 property worker in the composition report's header:
// three slots of the 16719-byte header of the method C build, two of the
// 9268-byte header of the methods A and B build.
#include "worker_remarks.h"

#include <cstddef>
#include <string_view>

#include "korvel/cp1251.h"
#include "korvel/header_remarks.h"
#include "korvel/report_calc_2020.h"
#include "korvel/report_layouts.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

constexpr bool kMethodC = kMethod == Method::C;

// INFORM_REPORT_CALC_2020 of the method C build.
constexpr std::size_t kHeaderSizeC = sizeof(INFORM_REPORT_CALC_2020);
constexpr std::size_t kOutOfRangeSlotC = offsetof(INFORM_REPORT_CALC_2020, PropRemark1);
constexpr std::size_t kNoUncertaintySlotC = offsetof(INFORM_REPORT_CALC_2020, PropRemark3);
constexpr std::size_t kExcludedSlotC = offsetof(INFORM_REPORT_CALC_2020, RemarkExcluded);
// The shorter header of the methods A and B build.
constexpr std::size_t kOutOfRangeSlotAB = 8065;

NameList Remark(std::string_view prefixUtf8) { return NameList(Utf8ToCp1251(prefixUtf8), ", "); }

std::string_view SlotText(const NameList& list) { return list.Empty() ? std::string_view() : list.Text(); }

}  // namespace

WorkerRemarks::WorkerRemarks()
    : OutOfRange(Remark("Не соответствуют диапазону молярной доли компоненты ГГП: ")),
      NoUncertainty(Remark(kMethodC ? "Значения расширенной неопределенности не заданы для компонентов: "
                                    : "Не задана неопределенность молярной доли для компонентов: ")),
      Excluded(Remark("При расчете не учитываются компоненты, концентрация которых меньше 0.005%: "))
{
}

void WriteWorkerRemarks(const TYPE_DATA_ALL_DLL& data, const WorkerRemarks& remarks, bool withheld)
{
    const NameList& trigger = kMethodC ? remarks.Excluded : remarks.NoUncertainty;
    if ((!withheld && trigger.Empty()) || data.ReportStream == nullptr) return;
    if constexpr (kMethodC) {
        const RemarkSlot slots[] = {{kOutOfRangeSlotC, SlotText(remarks.OutOfRange)},
                                    {kNoUncertaintySlotC, SlotText(remarks.NoUncertainty)},
                                    {kExcludedSlotC, SlotText(remarks.Excluded)}};
        RewriteHeaderRemarks(*data.ReportStream, kHeaderSizeC, slots);
    } else {
        const RemarkSlot slots[] = {{kOutOfRangeSlotAB, SlotText(remarks.OutOfRange)},
                                    {kInformReportCalc2020ABPropertyRemarkOffset, SlotText(remarks.NoUncertainty)}};
        RewriteHeaderRemarks(*data.ReportStream, kInformReportCalc2020AB.size, slots);
    }
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
