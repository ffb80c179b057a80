// The GOST 31369-2021 component table that Tarnwick2020B hands out: its exact
// image, the rows as listed for the system, the rows given in full, the
// pseudo-components, the atom counts, the cells deliberately kept apart from
// the printed standard, a worked example of ISO 6976:2016, and every cell of
// the data file the table is generated from.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "component_table_check.h"
#include "korvel/component_tables.h"
#include "korvel/cp1251.h"
#include "tarnwick2020.h"

namespace {

using Row = ComponentTable2021Row;
using korvel::test::FirstDifference;
using korvel::test::Named;

std::vector<Row> LoadTable()
{
    return korvel::test::LoadTableRows<Row>(LoadLibraryData2021DLL, korvel::kComponentTable2021Rows);
}

struct Listed {
    int row;
    const char* name;
    const char* formula;
    int code;
};

// Every row of the table: name, formula and stored group code.
const Listed kListedRows[] = {
    {0, "Метан", "CH4", 1},
    {1, "Этан", "C2H6", 2},
    {2, "Пропан", "C3H8", 3},
    {3, "н-Бутан", "C4H10", 5},
    {4, "2-Метилпропан", "C4H10", 4},
    {5, "н-Пентан", "C5H12", 7},
    {6, "2-Метилбутан", "C5H12", 6},
    {7, "2,2-Диметилпропан", "C5H12", 8},
    {8, "н-Гексан", "C6H14", 9},
    {9, "2-Метилпентан", "C6H14", 9},
    {10, "3-Метилпентан", "C6H14", 9},
    {11, "2,2-Диметилбутан", "C6H14", 9},
    {12, "2,3-Диметилбутан", "C6H14", 9},
    {13, "н-Гептан", "C7H16", 10},
    {14, "н-Октан", "C8H18", 11},
    {15, "н-Нонан", "C9H20", 0},
    {16, "н-Декан", "C10H22", 0},
    {17, "Этен", "C2H4", 0},
    {18, "Пропен", "C3H6", 0},
    {19, "1-Бутен", "C4H8", 0},
    {20, "цис-2-Бутен", "C4H8", 0},
    {21, "транс-2-Бутен", "C4H8", 0},
    {22, "2-Метилпропен", "C4H8", 0},
    {23, "1-Пентен", "C5H10", 0},
    {24, "Пропадиен", "C3H4", 0},
    {25, "1,2-Бутадиен", "C4H6", 0},
    {26, "1,3-Бутадиен", "C4H6", 0},
    {27, "Этин", "C2H2", 0},
    {28, "Циклопентан", "C5H10", 0},
    {29, "Метилциклопентан", "C6H12", 0},
    {30, "Этилциклопентан", "C7H14", 0},
    {31, "Циклогексан", "C6H12", 0},
    {32, "Метилциклогексан", "C7H14", 0},
    {33, "Этилциклогексан", "C8H16", 0},
    {34, "Бензол", "C6H6", 12},
    {35, "Толуол", "C7H8", 13},
    {36, "Этилбензол", "C8H10", 0},
    {37, "о-Ксилол", "C8H10", 0},
    {38, "Метанол", "CH3OH", 0},
    {39, "Метантиол", "CH3SH", 0},
    {40, "Водород", "H2", 16},
    {41, "Вода", "H2O", 0},
    {42, "Сероводород", "H2S", 0},
    {43, "Аммиак", "NH3", 0},
    {44, "Цианид водорода", "HCN", 0},
    {45, "Монооксид углерода", "CO", 0},
    {46, "Карбонил сульфид", "COS", 0},
    {47, "Сероуглерод", "CS2", 0},
    {48, "Гелий", "He", 15},
    {49, "Неон", "Ne", 0},
    {50, "Аргон", "Ar", 0},
    {51, "Азот", "N2", 18},
    {52, "Кислород", "O2", 17},
    {53, "Диоксид углерода", "CO2", 14},
    {54, "Диоксид серы", "SO2", 0},
    {55, "Воздух", "", 0},
    {56, "н-Ундекан", "C11H24", 0},
    {57, "н-Додекан", "C12H26", 0},
    {58, "н-Тридекан", "C13H28", 0},
    {59, "н-Тетрадекан", "C14H30", 0},
    {60, "н-Пентадекан", "C15H32", 0},
    {61, "C6+", "C6H14", 9},
    {62, "C7+", "C7H16", 10},
    {63, "C8+", "C8H18", 11},
    {64, "C9+", "C9H20", 11},
    {65, "C10+", "C10H22", 11},
};

// The checks copy a packed field (double{...}) before binding it to a reference.

// Rows of the components named by index in the checks below.
constexpr int kMethane = 0, kEthane = 1, kPropane = 2, kHydrogen = 40, kHelium = 48, kNeon = 49;
constexpr int kNitrogen = 51, kCarbonDioxide = 53;

TEST(ComponentTable2021, LoaderCopiesTheWholeImageAndNothingMore)
{
    EXPECT_EQ(korvel::kComponentTable2021Bytes, 9570u);
    EXPECT_EQ(LoadTable().size(), 66u);
}

TEST(ComponentTable2021, NamesFormulasAndCodesOfEveryRow)
{
    const auto rows = LoadTable();
    ASSERT_EQ(std::size(kListedRows), rows.size());
    for (const Listed& listed : kListedRows) {
        SCOPED_TRACE(listed.row);
        const Row& row = rows[listed.row];
        EXPECT_EQ(korvel::FieldText(row.Name), korvel::Utf8ToCp1251(listed.name));
        EXPECT_EQ(korvel::FieldText(row.Formula), listed.formula);
        EXPECT_EQ(row.ComponentGroupCode, listed.code);
    }
}

// Rows whose every value is stated for the system, byte for byte (names
// zero-filled to 25 bytes, the empty formula of air all zero).
TEST(ComponentTable2021, RowsGivenInFullAreByteExact)
{
    const auto alkane = [](double m, double s0, double s15, double s1555, double s20, double hs0, double hs15,
                           double hs1555, double hs20, double hs25, int carbons, double uncHs) {
        return Row{.MolarMass = m, .S0 = s0, .Hs0 = hs0, .S15 = s15, .Hs15 = hs15, .S1555 = s1555,
                   .Hs1555 = hs1555, .S20 = s20, .Hs20 = hs20, .S25 = 0, .Hs25 = hs25,
                   .AtomsC = static_cast<std::uint8_t>(carbons),
                   .AtomsH = static_cast<std::uint8_t>(2 * carbons + 2), .UncS = 0.1006, .UncHs = uncHs};
    };
    const struct {
        int row;
        Row expected;
    } cases[] = {
        {0, Named(Row{.MolarMass = 16.04246, .S0 = 0.04886, .Hs0 = 892.92, .S15 = 0.04452, .Hs15 = 891.51,
                      .S1555 = 0.04437, .Hs1555 = 891.46, .S20 = 0.04317, .Hs20 = 891.05, .Hs25 = 890.58,
                      .ComponentGroupCode = 1, .AtomsC = 1, .AtomsH = 4, .UncS = 0.0005, .UncHs = 0.19},
                  "Метан", "CH4")},
        {51, Named(Row{.MolarMass = 28.0134, .S0 = 0.0214, .S15 = 0.017, .S1555 = 0.0169, .S20 = 0.0156,
                       .ComponentGroupCode = 18, .AtomsN = 2, .UncS = 0.001},
                   "Азот", "N2")},
        {55, Named(Row{.MolarMass = 28.96546}, "Воздух", "")},
        {56, Named(alkane(156.30826, 0.7228, 0.6402, 0.6374, 0.6159, 7502.22, 7493.73, 7493.42, 7490.93, 7488.14, 11,
                          1.54),
                   "н-Ундекан", "C11H24")},
        {57, Named(alkane(170.33484, 0.8567, 0.7615, 0.7583, 0.7335, 8162.43, 8153.24, 8152.91, 8150.21, 8147.19, 12,
                          1.13),
                   "н-Додекан", "C12H26")},
        {58, Named(alkane(184.36142, 0.9129, 0.8061, 0.8026, 0.7748, 8821.88, 8811.99, 8811.63, 8808.73, 8805.48, 13,
                          1.21),
                   "н-Тридекан", "C13H28")},
        {59, Named(alkane(198.388, 1.0135, 0.894, 0.89, 0.8589, 9481.71, 9471.12, 9470.73, 9467.63, 9464.15, 14, 1.32),
                   "н-Тетрадекан", "C14H30")},
        {60, Named(alkane(212.41458, 1.1176, 0.9849, 0.9804, 0.9459, 10141.65, 10130.23, 10129.82, 10126.52, 10122.82,
                          15, 1.44),
                   "н-Пентадекан", "C15H32")},
    };
    const auto rows = LoadTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(FirstDifference(c.expected, rows[c.row]), -1);
    }
}

