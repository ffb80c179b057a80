// Inputs of the control exports of the three GOST 31371.7-2020 builds, built
// the way the program's runs build them: a calculation record with the
// method's copy of the GOST 31369-2021 component table, the first reference
// gas, the input stream and the report read back from the report stream.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "korvel/format_settings.h"

namespace korvel::test {

// Rows of the 2021 table the control tests use.
constexpr int kMethaneRow2021 = 0;
constexpr int kEthaneRow2021 = 1;
constexpr int kPropaneRow2021 = 2;
constexpr int kUnlistedRow2021 = 30;  // ethylcyclopentane: no method lists it
constexpr int kNitrogenRow2021 = 51;
constexpr int kOxygenRow2021 = 52;
constexpr int kCarbonDioxideRow2021 = 53;

// A build of the library as the control tests see it: its method constant
// and its component codes (place of a component in the method's list).
struct ControlBuild {
    const char* name;
    int methodConstant;
    std::vector<RowCode> codes;
};

inline const ControlBuild& BuildA()
{
    static const ControlBuild build{"Tarnwick2020A", 2, {{0, 1}, {1, 2}, {2, 3}, {53, 14}, {52, 17}, {51, 18}}};
    return build;
}
inline const ControlBuild& BuildB()
{
    static const ControlBuild build{"Tarnwick2020B", 3, {{0, 1}, {1, 2}, {2, 3}, {53, 10}, {52, 13}, {51, 14}}};
    return build;
}
inline const ControlBuild& BuildC()
{
    static const ControlBuild build{"Tarnwick2020C", 4, kMethodC2021};
    return build;
}

inline void PrintTo(const ControlBuild& build, std::ostream* out) { *out << build.name; }

// A calculation record of a control run with the method's 2021 table; the
// decimal comma is set for the run and restored after it.
class ControlRun {
public:
    explicit ControlRun(const ControlBuild& build)
        : table_(WithCodes(LibraryTable2021(), build.codes)), record_(NewRecord())
    {
        saved_ = ProgramFormatSettings().DecimalSeparator;
        ProgramFormatSettings().DecimalSeparator = ',';
        other_.Library2021 = table_.data();
        other_.Use2021 = 1;
        record_->LibraryCount = static_cast<int>(table_.size());
        record_->MethaneIndex = -1;
        record_->DigitNoGost = 1;
        record_->NumDigit = 4;
        std::memset(record_->Gso, 0, sizeof *record_->Gso);
    }
    ~ControlRun() { ProgramFormatSettings().DecimalSeparator = saved_; }
    ControlRun(const ControlRun&) = delete;
    ControlRun& operator=(const ControlRun&) = delete;

    TYPE_DATA_ALL_DLL& Data() { return *record_; }
    TYPE_OTHER_DLL& Other() { return other_; }
    std::vector<ComponentTable2021Row>& Table() { return table_; }

    // Adds a component to the first reference gas; returns its gas row.
    int AddGas(int tableRow, double conc, double unc = 0)
    {
        TYPE_DATA_GSO& gas = *record_->Gso;
        SetFieldText(gas.Name[gas.Count], FieldText(table_[tableRow].Name));
        gas.Conc[gas.Count] = conc;
        gas.Unc[gas.Count] = unc;
        return gas.Count++;
    }

    template <class Record>
    void AppendInput(const Record& record)
    {
        MemoryStream& in = *record_->InputStream;
        in.WriteAt(in.Size(), &record, sizeof record);
    }

    template <class Record>
    Record Report(std::size_t offset) const
    {
        Record record{};
        EXPECT_TRUE(record_->ReportStream->ReadRecord(offset, record)) << "report record at " << offset;
        return record;
    }
    std::size_t ReportSize() const { return record_->ReportStream->Size(); }

private:
    std::vector<ComponentTable2021Row> table_;
    Record record_;
    TYPE_OTHER_DLL other_{};
    char saved_;
};

// The CP1251 text of a UTF-8 literal, for byte-exact comparisons of report texts.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1251(utf8); }

}  // namespace korvel::test
