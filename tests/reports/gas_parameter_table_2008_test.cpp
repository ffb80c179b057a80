// The GOST 31369-2008 property tables: FillParams2008 from its header with
// and without the ideal-gas option, the kcal rows and the red appendix N
// cells, the remark block, and the GOST 31371.1-2-2008 member.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "report_dump.h"
#include "reports/gas_parameter_table_2008.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;

// There are 22 captions indexed like Param.Row: rows 0–1 are shared, 2–11 are the ideal-gas
// section and 12–21 the real-gas section, and the two sections repeat the same ten captions.
const char* const kCaptions[22] = {
    "Молярная масса, г/моль", "Коэффициент сжимаемости",
    "Молярная теплота сгорания высшая, кДж/моль", "Молярная теплота сгорания низшая, кДж/моль",
    "Массовая теплота сгорания высшая, МДж/кг", "Массовая теплота сгорания низшая, МДж/кг",
    "Объемная теплота сгорания высшая, МДж/м3", "Объемная теплота сгорания низшая, МДж/м3",
    "Плотность относительная", "Плотность, кг/м3", "Число Воббе высшее, МДж/м3", "Число Воббе низшее, МДж/м3",
    "Молярная теплота сгорания высшая, кДж/моль", "Молярная теплота сгорания низшая, кДж/моль",
    "Массовая теплота сгорания высшая, МДж/кг", "Массовая теплота сгорания низшая, МДж/кг",
    "Объемная теплота сгорания высшая, МДж/м3", "Объемная теплота сгорания низшая, МДж/м3",
    "Плотность относительная", "Плотность, кг/м3", "Число Воббе высшее, МДж/м3", "Число Воббе низшее, МДж/м3"};
// Kcal captions 0–3 belong to the ideal-gas section and 4–7 to the real-gas section.
const char* const kKcalCaptions[8] = {
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, кКал/м3", "Число Воббе низшее, кКал/м3",
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, ккал/м3", "Число Воббе низшее, ккал/м3"};

// These are the tab stops the dump prints for the 2008 table; kStops12 are the stops of the GOST
// 31371.1-2 member.
const std::string kStops = "220,280,350,440,475";
const std::string kStops12 = "220,290,370,460,475";

// For example Numbered("v", 3) gives "v3".
std::string Numbered(const char* prefix, int k) { return prefix + std::to_string(k); }

// Gives the four cells of a row distinct texts from the tag and index, so a row printed in the
// wrong place or a cell in the wrong column shows. For example tag "k" with index 6 gives vk6,
// rk6, nk6 and mk6.
void SetRow(INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row, const std::string& tag, int k)
{
    SetFieldText(row.Value, Numbered(("v" + tag).c_str(), k));
    SetFieldText(row.Repeatability, Numbered(("r" + tag).c_str(), k));
    SetFieldText(row.UncertaintyN, Numbered(("n" + tag).c_str(), k));
    SetFieldText(row.UncertaintyM, Numbered(("m" + tag).c_str(), k));
}

// Builds the four cell texts SetRow stored, each preceded by a TAB, as they follow the caption.
std::string Cells(const std::string& tag, int k)
{
    return Numbered(("\tv" + tag).c_str(), k) + Numbered(("\tr" + tag).c_str(), k) +
           Numbered(("\tn" + tag).c_str(), k) + Numbered(("\tm" + tag).c_str(), k);
}

// Expected dump line of a regular-style ("-") property row.
std::string Row(int k, const std::string& stops = kStops) { return stops + "|-:" + kCaptions[k] + Cells("", k); }
std::string KcalRow(int k) { return kStops + "|-:" + kKcalCaptions[k] + Cells("k", k); }

// Expects a bold title, then three header lines, the last one bold and underlined.
Lines Head(const char* title, const std::string& stops = kStops)
{
    return {stops + "|b:" + title, stops + "|b: \t \t \tНеопред.,\tНеопред.,",
            stops + "|b: \t \tСходимость,\tабс.ед.\tабс.ед.",
            stops + "|bu:Параметр\tЗначение\tабс.ед.\tПрилож. N\tПрилож. M"};
}

// Every test starts with all 22 property rows and all 8 kcal rows filled.
class GasParameterTable2008Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < 22; ++k) SetRow(variables_->Param.Row[k], "", k);
        for (int k = 0; k < 8; ++k) SetRow(variables_->ParamKCAL.Row[k], "k", k);
    }

    Lines Fill()
    {
        // Clearing first lets Fill be called more than once in a test and still dump only one
        // table.
        document_.Clear();
        FillParams2008(document_, *variables_);
        return test::StoredDump(document_);
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    RtfDocument document_;
};

