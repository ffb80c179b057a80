// A composition run of method C, built the way the program's run builds it:
// a calculation record from the Tarnwick2020A allocator, the method C copies
// of both component tables, the calibration gases, one TYPE_DATACHROM_COMP
// record per chromatogram (methane by difference or the peaks normalised,
// the additional components after the peaks), the component maps and the
// settings; then CalcControlCalc_2020CDLL and a reader of the report stream.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "korvel/format_settings.h"
#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_2020.h"
#include "report_bytes.h"
#include "tarnwick31369.h"
#include "zero_filled_texts.h"

namespace korvel::test {

// The method C codes of the GOST 31369-2008 table rows.
inline const std::vector<RowCode> kMethodC2008 = {
    {0, 1},   {1, 2},   {2, 3},   {4, 4},   {3, 5},   {6, 6},   {5, 7},   {7, 8},   {8, 9},   {59, 10},
    {60, 11}, {61, 12}, {34, 13}, {35, 14}, {53, 15}, {48, 16}, {40, 17}, {52, 18}, {51, 19}, {38, 20},
};

inline std::string Text(const char* field, std::size_t size) { return Cp1251ToUtf8(FieldText(field, size)); }
template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

// The report stream as the run reads it back.
class ReportView : public ReportBytes {
public:
    using ReportBytes::ReportBytes;

    INFORM_REPORT_CALC_2020 Header() const { return At<INFORM_REPORT_CALC_2020>(0); }
    INFORM_REPORT_GRADMIX_ONECOMP GasRow(int k) const { return At<INFORM_REPORT_GRADMIX_ONECOMP>(16719 + 55 * k); }
    std::size_t RowsStart() const
    {
        const INFORM_REPORT_CALC_2020 header = Header();
        return 16719 + 55 * static_cast<std::size_t>(header.GasCount * header.GsoCount);
    }
    INFORM_REPORT_CALC_2020_ONECOMP Row(int i) const { return At<INFORM_REPORT_CALC_2020_ONECOMP>(RowsStart() + 192 * i); }
    // P0: where the first property pair starts.
    std::size_t PairsStart() const { return RowsStart() + 192 * static_cast<std::size_t>(Header().CompCount); }
    INFORM_REPORT_PARAMETER_GAS_2021 Param(std::size_t position) const
    {
        return At<INFORM_REPORT_PARAMETER_GAS_2021>(position);
    }
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 Kcal(std::size_t position) const
    {
        return At<INFORM_REPORT_PARAMETER_GAS_KCAL_2021>(position + 690);
    }

    // Every record of a report with the GOST 31369-2021 data holds clean
    // texts, and the records fill the stream.
    void ExpectZeroFilledTexts(std::uint8_t passportType) const
    {
        const INFORM_REPORT_CALC_2020 header = Header();
        std::vector<RecordRun> runs = {
            {&kInformReportCalc2020Record},
            {&kInformReportGradMixOneCompRecord, static_cast<std::size_t>(header.GasCount * header.GsoCount)},
            {&kInformReportCalc2020OneCompRecord, static_cast<std::size_t>(header.CompCount)}};
        const int pairs = passportType >= 1 && passportType <= 3 ? 4 : 1;
        for (int k = 0; k < pairs; ++k) {
            runs.push_back({&kInformReportParameterGas2021Record});
            runs.push_back({&kInformReportParameterGasKcal2021Record});
        }
        runs.push_back({&kInformReportCalcZeroRecord});
        if (passportType == 5) {
            const std::size_t block = PairsStart() + 932 + 701;
            runs.push_back({&kInformReportPassport3Record});
            runs.push_back({&kInformReportPassport3OneCompRecord,
                            static_cast<std::size_t>(At<INFORM_REPORT_PASSPORT3>(block).RowCount)});
            runs.push_back({&kInformReportParameterGas2021Record});
            runs.push_back({&kInformReportParameterGasKcal2021Record});
        }
        EXPECT_EQ(test::ExpectZeroFilledTexts(Bytes(), runs), Size());
    }
};

// The property texts of a pair: every value and uncertainty of both records.
inline std::vector<std::string> PairTexts(const INFORM_REPORT_PARAMETER_GAS_2021& param,
                                          const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal)
{
    std::vector<std::string> texts;
    for (const PropertySlot& slot : param.Slot) texts.insert(texts.end(), {Text(slot.Value), Text(slot.Uncertainty)});
    for (const PropertySlot& slot : kcal.Slot) texts.insert(texts.end(), {Text(slot.Value), Text(slot.Uncertainty)});
    return texts;
}

class CompositionRunC {
public:
    CompositionRunC()
        : table2021_(WithCodes(LibraryTable2021(), kMethodC2021)), table2008_(WithCodes(LibraryTable2008(), kMethodC2008))
    {
        TYPE_DATA_ALL_DLL& data = Record();
        data.Library = table2008_.data();
        data.SynonymTable = synonyms_;
        data.LibraryCount = kComponentTable2021Rows;
        data.NumDigit = 4;
        data.FireCalc = 4;  // 25 °C
        data.Mesur = 3;     // 20 °C
        other_.Library2021 = table2021_.data();
        other_.Pressure = 101.325;
        other_.Use2021 = 1;
        other_.Gso2 = &gases_[0];
        grad_.GsoCount = 2;
        for (int g = 0; g < 4; ++g) grad_.Gso[g] = &gases_[g + 1];
    }
    ~CompositionRunC() { FreeMem2020ADLL(); }
    CompositionRunC(const CompositionRunC&) = delete;
    CompositionRunC& operator=(const CompositionRunC&) = delete;

