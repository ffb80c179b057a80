// The input of the GOST 31369-2008 property worker, built the way the
// composition exports hand it over: a calculation record with the method's
// copy of the 2008 component table, the chromatogram records, a placeholder
// report header in the report stream, and the reported composition with the
// components' convergence.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "build_probe.h"
#include "calc_fixture.h"
#include "korvel/format_settings.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_layouts.h"

namespace korvel::test {

// The 2008 table rows of the components the worker tests use with their
// codes in the method of a build.
inline std::vector<RowCode> MethodCodes2008(const BuildProbe& build)
{
    switch (build.methodConstant) {
    case 2: return {{0, 1}, {1, 2}, {2, 3}, {48, 15}, {51, 18}, {53, 14}, {38, 19}};
    case 3: return {{0, 1}, {1, 2}, {2, 3}, {48, 11}, {51, 14}, {53, 10}, {38, 15}};
    default: return {{0, 1}, {1, 2}, {2, 3}, {48, 16}, {51, 19}, {53, 15}, {38, 20}, {59, 10}};
    }
}

// The report header a build's composition writes before the worker runs.
inline std::size_t HeaderSize(const BuildProbe& build)
{
    return build.methodConstant == 4 ? 16719 : kInformReportCalc2020AB.size;
}

struct WorkerComponent {
    std::string name;  // UTF-8, as the table names it
    int row;           // its row of the 2008 table
};

class WorkerInput {
public:
    // `components`: the measured components, then `additional` more entered by hand.
    WorkerInput(const BuildProbe& build, std::vector<WorkerComponent> components, int additional = 0)
        : build_(build), components_(std::move(components)), additional_(additional),
          table_(WithCodes(LibraryTable2008(), MethodCodes2008(build)))
    {
        TYPE_DATA_ALL_DLL& data = *record_;
        data.Library = table_.data();
        data.LibraryCount = kComponentTable2008Rows;
        data.MethaneIndex = -1;
        data.Mesur = 2;
        data.FireCalc = 3;
        data.NumDigit = 4;
        for (std::size_t i = 0; i < components_.size(); ++i) data.LibraryIndex[i] = components_[i].row;
        header_.assign(HeaderSize(build), static_cast<char>(0xAB));
        data.ReportStream->WriteAt(0, header_.data(), header_.size());
    }

    TYPE_DATA_ALL_DLL& Data() { return *record_; }

    // One chromatogram: the measured molar fractions of every component, %,
    // and the uncertainties entered with the additional ones.
    void AddRecord(const std::vector<double>& conc, const std::vector<double>& addUnc = {})
    {
        TYPE_DATACHROM_COMP chrom{};
        chrom.CompCount = static_cast<std::int32_t>(components_.size());
        chrom.ChromCompCount = static_cast<std::int32_t>(components_.size()) - additional_;
        chrom.AddCompCount = additional_;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            SetFieldText(chrom.Name[i], Utf8ToCp1251(components_[i].name));
            chrom.Conc[i] = conc[i];
        }
        for (std::size_t k = 0; k < addUnc.size(); ++k) chrom.AddUnc[k] = addUnc[k];
        const std::size_t records = ChromRecordCount(*record_);
        record_->InputStream->WriteRecord(records * sizeof chrom, chrom);
    }

    struct Result {
        INFORM_REPORT_PARAMETER_GAS param;
        INFORM_REPORT_PARAMETER_GAS_KCAL kcal;
    };

    Result Run(const std::vector<double>& conc, const std::vector<double>& conv, bool noUncertainty = false)
    {
        Result result;
        std::memset(&result, 0x5A, sizeof result);  // every byte is written
        build_.fullStructGas2008(*record_, result.param, result.kcal, noUncertainty, conv.empty() ? nullptr : conv.data(),
                                 conc.data());
        return result;
    }

    // The report header as the stream now holds it, and whether it changed.
    std::vector<char> Header() const
    {
        std::vector<char> header(header_.size());
        EXPECT_TRUE(record_->ReportStream->ReadAt(0, header.data(), header.size()));
        return header;
    }
    bool HeaderUntouched() const { return Header() == header_; }
    // The UTF-8 text of the remark slot at `offset` of the header.
    std::string Slot(std::size_t offset) const
    {
        const std::vector<char> header = Header();
        return Cp1251ToUtf8(FieldText(header.data() + offset, 300));
    }

private:
    const BuildProbe& build_;
    std::vector<WorkerComponent> components_;
    int additional_;
    Record record_ = NewRecord();
    std::vector<ComponentTable2008Row> table_;
    std::vector<char> header_;
};

// The cells of a record as texts (CP1251 texts here are ASCII).
inline std::string Value(const INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row) { return row.Value; }
inline std::string Convergence(const INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row) { return row.Repeatability; }
inline std::string AppendixN(const INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row) { return row.UncertaintyN; }
inline std::string AppendixM(const INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row) { return row.UncertaintyM; }

// The worker's texts are checked with ',' as the decimal separator.
class WorkerTest : public ::testing::TestWithParam<BuildProbe> {
protected:
    void SetUp() override
    {
        saved_ = ProgramFormatSettings().DecimalSeparator;
        ProgramFormatSettings().DecimalSeparator = ',';
    }
    void TearDown() override { ProgramFormatSettings().DecimalSeparator = saved_; }

    const BuildProbe& Build() const { return GetParam(); }
    bool MethodC() const { return GetParam().methodConstant == 4; }

private:
    char saved_ = ',';
};

}  // namespace korvel::test
