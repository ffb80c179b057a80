// How the nine result lists show their lines, without any widget: the cells
// of a line, how many columns the rules TypeCalc show, which cells a flag
// region marks red, the one- or two-line column titles, the start-up column
// widths, and which lists a page's folder change or a refresh empties.
// Texts are code page 1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runs/frame/result_model.h"

namespace korvel::ui::logic {

using runs::ResultList;
using runs::kResultListCount;

// Number of header sections of a list (its widest layout).
int SectionCount(ResultList list);

// Number of cells drawn per line under the rules.
int ColumnCount(ResultList list, int typeCalc, bool use2021Library);

// The first `columns` cells of a line: each ";" ends a cell, the blank the
// runs write after it stays at the start of the next cell; a line with fewer
// cells repeats its last one in the further columns. An empty line has none.
std::vector<std::string> SplitCells(std::string_view line, int columns);

// The text a cell is drawn with: a cell of exactly " -" in the second
// primary-calibration list is padded with 12 blanks.
std::string ShownCell(ResultList list, std::string cell);

// The flag region whose entry for a row draws the cell of column `column`
// red italic: a region of RowAlarmFlags, or of LineDetAlarmFlags for the two
// linearity lists.
struct FlagRegion {
    bool LineDet = false;
    int Region = 0;
    bool operator==(const FlagRegion&) const = default;
};
std::optional<FlagRegion> FlaggedRegion(ResultList list, int column, int typeCalc, bool use2021Library);

// The title of a header section: nothing, one line, or two lines.
struct SectionTitle {
    std::string First;
    std::string Second;  // empty for a one-line title
    bool operator==(const SectionTitle&) const = default;
};
SectionTitle HeaderTitle(ResultList list, int section, int typeCalc, bool use2021Library);

// The section widths a list starts with, section 0 first, in units of the
// grid's character width (0 hides the section).
std::vector<int> StartWidths(ResultList list, int typeCalc, bool use2021Library);
// The section widths the settings' OK lays a list out with; none when OK
// leaves the list as it is (the linearity lists, the primary-calibration
// lists but under method C, the second properties list under GOST 31371.1-2).
std::optional<std::vector<int>> SettingsOkWidths(ResultList list, int typeCalc, bool use2021Library);

// The unit of column widths: the width of the letter "н", never below 1
// (the average character width when the letter measures 0).
int GridCharWidth(int letterWidth, int averageCharWidth);

// The result lists below page 0..5.
std::vector<ResultList> PageResultLists(int page);
// Lists a new folder empties: the active page's (but the second linearity
// list), or with one folder for every page all but the second linearity list.
std::vector<ResultList> ListsClearedByFolderChoice(int page, bool generalBook);
// Lists a refresh of every folder empties.
std::vector<ResultList> ListsClearedByRefresh();

}  // namespace korvel::ui::logic
