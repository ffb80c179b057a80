// What Tarnwick's control and composition calculations read from the current
// record: the chromatogram records, their counts, the normative group and the
// certified value of each component, checked once so that no calculation
// reads outside an array. Counts out of their arrays make the input unusable.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/input_records.h"
#include "korvel/norms_2008.h"

namespace korvel::calc2008 {

class LibCalcInput {
public:
    // The input of the record when its stream holds at least `minRecords`
    // whole chromatogram records and the first one's CompCount (0..100) and
    // ChromCompCount (0..CompCount) fit their arrays; none otherwise.
    static std::optional<LibCalcInput> Read(const TYPE_DATA_ALL_DLL& data, std::size_t minRecords);

    const TYPE_DATA_ALL_DLL& Data() const { return *data_; }
    // x into a number cell with the record's significant digits.
    void Digits(double x, char* cell) const;
    const std::vector<TYPE_DATACHROM_COMP>& Records() const { return records_; }
    int CompCount() const { return compCount_; }
    int ChromCompCount() const { return chromCompCount_; }
    bool IsAdditional(int i) const { return i >= chromCompCount_; }
    // The component whose value is methane determined by difference.
    bool IsMethaneByDifference(int i) const { return i == methaneIndex_; }
    bool MethaneByDifference() const { return methaneIndex_ >= 0; }
    // The component's name in the first record (CP1251).
    std::string_view Name(int i) const;

    // The table row of component i; null when LibraryIndex lies outside the table.
    const ComponentTable2008Row* TableRow(int i) const;
    // The GOST 31371.7-2008 group of component i, 0..17; none when its row has
    // no normative data or it has no row.
    std::optional<std::size_t> Group(int i) const;
    // The certified molar fraction of component i in the reference gas: the
    // entry at GsoIndex, and for methane determined by difference (which has no
    // GsoIndex) the gas's entry named as table row 0 or its synonym. False when
    // there is none.
    bool CertifiedConc(int i, double* conc) const;
    // The value of component i in record k: with methane by analysis its
    // normalised fraction, with methane by difference its measured one (which
    // then holds the methane obtained by difference), %.
    double Value(std::size_t k, int i) const;
    // The given expanded uncertainty, % mol, of additional component i in
    // record k; 0 past the ten the record holds.
    double AddUnc(std::size_t k, int i) const;

    // The lines of component i's group g: for methane determined by
    // difference the lines of that methane.
    norms2008::NormLine UncertaintyLine(int i, std::size_t g) const;
    norms2008::NormLine ConvergenceLine(int i, std::size_t g) const;

private:
    LibCalcInput() = default;

    const TYPE_DATA_ALL_DLL* data_ = nullptr;
    std::vector<TYPE_DATACHROM_COMP> records_;
    int compCount_ = 0;
    int chromCompCount_ = 0;
    int methaneIndex_ = -1;
};

}  // namespace korvel::calc2008
