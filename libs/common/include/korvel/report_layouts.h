// Sizes and row-count offsets of the report records the program's engines,
// runs and libraries write into a report stream, and where each record keeps
// numbers rather than text. The report hand-over copies them byte for byte;
// the writers of each report fill the fields in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace korvel {

// A report header: its size and where the int32 counts of the rows after it stand.
struct ReportHeaderLayout {
    std::size_t size;
    std::size_t firstCountOffset;   // rows right after the header
    std::size_t firstRowSize;
    std::size_t secondCountOffset;  // rows after those (0 = none)
    std::size_t secondRowSize;
    // When not 0: the first rows number the int32 at firstCountOffset times
    // the int32 here (calibration gases times components per gas).
    std::size_t firstCountFactorOffset = 0;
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
// GOST 31371.7-2020 composition as the method C library and the program's
// engines write it: gases times components per gas GRADMIX rows, then the
// component rows.
constexpr ReportHeaderLayout kInformReportCalc2020{16719, 11623, 55, 11631, 192, 11627};
constexpr ReportHeaderLayout kInformReportFirstGrad2020{17097, 28, 508, 0, 0};
constexpr ReportHeaderLayout kInformReportGrad2020{3644, 1677, 179, 0, 0};
constexpr ReportHeaderLayout kInformReportAccuracy2020{5093, 2280, 148, 0, 0};
// The passport block of the 2020 composition counts its own rows.
constexpr ReportHeaderLayout kInformReportPassport3{1504, 0, 102, 0, 0};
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

// `count` fields of `width` bytes, the first at `offset`, `stride` bytes apart.
struct FieldRun {
    std::size_t offset;
    std::size_t width;
    std::size_t count = 1;
    std::size_t stride = 0;
};
// A stretch of a record that holds numbers, dates, counts or flags rather than text.
using BinaryField = FieldRun;
// Texts: CP1251, zero-terminated and zero-filled up to the field's end.
using TextField = FieldRun;

// A record of a report: its size and its binary fields. Every other byte is
// part of a zero-terminated CP1251 text (or zero). Where the text fields are
// listed, each byte lies in at most one field and the bytes of no field are zero.
struct ReportRecordLayout {
    std::size_t size;
    std::span<const BinaryField> binaryFields;
    std::span<const TextField> textFields = {};
};

// Whether byte `offset` of a record lies in one of its binary fields.
constexpr bool IsBinaryByte(const ReportRecordLayout& record, std::size_t offset)
{
    for (const BinaryField& field : record.binaryFields)
        for (std::size_t i = 0; i < field.count; ++i) {
            const std::size_t start = field.offset + i * field.stride;
            if (offset >= start && offset < start + field.width) return true;
        }
    return false;
}

namespace report_records {

// Binary fields of each record (dates and temperatures are doubles, counts
// int32, options and flags uint8); a record without a list holds only text.
inline constexpr BinaryField kCalcFields[] = {
    {20, 2}, {542, 16}, {1319, 1}, {2100, 24}, {3024, 8}, {4832, 1}, {4833, 24}, {4857, 1},
    {4919, 1}, {5220, 1}, {6965, 4}, {6969, 8}, {7067, 8}, {7135, 1}, {7436, 8}};
inline constexpr BinaryField kCalcOneCompFields[] = {{115, 2}};
inline constexpr BinaryField kCalc2Fields[] = {{20, 4}, {525, 4}, {529, 24}, {553, 1}, {615, 1}, {916, 1}, {2661, 2}};
inline constexpr BinaryField kCalc2ChromOneFields[] = {{260, 8}};
inline constexpr BinaryField kGradFields[] = {{800, 24}, {1585, 4}, {1689, 1}};
inline constexpr BinaryField kGradOneCompFields[] = {{100, 1}};
inline constexpr BinaryField kAccuracyFields[] = {{20, 1},    {541, 16}, {1318, 1}, {2099, 24},
                                                  {3023, 8},  {4631, 1}, {4693, 1}, {4994, 1}};
inline constexpr BinaryField kAccuracyOneCompFields[] = {{85, 1}, {116, 1}, {147, 1}};
inline constexpr BinaryField kCalc12Fields[] = {{20, 14},  {554, 16},  {1071, 4}, {2415, 8},
                                                {2423, 4}, {2427, 25}, {4157, 5}, {4252, 8}};
inline constexpr BinaryField kCalc12OneCompFields[] = {{115, 2}, {162, 2}};
inline constexpr BinaryField kCalc12GsoOneCompFields[] = {{55, 1}};
inline constexpr BinaryField kGrad12Fields[] = {{1060, 4}};
inline constexpr BinaryField kGrad12OneCompFields[] = {{55, 1}};
inline constexpr BinaryField kOptGrad12Fields[] = {{20, 6}};
inline constexpr BinaryField kCalc2020Fields[] = {
    {20, 3},     {543, 16},   {1060, 2},   {2682, 1},   {10483, 240}, {11623, 12},
    {13735, 26},  // out-of-range flag, the two reference temperatures, the pressure, a flag
    {13861, 1},  {13923, 1},  {15969, 12}, {16071, 8},  {16139, 1},   {16440, 8}};
inline constexpr BinaryField kCalc2020OneCompFields[] = {{130, 2}};
inline constexpr BinaryField kFirstGrad2020Fields[] = {{20, 12}, {7893, 240}, {8133, 2}, {9035, 1}};
inline constexpr BinaryField kFirstGrad2020OneCompFields[] = {{115, 6}, {151, 1, 6, 31}, {352, 1, 6, 31}};
inline constexpr BinaryField kGrad2020Fields[] = {{800, 24}, {1325, 2}, {1677, 4}, {1781, 1}, {3643, 1}};
inline constexpr BinaryField kGrad2020OneCompFields[] = {{85, 2}, {102, 1}, {163, 1}};
inline constexpr BinaryField kAccuracy2020Fields[] = {{20, 1},   {541, 16}, {1058, 2}, {2280, 4},
                                                      {4184, 1}, {4246, 1}, {4547, 1}, {5092, 1}};
inline constexpr BinaryField kCalc2_2020Fields[] = {{20, 4},   {525, 4},   {529, 24},  {553, 1},
                                                    {615, 2},  {2262, 1},  {2523, 8},  {2531, 1}};
inline constexpr BinaryField kLineDet2020Fields[] = {{20, 8}, {27328, 800}, {28428, 1}};
inline constexpr BinaryField kLineDet2020OneCompFields[] = {{340, 11}};
inline constexpr BinaryField kParameterGasFields[] = {{60, 1, 22, 61}};
inline constexpr BinaryField kParameterGasKcalFields[] = {{0, 2}, {62, 1, 8, 61}};
inline constexpr BinaryField kParameterGasKcal2021Fields[] = {{0, 2}};
inline constexpr BinaryField kCalcZeroFields[] = {{0, 1}};
inline constexpr BinaryField kPassport3Fields[] = {{0, 4}};
inline constexpr BinaryField kPassport3OneCompFields[] = {{100, 2}};

// Text fields of the records of the GOST 31371.7-2020 composition and
// accuracy control reports and of the GOST 31369-2021 property records.
inline constexpr TextField kCalc2020Texts[] = {
    {0, 20},          {23, 260, 2, 260},  {559, 501},          {1062, 15, 4, 15},  {1122, 260, 6, 260},
    {2683, 260, 30, 260}, {10723, 300, 3, 300}, {11635, 300, 7, 300}, {13761, 100}, {13862, 61},
    {13924, 300},     {14225, 244},       {14469, 100, 3, 100}, {14769, 300, 4, 300}, {15981, 50},
    {16031, 40},      {16079, 10, 2, 10}, {16099, 20, 2, 20},  {16140, 260},       {16400, 40},
    {16448, 20, 2, 20}, {16488, 81},      {16569, 15, 10, 15}};
inline constexpr TextField kGradMixOneCompTexts[] = {{0, 25}, {25, 15, 2, 15}};
inline constexpr TextField kCalc2020OneCompTexts[] = {{0, 25}, {25, 15, 7, 15}, {132, 15, 4, 15}};
inline constexpr TextField kCalcZeroTexts[] = {{1, 25, 10, 25}, {251, 15, 30, 15}};
inline constexpr TextField kPassport3Texts[] = {{4, 300, 5, 300}};
inline constexpr TextField kPassport3OneCompTexts[] = {{0, 25}, {25, 15, 5, 15}};
inline constexpr TextField kAccuracy2020Texts[] = {
    {0, 20},     {21, 260, 2, 260}, {557, 501},  {1060, 15, 4, 15}, {1120, 260},         {1380, 300, 3, 300},
    {2284, 100}, {2384, 300, 6, 300}, {4185, 61}, {4247, 300},       {4548, 244},         {4792, 100, 3, 100}};
// Text fields of the GOST 31371.7-2020 calibration control records.
inline constexpr TextField kGrad2020Texts[] = {{0, 20},    {20, 260, 3, 260}, {824, 501}, {1327, 15, 6, 15},
                                               {1417, 260}, {1681, 100},      {1782, 61}, {1843, 300, 6, 300}};
inline constexpr TextField kGrad2020OneCompTexts[] = {{0, 25}, {25, 15, 4, 15}, {87, 15}, {103, 15, 4, 15},
                                                      {164, 15}};
// Text fields of the GOST 31371.7-2008 calibration and accuracy control records.
inline constexpr TextField kGradTexts[] = {{0, 20},    {20, 260, 3, 260}, {824, 501},
                                           {1325, 260}, {1589, 100},      {1690, 61}, {1751, 300, 4, 300}};
inline constexpr TextField kGradOneCompTexts[] = {{0, 25}, {25, 15, 5, 15}, {101, 15}};
inline constexpr TextField kAccuracyTexts[] = {
    {0, 20},    {21, 260, 2, 260}, {557, 501},         {1058, 260}, {1319, 260, 3, 260}, {2123, 300, 3, 300},
    {3031, 100}, {3131, 300, 5, 300}, {4632, 61},      {4694, 300}, {4995, 244},         {5239, 100, 3, 100}};
inline constexpr TextField kAccuracyOneCompTexts[] = {{0, 25}, {25, 15, 4, 15}, {86, 15, 2, 15}, {117, 15, 2, 15}};
inline constexpr TextField kParameterGas2021Texts[] = {{0, 15, 46, 15}};
inline constexpr TextField kParameterGasKcal2021Texts[] = {{2, 15, 16, 15}};
inline constexpr BinaryField kArchiveFields[] = {{520, 1},  {932, 1},    {1133, 16}, {1149, 6},
                                                 {3405, 8}, {4167, 160}, {10707, 2}};

}  // namespace report_records

// Every record a report body is made of.
// GOST 31371.7-2008 composition (header, calibration-gas rows, component rows).
inline constexpr ReportRecordLayout kInformReportCalcRecord{7715, report_records::kCalcFields};
inline constexpr ReportRecordLayout kInformReportGradMixOneCompRecord{55, {}, report_records::kGradMixOneCompTexts};
inline constexpr ReportRecordLayout kInformReportCalcOneCompRecord{177, report_records::kCalcOneCompFields};
// GOST 31369-2008 properties of single chromatograms.
inline constexpr ReportRecordLayout kInformReportCalc2Record{2663, report_records::kCalc2Fields};
inline constexpr ReportRecordLayout kInformReportCalc2ChromOneRecord{1768, report_records::kCalc2ChromOneFields};
inline constexpr ReportRecordLayout kInformReportCalc2OneCompRecord{70, {}};
// GOST 31371.7-2008 calibration and accuracy controls.
inline constexpr ReportRecordLayout kInformReportGradRecord{2951, report_records::kGradFields,
                                                            report_records::kGradTexts};
inline constexpr ReportRecordLayout kInformReportGradOneCompRecord{116, report_records::kGradOneCompFields,
                                                                   report_records::kGradOneCompTexts};
inline constexpr ReportRecordLayout kInformReportAccuracyRecord{5539, report_records::kAccuracyFields,
                                                                report_records::kAccuracyTexts};
inline constexpr ReportRecordLayout kInformReportAccuracyOneCompRecord{148, report_records::kAccuracyOneCompFields,
                                                                       report_records::kAccuracyOneCompTexts};
// GOST 31371.1-2-2008 composition, calibration control and optimal calibration.
inline constexpr ReportRecordLayout kInformReportCalc12Record{5491, report_records::kCalc12Fields};
inline constexpr ReportRecordLayout kInformReportCalc12OneCompRecord{354, report_records::kCalc12OneCompFields};
inline constexpr ReportRecordLayout kInformReportCalc12GsoOneCompRecord{56, report_records::kCalc12GsoOneCompFields};
inline constexpr ReportRecordLayout kInformReportGrad12Record{1926, report_records::kGrad12Fields};
inline constexpr ReportRecordLayout kInformReportGrad12OneCompRecord{71, report_records::kGrad12OneCompFields};
inline constexpr ReportRecordLayout kInformReportOptGrad12Record{888, report_records::kOptGrad12Fields};
inline constexpr ReportRecordLayout kInformReportOptGrad12OneCompRecord{185, {}};
// GOST 31371.7-2020 composition, primary calibration, calibration and accuracy controls.
inline constexpr ReportRecordLayout kInformReportCalc2020Record{16719, report_records::kCalc2020Fields,
                                                                report_records::kCalc2020Texts};
inline constexpr ReportRecordLayout kInformReportCalc2020OneCompRecord{192, report_records::kCalc2020OneCompFields,
                                                                       report_records::kCalc2020OneCompTexts};
inline constexpr ReportRecordLayout kInformReportPassport3Record{1504, report_records::kPassport3Fields,
                                                                 report_records::kPassport3Texts};
inline constexpr ReportRecordLayout kInformReportPassport3OneCompRecord{102, report_records::kPassport3OneCompFields,
                                                                        report_records::kPassport3OneCompTexts};
inline constexpr ReportRecordLayout kInformReportFirstGrad2020Record{17097, report_records::kFirstGrad2020Fields};
inline constexpr ReportRecordLayout kInformReportFirstGrad2020OneCompRecord{
    508, report_records::kFirstGrad2020OneCompFields};
inline constexpr ReportRecordLayout kInformReportGrad2020Record{3644, report_records::kGrad2020Fields,
                                                                report_records::kGrad2020Texts};
inline constexpr ReportRecordLayout kInformReportGrad2020OneCompRecord{179, report_records::kGrad2020OneCompFields,
                                                                       report_records::kGrad2020OneCompTexts};
inline constexpr ReportRecordLayout kInformReportAccuracy2020Record{5093, report_records::kAccuracy2020Fields,
                                                                    report_records::kAccuracy2020Texts};
// GOST 31369-2021 properties of an entered composition; detector linearity.
inline constexpr ReportRecordLayout kInformReportCalc2_2020Record{8532, report_records::kCalc2_2020Fields};
inline constexpr ReportRecordLayout kInformReportLineDet2020Record{29291, report_records::kLineDet2020Fields};
inline constexpr ReportRecordLayout kInformReportLineDet2020OneCompRecord{
    351, report_records::kLineDet2020OneCompFields};
// The blocks after the rows: property records and the components left out.
inline constexpr ReportRecordLayout kInformReportParameterGasRecord{kInformReportParameterGasSize,
                                                                    report_records::kParameterGasFields};
inline constexpr ReportRecordLayout kInformReportParameterGasKcalRecord{kInformReportParameterGasKcalSize,
                                                                        report_records::kParameterGasKcalFields};
inline constexpr ReportRecordLayout kInformReportParameterGas12Record{kInformReportParameterGas12Size, {}};
inline constexpr ReportRecordLayout kInformReportParameterGas2021Record{kInformReportParameterGas2021Size, {},
                                                                        report_records::kParameterGas2021Texts};
inline constexpr ReportRecordLayout kInformReportParameterGasKcal2021Record{
    kInformReportParameterGasKcal2021Size, report_records::kParameterGasKcal2021Fields,
    report_records::kParameterGasKcal2021Texts};
inline constexpr ReportRecordLayout kInformReportCalcZeroRecord{
    kInformReportCalcZeroSize, report_records::kCalcZeroFields, report_records::kCalcZeroTexts};
// The archive job.
inline constexpr ReportRecordLayout kInformArchiveRecord{kInformArchiveSize, report_records::kArchiveFields};

// Each header layout agrees with the records it counts.
static_assert(kInformReportCalc.size == kInformReportCalcRecord.size);
static_assert(kInformReportCalc.firstRowSize == kInformReportGradMixOneCompRecord.size);
static_assert(kInformReportCalc.secondRowSize == kInformReportCalcOneCompRecord.size);
static_assert(kInformReportCalc2.size == kInformReportCalc2Record.size);
static_assert(kInformReportCalc2.firstRowSize == kInformReportCalc2ChromOneRecord.size);
static_assert(kInformReportCalc2.secondRowSize == kInformReportCalc2OneCompRecord.size);
static_assert(kInformReportGrad.size == kInformReportGradRecord.size);
static_assert(kInformReportGrad.firstRowSize == kInformReportGradOneCompRecord.size);
static_assert(kInformReportAccuracy.size == kInformReportAccuracyRecord.size);
static_assert(kInformReportAccuracy.firstRowSize == kInformReportAccuracyOneCompRecord.size);
static_assert(kInformReportCalc12.size == kInformReportCalc12Record.size);
static_assert(kInformReportCalc12.firstRowSize == kInformReportCalc12OneCompRecord.size);
static_assert(kInformReportCalc12.secondRowSize == kInformReportCalc12GsoOneCompRecord.size);
static_assert(kInformReportGrad12.size == kInformReportGrad12Record.size);
static_assert(kInformReportGrad12.firstRowSize == kInformReportGrad12OneCompRecord.size);
static_assert(kInformReportOptGrad12.size == kInformReportOptGrad12Record.size);
static_assert(kInformReportOptGrad12.firstRowSize == kInformReportOptGrad12OneCompRecord.size);
static_assert(kInformReportCalc2020.size == kInformReportCalc2020Record.size);
static_assert(kInformReportCalc2020.firstRowSize == kInformReportGradMixOneCompRecord.size);
static_assert(kInformReportCalc2020.secondRowSize == kInformReportCalc2020OneCompRecord.size);
static_assert(kInformReportPassport3.size == kInformReportPassport3Record.size);
static_assert(kInformReportPassport3.firstRowSize == kInformReportPassport3OneCompRecord.size);
static_assert(kInformReportFirstGrad2020.size == kInformReportFirstGrad2020Record.size);
static_assert(kInformReportFirstGrad2020.firstRowSize == kInformReportFirstGrad2020OneCompRecord.size);
static_assert(kInformReportGrad2020.size == kInformReportGrad2020Record.size);
static_assert(kInformReportGrad2020.firstRowSize == kInformReportGrad2020OneCompRecord.size);
static_assert(kInformReportAccuracy2020.size == kInformReportAccuracy2020Record.size);
static_assert(kInformReportAccuracy2020.firstRowSize == kInformReportAccuracyOneCompRecord.size);
static_assert(kInformReportCalc2_2020.size == kInformReportCalc2_2020Record.size);
static_assert(kInformReportCalc2_2020.firstRowSize == kInformReportCalc2OneCompRecord.size);
static_assert(kInformReportLineDet2020.size == kInformReportLineDet2020Record.size);
static_assert(kInformReportLineDet2020.firstRowSize == kInformReportLineDet2020OneCompRecord.size);

// Every listed field lies inside its record.
inline constexpr const ReportRecordLayout* kReportRecords[] = {
    &kInformReportCalcRecord,           &kInformReportGradMixOneCompRecord,
    &kInformReportCalcOneCompRecord,    &kInformReportCalc2Record,
    &kInformReportCalc2ChromOneRecord,  &kInformReportCalc2OneCompRecord,
    &kInformReportGradRecord,           &kInformReportGradOneCompRecord,
    &kInformReportAccuracyRecord,       &kInformReportAccuracyOneCompRecord,
    &kInformReportCalc12Record,         &kInformReportCalc12OneCompRecord,
    &kInformReportCalc12GsoOneCompRecord, &kInformReportGrad12Record,
    &kInformReportGrad12OneCompRecord,  &kInformReportOptGrad12Record,
    &kInformReportOptGrad12OneCompRecord, &kInformReportCalc2020Record,
    &kInformReportCalc2020OneCompRecord, &kInformReportPassport3Record,
    &kInformReportPassport3OneCompRecord, &kInformReportFirstGrad2020Record,
    &kInformReportFirstGrad2020OneCompRecord, &kInformReportGrad2020Record,
    &kInformReportGrad2020OneCompRecord, &kInformReportAccuracy2020Record,
    &kInformReportCalc2_2020Record,     &kInformReportLineDet2020Record,
    &kInformReportLineDet2020OneCompRecord, &kInformReportParameterGasRecord,
    &kInformReportParameterGasKcalRecord, &kInformReportParameterGas12Record,
    &kInformReportParameterGas2021Record, &kInformReportParameterGasKcal2021Record,
    &kInformReportCalcZeroRecord,       &kInformArchiveRecord,
};
constexpr bool FieldsInsideRecord(const ReportRecordLayout& record, std::span<const FieldRun> fields)
{
    for (const FieldRun& field : fields)
        if (field.width == 0 || field.count == 0 ||
            field.offset + (field.count - 1) * field.stride + field.width > record.size)
            return false;
    return true;
}
constexpr bool FieldsInsideRecords()
{
    for (const ReportRecordLayout* record : kReportRecords)
        if (!FieldsInsideRecord(*record, record->binaryFields) || !FieldsInsideRecord(*record, record->textFields))
            return false;
    return true;
}
static_assert(FieldsInsideRecords());

// Whether every byte, or no byte, of `width` bytes at `offset` lies in a binary field.
constexpr bool AllBytesBinary(const ReportRecordLayout& record, std::size_t offset, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        if (!IsBinaryByte(record, offset + i)) return false;
    return true;
}
constexpr bool NoByteBinary(const ReportRecordLayout& record, std::size_t offset, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        if (IsBinaryByte(record, offset + i)) return false;
    return true;
}

// Compile-time checks that a member of a record struct is a binary field (or
// a text) of the record's layout.
#define KORVEL_IS_BINARY_MEMBER(layout, Type, member) \
    ::korvel::AllBytesBinary(layout, offsetof(Type, member), sizeof(Type::member))
#define KORVEL_IS_TEXT_MEMBER(layout, Type, member) \
    ::korvel::NoByteBinary(layout, offsetof(Type, member), sizeof(Type::member))

// The int32 count at `offset` of a header image.
inline std::int32_t HeaderCount(const std::uint8_t* header, std::size_t offset)
{
    std::int32_t count;
    std::memcpy(&count, header + offset, sizeof count);
    return count;
}

}  // namespace korvel
