// The logic of the reference-data page ("Справочные данные"): the grid of
// components with their synonyms, the panel with the library values of the
// current component, the shading of the rows, the key rules of the synonym
// cells, and what leaving the page does with the synonyms the user typed. The
// window owns the widgets and mirrors this model; no Qt here. Texts are CP1251.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/tables/component_tables.h"
#include "core/tables/synonyms.h"

namespace korvel::core {

// Columns of the grid; row 0 and column 0 are fixed, data row k + 1 shows table row k.
enum ReferenceColumn { kColumnNumber = 0, kColumnName = 1, kColumnFormula = 2, kColumnSynonym = 3 };

inline constexpr char kKeyEnter = '\r';
inline constexpr char kKeyBackspace = '\b';

// One line of the value panel: a label at the left (a group heading has no
// value) and its value at the value column, both at Top pixels.
struct PanelLine {
    int Top = 0;
    std::string Label;
    std::string Value;
};

// How a grid cell is painted, in this order of precedence: the current row,
// a component that the current rules measure, a selected cell drawn plain
// (no selection highlight); else the grid paints the cell itself.
enum class CellShade { GridDefault, CurrentRow, Measured, Plain };

class ReferencePage {
public:
    explicit ReferencePage(const ComponentTables& tables) : tables_(tables) {}

    // Fills the grid for the table in use under the rules `typeCalc` and the
    // GOST 31369-2021 option, lays out the panel for that table and makes
    // the synonym cell of the first row current (which shows that component).
    void FillReferenceGrid(const SynonymLists& lists, int typeCalc, bool gost31369Option2021);

    int RowCount() const { return static_cast<int>(grid_.size()); }  // data rows + 1
    int TableRows() const { return RowCount() - 1; }
    const std::string& Cell(int column, int row) const { return grid_.at(row).at(column); }
    // A cell edited by the user.
    void SetCell(int column, int row, const std::string& text) { grid_.at(row).at(column) = text; }

    // The grid's current cell moved to row `row` (a click, or any change of the
    // current cell): that row becomes the current one, its synonym cell the
    // current cell, and the panel shows its component.
    void SelectRow(int row);
    int CurRow() const { return curRow_; }
    int CurrentColumn() const { return currentColumn_; }
    const std::vector<PanelLine>& Panel() const { return panel_; }

    CellShade Shade(int column, int row, bool selected) const;

    // A key typed into cell (column, row): false when it is to be dropped with
    // the error sound (a synonym cell already holding 24 characters takes only
    // Backspace and Enter).
    bool AcceptsKey(int column, int row, char key) const;
    // A key released in cell (column, row): the panel's synonym shows what the
    // synonym cell holds now (not after Enter).
    void KeyReleased(int column, int row, char key);
    // A double click in a synonym cell opens its editor.
    bool DoubleClickOpensEditor(int column, int row) const;

    // "В справочных данных обнаружены одинаковые имена компонентов: " and the
    // non-empty synonyms equal to a later row's synonym or name, in row order;
    // empty when none.
    std::string FindDuplicateComponentNames() const;
    // "Не заданы синонимы компонентов: " and the names of the rows without a
    // synonym; empty when none.
    std::string FindMissingSynonyms() const;
    // The first of the two messages that is not empty.
    std::string CheckSynonyms() const;
    // The synonym cells into entries 0..n-1 of lists.Synonyms.
    void CopyGridSynonyms(SynonymLists& lists) const;

private:
    bool IsDataCell(int column, int row) const;
    void ShowComponent(int row);

    const ComponentTables& tables_;
    std::vector<std::array<std::string, 4>> grid_;
    int typeCalc_ = 0;
    bool option2021_ = false;
    bool use2021_ = false;
    int curRow_ = -1;
    int currentColumn_ = kColumnSynonym;
    std::vector<PanelLine> panel_;
};

// Leaving the page (the page control's change): a failed check refuses the
// change and gives its message, for a box with the caption "Ошибка" and the
// error icon; nothing is stored then. Otherwise the grid's synonyms go into
// the lists, and when any differs from what was saved the event text
// "Изменен набор синонимов" goes to `postSynonymsEvent` (the journal event
// jev_SYNONYMS) and the synonyms are saved (a failed save throws, as
// SaveSynonyms does).
struct LeavePageResult {
    bool Allowed = true;
    std::string Message;  // why the change was refused
    bool Saved = false;   // the synonyms changed and were written
};
LeavePageResult LeaveReferencePage(const ReferencePage& page, SynonymLists& lists,
                                   const std::filesystem::path& programDir,
                                   const std::function<void(const std::string&)>& postSynonymsEvent);

}  // namespace korvel::core
