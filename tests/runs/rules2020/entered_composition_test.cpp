// The GOST 31369-2021 properties of a composition entered by hand: the names
// and indices of the calculation record, the rows' fractions, the components
// left out below 0.005 %, the calls of the properties library, the property
// lines and the header of the report. Expected fractions come from
// tests/runs/reference/entered_composition.py.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "korvel/property_records.h"
#include "korvel/report_calc2.h"
#include "korvel/report_calc_2020.h"
#include "run_fixture.h"
#include "runs/frame/run_frame.h"
#include "runs/rules2020/entered_composition.h"

namespace korvel::test {
namespace {

using Header = INFORM_REPORT_CALC2_2020;
using Row = INFORM_REPORT_CALC2_ONECOMP;

// One entered component: name, fraction and uncertainty; the uncertainty defaults to 0.01, shown
// as "0,01" in the header.
struct Entered {
    std::string name;  // UTF-8
    double conc;
    double unc = 0.01;
};

template <std::size_t N>
std::string Utf8(const char (&field)[N])
{
    // Converts a CP1251 fixed-size field to UTF-8 for comparison with literals.
    return Cp1251ToUtf8(FieldText(field));
}

class EnteredCompositionTest : public RunTest {
protected:
    EnteredCompositionTest()
    {
        // These settings come back in the header as a 20 °C metering and a 25 °C combustion
        // temperature and a 101.325 reference pressure.
        instrument_.NumDigitCalc2 = 4;
        instrument_.Mesur2 = 3;     // 20 °C
        instrument_.FireCalc2 = 4;  // 25 °C
        common_.PressCalc2 = 101.325;
    }

    // The whole record is reset first, so no entry of an earlier call remains; metan 1 gives "по
    // анализу", 0 gives "по разности".
    void Enter(const std::vector<Entered>& rows, std::uint8_t metan = 1)
    {
        SYSSTATE_31369& data = program_.Data31369;
        data = {};
        data.Metan = metan;
        data.Count = static_cast<std::uint8_t>(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SetFieldText(data.Name[k], Utf8ToCp1251(rows[k].name));
            // The raw and the working values start equal.
            data.Conc[k] = data.ConcRaw[k] = rows[k].conc;
            data.Unc[k] = data.UncRaw[k] = rows[k].unc;
        }
    }

    // The report of CalcFullStructGas_2021 on a loaded record.
    struct Report {
        Header header;
        std::vector<Row> rows;
        INFORM_REPORT_CALC_ZERO zero;
    };
    // Loads the entered record, copies the temperature choices the calculation reads, runs it with
    // the given library calls (the real ones by default) and reads back the report.
    Report Calculate(const runs::Properties2021Calls& calls = runs::LibraryProperties2021Calls())
    {
        // Cleared so the size check in Read sees only this calculation's report.
        record_->ReportStream->Clear();
        EXPECT_TRUE(runs::LoadDataFromSysState_31369(context_, record_.record));
        record_->Mesur = instrument_.Mesur2;
        record_->FireCalc = instrument_.FireCalc2;
        runs::CalcFullStructGas_2021(context_, record_.record, program_.OtherData.get(), calls);
        return Read(*record_->ReportStream);
    }

    static Report Read(const MemoryStream& stream)
    {
        Report report{};
        EXPECT_TRUE(stream.ReadRecord(0, report.header));
        // The unary plus turns the field into a number before the cast.
        const std::size_t n = static_cast<std::size_t>(+report.header.RowCount);
        for (std::size_t k = 0; k < n; ++k) {
            Row row{};
            EXPECT_TRUE(stream.ReadRecord(sizeof(Header) + k * sizeof(Row), row));
            report.rows.push_back(row);
        }
        // After the rows come the gas-parameter record and the kcal record; the left-out block
        // follows them and must end the stream exactly.
        const std::size_t zeroAt = sizeof(Header) + n * sizeof(Row) + sizeof(INFORM_REPORT_PARAMETER_GAS_2021) +
                                   sizeof(INFORM_REPORT_PARAMETER_GAS_KCAL_2021);
        EXPECT_TRUE(stream.ReadRecord(zeroAt, report.zero));
        EXPECT_EQ(stream.Size(), zeroAt + sizeof(INFORM_REPORT_CALC_ZERO));
        return report;
    }