    TYPE_DATA_ALL_DLL& Record() { return *record_; }
    TYPE_OTHER_DLL& Other() { return other_; }
    TYPE_OTHER_GRAD& Grad() { return grad_; }
    // Calibration gas g = 1..6.
    TYPE_DATA_GSO& Gas(int g) { return g == 1 ? *record_->Gso : gases_[g - 2]; }

    // The GOST 31369-2008 data: the 2008 table in use and its row numbers.
    void Use2008()
    {
        other_.Use2021 = 0;
        record_->LibraryCount = kComponentTable2008Rows;
        record_->FireCalc = 3;  // 25 °C
        record_->Mesur = 2;     // 20 °C
    }

    // The input stream and the component maps for the sample, as the run's
    // input assembly writes them (after the calibration gases are set).
    void SetSample(const Sample& sample)
    {
        WriteChromRecords(*Record().InputStream, sample);
        MapComponents(sample, sample.ComponentCount());
    }

    void Run(std::uint8_t passportType = 0)
    {
        SetTypeMethod_31371DLL(3, false, false, nullptr);
        CalcControlCalc_2020CDLL(record_, &other_, &grad_, passportType);
    }
    ReportView Report() const { return ReportView(*record_->ReportStream); }

private:
    // LibraryIndex by the table names, GsoIndex by the names of gas 1, the
    // methane mode and the indices of helium, neon and argon.
    void MapComponents(const Sample& sample, int count)
    {
        TYPE_DATA_ALL_DLL& data = Record();
        other_.HeliumIndex = other_.NeonIndex = other_.ArgonIndex = -1;
        bool methane = false;
        for (int i = 0; i < count; ++i) {
            const std::string& name = sample.Name(i);
            data.LibraryIndex[i] = TableRow(name);
            data.GsoIndex[i] = GasEntry(name);
            if (data.LibraryIndex[i] == 0) methane = true;
            if (other_.Use2021) {
                if (data.LibraryIndex[i] == 48) other_.HeliumIndex = i;
                if (data.LibraryIndex[i] == 49) other_.NeonIndex = i;
                if (data.LibraryIndex[i] == 50) other_.ArgonIndex = i;
            }
        }
        data.MethaneIndex = sample.byDifference >= 0 ? sample.byDifference : methane ? -1 : -10;
    }

    int TableRow(const std::string& name) const
    {
        const std::string cp1251 = Utf8ToCp1251(name);
        const int rows = other_.Use2021 ? kComponentTable2021Rows : kComponentTable2008Rows;
        for (int r = 0; r < rows; ++r) {
            const char* rowName = other_.Use2021 ? table2021_[r].Name : table2008_[r].Name;
            if (Cp1251EqualNoCase(FieldText(rowName, 25), cp1251)) return r;
        }
        ADD_FAILURE() << "no table row for " << name;
        return 0;
    }

    int GasEntry(const std::string& name) const
    {
        const TYPE_DATA_GSO& gas = *record_->Gso;
        for (int q = 0; q < gas.Count; ++q)
            if (Cp1251EqualNoCase(FieldText(gas.Name[q]), Utf8ToCp1251(name))) return q;
        return -1;
    }

    TYPE_DATA_ALL_DLL* record_ = LoadDataBegin2020ADLL();
    std::vector<ComponentTable2021Row> table2021_;
    std::vector<ComponentTable2008Row> table2008_;
    char synonyms_[kComponentTable2021Rows][25] = {};
    TYPE_DATA_GSO gases_[5] = {};
    TYPE_OTHER_DLL other_{};
    TYPE_OTHER_GRAD grad_{};
};

}  // namespace korvel::test
