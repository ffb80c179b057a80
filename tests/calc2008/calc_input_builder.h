// Builds the input of a Tarnwick calculation in code: a current record from
// the library's allocator, the component table and synonyms the program hands
// over, chromatogram records and the reference gas.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/input_records.h"

namespace korvel::test {

// A component of a chromatogram or of the reference gas: UTF-8 name and molar fraction, %.
struct Component {
    std::string Name;
    double Conc;
};

// An additional component of a chromatogram, with its given expanded uncertainty, % mol.
struct AdditionalComponent {
    std::string Name;
    double Conc;
    double AddUnc;
};

class CalcInput {
public:
    // A fresh current record (LoadDataBeginDLL) with the whole GOST 31369-2008
    // table of the library and an empty synonym for every row.
    CalcInput();
    // Releases the record (FreeMemDLL).
    ~CalcInput();
    CalcInput(const CalcInput&) = delete;
    CalcInput& operator=(const CalcInput&) = delete;

    TYPE_DATA_ALL_DLL& Record() { return *record_; }
    const TYPE_DATA_ALL_DLL& Record() const { return *record_; }

    void SetSynonym(int row, std::string_view nameUtf8);
    // Appends one chromatogram: the measured components, then the additional
    // ones; the normalised fractions equal the measured ones.
    void AddChromatogram(const std::vector<Component>& measured, const std::vector<AdditionalComponent>& additional = {});
    // Changes chromatogram record k in the input stream.
    void EditChromatogram(int k, const std::function<void(TYPE_DATACHROM_COMP&)>& edit);
    void SetGas(const std::vector<Component>& gas);
    // LibraryIndex of every component of the first chromatogram: the table row of its name.
    void IndexComponents();
    // GsoIndex of every component of the first chromatogram: the gas entry of
    // the same name, -1 when the gas has none.
    void IndexGas();

private:
    TYPE_DATA_ALL_DLL* record_;
    std::vector<ComponentTable2008Row> table_;
    std::vector<std::array<char, 25>> synonyms_;
};

// Overwrites CompCount and ChromCompCount of the first chromatogram record.
void SetCounts(TYPE_DATA_ALL_DLL& record, int compCount, int chromCompCount);

// The table row named `nameUtf8` exactly; -1 when none.
int TableRowNamed(std::string_view nameUtf8);

}  // namespace korvel::test
