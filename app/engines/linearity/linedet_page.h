// What the detector linearity control needs of the linearity page of the
// main window: the captions of its chromatogram list, its two result lists
// and the cell flags that draw them red. The window supplies it; tests use a
// recorder.
#pragma once

#include <string>

namespace korvel::engines {

// The two result lists of the page.
enum class LineDetList { Repeatability, Deviation };

// LineDetAlarmFlags regions: 0..4 the relative standard deviation of level
// 1..5 (first list), 5 the correlation (first list), 6..10 the deviation of
// level 1..5 (second list).
constexpr int kLineDetRsdRegion = 0;
constexpr int kLineDetCorrelationRegion = 5;
constexpr int kLineDetDeviationRegion = 6;

class LineDetPage {
public:
    virtual ~LineDetPage() = default;
    // The caption of item `item` of the chromatogram list: one character,
    // then the file name (UTF-8, as the file system gives it); empty for an
    // index the list does not hold.
    virtual std::string Caption(int item) const = 0;
    // Empties both result lists and zeroes their flag regions.
    virtual void ClearLists() = 0;
    // Appends a line (code page 1251) to a result list.
    virtual void AddLine(LineDetList list, std::string line) = 0;
    // Flags row `row` of flag region `region`.
    virtual void SetAlarm(int region, int row) = 0;
};

}  // namespace korvel::engines