    CalcRecord record_;
};

// Methane 95 and ethane 5 at 20 °C: M 16.04246 and 30.06904, S 0.04317 and
// 0.0895 of the 2021 table.
TEST_F(EnteredCompositionTest, FractionsOfTwoComponents)
{
    Enter({{"Метан", 95}, {"Этан", 5}});
    const Report report = Calculate();
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(Utf8(report.rows[0].Name), "Метан");
    EXPECT_EQ(FieldText(report.rows[0].Conc), "95");
    EXPECT_EQ(FieldText(report.rows[0].VolumeFraction), "95,03");
    // Mass fraction: 95 x 16.04246 = 1524.03 and 5 x 30.06904 = 150.35, so methane is 1524.03 /
    // 1674.38 = 91.02 %.
    EXPECT_EQ(FieldText(report.rows[0].MassFraction), "91,02");
    EXPECT_EQ(FieldText(report.rows[1].Conc), "5");
    EXPECT_EQ(FieldText(report.rows[1].VolumeFraction), "4,971");
    EXPECT_EQ(FieldText(report.rows[1].MassFraction), "8,979");
    EXPECT_EQ(FieldText(report.header.ConcText[0]), "95");
    EXPECT_EQ(FieldText(report.header.UncText[1]), "0,01");
    EXPECT_EQ(report.zero.Count, 0);
    EXPECT_EQ(FieldText(report.header.ExcludedText), "");
    // Indices refer to entry positions; -1 marks an element that was not entered.
    EXPECT_EQ(+record_->MethaneIndex, 0);
    EXPECT_EQ(record_->DigitNoGost, 1);
    EXPECT_EQ(+program_.OtherData->HeliumIndex, -1);
    EXPECT_EQ(+program_.OtherData->NeonIndex, -1);
    EXPECT_EQ(+program_.OtherData->ArgonIndex, -1);
    EXPECT_EQ(program_.OtherData->Use2021, 0);
}

// A component under 0.005 % is left out of the rows' fractions, listed in the
// block with its entered value and its fractions among all components, named
// in the header, and still handed to the properties library; 0.005 % itself
// is kept.
TEST_F(EnteredCompositionTest, ComponentsBelowTheLimitAreLeftOut)
{
    // The fractions still sum to 100 (95 + 4.996 + 0.004).
    Enter({{"Метан", 95}, {"Этан", 4.996}, {"Пропан", 0.004}});
    double handedOver = -1;
    runs::Properties2021Calls calls = runs::LibraryProperties2021Calls();
    // Captures what the library receives as the third entry's fraction.
    calls.SetTypeMethod = [&handedOver](unsigned char, bool, bool, SYSSTATE_31369* data) { handedOver = data->Conc[2]; };
    const Report report = Calculate(calls);
    ASSERT_EQ(report.rows.size(), 3u);
    EXPECT_EQ(FieldText(report.rows[2].Conc), "0");
    EXPECT_EQ(FieldText(report.rows[0].VolumeFraction), "95,03");
    EXPECT_EQ(FieldText(report.rows[0].MassFraction), "91,03");
    EXPECT_EQ(FieldText(report.rows[1].VolumeFraction), "4,967");
    EXPECT_EQ(FieldText(report.rows[1].MassFraction), "8,973");
    ASSERT_EQ(report.zero.Count, 1);
    EXPECT_EQ(Utf8(report.zero.Name[0]), "Пропан");
    EXPECT_EQ(FieldText(report.zero.MolarText[0]), "0,004");
    EXPECT_EQ(FieldText(report.zero.VolumeText[0]), "0,00394");
    // Among all components: 0.004 x 44.097 = 0.176 against a total of 1674.43 gives 0.01053 %.
    EXPECT_EQ(FieldText(report.zero.MassText[0]), "0,01053");
    EXPECT_EQ(Utf8(report.header.ExcludedText),
              "При расчете не учитываются компоненты, концентрация которых меньше 0.005%: Пропан");
    EXPECT_EQ(handedOver, 0.004);

    // Exactly 0.005 is kept and printed as "0,005".
    Enter({{"Метан", 94.995}, {"Этан", 5}, {"Пропан", 0.005}});
    const Report kept = Calculate();
    EXPECT_EQ(FieldText(kept.rows[2].Conc), "0,005");
    EXPECT_EQ(kept.zero.Count, 0);
}

// More than ten components under the limit: the block and the text hold the
// first ten; every one of them is left out of the fractions.
TEST_F(EnteredCompositionTest, MoreThanTenLeftOut)
{
    // Twelve traces: Этен is the eleventh, so it is left out of the fractions but not named in the
    // ten-entry block and text.
    const std::vector<const char*> traces = {"Пропан", "н-Бутан", "2-Метилпропан", "н-Пентан", "2-Метилбутан",
                                             "н-Гексан", "н-Гептан", "н-Октан", "н-Нонан", "н-Декан", "Этен",
                                             "Пропен"};
    // Ethane at 4.952 makes the total 100 with twelve traces of 0.004 (0.048).
    std::vector<Entered> rows = {{"Метан", 95}, {"Этан", 4.952}};
    for (const char* name : traces) rows.push_back({name, 0.004});
    Enter(rows);
    const Report report = Calculate();
    EXPECT_EQ(report.zero.Count, 10);
    EXPECT_EQ(Utf8(report.zero.Name[9]), "н-Декан");
    const std::string text = Utf8(report.header.ExcludedText);
    EXPECT_NE(text.find("н-Декан"), std::string::npos);
    EXPECT_EQ(text.find("Этен"), std::string::npos);
    // Every trace row, including the eleventh and twelfth, has no fraction.
    for (std::size_t k = 2; k < report.rows.size(); ++k) EXPECT_EQ(FieldText(report.rows[k].Conc), "0");
}

// Names by synonyms and in any letter case; every unknown name is listed.
TEST_F(EnteredCompositionTest, NamesAndIndices)
{
    // Synonym slot 0 lets "метан-ГАЗ" match regardless of letter case.
    program_.Synonyms.Synonyms[0] = Utf8ToCp1251("Метан-газ");
    Enter({{"ЭТАН", 3}, {"метан-ГАЗ", 96}, {"гелий", 0.5}, {"Аргон", 0.5}});
    ASSERT_TRUE(runs::LoadDataFromSysState_31369(context_, record_.record));
    // LibraryIndex maps each entry to its place in the component table: ethane (entry 0) to 1,
    // methane (entry 1) to 0.
    EXPECT_EQ(+record_->LibraryIndex[0], 1);
    EXPECT_EQ(+record_->LibraryIndex[1], 0);
    EXPECT_EQ(+record_->MethaneIndex, 1);
    EXPECT_EQ(+program_.OtherData->HeliumIndex, 2);
    EXPECT_EQ(+program_.OtherData->ArgonIndex, 3);
    EXPECT_EQ(+program_.OtherData->NeonIndex, -1);
    EXPECT_EQ(+record_->LibraryCount, 66);
    const ComponentTable2021Row* table = program_.OtherData->Library2021;
    // The record points into the program's component table rather than holding its own table.
    EXPECT_EQ(table, program_.Tables->ComponentTable2021.data());
    EXPECT_TRUE(Boxes().empty());

    Enter({{"Этан", 100}});
    ASSERT_TRUE(runs::LoadDataFromSysState_31369(context_, record_.record));
    // No methane among the entries gives -1.
    EXPECT_EQ(+record_->MethaneIndex, -1);

    Enter({{"Метан", 90}, {"Газ А", 5}, {"Газ Б", 5}});
    EXPECT_FALSE(runs::LoadDataFromSysState_31369(context_, record_.record));
    // Every unknown name is listed in entry order, and the same text goes into the error and a
    // box.
    const std::string expected = "Отсутствуют в справочных данных компоненты : Газ А ,Газ Б";
    EXPECT_EQ(ErrorUtf8(), expected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Text), expected);
}

// The properties library gets method type 4 and a fresh copy of the entered
// record right before every calculation.
TEST_F(EnteredCompositionTest, MethodTypeIsSetBeforeEveryCalculation)
{
    std::vector<std::string> calls;
    // Both library calls are replaced by loggers; a null uncertainty pointer is logged as
    // "properties".
    runs::Properties2021Calls recorder{
        .SetTypeMethod = [&](unsigned char type, bool matrix, bool metan, SYSSTATE_31369* data) {
            calls.push_back("type " + std::to_string(type) + (matrix ? " matrix" : "") + (metan ? " metan" : "") +
                            (data == &program_.Data31369 ? " Data31369" : ""));
        },
        .FullStructGas = [&](TYPE_DATA_ALL_DLL*, INFORM_REPORT_PARAMETER_GAS_2021*,
                             INFORM_REPORT_PARAMETER_GAS_KCAL_2021*, double*, double* unc,
                             TYPE_OTHER_DLL*) { calls.push_back(unc == nullptr ? "properties" : "with unc"); },
    };
    Enter({{"Метан", 95}, {"Этан", 5}});
    // Set after Enter, which would reset it.
    program_.Data31369.Matrix = 1;
    Calculate(recorder);
    Calculate(recorder);
    // Each calculation sets type 4 with the matrix and methane flags on the program's own record,
    // then computes the properties.
    EXPECT_EQ(calls, (std::vector<std::string>{"type 4 matrix metan Data31369", "properties",
                                               "type 4 matrix metan Data31369", "properties"}));
}

// A concentration entered without its uncertainty sets NoUncertainty.
TEST_F(EnteredCompositionTest, MissingUncertaintyIsHandedOver)
{
    // Only methane's uncertainty changes; zero sets NoUncertainty, 0.01 clears it.
    for (const double unc : {0.01, 0.0}) {
        SCOPED_TRACE(unc);
        Enter({{"Метан", 95, unc}, {"Этан", 5}});
        Calculate();
        EXPECT_EQ(program_.OtherData->NoUncertainty, unc == 0 ? 1 : 0);
    }
}

// The whole run: the lines of the page, the header's context, the real-gas
// remark and the page's report stream.
class RunCalc2Test : public EnteredCompositionTest {
protected:
    // The real library with the compressibility factor's text replaced.
    runs::Properties2021Calls WithZ(std::string z)
    {
        // The real library calls, with the properties call wrapped: after the library runs, the
        // compressibility slot's text is replaced unless z is empty.
        runs::Properties2021Calls calls = runs::LibraryProperties2021Calls();
        calls.FullStructGas = [z](TYPE_DATA_ALL_DLL* d, INFORM_REPORT_PARAMETER_GAS_2021* p,
                                  INFORM_REPORT_PARAMETER_GAS_KCAL_2021* k, double* c, double* u, TYPE_OTHER_DLL* o) {
            runs::LibraryProperties2021Calls().FullStructGas(d, p, k, c, u, o);
            if (!z.empty()) SetFieldText(p->Slot[kSlotCompressibility].Value, z);
        };
        return calls;
    }
};

TEST_F(RunCalc2Test, LinesAndHeader)
{
    for (const std::uint8_t kcal : {0, 1}) {
        SCOPED_TRACE(kcal);
        instrument_.KCalCalc2 = kcal;
        Enter({{"Метан", 95}, {"Этан", 5}});
        SetFieldText(program_.Data31369.Operator, Utf8ToCp1251("Иванов"));
        SetFieldText(program_.Data31369.PlaceProba, Utf8ToCp1251("ГРС-1"));
        EXPECT_EQ(runs::RunCalc2_2021(context_), 1);
        const std::vector<std::string>& lines = context_.Results.Lines(runs::ResultList::ParamGas2);
        // The kcal option adds four lines: 16 instead of 12.
        ASSERT_EQ(lines.size(), kcal ? 16u : 12u);
        EXPECT_EQ(Cp1251ToUtf8(lines[0]).rfind(" Молярная масса, г/моль; ", 0), 0u);
        EXPECT_NE(lines[2].find("; \xB1"), std::string::npos);  // the uncertainty carries "±"

        const Report report = Read(*program_.ReportStreamCalc2);
        const Header& header = report.header;
        EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
        EXPECT_EQ(Utf8(header.Operator), "Иванов");
        EXPECT_EQ(+header.CombustionTemperature, 25);
        EXPECT_EQ(+header.MeteringTemperature, 20);
        EXPECT_EQ(+header.ReferencePressure, 101.325);
        EXPECT_EQ(FieldText(header.SampleText), "");
        EXPECT_EQ(Utf8(header.PlaceText), "Место отбора: ГРС-1");
        EXPECT_EQ(Utf8(header.MethaneMethodText), "Способ определения доли метана: по анализу");
        EXPECT_EQ(+header.ChromCount, 0);
        EXPECT_EQ(FieldText(header.ChromPath), "");
        EXPECT_EQ(+header.ChromDateTime, 0);
        // All 600 bytes of the remark stay zero when it is not written.
        EXPECT_EQ(std::string(header.RealGasRemark, 600), std::string(600, '\0'));
        // The kcal record follows the header, the two rows and the gas-parameter record.
        const std::size_t kcalAt = sizeof(Header) + 2 * sizeof(Row) + sizeof(INFORM_REPORT_PARAMETER_GAS_2021);
        INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcalRecord{};
        ASSERT_TRUE(program_.ReportStreamCalc2->ReadRecord(kcalAt, kcalRecord));
        EXPECT_EQ(kcalRecord.OptionKCal, kcal);
        EXPECT_EQ(kcalRecord.OptionGrad, 0);
    }
}

// A chromatogram selected on the page: its path and the analysis time the
// input dialog left in entry 0; the sample text.
TEST_F(RunCalc2Test, SelectedChromatogramAndSample)
{
    core::ChromList list;
    list.Items.push_back({.Caption = " probe.chr", .DateText = "", .TimeText = "", .Sample = ""});
    // The list of the page lm_CALC2 maps to, with one selected item.
    context_.PageLists[runs::PageOf(runs::lm_CALC2)] = &list;
    SetFieldText(instrument_.FolderCalc2, "/data/calc2");
    instrument_.SelCountCalc2 = 1;
    instrument_.SelCalc2[0] = 0;
    context_.Globals.ChromAnalysisTime[0] = 45000.25;
    Enter({{"Метан", 95}, {"Этан", 5}}, 0);
    SetFieldText(program_.Data31369.Proba, Utf8ToCp1251("Проба 7"));
    EXPECT_EQ(runs::RunCalc2_2021(context_), 1);
    const Header header = Read(*program_.ReportStreamCalc2).header;
    EXPECT_EQ(+header.ChromCount, 1);
    // The folder and the caption without its leading space.
    EXPECT_EQ(FieldText(header.ChromPath), "/data/calc2/probe.chr");
    // Taken from entry 0 of the globals' analysis times.
    EXPECT_EQ(+header.ChromDateTime, 45000.25);
    EXPECT_EQ(Utf8(header.SampleText), "Проба: Проба 7");
    EXPECT_EQ(Utf8(header.MethaneMethodText), "Способ определения доли метана: по разности");
}

TEST_F(RunCalc2Test, RealGasRemark)
{
    const std::string remark = "Значения обьемной теплоты сгорания, плотности,относительной плотности и числа Воббе "
                               "для реального газа не достоверны";
    // Of these compressibility texts only "0,85" writes the remark.
    const std::pair<std::string, bool> cases[] = {{"0,85", true}, {"0,9", false}, {"0", false}, {"0,85x", false}};
    for (const auto& [z, written] : cases) {
        SCOPED_TRACE(z);
        Enter({{"Метан", 95}, {"Этан", 5}});
        EXPECT_EQ(runs::RunCalc2_2021(context_, WithZ(z)), 1);
        const Header header = Read(*program_.ReportStreamCalc2).header;
        EXPECT_EQ(Utf8(header.RealGasRemark), written ? remark : "");
    }
}

TEST_F(RunCalc2Test, UnknownNameFailsAndKeepsThePageReport)
{
    // Three bytes written before the run show whether it touches the page report.
    program_.ReportStreamCalc2->Write("old", 3);
    Enter({{"Метан", 95}, {"Нечто", 5}});
    EXPECT_EQ(runs::RunCalc2_2021(context_), 0);
    // A failing run leaves the earlier report as it was and adds no property lines.
    EXPECT_EQ(program_.ReportStreamCalc2->Size(), 3u);
    EXPECT_TRUE(context_.Results.Lines(runs::ResultList::ParamGas2).empty());
}

}  // namespace
}  // namespace korvel::test
