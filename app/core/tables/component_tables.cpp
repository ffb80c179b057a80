// The program's component tables and the seven per-method copies.
#include "core/tables/component_tables.h"

#include "tarnwick.h"
#include "tarnwick2020.h"

namespace korvel::core {
namespace {

// These are the rows of "C6+" in each table; their difference (2) is the shift that WithRowsOf2021
// applies.
constexpr std::uint8_t kRowC6Plus2008 = 59;
constexpr std::uint8_t kRowC6Plus2021 = 61;

// The 2021 table holds "C6+", "C7+", "C8+" two rows further down than the 2008 table.
constexpr std::array<MethodOrderEntry, 20> WithRowsOf2021(std::array<MethodOrderEntry, 20> order)
{
    // Only rows 59..61 (C6+, C7+, C8+) are at or past 59, so they become 61..63; every other
    // listed row (0..53) keeps its index.
    for (MethodOrderEntry& entry : order)
        if (entry.Row >= kRowC6Plus2008) entry.Row += kRowC6Plus2021 - kRowC6Plus2008;
    return order;
}

// Codes are in the order of methods A, B, C; for example, n-hexane {9, 0, 9} is 9th in A and C but
// not measured by B, which takes C6+ as its 9th instead.
constexpr std::array<MethodOrderEntry, 20> kOrder2008 = {{
    {0, {1, 1, 1}},     // Метан
    {1, {2, 2, 2}},     // Этан
    {2, {3, 3, 3}},     // Пропан
    {3, {5, 5, 5}},     // н-Бутан
    {4, {4, 4, 4}},     // 2-Метилпропан
    {5, {7, 7, 7}},     // н-Пентан
    {6, {6, 6, 6}},     // 2-Метилбутан
    {7, {8, 8, 8}},     // 2,2-Диметилпропан
    {8, {9, 0, 9}},     // н-Гексан
    {59, {0, 9, 10}},   // C6+
    {60, {10, 0, 11}},  // C7+
    {61, {11, 0, 12}},  // C8+
    {34, {12, 0, 13}},  // Бензол
    {35, {13, 0, 14}},  // Толуол
    {53, {14, 10, 15}}, // Диоксид углерода
    {48, {15, 11, 16}}, // Гелий
    {40, {16, 12, 17}}, // Водород
    {52, {17, 13, 18}}, // Кислород
    {51, {18, 14, 19}}, // Азот
    {38, {19, 15, 20}}, // Метанол
}};

// The whole row is copied and then its code cleared, so only rows later given a code by an order
// table count as measured.
template <class Table>
void CopyWithoutCodes(const Table& source, Table& copy)
{
    copy = source;
    for (auto& row : copy) row.ComponentGroupCode = 0;
}

// Writes the codes of methods A, B and C of `order` into their three copies.
template <class Table>
void SetMethodCodes(const std::array<MethodOrderEntry, 20>& order, const std::array<Table*, 3>& copies)
{
    // Zeros are written too, so each listed row ends with the code of its own method in each copy.
    for (const MethodOrderEntry& entry : order)
        for (std::size_t method = 0; method < copies.size(); ++method)
            (*copies[method])[entry.Row].ComponentGroupCode = entry.Code[method];
}

}  // namespace

const std::array<MethodOrderEntry, 20> OrderTable2008 = kOrder2008;
// It is derived from the 2008 order, so the two agree except for the three shifted rows.
const std::array<MethodOrderEntry, 20> OrderTable2021 = WithRowsOf2021(kOrder2008);

// Rows 8..12 all fall into group 9, and rows 13 and 14 into 10 and 11, sharing those groups with
// C6+..C8+; rows 64, 65 and any unlisted row keep code 0.
const std::array<RowGroupEntry, 25> OrderTable2021Rules2008 = {{
    {0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 4}, {5, 7}, {6, 6}, {7, 8},      // methane .. 2,2-dimethylpropane
    {8, 9}, {9, 9}, {10, 9}, {11, 9}, {12, 9}, {13, 10}, {14, 11},     // the hexanes, n-heptane, n-octane
    {61, 9}, {62, 10}, {63, 11},                                       // C6+, C7+, C8+
    {34, 12}, {35, 13}, {53, 14}, {48, 15}, {40, 16}, {52, 17}, {51, 18},  // benzene .. nitrogen
}};

// The libraries write straight into each array's bytes, so this must run before
// BuildMethodComponentTables, which copies these two tables.
void LoadLibraryComponentTables(ComponentTables& tables)
{
    LoadLibraryDataDLL(reinterpret_cast<unsigned char*>(tables.ComponentTable2008.data()));
    LoadLibraryData2021DLL(reinterpret_cast<unsigned char*>(tables.ComponentTable2021.data()));
}

void BuildMethodComponentTables(ComponentTables& tables)
{
    const std::array<Table2008*, 3> copies2008 = {&tables.MethodComponentTable2008A, &tables.MethodComponentTable2008B,
                                                  &tables.MethodComponentTable2008C};
    const std::array<Table2021*, 3> copies2021 = {&tables.MethodComponentTable2021A, &tables.MethodComponentTable2021B,
                                                  &tables.MethodComponentTable2021C};
    // Copies come first and codes second, because CopyWithoutCodes would wipe any code set before
    // it.
    for (Table2008* copy : copies2008) CopyWithoutCodes(tables.ComponentTable2008, *copy);
    for (Table2021* copy : copies2021) CopyWithoutCodes(tables.ComponentTable2021, *copy);
    // The 2008-rules copy is built from the 2021 table, so it has the 2021 table's 66 rows.
    CopyWithoutCodes(tables.ComponentTable2021, tables.MethodComponentTable2021Rules2008);

    SetMethodCodes(OrderTable2008, copies2008);
    SetMethodCodes(OrderTable2021, copies2021);
    for (const RowGroupEntry& entry : OrderTable2021Rules2008)
        tables.MethodComponentTable2021Rules2008[entry.Row].ComponentGroupCode = entry.Code;
}

bool Use2021Library(int typeCalc, bool gost31369Option2021)
{
    // Under the 2008 rules (0, 1) and any other value, the option alone decides.
    const bool rules2020 = typeCalc >= 2 && typeCalc <= 4;
    return rules2020 || gost31369Option2021;
}

CalcTables TablesForTypeCalc(ComponentTables& tables, int typeCalc)
{
    // TypeCalc 0, 1 and any unlisted value pass ComponentTable2008 with its library codes, not a
    // cleared copy.
    switch (typeCalc) {
    case 2: return {tables.MethodComponentTable2008A.data(), tables.MethodComponentTable2021A.data()};
    case 3: return {tables.MethodComponentTable2008B.data(), tables.MethodComponentTable2021B.data()};
    case 4: return {tables.MethodComponentTable2008C.data(), tables.MethodComponentTable2021C.data()};
    default: return {tables.ComponentTable2008.data(), tables.MethodComponentTable2021Rules2008.data()};
    }
}

bool IsMeasuredComponent(const ComponentTables& tables, int typeCalc, bool gost31369Option2021, int row)
{
    // A row outside the table gives false; for example, row 63 against the 62-row 2008 table.
    const auto codeIn = [row](const auto& table) {
        return row >= 0 && row < static_cast<int>(table.size()) && table[row].ComponentGroupCode != 0;
    };
    switch (typeCalc) {
    case 2: return codeIn(tables.MethodComponentTable2021A);
    case 3: return codeIn(tables.MethodComponentTable2021B);
    case 4: return codeIn(tables.MethodComponentTable2021C);
    // This makes the same choice as Use2021Library, so the row is read in the table in use; with
    // the option off, the library's own codes decide.
    default:
        return gost31369Option2021 ? codeIn(tables.MethodComponentTable2021Rules2008)
                                   : codeIn(tables.ComponentTable2008);
    }
}

}  // namespace korvel::core
