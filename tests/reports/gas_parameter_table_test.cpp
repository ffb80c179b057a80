// The GOST 31369-2021 property tables: each member of the family with and
// without the ideal-gas option and the kcal rows.
#include <gtest/gtest.h>

#include <memory>

#include "report_dump.h"
#include "reports/gas_parameter_table_2021.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;

// Captions by parameter slot, compared byte for byte with what the builder prints. Slots 3 to 12
// form the ideal-gas section and 13 to 22 repeat them for the real gas. Slot 2 has no caption, and
// no expected row here uses it.
const char* const kCaptions[23] = {
    "Молярная масса, г/моль", "Коэффициент сжимаемости", nullptr,
    "Молярная теплота сгорания высшая, кДж/моль", "Молярная теплота сгорания низшая, кДж/моль",
    "Массовая теплота сгорания высшая, МДж/кг", "Массовая теплота сгорания низшая, МДж/кг",
    "Объемная теплота сгорания высшая, МДж/м3", "Объемная теплота сгорания низшая, МДж/м3",
    "Плотность относительная", "Плотность, кг/м3", "Число Воббе высшее, МДж/м3", "Число Воббе низшее, МДж/м3",
    "Молярная теплота сгорания высшая, кДж/моль", "Молярная теплота сгорания низшая, кДж/моль",
    "Массовая теплота сгорания высшая, МДж/кг", "Массовая теплота сгорания низшая, МДж/кг",
    "Объемная теплота сгорания высшая, МДж/м3", "Объемная теплота сгорания низшая, МДж/м3",
    "Плотность относительная", "Плотность, кг/м3", "Число Воббе высшее, МДж/м3", "Число Воббе низшее, МДж/м3"};
