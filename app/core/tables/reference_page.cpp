// The reference-data page: grid, value panel, shading, key rules and the
// checks of the synonyms.
#include "core/tables/reference_page.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "korvel/cp1251.h"
#include "korvel/number_text.h"

namespace korvel::core {
namespace {

// This is what a panel line shows: nothing (a heading), the component name, its synonym, a double
// from the row, or the atom counts.
enum class PanelValue { None, Name, Synonym, Number, Atoms };

// One panel line of a layout: its label (UTF-8) and where its value comes
// from (for a number: the field's offset in the table row).
struct PanelItem {
    int top;
    const char* label;
    PanelValue value;
    // The offset is read only for Number (a double) and Atoms (bytes); it is 0 otherwise.
    std::size_t offset;
};

// These labels are shared by both layouts and by several groups within each.
constexpr const char* kM0 = "Температура измерения 0 град";
constexpr const char* kM15 = "Температура измерения 15 град";
constexpr const char* kM1555 = "Температура измерения 15,55 град";
constexpr const char* kM20 = "Температура измерения 20 град";
constexpr const char* kC0 = "Температура сгорания 0 град";
constexpr const char* kC15 = "Температура сгорания 15 град";
constexpr const char* kC1555 = "Температура сгорания 15,55 град";
constexpr const char* kC20 = "Температура сгорания 20 град";
constexpr const char* kC25 = "Температура сгорания 25 град";

using Row08 = ComponentTable2008Row;
using Row21 = ComponentTable2021Row;

// The synonym line is the third of both layouts.
constexpr std::size_t kSynonymLine = 2;

// Each Number offset points at a double field of the 2008 row; tops step by 16 pixels, with 20
// before each new group heading.
constexpr PanelItem kLayout2008[] = {
    {8, "1. Общие", PanelValue::None, 0},
    {24, "Название", PanelValue::Name, 0},
    {40, "Синоним", PanelValue::Synonym, 0},
    {56, "Молярная масса", PanelValue::Number, offsetof(Row08, MolarMass)},
    {76, "2. Коэффициент сжимаемости", PanelValue::None, 0},
    {92, kM0, PanelValue::Number, offsetof(Row08, Z0)},
    {108, kM15, PanelValue::Number, offsetof(Row08, Z15)},
    {124, kM20, PanelValue::Number, offsetof(Row08, Z20)},
    {144, "3. Коэффициент суммирования", PanelValue::None, 0},
    {160, kM0, PanelValue::Number, offsetof(Row08, SqrtB0)},
    {176, kM15, PanelValue::Number, offsetof(Row08, SqrtB15)},
    {192, kM20, PanelValue::Number, offsetof(Row08, SqrtB20)},
    {212, "4. Теплота сгорания молярная высшая", PanelValue::None, 0},
    {228, kC0, PanelValue::Number, offsetof(Row08, Hs0)},
    {244, kC15, PanelValue::Number, offsetof(Row08, Hs15)},
    {260, kC20, PanelValue::Number, offsetof(Row08, Hs20)},
    {276, kC25, PanelValue::Number, offsetof(Row08, Hs25)},
    {292, "5. Теплота сгорания молярная низшая", PanelValue::None, 0},
    {308, kC0, PanelValue::Number, offsetof(Row08, Hi0)},
    {324, kC15, PanelValue::Number, offsetof(Row08, Hi15)},
    {340, kC20, PanelValue::Number, offsetof(Row08, Hi20)},
    {356, kC25, PanelValue::Number, offsetof(Row08, Hi25)},
};

// The 2021 layout has the same shape for the 2021 row, with the 15.55-degree values added and a
// fourth group of atoms and uncertainties in place of the compressibility group.
constexpr PanelItem kLayout2021[] = {
    {8, "1. Общие", PanelValue::None, 0},
    {24, "Название", PanelValue::Name, 0},
    {40, "Синоним", PanelValue::Synonym, 0},
    {56, "Молярная масса", PanelValue::Number, offsetof(Row21, MolarMass)},
    {76, "2. Коэффициент суммирования", PanelValue::None, 0},
    {92, kM0, PanelValue::Number, offsetof(Row21, S0)},
    {108, kM15, PanelValue::Number, offsetof(Row21, S15)},
    {124, kM1555, PanelValue::Number, offsetof(Row21, S1555)},
    {140, kM20, PanelValue::Number, offsetof(Row21, S20)},
    {160, "3. Теплота сгорания молярная высшая", PanelValue::None, 0},
    {176, kC0, PanelValue::Number, offsetof(Row21, Hs0)},
    {192, kC15, PanelValue::Number, offsetof(Row21, Hs15)},
    {208, kC1555, PanelValue::Number, offsetof(Row21, Hs1555)},
    {224, kC20, PanelValue::Number, offsetof(Row21, Hs20)},
    {240, kC25, PanelValue::Number, offsetof(Row21, Hs25)},
    {260, "4. Дополнительно", PanelValue::None, 0},
    {276, "Атомный индекс", PanelValue::Atoms, offsetof(Row21, AtomsC)},
    {292, "Неопределенность коэф.суммирования", PanelValue::Number, offsetof(Row21, UncS)},
    {308, "Неопределенность высш.теплоты сгорания", PanelValue::Number, offsetof(Row21, UncHs)},
};

// This is the number of consecutive bytes read from AtomsC onward.
constexpr int kAtomKinds = 5;  // C, H, N, O, S

// The grid's number column: "   1" .. "   9", "  10" ...
std::string RowNumberText(int number)
{
    // Numbers up to 99 are padded to four characters; for example, 7 gives "   7" and 42 gives "
    // 42".
    return (number < 10 ? "   " : "  ") + std::to_string(number);
}

std::string JoinedMessage(const char* prefixUtf8, const std::vector<std::string>& names)
{
    // An empty message is how callers tell that the check passed.
    if (names.empty()) return {};
    std::string message = Utf8ToCp1251(prefixUtf8);
    // Only the prefix is converted, because the names come from grid cells, which are already
    // CP1251.
    for (std::size_t i = 0; i < names.size(); ++i) message += (i == 0 ? "" : ", ") + names[i];
    return message;
}

// The panel lines of `layout` for one table row (its bytes) and its synonym.
std::vector<PanelLine> PanelLines(std::span<const PanelItem> layout, const unsigned char* row,
                                  const std::string& name, const std::string& synonym)
{
    std::vector<PanelLine> lines;
    for (const PanelItem& item : layout) {
        PanelLine line{item.top, Utf8ToCp1251(item.label), {}};
        switch (item.value) {
        case PanelValue::None: break;
        case PanelValue::Name: line.Value = name; break;
        case PanelValue::Synonym: line.Value = synonym; break;
        case PanelValue::Number: {
            double number = 0;
            // The value is copied byte by byte from row + offset, so the field needs no alignment.
            std::memcpy(&number, row + item.offset, sizeof number);
            line.Value = FloatToStr(number);
            break;
        }
        case PanelValue::Atoms:
            // Each atom byte is printed as a number followed by two spaces; for example, 1,4,0,0,0
            // gives "1  4  0  0  0  ".
            for (int atom = 0; atom < kAtomKinds; ++atom) line.Value += std::to_string(row[item.offset + atom]) + "  ";
            break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

void ReferencePage::FillReferenceGrid(const SynonymLists& lists, int typeCalc, bool gost31369Option2021)
{
    // These are kept for Shade, which asks IsMeasuredComponent under the same rules.
    typeCalc_ = typeCalc;
    option2021_ = gost31369Option2021;
    use2021_ = Use2021Library(typeCalc, gost31369Option2021);
    const int rows = LibraryRowCount(use2021_);

    // One extra row is added for the fixed header row 0; for example, 66 table rows give 67 grid
    // rows.
    grid_.assign(static_cast<std::size_t>(rows) + 1, {});
    for (int k = 0; k < rows; ++k) {
        auto& cells = grid_[static_cast<std::size_t>(k) + 1];
        cells[kColumnNumber] = RowNumberText(k + 1);
        cells[kColumnName] = use2021_ ? FieldText(tables_.ComponentTable2021[k].Name)
                                      : FieldText(tables_.ComponentTable2008[k].Name);
        cells[kColumnFormula] = use2021_ ? FieldText(tables_.ComponentTable2021[k].Formula)
                                         : FieldText(tables_.ComponentTable2008[k].Formula);
        // A synonym list shorter than the table leaves the remaining cells empty, which
        // FindMissingSynonyms then reports.
        if (static_cast<std::size_t>(k) < lists.Synonyms.size()) cells[kColumnSynonym] = lists.Synonyms[k];
    }
    // This shows the first component, replacing any panel left from the previous table.
    SelectRow(1);
}

bool ReferencePage::IsDataCell(int column, int row) const
{
    // Data cells are columns 1..3 of rows 1..RowCount()-1, so the number column and the header row
    // are never data cells.
    return column > kColumnNumber && column <= kColumnSynonym && row > 0 && row < RowCount();
}

void ReferencePage::SelectRow(int row)
{
    // An out-of-range row leaves no current row but keeps the old panel and current column.
    curRow_ = -1;
    if (row <= 0 || row >= RowCount()) return;
    curRow_ = row;
    currentColumn_ = kColumnSynonym;
    ShowComponent(row);
}

void ReferencePage::ShowComponent(int row)
{
    // Grid row 1 is table row 0.
    const int k = row - 1;
    // The synonym comes from the grid, so an edited but unsaved synonym shows.
    const std::string& synonym = Cell(kColumnSynonym, row);
    if (use2021_) {
        const auto& tableRow = tables_.ComponentTable2021[k];
        panel_ = PanelLines(kLayout2021, reinterpret_cast<const unsigned char*>(&tableRow),
                            std::string(FieldText(tableRow.Name)), synonym);
    } else {
        const auto& tableRow = tables_.ComponentTable2008[k];
        panel_ = PanelLines(kLayout2008, reinterpret_cast<const unsigned char*>(&tableRow),
                            std::string(FieldText(tableRow.Name)), synonym);
    }
}

CellShade ReferencePage::Shade(int column, int row, bool selected) const
{
    // The checks run in CellShade's order of precedence, so the current row wins over a measured
    // component.
    if (!IsDataCell(column, row)) return CellShade::GridDefault;
    if (row == curRow_) return CellShade::CurrentRow;
    // Grid row minus one is the table row, judged under the rules stored by FillReferenceGrid.
    if (IsMeasuredComponent(tables_, typeCalc_, option2021_, row - 1)) return CellShade::Measured;
    // Plain applies only to selected cells of rows that are neither measured nor current, so they
    // show no selection highlight.
    if (selected) return CellShade::Plain;
    return CellShade::GridDefault;
}

bool ReferencePage::AcceptsKey(int column, int row, char key) const
{
    // Enter and Backspace always pass, so a full cell can still be shortened or confirmed.
    if (key == kKeyEnter || key == kKeyBackspace) return true;
    // The limit counts bytes of the CP1251 text, one per character, and applies only to synonym
    // data cells.
    return !(column == kColumnSynonym && IsDataCell(column, row) && Cell(column, row).size() >= kSynonymMaxLength);
}

void ReferencePage::KeyReleased(int column, int row, char key)
{
    // Enter, and keys outside synonym data cells, leave the panel alone.
    if (key == kKeyEnter || column != kColumnSynonym || !IsDataCell(column, row)) return;
    // The panel is empty until a row has been selected; after that, its synonym line mirrors the
    // cell.
    if (panel_.size() > kSynonymLine) panel_[kSynonymLine].Value = Cell(column, row);
}

bool ReferencePage::DoubleClickOpensEditor(int column, int row) const
{
    return column == kColumnSynonym && IsDataCell(column, row);
}

std::string ReferencePage::FindDuplicateComponentNames() const
{
    std::vector<std::string> listed;
    const int n = TableRows();
    // The last row has no later row to compare against, so i stops one short; each synonym is
    // compared with every later row's synonym and name.
    for (int i = 0; i < n - 1; ++i) {
        const std::string& synonym = Cell(kColumnSynonym, i + 1);
        // An empty synonym is a missing one, named by FindMissingSynonyms; two
        // of them are no pair of equal names.
        if (synonym.empty()) continue;
        for (int j = i + 1; j < n; ++j) {
            if (synonym == Cell(kColumnSynonym, j + 1) || synonym == Cell(kColumnName, j + 1)) {
                // Each row is listed at most once, so a value held by rows 1, 4 and 9 is listed
                // for rows 1 and 4, giving "X, X".
                listed.push_back(synonym);
                break;
            }
        }
    }
    return JoinedMessage("В справочных данных обнаружены одинаковые имена компонентов: ", listed);
}

std::string ReferencePage::FindMissingSynonyms() const
{
    std::vector<std::string> names;
    // Rows are grid rows, and the name reported is the component's name column.
    for (int row = 1; row < RowCount(); ++row)
        if (Cell(kColumnSynonym, row).empty()) names.push_back(Cell(kColumnName, row));
    return JoinedMessage("Не заданы синонимы компонентов: ", names);
}

std::string ReferencePage::CheckSynonyms() const
{
    // Missing synonyms are checked only when no duplicates are found.
    std::string message = FindDuplicateComponentNames();
    return message.empty() ? FindMissingSynonyms() : message;
}

void ReferencePage::CopyGridSynonyms(SynonymLists& lists) const
{
    // The list is grown to the table's row count but never shrunk, so entries past it keep their
    // values.
    const auto n = static_cast<std::size_t>(TableRows());
    if (lists.Synonyms.size() < n) lists.Synonyms.resize(n);
    for (std::size_t k = 0; k < n; ++k) lists.Synonyms[k] = Cell(kColumnSynonym, static_cast<int>(k) + 1);
}

LeavePageResult LeaveReferencePage(const ReferencePage& page, SynonymLists& lists,
                                   const std::filesystem::path& programDir,
                                   const std::function<void(const std::string&)>& postSynonymsEvent)
{
    LeavePageResult result;
    // A refused change returns before CopyGridSynonyms, so the lists keep what they held.
    result.Message = page.CheckSynonyms();
    if (!result.Message.empty()) {
        result.Allowed = false;
        return result;
    }
    page.CopyGridSynonyms(lists);
    // Only entries present in both the saved list and the table are compared; for example, 62
    // saved entries against 66 rows compares entries 0..61.
    const std::size_t n = std::min(lists.SynonymsSaved.size(), static_cast<std::size_t>(page.TableRows()));
    bool changed = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (lists.Synonyms[k] != lists.SynonymsSaved[k]) {
            // SynonymsSaved takes the new value, so the next leave compares against it.
            lists.SynonymsSaved[k] = lists.Synonyms[k];
            changed = true;
        }
    }
    if (changed) {
        // The event goes out before the save, and only when a callback is set.
        if (postSynonymsEvent) postSynonymsEvent(Utf8ToCp1251("Изменен набор синонимов"));
        SaveSynonyms(programDir, lists);
        // Saved is set only after SaveSynonyms returns.
        result.Saved = true;
    }
    return result;
}

}  // namespace korvel::core
