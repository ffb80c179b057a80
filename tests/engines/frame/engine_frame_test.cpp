// The frame every engine shares: the context's status words, the report
// writer, remark slots, reads of short streams, certified values and the
// GOST 31369-2021 property passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc_shared/property_pass_2021.h"
#include "core/program/program.h"
#include "engine_fixture.h"
#include "korvel/report_cells.h"
#include "korvel/report_writer.h"
#include "tarnwick31369.h"

namespace korvel::test {
namespace {

// The fixture's words start with bits 0x2 and 0x1 set; the adders only OR bits in, so those bits
// survive and cf_RANGE, added twice, is set once.
TEST(EngineContext, BitsAreOnlyAdded)
{
    EngineFixture run;
    run.CalcFlags = 0x2;
    run.GradFlags = 0x1;
    // The context is const, yet its adders change the fixture's words, so it refers to them rather
    // than holding copies.
    const engines::EngineContext context = run.Context();
    context.AddCalcFlags(cf_RANGE);
    context.AddCalcFlags(cf_NO_DATA | cf_RANGE);
    context.AddGradFlags(gf_GSO_CONC);
    EXPECT_EQ(run.CalcFlags, 0x2u | 0x40u | 0x80u);
    EXPECT_EQ(run.GradFlags, 0x1u | 0x2000u);
}

TEST(EngineContext, MadeFromTheProgramItRefersToItsValues)
{
    core::Program program;
    // A default Program holds none of the parts the context refers to, so making a context from it
    // throws std::logic_error.
    EXPECT_THROW(engines::MakeEngineContext(program), std::logic_error);

    program.OtherData = std::make_unique<TYPE_OTHER_DLL>();
    auto instrument = std::make_unique<InstrumentState>();
    auto common = std::make_unique<CommonState>();
    instrument->Passport = 3;
    common->Sum100Percent = 1;
    program.CurInstrument = instrument.get();
    program.CurCommon = common.get();
    program.TypeCalc = 2;
    const engines::EngineContext context = engines::MakeEngineContext(program);
    context.AddCalcFlags(cf_DEVIATION);
    context.AddGradFlags(gf_METHOD_MISMATCH);
    // Writes through the context land in the program's own flags, group masses and other data, as
    // the checks below show.
    context.GroupMassConc[C6Plus] = 0.5;
    context.OtherData.Pressure = 99;
    EXPECT_EQ(program.CalcFlags, cf_DEVIATION);
    EXPECT_EQ(program.GradFlags, gf_METHOD_MISMATCH);
    EXPECT_EQ(program.GroupMassConc[C6Plus], 0.5);
    EXPECT_EQ(program.OtherData->Pressure, 99);
    // These are read from the current instrument, the current common state and the program.
    EXPECT_EQ(context.Passport, 3);
    EXPECT_TRUE(context.Sum100Percent);
    EXPECT_EQ(context.TypeCalc, 2);
}

TEST(RemarkSlot, EmptyListLeavesZerosAndLongListsAreCutAt299)
{
    struct Case {
        const char* what;
        int names;               // names of ten characters appended
        std::size_t length;      // of the slot's text
    };
    // The long case: 9 prefix characters, 33 names of 10 and 32 separators of 2 make 403, cut to
    // 299 so the terminator still fits in the 300-byte slot.
    const Case cases[] = {
        {"no name", 0, 0},
        {"one name", 1, 9 + 10},             // "Prefix1: " is 9 characters
        {"400 characters", 33, 299},         // 9 + 33 * 10 + 32 * 2 = 403
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameList list = RemarkList("Prefix1: ");
        for (int k = 0; k < c.names; ++k) list.Append("Component" + std::to_string(k % 10));
        char slot[300];
        // Filled with 'x' so any byte WriteRemark leaves alone shows up in the length or the
        // comparison.
        std::memset(slot, 'x', sizeof slot);
        WriteRemark(slot, list);
        EXPECT_EQ(std::strlen(slot), c.length);
        if (c.names == 0) {
            // With no names the whole slot is zeroed, not only its first byte.
            EXPECT_EQ(std::string(slot, sizeof slot), std::string(300, '\0'));
        }
        if (c.names == 1) {
            EXPECT_STREQ(slot, "Prefix1: Component0");
        }
    }
}

TEST(ReadZeroFilled, ShortEmptyAndMissingStreamsGiveZerosPastTheirEnd)
{
    MemoryStream stream;
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
    stream.WriteAt(0, bytes, sizeof bytes);
    struct Case {
        const MemoryStream* stream;
        std::size_t offset;
        std::vector<std::uint8_t> expected;
    };
    // The stream holds five bytes: offset 3 gives its last two and two zeros, offset 5 is its end,
    // 1000 lies far past it, and a null stream gives only zeros.
    const Case cases[] = {
        {&stream, 0, {1, 2, 3, 4}},
        {&stream, 3, {4, 5, 0, 0}},
        {&stream, 5, {0, 0, 0, 0}},
        {&stream, 1000, {0, 0, 0, 0}},
        {nullptr, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::uint8_t out[4];
        // Filled with 0xFF so a byte left unwritten cannot pass for a zero.
        std::memset(out, 0xFF, sizeof out);
        ReadZeroFilled(c.stream, c.offset, out, sizeof out);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + 4), c.expected);
    }
}

TEST(GasConc, OnlyARowInsideTheGasHasACertifiedValue)
{
    EngineFixture run;
    run.SetGas({{"Метан", 90, 0.1}, {"Этан", 5, 0.05}});
    TYPE_DATA_ALL_DLL& data = run.Record();
    struct Case {
        int gsoIndex;
        bool found;
        double conc;
    };
    // Only indices 0 and 1 name rows of the two-row gas; -1, 2 and 100 return false and conc ends
    // at 0.
    const Case cases[] = {{0, true, 90}, {1, true, 5}, {-1, false, 0}, {2, false, 0}, {100, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gsoIndex);
        data.GsoIndex[0] = c.gsoIndex;
        double conc = 0;
        EXPECT_EQ(GasConc(data, 0, &conc), c.found);
        EXPECT_EQ(conc, c.conc);
    }
    TYPE_DATA_GSO* gas = data.Gso;
    // With no gas table even index 0 finds nothing; the pointer is put back afterwards so the
    // record holds its table again.
    data.Gso = nullptr;
    data.GsoIndex[0] = 0;
    double conc = 0;
    EXPECT_FALSE(GasConc(data, 0, &conc));
    data.Gso = gas;
}

// Eight bytes: a four-byte count and a four-character remark.
struct Header {
    std::int32_t Count;
    char Remark[4];
};
// Rows of three bytes, so row positions step by 3.
struct Row {
    char Text[3];
};

TEST(ReportWriter, PlaceholderRowsBlocksAndTheHeaderReadBack)
{
    MemoryStream stream;
    stream.WriteAt(0, "old content of another report", 30);
    ReportWriter<Header, Row> report(stream);
    report.Header.Count = 2;
    report.Begin();
    // Begin leaves only the header in the stream; the 30 bytes of older content are gone.
    EXPECT_EQ(stream.Size(), sizeof(Header));
    // Append returns the offset where its block starts, right after the eight-byte header.
    EXPECT_EQ(report.Append(std::int16_t{7}), 8u);  // a block before the rows
    report.StartRows(2);
    // The int16 block ends at 10, so rows start there and row 1 starts 3 bytes later.
    EXPECT_EQ(report.RowPosition(1), 10u + 3u);
    const std::size_t block = report.Append(std::uint8_t{9});
    // The next block follows both placeholder rows: 10 + 2 × 3 = 16.
    EXPECT_EQ(block, 16u);
    std::memcpy(report.Rows[1].Text, "ab", 3);
    // Only row 1 is written; row 0 keeps its placeholder bytes.
    report.WriteRow(1);
    // A routine writes a remark into the header in the stream; the final
    // header keeps it.
    stream.WriteAt(4, "rem", 4);
    // Reading the header back takes in the remark from the stream, so the WriteHeader with Count 5
    // keeps it rather than writing the blank remark held in memory.
    report.ReadHeaderBack();
    report.Header.Count = 5;
    report.WriteHeader();

    const std::uint8_t expected[] = {5, 0, 0, 0, 'r', 'e', 'm', 0, 7, 0, 0, 0, 0, 'a', 'b', 0, 9};
    ASSERT_EQ(stream.Size(), sizeof expected);
    EXPECT_EQ(std::memcmp(stream.Data(), expected, sizeof expected), 0);
}

TEST(ReportWriter, AShortStreamKeepsTheHeaderItHolds)
{
    MemoryStream stream;
    ReportWriter<Header, Row> report(stream);
    report.Header.Count = 3;
    stream.WriteAt(0, "ab", 2);
    // Two bytes cannot hold a header, so nothing is taken and Count stays 3.
    report.ReadHeaderBack();
    EXPECT_EQ(report.Header.Count, 3);
}

TEST(PropertyPass2021, FourPassesLeaveTheTemperaturesAndTheCallersArraysAsTheyWere)
{
    EngineFixture run(0, true);
    Sample sample;
    sample.peaks = {{"Метан", {96.5}}, {"Этан", {2.5}}, {"Азот", {1}}};
    run.SetSample(sample);
    TYPE_DATA_ALL_DLL& data = run.Record();
    data.FireCalc = 1;
    data.Mesur = 2;
    // Values that scaling by 0.01 and back by 100 would not restore exactly.
    const std::vector<double> conc = {96.5, 2.49999999999997, 1.00000000000003};
    const std::vector<double> unc = {0.0123456789, 0.0311, 0.0007};
    const std::vector<double> concBefore = conc;
    const std::vector<double> uncBefore = unc;
    SetTypeMethod_31371DLL(2, false, false, nullptr);
    std::vector<PropertyPair2021> pairs;
    {
        // Scoped so this object is destroyed before the checks below, which expect FireCalc and
        // Mesur back at 1 and 2.
        ReferenceTemperatures temperatures(data);
        // Each pair goes to Set; a second value of 1 also makes the pass run with its last
        // argument true, and only that pass leaves NoUncertainty at 1.
        const int passes[][2] = {{4, 0}, {4, 1}, {4, 3}, {0, 0}};
        for (const auto& pass : passes) {
            temperatures.Set(pass[0], pass[1]);
            pairs.push_back(PropertyPass2021(data, run.Other(), conc, unc, pass[1] == 1));
            EXPECT_EQ(run.Other().NoUncertainty, pass[1] == 1 ? 1 : 0);
        }
    }
    EXPECT_EQ(data.FireCalc, 1);
    EXPECT_EQ(data.Mesur, 2);
    // memcmp compares bit patterns, so the arrays must come back exactly, not just nearly.
    EXPECT_EQ(std::memcmp(conc.data(), concBefore.data(), conc.size() * sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(unc.data(), uncBefore.data(), unc.size() * sizeof(double)), 0);
    // Combustion at 25 °C against 0 °C: the gross calorific values differ.
    EXPECT_NE(Utf8Field(pairs[2].Param.Slot[3].Value), Utf8Field(pairs[3].Param.Slot[3].Value));
    EXPECT_NE(Utf8Field(pairs[0].Param.Slot[0].Value), "");
}

TEST(PropertyPass2021, PassportMarksFollowTheSevenSlots)
{
    PropertyPair2021 pair;
    for (PropertySlot& slot : pair.Param.Slot) SetFieldText(slot.Uncertainty, "0,01");
    SetFieldText(pair.Param.Slot[14].Uncertainty, "12345678901234");
    MarkPassportUncertainties(pair.Param);
    for (int slot = 0; slot < 23; ++slot) {
        SCOPED_TRACE(slot);
        // Seven slots are marked: 0, 1, 14 and 18 to 21.
        const bool marked = slot == 0 || slot == 1 || slot == 14 || (slot >= 18 && slot <= 21);
        // Slot 14 is among the marked ones, yet its 14-character text comes back without a star.
        if (slot == 14) EXPECT_EQ(Utf8Field(pair.Param.Slot[slot].Uncertainty), "12345678901234");
        else EXPECT_EQ(Utf8Field(pair.Param.Slot[slot].Uncertainty), marked ? "0,01*" : "0,01");
    }
}

}  // namespace
}  // namespace korvel::test
