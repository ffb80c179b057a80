// The composition checks: sum of the molar fractions, a consistent and known
// set of components with their calibration, and the certified values of the
// calibrated components.
#include "composition_checks.h"

#include <string_view>
#include <vector>

#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/name_list.h"

namespace korvel::calc2008 {
namespace {

constexpr double kMinSum = 98;
constexpr double kMaxSum = 102;
// Offending names in a check's message are joined by a blank and a comma.
constexpr std::string_view kCheckSeparator = " ,";

NameList CheckMessage(std::string_view prefixUtf8) { return NameList(Utf8ToCp1251(prefixUtf8), kCheckSeparator); }

std::string_view ComponentName(const TYPE_DATACHROM_COMP& record, int i) { return FieldText(record.Name[i]); }
std::string_view GasComponentName(const TYPE_DATA_ALL_DLL& data, int d) { return FieldText(data.Gso->Name[d]); }

bool HasComponentNamed(const TYPE_DATACHROM_COMP& record, std::string_view name)
{
    for (int i = 0; i < ComponentCount(record); ++i)
        if (Cp1251EqualNoCase(ComponentName(record, i), name)) return true;
    return false;
}

// The first reference-gas component that matches table row `row`; -1 when none.
int FirstGasComponentOfRow(const TYPE_DATA_ALL_DLL& data, const ComponentTableView& table, int row)
{
    for (int d = 0; d < GasComponentCount(data); ++d)
        if (table.NameMatches(row, GasComponentName(data, d))) return d;
    return -1;
}

bool MethaneByDifference(const TYPE_DATA_ALL_DLL& data) { return data.MethaneIndex >= 0; }

// Step 1: every record lists as many components as the first.
bool SameComponentCount(const std::vector<TYPE_DATACHROM_COMP>& records, std::string& textError)
{
    textError = Utf8ToCp1251("Неоднородный компонентный состав в хроматограммах");
    if (records.empty()) return false;
    for (const TYPE_DATACHROM_COMP& record : records)
        if (record.CompCount != records[0].CompCount) return false;
    return true;
}

// Step 2: every component of the first record is named in every other one;
// a name is listed once for each record that lacks it.
bool SameComponentNames(const std::vector<TYPE_DATACHROM_COMP>& records, std::string& textError)
{
    NameList missing = CheckMessage("Неоднородный компонентный состав: ");
    const TYPE_DATACHROM_COMP& first = records[0];
    for (int i = 0; i < ComponentCount(first); ++i)
        for (std::size_t k = 1; k < records.size(); ++k)
            if (!HasComponentNamed(records[k], ComponentName(first, i))) missing.Append(ComponentName(first, i));
    textError = missing.Text();
    return missing.Empty();
}

// Step 3: every component has a table row; LibraryIndex keeps the first one.
bool ComponentsKnown(TYPE_DATA_ALL_DLL& data, const TYPE_DATACHROM_COMP& first, std::string& textError)
{
    NameList unknown = CheckMessage("Отсутствуют в справочных данных компоненты : ");
    const ComponentTableView table = ComponentTableView::Of2008(data);
    for (int i = 0; i < ComponentCount(first); ++i) {
        const int row = table.FindRow(ComponentName(first, i));
        if (row >= 0) data.LibraryIndex[i] = row;
        else unknown.Append(ComponentName(first, i));
    }
    textError = unknown.Text();
    return unknown.Empty();
}

// Step 4: every reference-gas component has a table row.
bool GasComponentsKnown(const TYPE_DATA_ALL_DLL& data, std::string& textError)
{
    NameList unknown = CheckMessage("Отсутствуют в справочных данных компоненты ГСО: ");
    const ComponentTableView table = ComponentTableView::Of2008(data);
    for (int d = 0; d < GasComponentCount(data); ++d)
        if (table.FindRow(GasComponentName(data, d)) < 0) unknown.Append(GasComponentName(data, d));
    textError = unknown.Text();
    return unknown.Empty();
}

// Step 5: every chromatographic component is in the reference gas (GsoIndex
// keeps where), or is methane by difference.
bool ComponentsCalibrated(TYPE_DATA_ALL_DLL& data, const TYPE_DATACHROM_COMP& first, std::string& textError)
{
    NameList uncalibrated = CheckMessage("Отсутствует градуировка для компонентов: ");
    const ComponentTableView table = ComponentTableView::Of2008(data);
    for (int i = 0; i < ChromComponentCount(first); ++i) {
        bool calibrated = false;
        for (int row = 0; row < table.RowCount() && !calibrated; ++row) {
            if (!table.NameMatches(row, ComponentName(first, i))) continue;
            const int d = FirstGasComponentOfRow(data, table, row);
            if (d >= 0) data.GsoIndex[i] = d;
            calibrated = d >= 0 || (MethaneByDifference(data) && row == 0);
        }
        if (!calibrated) uncalibrated.Append(ComponentName(first, i));
    }
    textError = uncalibrated.Text();
    return uncalibrated.Empty();
}

}  // namespace

bool TestSumConc(const TYPE_DATA_ALL_DLL& data, std::string& textError)
{
    for (const TYPE_DATACHROM_COMP& record : ReadChromRecords(data)) {
        double sum = 0;
        for (int i = 0; i < ComponentCount(record); ++i) sum += record.Conc[i];
        if (sum < kMinSum || sum > kMaxSum) {
            textError = Utf8ToCp1251("Сумма молярных долей находится вне пределов диапазона 98-102%");
            return false;
        }
    }
    return true;
}

bool TestPresentComp(TYPE_DATA_ALL_DLL& data, std::string& textError)
{
    const std::vector<TYPE_DATACHROM_COMP> records = ReadChromRecords(data);
    return SameComponentCount(records, textError) && SameComponentNames(records, textError) &&
           ComponentsKnown(data, records[0], textError) && GasComponentsKnown(data, textError) &&
           ComponentsCalibrated(data, records[0], textError);
}

bool TestPresentConcGrad(const TYPE_DATA_ALL_DLL& data, std::string& textError)
{
    NameList notCertified = CheckMessage("Отсутствует концентация градуировки в ГСО для компонентов: ");
    const std::vector<TYPE_DATACHROM_COMP> records = ReadChromRecords(data);
    if (records.empty()) {
        textError = notCertified.Text();
        return false;
    }
    const TYPE_DATACHROM_COMP& first = records[0];
    const ComponentTableView table = ComponentTableView::Of2008(data);
    for (int i = 0; i < ChromComponentCount(first); ++i) {
        bool passed = false;
        for (int row = 0; row < table.RowCount() && !passed; ++row) {
            if (!table.NameMatches(row, ComponentName(first, i))) continue;
            for (int d = 0; d < GasComponentCount(data) && !passed; ++d) {
                if (!table.NameMatches(row, GasComponentName(data, d))) continue;
                passed = data.Gso->Conc[d] != 0 || (MethaneByDifference(data) && row == 0);
                if (!passed) notCertified.Append(GasComponentName(data, d));
            }
        }
    }
    textError = notCertified.Text();
    return notCertified.Empty();
}

}  // namespace korvel::calc2008
