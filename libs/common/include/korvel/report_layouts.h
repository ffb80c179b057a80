// Sizes and row-count offsets of the report records the program's engines and
// runs write into a report stream. The report hand-over copies them byte for
// byte; the writers of each report fill the fields in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvel {

// A report header: its size and where the int32 counts of the rows after it stand.
struct ReportHeaderLayout {
    std::size_t size;
    std::size_t firstCountOffset;   // rows right after the header
    std::size_t firstRowSize;
    std::size_t secondCountOffset;  // rows after those (0 = none)
    std::size_t secondRowSize;
};

// GOST 31371.7-2008 composition: GRADMIX rows, then component rows.
constexpr ReportHeaderLayout kInformReportCalc{7715, 3024, 55, 3028, 177};
// GOST 31369-2008 properties of single chromatograms.
constexpr ReportHeaderLayout kInformReportCalc2{2663, 20, 1768, 525, 70};
constexpr ReportHeaderLayout kInformReportGrad{2951, 1585, 116, 0, 0};
constexpr ReportHeaderLayout kInformReportAccuracy{5539, 3027, 148, 0, 0};
constexpr ReportHeaderLayout kInformReportCalc12{5491, 1071, 354, 2423, 56};
constexpr ReportHeaderLayout kInformReportOptGrad12{888, 22, 185, 0, 0};
constexpr ReportHeaderLayout kInformReportGrad12{1926, 1060, 71, 0, 0};
constexpr ReportHeaderLayout kInformReportCalc2_2020{8532, 525, 70, 0, 0};
constexpr ReportHeaderLayout kInformReportLineDet2020{29291, 24, 351, 0, 0};
// GOST 31371.7-2020 composition of the methods A/B library build: the short
// 9268-byte form of INFORM_REPORT_CALC_2020, then the rows of the first
// calibration gas and the component rows. Its 300-byte remark slot at 8965
// receives the gas properties library's remark on components without an
// uncertainty.
constexpr ReportHeaderLayout kInformReportCalc2020AB{9268, 5223, 55, 5227, 192};
constexpr std::size_t kInformReportCalc2020ABPropertyRemarkOffset = 8965;

// Blocks that follow the rows of a report.
constexpr std::size_t kInformReportParameterGasSize = 1342;
constexpr std::size_t kInformReportParameterGasKcalSize = 490;
constexpr std::size_t kInformReportParameterGas12Size = 1320;
constexpr std::size_t kInformReportParameterGas2021Size = 690;
constexpr std::size_t kInformReportParameterGasKcal2021Size = 242;
constexpr std::size_t kInformReportCalcZeroSize = 701;

// The archive record handed to the print program: target path and kind byte.
constexpr std::size_t kInformArchiveSize = 10709;
constexpr std::size_t kInformArchiveKindOffset = 520;

// The int32 count at `offset` of a header image.
inline std::int32_t HeaderCount(const std::uint8_t* header, std::size_t offset)
{
    std::int32_t count;
    std::memcpy(&count, header + offset, sizeof count);
    return count;
}

}  // namespace korvel
