// The result lists of the main window as plain data: the nine lists of text
// lines the runs fill and the flag bytes that mark the cells to be drawn red.
// The window observes it; tests inspect it; an automatic run never touches it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::runs {

// The nine result lists, one per list control of the main window.
enum class ResultList : int {
    Comp,        // composition page, components
    ParamGas,    // composition page, gas properties
    ParamGas2,   // properties page
    Grad,        // calibration-control page
    Accuracy,    // accuracy-control page
    FirstGrad,   // primary-calibration page, first list
    FirstGrad2,  // primary-calibration page, second list
    LineDet,     // linearity page, first list
    LineDet2,    // linearity page, second list
};
constexpr int kResultListCount = 9;

// Flag regions: one entry per list row; rows from kFlagRows on get no flag.
constexpr int kFlagRows = 100;
constexpr int kRowAlarmRegions = 24;      // RowAlarmFlags
constexpr int kLineDetAlarmRegions = 11;  // LineDetAlarmFlags

// The separator of the cells of a list line.
inline constexpr std::string_view kCellSeparator = "; ";

// Joins the cells of one list line with "; ", keeping every cell as it is.
std::string JoinCells(const std::vector<std::string>& cells);
// The line of a report row: a blank and the row's name, then its cells as
// they stand, all joined by "; ".
std::string RowLine(std::string_view name, std::initializer_list<std::string_view> cells);

// A section (column) of a result list whose visibility a run decides: its
// minimum width in pixels and its width in GridCharWidth units; 0 and 0 hide it.
struct SectionWidth {
    int MinWidth = 0;
    int Chars = 0;
    bool operator==(const SectionWidth&) const = default;
};

class ResultModel {
public:
    // Called with the list whose lines or flags changed.
    using Listener = std::function<void(ResultList)>;
    // Called with the section a run has just given a width.
    using WidthListener = std::function<void(ResultList, int section, SectionWidth)>;

    // Empties the list and zeroes every flag region that belongs to it.
    void Clear(ResultList list);
    // Appends one line (code page 1251 text, cells joined by "; ").
    void AddLine(ResultList list, std::string line);
    const std::vector<std::string>& Lines(ResultList list) const;

    // Sets entry `row` of a RowAlarmFlags region; a region or row outside
    // the array is ignored.
    void SetRowFlag(int region, int row, std::uint8_t value = 1);
    std::uint8_t RowFlag(int region, int row) const;
    // The same for the LineDetAlarmFlags regions of the linearity lists.
    void SetLineDetFlag(int region, int row, std::uint8_t value = 1);
    std::uint8_t LineDetFlag(int region, int row) const;

    // The whole arrays, entry 100 * region + row, for drawing.
    const std::array<std::uint8_t, kRowAlarmRegions * kFlagRows>& RowAlarmFlags() const {
        return rowAlarmFlags_;
    }
    const std::array<std::uint8_t, kLineDetAlarmRegions * kFlagRows>& LineDetAlarmFlags() const {
        return lineDetAlarmFlags_;
    }

    // The width a run gave a section; none for a section no run has set.
    void SetSectionWidth(ResultList list, int section, SectionWidth width);
    const std::map<int, SectionWidth>& SectionWidths(ResultList list) const;

    void AddListener(Listener listener);
    void AddWidthListener(WidthListener listener);

private:
    void Notify(ResultList list) const;

    std::array<std::vector<std::string>, kResultListCount> lines_;
    std::array<std::map<int, SectionWidth>, kResultListCount> sectionWidths_;
    std::array<std::uint8_t, kRowAlarmRegions * kFlagRows> rowAlarmFlags_{};
    std::array<std::uint8_t, kLineDetAlarmRegions * kFlagRows> lineDetAlarmFlags_{};
    std::vector<Listener> listeners_;
    std::vector<WidthListener> widthListeners_;
};

// The list whose cells a RowAlarmFlags / LineDetAlarmFlags region flags.
ResultList RowAlarmRegionList(int region);
ResultList LineDetAlarmRegionList(int region);

}  // namespace korvel::runs