TEST_F(GasParameterTable2008Test, IdealGasKcalRowsRedCellsAndRemarks)
{
    INFORM_REPORT_CALC& header = variables_->CalcData;
    header.IdealGas = 1;
    variables_->ParamKCAL.ShowKCal = 1;
    variables_->Param.Row[3].Exceeded = 1;
    variables_->ParamKCAL.Row[6].Exceeded = 1;
    SetFieldText(header.PropRemarkOutOfRange, "R1");
    SetFieldText(header.PropRemarkNoNormData, " \t ");  // blanks: skipped
    SetFieldText(header.RemarkExcluded, " RX ");        // printed untrimmed

    Lines expected = Head("Рассчитанные параметры газа");
    expected.insert(expected.end(), {Row(0), Row(1), kStops + "|bu:Идеальный газ\t \t \t \t \t"});
    // After 4 header lines, rows 0–1 and the section line, Row(2) lands at index 7 and Row(3) at
    // 8, which is the index 4 + 2 + 1 + 1 rewritten below.
    for (int k = 2; k <= 11; ++k) expected.push_back(Row(k));
    // Only the appendix N cell, with the TAB after it, turns red italic.
    expected[4 + 2 + 1 + 1] = kStops + "|-:" + kCaptions[3] + "\tv3\tr3\t|ir:n3\t|-:m3";
    // With ShowKCal set, kcal rows 0–3 close the ideal-gas section.
    for (int k = 0; k <= 3; ++k) expected.push_back(KcalRow(k));
    // The real-gas section follows, with kcal rows 4–7 after its ten rows.
    expected.push_back(kStops + "|bu:Реальный газ\t \t \t \t \t");
    for (int k = 12; k <= 21; ++k) expected.push_back(Row(k));
    for (int k = 4; k <= 7; ++k) expected.push_back(KcalRow(k));
    // Kcal row 6 is the third of rows 4..7, which is the second-to-last line before the remarks.
    expected[expected.size() - 2] = kStops + "|-:" + kKcalCaptions[6] + "\tvk6\trk6\t|ir:nk6\t|-:mk6";
    // The remark block is an empty line, the bold "Замечания:" caption, then R1 and " RX ". The
    // remark made only of blanks and a TAB is left out.
    expected.insert(expected.end(), {kStops, kStops + "|b:Замечания:", kStops + "|b:R1", kStops + "|b: RX "});
    EXPECT_EQ(Fill(), expected);
    // The bold of the remark lines stays as the document's current style.
    EXPECT_EQ(document_.CurrentFormat().style, kBold);
}

// Without the ideal-gas option the kcal rows of the ideal gas stay out;
// without remarks no empty line follows and the style is regular.
TEST_F(GasParameterTable2008Test, RealGasOnlyWithKcalRowsAndNoRemarks)
{
    // ShowKCal is set but IdealGas is clear, so only kcal rows 4–7 appear.
    variables_->ParamKCAL.ShowKCal = 1;
    // A remark of blanks alone counts as none, so no remark block is written.
    SetFieldText(variables_->CalcData.PropRemarkUncertainty, "  ");
    Lines expected = Head("Рассчитанные параметры газа");
    expected.insert(expected.end(), {Row(0), Row(1), kStops + "|bu:Реальный газ\t \t \t \t \t"});
    for (int k = 12; k <= 21; ++k) expected.push_back(Row(k));
    for (int k = 4; k <= 7; ++k) expected.push_back(KcalRow(k));
    EXPECT_EQ(Fill(), expected);
    // With no remarks the last style written is the rows' regular one.
    EXPECT_EQ(document_.CurrentFormat().style, kRegular);
}

