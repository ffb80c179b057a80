// A calculation as a run driver prepares it for an engine: a zeroed
// calculation record from the allocator, the program's method tables for the
// rules (TypeCalc) and the data edition, synonyms, the first reference gas,
// one TYPE_DATACHROM_COMP record per chromatogram in the input stream, the
// component maps (LibraryIndex, GsoIndex, MethaneIndex, the helium, neon and
// argon indices) and the settings record. Tests call the engine entries
// directly with Record() and Context() and read the report with Report().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "composition_sample.h"
#include "core/tables/component_tables.h"
#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "report_bytes.h"

namespace korvel::test {

// The text of a record field, converted to UTF-8.
template <std::size_t N>
std::string Utf8Field(const char (&field)[N])
{
    return Cp1251ToUtf8(FieldText(field));
}

// The library tables and the program's method copies, loaded once.
inline const core::ComponentTables& ProgramComponentTables()
{
    static const std::unique_ptr<core::ComponentTables> tables = [] {
        auto loaded = std::make_unique<core::ComponentTables>();
        core::LoadLibraryComponentTables(*loaded);
        core::BuildMethodComponentTables(*loaded);
        return loaded;
    }();
    return *tables;
}

class EngineFixture {
public:
    // The rules 0..4 (GOST 31371.7-2008, GOST 31371.1-2-2008, 2020 methods A,
    // B, C); use2021: the GOST 31369-2021 data, always on for the 2020 rules.
    // The settings start at the standard conditions (combustion 25 °C,
    // metering 20 °C, 101.325 kPa), NumDigit 4, the GOST rounding.
    explicit EngineFixture(int typeCalc = 0, bool use2021 = false)
        : tables_(std::make_unique<core::ComponentTables>(ProgramComponentTables())), typeCalc_(typeCalc)
    {
        const bool with2021 = core::Use2021Library(typeCalc, use2021);
        const core::CalcTables calcTables = core::TablesForTypeCalc(*tables_, typeCalc);
        TYPE_DATA_ALL_DLL& data = Record();
        data.Library = calcTables.Library;
        data.LibraryCount = core::LibraryRowCount(with2021);
        data.SynonymTable = synonyms_;
        data.NumDigit = 4;
        data.FireCalc = with2021 ? 4 : 3;
        data.Mesur = with2021 ? 3 : 2;
        data.MethaneIndex = -10;
        other_.Library2021 = calcTables.Library2021;
        other_.Pressure = 101.325;
        other_.Use2021 = with2021 ? 1 : 0;
        other_.HeliumIndex = other_.NeonIndex = other_.ArgonIndex = -1;
        for (int row = 0; row < data.LibraryCount; ++row) SetFieldText(synonyms_[row], TableName(row));
    }

    TYPE_DATA_ALL_DLL& Record() { return *record_; }
    TYPE_OTHER_DLL& Other() { return other_; }
    const core::ComponentTables& Tables() const { return *tables_; }

    // The program-wide values the context refers to.
    std::uint32_t CalcFlags = 0;
    std::uint32_t GradFlags = 0;
    GroupMasses GroupMassConc{};
    std::uint8_t Passport = 0;
    bool Sum100Percent = false;

    engines::EngineContext Context()
    {
        return engines::EngineContext{
            .OtherData = other_,
            .CalcFlags = CalcFlags,
            .GradFlags = GradFlags,
            .GroupMassConc = GroupMassConc,
            .Passport = Passport,
            .Sum100Percent = Sum100Percent,
            .TypeCalc = static_cast<std::uint8_t>(typeCalc_),
        };
    }

    // The first reference gas; set it before the sample, whose GsoIndex it gives.
    void SetGas(std::initializer_list<GasComponent> components) { korvel::test::SetGas(*record_->Gso, components); }

    // The input stream and the component maps for the sample, as the run's
    // input assembly writes them.
    void SetSample(const Sample& sample)
    {
        WriteChromRecords(*record_->InputStream, sample);
        TYPE_DATA_ALL_DLL& data = Record();
        bool methane = false;
        other_.HeliumIndex = other_.NeonIndex = other_.ArgonIndex = -1;
        for (int i = 0; i < sample.ComponentCount(); ++i) {
            const int row = TableRow(sample.Name(i));
            EXPECT_GE(row, 0) << "no table row for " << sample.Name(i);
            data.LibraryIndex[i] = row;
            data.GsoIndex[i] = GasEntry(sample.Name(i));
            if (row == 0) methane = true;
            if (other_.Use2021 != 0) {
                if (row == kHeliumRow) other_.HeliumIndex = i;
                if (row == kNeonRow) other_.NeonIndex = i;
                if (row == kArgonRow) other_.ArgonIndex = i;
            }
        }
        data.MethaneIndex = sample.byDifference >= 0 ? sample.byDifference : methane ? -1 : -10;
    }

    // The row of the table in use named `utf8Name` (ignoring case); -1 when none is.
    int TableRow(std::string_view utf8Name) const
    {
        const std::string name = Utf8ToCp1251(utf8Name);
        for (int row = 0; row < record_->LibraryCount; ++row)
            if (Cp1251EqualNoCase(TableName(row), name)) return row;
        return -1;
    }

    ReportBytes Report() const { return ReportBytes(*record_->ReportStream); }

private:
    // Rows of helium, neon and argon in both tables.
    static constexpr int kHeliumRow = 48;
    static constexpr int kNeonRow = 49;
    static constexpr int kArgonRow = 50;

    std::string_view TableName(int row) const
    {
        return other_.Use2021 != 0 ? FieldText(other_.Library2021[row].Name) : FieldText(record_->Library[row].Name);
    }

    int GasEntry(std::string_view utf8Name) const
    {
        const TYPE_DATA_GSO& gas = *record_->Gso;
        for (int q = 0; q < gas.Count; ++q)
            if (Cp1251EqualNoCase(FieldText(gas.Name[q]), Utf8ToCp1251(utf8Name))) return q;
        return -1;
    }

    std::unique_ptr<core::ComponentTables> tables_;
    int typeCalc_;
    test::Record record_ = NewRecord();
    char synonyms_[kComponentTable2021Rows][25] = {};
    TYPE_OTHER_DLL other_{};
};

}  // namespace korvel::test