// "C6+" .. "C10+" repeat n-hexane .. n-decane beyond the name, except that
// "C9+" and "C10+" carry group 11, "C8+" the molar mass 114.232852 and "C10+"
// the 20 °C calorific value 6832.23.
TEST(ComponentTable2021, PseudoComponentsRepeatTheirAlkaneWithTheListedExceptions)
{
    const auto rows = LoadTable();
    const struct {
        int pseudo;
        int alkane;
    } pairs[] = {{61, 8}, {62, 13}, {63, 14}, {64, 15}, {65, 16}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.pseudo);
        Row expected = rows[pair.alkane];
        if (pair.pseudo >= 64) expected.ComponentGroupCode = 11;
        if (pair.pseudo == 63) expected.MolarMass = 114.232852;
        if (pair.pseudo == 65) expected.Hs20 = 6832.23;
        EXPECT_EQ(FirstDifference(expected, rows[pair.pseudo], offsetof(Row, Formula)), -1);
    }
    EXPECT_EQ(double{rows[14].MolarMass}, 114.22852);  // n-octane itself
    EXPECT_EQ(double{rows[16].Hs20}, 6832.33);         // n-decane itself
}

// Cells that deliberately differ from ISO 6976:2016 (2710.97 and 2704.88):
// the table has always held these values, and stored results depend on them.
TEST(ComponentTable2021, CellsKeptApartFromThePrintedStandard)
{
    const auto rows = LoadTable();
    EXPECT_EQ(double{rows[20].Hs20}, 2710.07);  // цис-2-Бутен
    EXPECT_EQ(double{rows[22].Hs0}, 2707.88);   // 2-Метилпропен
}

