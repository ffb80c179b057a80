/*
 * Holds the nine result lists, two flat flag arrays and the section widths, and calls the
 * listeners after each change. Each flag array is cut into regions of kFlagRows entries. The range
 * tables map each region to the list whose cells it flags, so clearing a list zeroes its regions
 * and setting a flag notifies the owning list. Indices out of range are ignored by the setters and
 * read as 0.
 */
#include "runs/frame/result_model.h"

#include <algorithm>
#include <utility>

namespace korvel::runs {
namespace {

// The RowAlarmFlags regions of each list, as first region and count.
struct RegionRange {
    // Regions first to first + count - 1 belong to this list.
    ResultList list;
    int first;
    int count;
};

// Regions 12..15 belong to the primary calibration but are drawn by no
// list; they are cleared with its first list.
constexpr std::array<RegionRange, 8> kRowAlarmRanges{{
    {ResultList::Comp, 0, 2},
    {ResultList::ParamGas, 2, 1},
    {ResultList::ParamGas2, 3, 1},
    {ResultList::Grad, 4, 1},
    {ResultList::Accuracy, 5, 3},
    {ResultList::Grad, 8, 4},
    {ResultList::FirstGrad, 12, 8},
    {ResultList::FirstGrad2, 20, 4},
}};
// Linearity regions 0..5 flag the first list and 6..10 the second, covering all 11
// LineDetAlarmFlags regions.
constexpr std::array<RegionRange, 2> kLineDetRanges{{
    {ResultList::LineDet, 0, 6},
    {ResultList::LineDet2, 6, 5},
}};

// Both the region and the row are checked, so region * 100 + row stays inside the array.
bool InRange(int region, int row, int regions) {
    return region >= 0 && region < regions && row >= 0 && row < kFlagRows;
}

// A list can own several ranges, as Grad owns regions 4 and 8..11, so every matching range is
// zeroed, not just the first.
template <std::size_t N, std::size_t R>
void ZeroRegionsOf(ResultList list, const std::array<RegionRange, R>& ranges,
                   std::array<std::uint8_t, N>& flags) {
    for (const RegionRange& range : ranges) {
        if (range.list == list)
            std::fill_n(flags.begin() + range.first * kFlagRows, range.count * kFlagRows, 0);
    }
}

template <std::size_t R>
ResultList ListOfRegion(int region, const std::array<RegionRange, R>& ranges) {
    for (const RegionRange& range : ranges) {
        // The first containing range wins: region 9 lies in 8..11 and gives Grad.
        if (region >= range.first && region < range.first + range.count) return range.list;
    }
    // A region outside every range, such as -1, gets the last range's list (FirstGrad2 or
    // LineDet2).
    return ranges.back().list;
}

}  // namespace

// The separator goes only between cells: {"a","b"} gives "a; b", and an empty vector gives an
// empty line.
std::string JoinCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += kCellSeparator;
        line += cells[i];
    }
    return line;
}

// RowLine("N2", {"1","2"}) gives " N2; 1; 2"; with no cells the line is just the blank and the
// name.
std::string RowLine(std::string_view name, std::initializer_list<std::string_view> cells) {
    std::string line(1, ' ');
    line += name;
    for (std::string_view cell : cells) {
        line += kCellSeparator;
        line += cell;
    }
    return line;
}

// Lines and flags are both cleared before the single notification, so a listener sees the emptied
// state.
void ResultModel::Clear(ResultList list) {
    lines_[static_cast<int>(list)].clear();
    ZeroRegionsOf(list, kRowAlarmRanges, rowAlarmFlags_);
    ZeroRegionsOf(list, kLineDetRanges, lineDetAlarmFlags_);
    Notify(list);
}

// Each appended line notifies once, so filling n lines calls every listener n times.
void ResultModel::AddLine(ResultList list, std::string line) {
    lines_[static_cast<int>(list)].push_back(std::move(line));
    Notify(list);
}

const std::vector<std::string>& ResultModel::Lines(ResultList list) const {
    return lines_[static_cast<int>(list)];
}

// A flag out of range is dropped without any notification.
void ResultModel::SetRowFlag(int region, int row, std::uint8_t value) {
    if (!InRange(region, row, kRowAlarmRegions)) return;
    rowAlarmFlags_[region * kFlagRows + row] = value;
    // The list that draws the region is notified: region 5 notifies Accuracy.
    Notify(RowAlarmRegionList(region));
}

// A read out of range gives 0, the same as an unset flag.
std::uint8_t ResultModel::RowFlag(int region, int row) const {
    return InRange(region, row, kRowAlarmRegions) ? rowAlarmFlags_[region * kFlagRows + row] : 0;
}

void ResultModel::SetLineDetFlag(int region, int row, std::uint8_t value) {
    if (!InRange(region, row, kLineDetAlarmRegions)) return;
    lineDetAlarmFlags_[region * kFlagRows + row] = value;
    Notify(LineDetAlarmRegionList(region));
}

std::uint8_t ResultModel::LineDetFlag(int region, int row) const {
    return InRange(region, row, kLineDetAlarmRegions) ? lineDetAlarmFlags_[region * kFlagRows + row]
                                                      : 0;
}

// The section number is not checked, and a new section adds a map entry. Width listeners hear of
// the change before the general listeners, even when the width is unchanged.
void ResultModel::SetSectionWidth(ResultList list, int section, SectionWidth width) {
    sectionWidths_[static_cast<std::size_t>(list)][section] = width;
    for (const WidthListener& listener : widthListeners_) listener(list, section, width);
    Notify(list);
}

// A list whose sections no run has set gives an empty map.
const std::map<int, SectionWidth>& ResultModel::SectionWidths(ResultList list) const {
    return sectionWidths_[static_cast<std::size_t>(list)];
}

void ResultModel::AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

void ResultModel::AddWidthListener(WidthListener listener) { widthListeners_.push_back(std::move(listener)); }

// Listeners are called in the order they were added.
void ResultModel::Notify(ResultList list) const {
    for (const Listener& listener : listeners_) listener(list);
}

ResultList RowAlarmRegionList(int region) { return ListOfRegion(region, kRowAlarmRanges); }

ResultList LineDetAlarmRegionList(int region) { return ListOfRegion(region, kLineDetRanges); }

}  // namespace korvel::runs