TEST_F(GasParameterTable2008Test, AnEmptyRowPrintsItsCaptionAndFourBlankCells)
{
    // Index 5 is row 1 (4 header lines, then row 0); each empty cell prints as a single blank.
    variables_->Param.Row[1] = {};
    const Lines lines = Fill();
    EXPECT_EQ(lines[5], kStops + "|-:" + kCaptions[1] + "\t \t \t \t ");
}

// The GOST 31371.1-2-2008 member: six common rows, then the sections and the
// remarks only with the ideal-gas option, no kcal rows, no red cells, no
// empty line before the remarks.
TEST_F(GasParameterTable2008Test, MemberOfTheGost31371_1_2Report)
{
    // Each member row is filled by copying sizeof properties.Row[k] bytes from an ONEPARAM row set
    // up by SetRow.
    INFORM_REPORT_PARAMETER_GAS_12 properties{};
    for (int k = 0; k < 22; ++k) {
        INFORM_REPORT_PARAMETER_GAS_ONEPARAM row{};
        SetRow(row, "", k);
        std::memcpy(&properties.Row[k], &row, sizeof properties.Row[k]);
    }
    INFORM_REPORT_PARAMETER_GAS_KCAL kcal{};
    kcal.ShowKCal = 1;
    // The empty first remark is skipped and only "R" prints.
    const std::vector<std::string_view> remarks = {"", "R"};
    Lines common = Head("Физико-химические показатели газа", kStops12);
    // This member always shows rows 0, 1 and 12–15 with its own title and tab stops.
    for (int k : {0, 1, 12, 13, 14, 15}) common.push_back(Row(k, kStops12));

    document_.Clear();
    // With the ideal-gas flag false the table stops after the common rows, and the remarks are
    // left out too.
    FillGasParameterTable2008(document_, kParams_12, PropertyRowsOf(properties), kcal, false, remarks);
    EXPECT_EQ(test::StoredDump(document_), common);

    Lines ideal = common;
    ideal.push_back(kStops12 + "|bu:Идеальный газ\t \t \t \t \t");
    // With the flag true, rows 6–11 and 16–21 follow under their section lines; there are no kcal
    // rows although ShowKCal is set.
    for (int k = 6; k <= 11; ++k) ideal.push_back(Row(k, kStops12));
    ideal.push_back(kStops12 + "|bu:Реальный газ\t \t \t \t \t");
    for (int k = 16; k <= 21; ++k) ideal.push_back(Row(k, kStops12));
    // The remarks follow with no empty line before "Замечания:", unlike FillParams2008.
    ideal.insert(ideal.end(), {kStops12 + "|b:Замечания:", kStops12 + "|b:R"});
    document_.Clear();
    FillGasParameterTable2008(document_, kParams_12, PropertyRowsOf(properties), kcal, true, remarks);
    EXPECT_EQ(test::StoredDump(document_), ideal);
}

// FillParams_12 takes the ideal-gas option and its two remark slots from
// GostCalcData_12, the rows from GostCalcGasParam_12.
TEST_F(GasParameterTable2008Test, Params12FromItsHeader)
{
    INFORM_REPORT_CALC_12& header = variables_->GostCalcData_12;
    header.IdealGas = 1;
    SetFieldText(header.RemarkNote5, "N5");
    SetFieldText(header.RemarkNoData, "ND");  // printed by the report before the table
    SetFieldText(header.RemarkSmall, "SM");
    SetFieldText(variables_->GostCalcGasParam_12.Row[21].Value, "w21");
    document_.Clear();
    FillParams_12(document_, *variables_);
    const Lines lines = test::StoredDump(document_);
    // 4 header lines, 6 common rows, two sections of one line plus 6 rows each, and 3 remark lines
    // give 32. This shows IdealGas was taken from this header, and RemarkNoData adds nothing here.
    ASSERT_EQ(lines.size(), 4u + 6 + 1 + 6 + 1 + 6 + 3);
    // Row 21 is the last row before the remarks; its three unset cells print as blanks.
    EXPECT_EQ(lines[lines.size() - 4], kStops12 + "|-:" + kCaptions[21] + "\tw21\t \t \t ");
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{kStops12 + "|b:Замечания:", kStops12 + "|b:N5", kStops12 + "|b:SM"}));
}

}  // namespace
}  // namespace korvel::reports