TEST(ComponentTable2021, SummationFactorsAndCalorificValuesOfTheSpecialRows)
{
    const auto rows = LoadTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(double{rows[i].S25}, 0.0);
    }
    for (const int row : {kHydrogen, kHelium, kNeon}) {
        SCOPED_TRACE(row);
        for (const double s : {rows[row].S0, rows[row].S15, rows[row].S1555, rows[row].S20}) EXPECT_EQ(s, -0.01);
    }
    const int nonCombustible[] = {kHelium, kNeon, 50, kNitrogen, 52, kCarbonDioxide, 54};
    for (const int row : nonCombustible) {
        SCOPED_TRACE(row);
        const Row& r = rows[row];
        for (const double hs : {r.Hs0, r.Hs15, r.Hs1555, r.Hs20, r.Hs25}) EXPECT_EQ(hs, 0.0);
    }
}

// Counts C, H, N, O and S in a formula such as "CH3OH" or "C10H22"; symbols
// of other elements (He, Ne, Ar) count for nothing.
std::array<int, 5> AtomsOf(std::string_view formula)
{
    std::array<int, 5> atoms{};
    std::size_t i = 0;
    while (i < formula.size()) {
        std::string symbol(1, formula[i++]);
        if (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i]))) symbol += formula[i++];
        int count = 0;
        while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i])))
            count = count * 10 + (formula[i++] - '0');
        const std::string_view elements[] = {"C", "H", "N", "O", "S"};
        for (std::size_t e = 0; e < 5; ++e)
            if (symbol == elements[e]) atoms[e] += count == 0 ? 1 : count;
    }
    return atoms;
}

