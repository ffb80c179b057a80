/*
 * Tests the functions that prefix uncertainty cells of report records with the byte 0xB1. Four
 * parts are covered: a single 15-byte cell, the 2008 parameter record with its kcal record, the
 * 2021 records, and the GOST 12 byte record.
 */
#include "runs/frame/uncertainty_marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "korvel/cp1251.h"

namespace korvel::runs {
namespace {

const std::string kPlusMinus = "\xB1";

TEST(UncertaintyMarks, ACellGetsTheSignUnlessItIsEmpty)
{
    struct Case {
        const char* cell;
        std::string expected;
    };
    // "0.12" becomes a 5-character cell. A 14-character text loses its last character, because the
    // sign takes one of the 14 text bytes and byte 14 stays zero. A cell that already has the sign
    // gets a second one.
    const Case cases[] = {
        {" -", " -"},
        {"0.1 -", "0.1 -"},                                  // " -" anywhere keeps the cell
        {"0.12", kPlusMinus + "0.12"},
        {"12345678901234", kPlusMinus + "1234567890123"},  // 14 characters lose the last
        {"1234567890123", kPlusMinus + "1234567890123"},
        {"\xB1" "0.5", kPlusMinus + kPlusMinus + "0.5"},   // a second sign
        {"", kPlusMinus},
    };
    for (const Case& test : cases) {
        // Fifteen zeroed bytes: 14 of text and a terminator that must survive the marking.
        char cell[15] = {};
        SetFieldText(cell, test.cell);
        MarkUncertaintyCell(cell);
        EXPECT_EQ(FieldText(cell), test.expected) << test.cell;
        EXPECT_EQ(cell[14], '\0');
    }
}

void Fill(char (&cell)[15], const char* text) { SetFieldText(cell, text); }

TEST(UncertaintyMarks, The2008RecordsMarkTheUncertaintiesAndKcalOnlyWhenShown)
{
    // Only UncertaintyN gets the sign here; " -" in UncertaintyM and the other fields stay as
    // written. The kcal record is marked only when KCalCalc2 is set for the page kPageCalc2.
    for (std::uint8_t kcal : {0, 1}) {
        SCOPED_TRACE(kcal);
        InstrumentState state{};
        state.KCalCalc2 = kcal;
        INFORM_REPORT_PARAMETER_GAS param{};
        INFORM_REPORT_PARAMETER_GAS_KCAL kcalRecord{};
        for (auto& row : param.Row) {
            Fill(row.Value, "1");
            Fill(row.Repeatability, "2");
            Fill(row.UncertaintyN, "3");
            Fill(row.UncertaintyM, " -");
            row.Exceeded = 1;
        }
        for (auto& row : kcalRecord.Row) Fill(row.UncertaintyN, "4");
        MarkUncertaintyParam(state, kPageCalc2, param, kcalRecord);
        for (const auto& row : param.Row) {
            EXPECT_EQ(FieldText(row.Value), "1");
            EXPECT_EQ(FieldText(row.Repeatability), "2");
            EXPECT_EQ(FieldText(row.UncertaintyN), kPlusMinus + "3");
            EXPECT_EQ(FieldText(row.UncertaintyM), " -");
            EXPECT_EQ(row.Exceeded, 1);
        }
        for (const auto& row : kcalRecord.Row) EXPECT_EQ(FieldText(row.UncertaintyN), kcal ? kPlusMinus + "4" : "4");
    }
}

TEST(UncertaintyMarks, The2021SummationFactorKeepsItsText)
{
    InstrumentState state{};
    state.KCalCalc = 1;
    INFORM_REPORT_PARAMETER_GAS_2021 param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcal{};
    for (auto& slot : param.Slot) Fill(slot.Uncertainty, "0.5");
    for (auto& slot : kcal.Slot) Fill(slot.Uncertainty, "7");
    MarkUncertaintyParam_2021(state, kPageCalc, param, kcal);
    // Of the 23 slots only slot 2 keeps its text. With KCalCalc set, every kcal slot is marked.
    for (int i = 0; i < 23; ++i) EXPECT_EQ(FieldText(param.Slot[i].Uncertainty), i == 2 ? "0.5" : kPlusMinus + "0.5") << i;
    for (const auto& slot : kcal.Slot) EXPECT_EQ(FieldText(slot.Uncertainty), kPlusMinus + "7");

    INFORM_REPORT_PARAMETER_GAS_2021 param12{};
    for (auto& slot : param12.Slot) Fill(slot.Uncertainty, "0.5");
    MarkUncertaintyParam_12_2021(param12);
    EXPECT_EQ(FieldText(param12.Slot[2].Uncertainty), "0.5");
    EXPECT_EQ(FieldText(param12.Slot[22].Uncertainty), kPlusMinus + "0.5");
}

TEST(UncertaintyMarks, TheGost12RecordMarksCells2And3OfEachRow)
{
    // Each of the 22 rows is 60 bytes, four 15-byte cells whose first bytes are '1' to '4'. After
    // marking, cells 2 and 3 begin with 0xB1 followed by their old digit, while cell 1 is
    // unchanged.
    std::array<std::uint8_t, kParameterGas12Size> record{};
    for (std::size_t row = 0; row < 22; ++row)
        for (std::size_t cell = 0; cell < 4; ++cell) record[row * 60 + cell * 15] = static_cast<std::uint8_t>('1' + cell);
    MarkUncertaintyParam_12(record);
    for (std::size_t row = 0; row < 22; ++row) {
        EXPECT_EQ(record[row * 60 + 15], '2');
        EXPECT_EQ(record[row * 60 + 30], 0xB1);
        EXPECT_EQ(record[row * 60 + 31], '3');
        EXPECT_EQ(record[row * 60 + 45], 0xB1);
        EXPECT_EQ(record[row * 60 + 46], '4');
    }
}

}  // namespace
}  // namespace korvel::runs