// Captions of the kcal rows: slots 0 to 3 follow the ideal-gas rows and 4 to 7 the real-gas rows.
// The Wobbe captions differ in letter case between the two halves and must stay as written to
// match.
const char* const kKcalCaptions[8] = {
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, кКал/м3", "Число Воббе низшее, кКал/м3",
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, ккал/м3", "Число Воббе низшее, ккал/м3"};

// Every paragraph of the table carries these two stops, written in points as the dump shows them.
const std::string kStops = "230,300";

// A text made of a prefix and a number: "v5".
std::string Numbered(const char* prefix, int k)
{
    std::string text = prefix;
    text += std::to_string(k);
    return text;
}

// The expected dump of one parameter row: a regular black run of caption, value and uncertainty
// split by tabs. For example Row(3) gives "230,300|-:<caption 3>\tv3\tu3", and withUncertainty
// false drops the third cell.
std::string Row(int slot, bool withUncertainty = true)
{
    // Slot 5 holds no value: its cell is one blank.
    const std::string value = slot == 5 ? " " : Numbered("v", slot);
    return kStops + "|-:" + kCaptions[slot] + "\t" + value + (withUncertainty ? Numbered("\tu", slot) : "");
}

// As Row, for a kcal slot whose cells read "k<slot>" and "ku<slot>".
std::string KcalRow(int slot)
{
    return kStops + "|-:" + kKcalCaptions[slot] + Numbered("\tk", slot) + Numbered("\tku", slot);
}

// The three bold header lines each member starts with; only the title differs between members.
Lines Head(const char* title)
{
    return {kStops + "|b:" + title, kStops + "|b: \t \tРасширенная неопределенность,",
            kStops + "|bu:Параметр\tЗначение\tабс.ед."};
}

class GasParameterTableTest : public ::testing::Test {
protected:
    // Each field gets a text naming its own slot, so a misplaced or repeated row shows in the
    // comparison. Slot 5's value is left empty to check that an empty cell prints as one blank.
    void SetUp() override
    {
        for (int k = 0; k < 23; ++k) {
            SetFieldText(variables_->Param_2021.Slot[k].Value, k == 5 ? "" : Numbered("v", k));
            SetFieldText(variables_->Param_2021.Slot[k].Uncertainty, Numbered("u", k));
        }
        for (int k = 0; k < 8; ++k) {
            SetFieldText(variables_->ParamKCAL_2021.Slot[k].Value, Numbered("k", k));
            SetFieldText(variables_->ParamKCAL_2021.Slot[k].Uncertainty, Numbered("ku", k));
        }
    }

    Lines Table(const GasParameterTable2021& member, bool idealGas, bool kcal,
                std::vector<std::string_view> remarks)
    {
        // OptionKCal is read from the kcal record rather than passed as an argument, so it is set
        // here before each fill.
        variables_->ParamKCAL_2021.OptionKCal = kcal ? 1 : 0;
        // Clear drops the paragraphs, stops and style of an earlier fill, so each call within one
        // test starts from the same state.
        document_.Clear();
        FillGasParameterTable2021(document_, member, variables_->Param_2021, variables_->ParamKCAL_2021, idealGas,
                                  remarks);
        // The result is compared after a write and read through RTF, so only what survives the RTF
        // can make the test pass.
        return test::StoredDump(document_);
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    RtfDocument document_;
};

TEST_F(GasParameterTableTest, Composition2020WithIdealGasKcalRowsAndRemarks)
{
    INFORM_REPORT_CALC_2020& header = variables_->CalcData_2020;
    // With IdealGas set, both sections print, and the kcal rows split: 0 to 3 under the ideal gas
    // and 4 to 7 under the real gas.
    header.IdealGas = 1;
    SetFieldText(header.PropRemark1, "R1");
    SetFieldText(header.PropRemark2, "R2");  // never printed
    // This remark holds only blanks and a tab, so it is skipped; the padded RX remark below keeps
    // its blanks.
    SetFieldText(header.PropRemark3, " \t ");
    SetFieldText(header.RemarkExcluded, " RX ");
    variables_->ParamKCAL_2021.OptionKCal = 1;
    FillParams2020_1(document_, *variables_);

    Lines expected = Head("Рассчитанные параметры газа");
    for (int slot : {0, 1}) expected.push_back(Row(slot));
    expected.push_back(kStops + "|bu:Идеальный газ\t \t \t \t \t");
    for (int slot = 3; slot <= 12; ++slot) expected.push_back(Row(slot));
    for (int slot = 0; slot <= 3; ++slot) expected.push_back(KcalRow(slot));
    expected.push_back(kStops + "|bu:Реальный газ\t \t \t \t \t");
    for (int slot = 13; slot <= 22; ++slot) expected.push_back(Row(slot));
    for (int slot = 4; slot <= 7; ++slot) expected.push_back(KcalRow(slot));
    // The remarks follow an empty line that carries only the stops, then the bold heading, then
    // one bold line per remark with printable text.
    expected.insert(expected.end(), {kStops, kStops + "|b:Замечания:", kStops + "|b:R1", kStops + "|b: RX "});
    EXPECT_EQ(test::StoredDump(document_), expected);
    // The last remark line leaves bold as the current style.
    EXPECT_EQ(document_.CurrentFormat().style, kBold);
}

TEST_F(GasParameterTableTest, MembersWithAndWithoutIdealGasAndKcal)
{
    // Neither text has more than blanks, so no remarks block is printed and the style stays
    // regular.
    const std::vector<std::string_view> blank = {" ", ""};
    // The empty first remark is skipped and only "R" is printed.
    const std::vector<std::string_view> remarks = {"", "R"};
    Lines real{kStops + "|bu:Реальный газ\t \t \t \t \t"};
    for (int slot = 13; slot <= 22; ++slot) real.push_back(Row(slot));

    Lines noIdeal = Head("Рассчитанные параметры газа");
    noIdeal.insert(noIdeal.end(), {Row(0), Row(1)});
    noIdeal.insert(noIdeal.end(), real.begin(), real.end());
    // Without the ideal-gas option, the kcal rows 4 to 7 still follow the real-gas section.
    for (int slot = 4; slot <= 7; ++slot) noIdeal.push_back(KcalRow(slot));
    EXPECT_EQ(Table(kParams2020_1, false, true, blank), noIdeal);
    EXPECT_EQ(document_.CurrentFormat().style, kRegular);

    Lines ideal2008 = Head("Рассчитанные параметры газа");
    ideal2008.insert(ideal2008.end(), {Row(0), Row(1), kStops + "|bu:Идеальный газ\t \t \t \t \t"});
    for (int slot = 3; slot <= 12; ++slot) ideal2008.push_back(Row(slot));
    ideal2008.insert(ideal2008.end(), real.begin(), real.end());
    ideal2008.insert(ideal2008.end(), {kStops, kStops + "|b:Замечания:", kStops + "|b:R"});
    // With kcal off, neither section gets kcal rows.
    EXPECT_EQ(Table(kParams2008_2021, true, false, remarks), ideal2008);

    // The GOST 31371.1-2-2008 table: molar calorific values without uncertainty, no kcal rows,
    // nothing after the common rows without the ideal-gas option, no empty line before the remarks.
    Lines common12 = Head("Физико-химические показатели газа");
    common12.insert(common12.end(), {Row(0), Row(1), Row(13, false), Row(14, false), Row(15), Row(16)});
    EXPECT_EQ(Table(kParams_12_2021, false, true, remarks), common12);

    Lines ideal12 = common12;
    ideal12.push_back(kStops + "|bu:Идеальный газ\t \t \t \t \t");
    // The sections repeat neither slots 3 to 6 nor 13 to 16, the latter already being among the
    // common rows.
    for (int slot = 7; slot <= 12; ++slot) ideal12.push_back(Row(slot));
    ideal12.push_back(kStops + "|bu:Реальный газ\t \t \t \t \t");
    for (int slot = 17; slot <= 22; ++slot) ideal12.push_back(Row(slot));
    ideal12.insert(ideal12.end(), {kStops + "|b:Замечания:", kStops + "|b:R"});
    EXPECT_EQ(Table(kParams_12_2021, true, true, remarks), ideal12);
}

TEST_F(GasParameterTableTest, KeepsTheStopsAboveTheSecond)
{
    // These stops were set before the table. The table replaces the first two by index and leaves
    // the third, giving 230,300,260.
    document_.SetTabStops({100, 180, 260});
    FillGasParameterTable2021(document_, kParams_12_2021, variables_->Param_2021, variables_->ParamKCAL_2021, false,
                              {});
    EXPECT_EQ(document_.Paragraphs().front().tabStops, (std::vector<int>{230, 300, 260}));
}

}  // namespace
}  // namespace korvel::reports