TEST(ComponentTable2021, AtomCountsFollowTheFormula)
{
    const auto rows = LoadTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(std::to_string(i) + " " + std::string(korvel::FieldText(r.Formula)));
        const std::array<int, 5> stored = {r.AtomsC, r.AtomsH, r.AtomsN, r.AtomsO, r.AtomsS};
        EXPECT_EQ(stored, AtomsOf(korvel::FieldText(r.Formula)));
    }
}

// ISO 6976:2016 Annex D, example 1, at 15 °C: M = Σ x·M, (Hc)G = Σ x·Hc and
// Z = 1 − (Σ x·s)², with the standard's printed results. A mistyped molar
// mass, calorific value or summation factor of these rows shows here.
TEST(ComponentTable2021, ReproducesTheWorkedExampleOfIso6976)
{
    const auto rows = LoadTable();
    const struct {
        int row;
        double x;
    } mixture[] = {{kMethane, 0.933212}, {kEthane, 0.025656}, {kPropane, 0.015368},
                   {kNitrogen, 0.010350}, {kCarbonDioxide, 0.015414}};
    double molarMass = 0, grossCalorificValue = 0, summation = 0;
    for (const auto& component : mixture) {
        molarMass += component.x * rows[component.row].MolarMass;
        grossCalorificValue += component.x * rows[component.row].Hs15;
        summation += component.x * rows[component.row].S15;
    }
    EXPECT_NEAR(molarMass, 17.388430, 0.5e-6);
    EXPECT_NEAR(grossCalorificValue, 906.179959, 0.5e-6);
    EXPECT_NEAR(1 - summation * summation, 0.99776224, 0.5e-8);
}

TEST(ComponentTable2021, EveryCellEqualsTheDataFile)
{
    const korvel::test::FieldLayout fields[] = {
        KORVEL_FIELD(Row, "name", Name),         KORVEL_FIELD(Row, "formula", Formula),
        KORVEL_FIELD(Row, "MolarMass", MolarMass),
        KORVEL_FIELD(Row, "S0", S0),             KORVEL_FIELD(Row, "Hs0", Hs0),
        KORVEL_FIELD(Row, "S15", S15),           KORVEL_FIELD(Row, "Hs15", Hs15),
        KORVEL_FIELD(Row, "S1555", S1555),       KORVEL_FIELD(Row, "Hs1555", Hs1555),
        KORVEL_FIELD(Row, "S20", S20),           KORVEL_FIELD(Row, "Hs20", Hs20),
        KORVEL_FIELD(Row, "S25", S25),           KORVEL_FIELD(Row, "Hs25", Hs25),
        KORVEL_FIELD(Row, "ComponentGroupCode", ComponentGroupCode),
        KORVEL_FIELD(Row, "AtomsC", AtomsC),     KORVEL_FIELD(Row, "AtomsH", AtomsH),
        KORVEL_FIELD(Row, "AtomsN", AtomsN),     KORVEL_FIELD(Row, "AtomsO", AtomsO),
        KORVEL_FIELD(Row, "AtomsS", AtomsS),
        KORVEL_FIELD(Row, "UncS", UncS),         KORVEL_FIELD(Row, "UncHs", UncHs),
    };
    korvel::test::ExpectTableMatchesDataFile(LoadTable(), KORVEL_SOURCE_DIR "/data/component-table-2021.csv", fields);
}

}  // namespace
