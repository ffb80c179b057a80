/*
 * Checks the composition records of a run's input stream against each other, against the component
 * table and against the reference gas in record.Gso, and fills record.LibraryIndex and
 * record.GsoIndex on the way. Each check writes its message list into Program.ErrorText through
 * Passed and, on failure, ORs a mode-dependent bit into the run word. RecordsOrEmpty guarantees at
 * least one record, so comps.front() is always valid.
 */
#include "runs/frame/input_checks.h"

#include <algorithm>

#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "korvel/name_list.h"
#include "runs/frame/component_names.h"

namespace korvel::runs {
namespace {

// Upper bound on the methane index before TestMethaneNotZero reads comp.Conc[m].
constexpr int kMaxComponents = 100;

// Names in check messages: the first after the heading, the others after " ,".
NameList Heading(const char* utf8) { return NameList(Utf8ToCp1251(utf8), " ,"); }

std::string_view GsoName(const TYPE_DATA_ALL_DLL& record, int g) { return FieldText(record.Gso->Name[g]); }

ComponentNames NamesOf(const RunContext& context, const TYPE_DATA_ALL_DLL& record)
{
    return ComponentNames(record, *context.Program.OtherData, context.Use2021());
}

// Sets ErrorText to the list; on names, ORs `bits` into the run's word.
bool Passed(RunContext& context, LoadMode mode, const NameList& list, std::uint32_t bits)
{
    // Written even when the list is empty, so a passing step still replaces the text an earlier
    // step left.
    context.Program.ErrorText = list.Text();
    if (list.Empty()) return true;
    RunWord(context, mode) |= bits;
    return false;
}

// The first three steps of the component checks; `bits` false leaves the
// status words alone.
bool SameAndKnownComponents(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode, bool bits,
                            const std::vector<TYPE_DATACHROM_COMP>& comps, const ComponentNames& names)
{
    const TYPE_DATACHROM_COMP& first = comps.front();
    const int c0 = ComponentCount(first);

    // Set before the count test so the failure return below finds its message in place; when the
    // counts agree, a later Passed overwrites it.
    context.Program.ErrorText = Utf8ToCp1251("Неоднородный компонентный состав в хроматограммах");
    // Each record is compared with the first, so a single record passes trivially.
    if (std::any_of(comps.begin() + 1, comps.end(), [&](const auto& comp) { return comp.CompCount != first.CompCount; })) {
        if (bits) RunWord(context, mode) |= cf_COMPONENT_SET;
        return false;
    }

    NameList missing = Heading("Неоднородный компонентный состав: ");
    for (int j = 0; j < c0; ++j) {
        const std::string_view name = FieldText(first.Name[j]);
        // A name missing from several records is appended once per record, so it can appear more
        // than once in the message.
        for (auto comp = comps.begin() + 1; comp != comps.end(); ++comp) {
            const bool present = std::any_of(comp->Name, comp->Name + ComponentCount(*comp), [&](const char(&other)[51]) {
                return Cp1251EqualNoCase(name, FieldText(other));
            });
            if (!present) missing.Append(name);
        }
    }
    if (!Passed(context, mode, missing, bits ? cf_COMPONENT_SET : 0)) return false;

    NameList unknown = Heading("Отсутствуют в справочных данных компоненты : ");
    for (int k = 0; k < c0; ++k) {
        const std::string_view name = FieldText(first.Name[k]);
        // LibraryIndex is filled for each known component even when another one is unknown and the
        // step fails, so it is only complete after a pass; TestPresentComp_12 relies on that.
        const int row = names.FirstRow(name);
        if (row < 0) unknown.Append(name);
        else record.LibraryIndex[k] = row;
    }
    return Passed(context, mode, unknown, bits ? cf_NO_DATA : 0);
}

// The records to check; a stream without any gives one empty record.
std::vector<TYPE_DATACHROM_COMP> RecordsOrEmpty(const TYPE_DATA_ALL_DLL& record)
{
    std::vector<TYPE_DATACHROM_COMP> comps = ReadCompRecords(record);
    // Keeps comps.front() valid when the stream holds no whole record.
    if (comps.empty()) comps.push_back(TYPE_DATACHROM_COMP{});
    return comps;
}

}  // namespace

std::vector<TYPE_DATACHROM_COMP> ReadCompRecords(const TYPE_DATA_ALL_DLL& record)
{
    std::vector<TYPE_DATACHROM_COMP> comps = ReadChromRecords(record);
    // Leaves the stream right after the last whole record: for 3 records, at 3 *
    // sizeof(TYPE_DATACHROM_COMP). A null stream is left alone.
    if (record.InputStream != nullptr) record.InputStream->SetPosition(comps.size() * sizeof(TYPE_DATACHROM_COMP));
    return comps;
}

bool TestPresentComp(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode)
{
    const std::vector<TYPE_DATACHROM_COMP> comps = RecordsOrEmpty(record);
    const ComponentNames names = NamesOf(context, record);
    if (!SameAndKnownComponents(context, record, mode, true, comps, names)) return false;
    // lm_CALC2 needs no reference gas, so only the three shared steps apply.
    if (mode == lm_CALC2) return true;

    NameList unknownGas = Heading("Отсутствуют в справочных данных компоненты ГСО: ");
    // Every GSO entry must be known to the table, not only those the chromatograms identify.
    for (int g = 0; g < GasComponentCount(record); ++g)
        if (names.FirstRow(GsoName(record, g)) < 0) unknownGas.Append(GsoName(record, g));
    if (!Passed(context, mode, unknownGas, cf_NO_DATA)) return false;

    NameList notInGas = Heading("Отсутствуют в ГСО компоненты: ");
    const TYPE_DATACHROM_COMP& first = comps.front();
    for (int k = 0; k < ChromComponentCount(first); ++k) {
        const std::string_view name = FieldText(first.Name[k]);
        bool found = false;
        // The component's name picks a table row, then a GSO entry must match that same row; the
        // first such entry becomes GsoIndex[k] and ends both loops.
        for (int row = 0; row < names.RowCount() && !found; ++row) {
            if (!names.Matches(name, row)) continue;
            for (int g = 0; g < GasComponentCount(record) && !found; ++g) {
                if (names.Matches(GsoName(record, g), row)) {
                    record.GsoIndex[k] = g;
                    found = true;
                }
            }
            // Methane by difference needs no certified value.
            if (!found && row == kMethaneRow && record.MethaneIndex >= 0) {
                record.GsoIndex[k] = -1;
                found = true;
            }
        }
        if (!found) notInGas.Append(name);
    }
    // The same failure sets a different bit in a calibration control (lm_GRAD) than in the other
    // modes.
    return Passed(context, mode, notInGas, mode == lm_GRAD ? gf_NO_CALIBRATION : cf_NO_CALIBRATION);
}

bool TestPresentConcGrad(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode)
{
    if (mode == lm_CALC2) return true;
    const std::vector<TYPE_DATACHROM_COMP> comps = RecordsOrEmpty(record);
    const ComponentNames names = NamesOf(context, record);
    // Methane may lack a certified value when it is determined by difference,
    // and in a method C composition, whose methane range check may zero it.
    const bool methaneMayBeZero = record.MethaneIndex >= 0 || (mode == lm_CALC && context.Program.TypeCalc == 4);

    NameList zero = Heading("Отсутствует концентрация градуировки в ГСО для компонентов: ");
    const TYPE_DATACHROM_COMP& first = comps.front();
    for (int k = 0; k < ChromComponentCount(first); ++k) {
        const std::string_view name = FieldText(first.Name[k]);
        bool done = false;
        for (int row = 0; row < names.RowCount() && !done; ++row) {
            if (!names.Matches(name, row)) continue;
            for (int g = 0; g < GasComponentCount(record) && !done; ++g) {
                if (!names.Matches(GsoName(record, g), row)) continue;
                // The first non-zero entry settles the component; zero entries met before it are
                // still listed unless the methane exemption applies.
                if (record.Gso->Conc[g] != 0) done = true;
                else if (!(row == kMethaneRow && methaneMayBeZero)) zero.Append(GsoName(record, g));
            }
        }
    }
    return Passed(context, mode, zero, mode == lm_GRAD ? gf_GSO_CONC : cf_NO_GSO_CONC);
}

bool TestMethaneNotZero(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode)
{
    const int m = record.MethaneIndex;
    for (const TYPE_DATACHROM_COMP& comp : ReadCompRecords(record)) {
        // A MethaneIndex outside 0..99 fails on the first record; a stream without whole records
        // passes, since ReadCompRecords adds no empty one.
        if (m >= 0 && m < kMaxComponents && comp.Conc[m] > 0) continue;
        return Fail(context, mode, Utf8ToCp1251("Сумма концентраций молярных долей компонентов больше 100%"),
                    mode == lm_CALC2 ? 0 : cf_SUM_RANGE);
    }
    return true;
}

bool TestSumConc(const TYPE_DATA_ALL_DLL& record)
{
    for (const TYPE_DATACHROM_COMP& comp : ReadCompRecords(record)) {
        double sum = 0;
        for (int k = 0; k < ComponentCount(comp); ++k) sum += comp.Conc[k];
        // Bounds are inclusive: sums of 98 and 102 pass, 97.9 fails. A stream without records
        // passes.
        if (sum < 98 || sum > 102) return false;
    }
    return true;
}

bool TestPresentComp_12(RunContext& context, TYPE_DATA_ALL_DLL& record, GsoLibraryRows& gsoLibraryRow)
{
    const std::vector<TYPE_DATACHROM_COMP> comps = RecordsOrEmpty(record);
    const ComponentNames names = NamesOf(context, record);
    // With bits false every status OR is 0, so only ErrorText reports a failure; lm_CALC merely
    // selects the word.
    if (!SameAndKnownComponents(context, record, lm_CALC, false, comps, names)) return false;

    const TYPE_DATACHROM_COMP& first = comps.front();
    for (int k = 0; k < ComponentCount(first); ++k) {
        record.GsoIndex[k] = -1;
        // The shared steps passed, so every LibraryIndex[k] up to ComponentCount(first) holds a
        // valid table row.
        const int row = record.LibraryIndex[k];
        for (int g = 0; g < GasComponentCount(record); ++g) {
            if (names.Matches(GsoName(record, g), row)) {
                record.GsoIndex[k] = g;
                break;
            }
        }
    }
    gsoLibraryRow.fill(-1);
    for (int g = 0; g < GasComponentCount(record); ++g)
        for (int row = 0; row < names.RowCount(); ++row)
            if (names.Matches(GsoName(record, g), row)) gsoLibraryRow[static_cast<std::size_t>(g)] = row;
    return true;
}

}  // namespace korvel::runs
