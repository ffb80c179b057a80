// Helpers of the component-table tests: the image a loader export writes,
// rows built from the values a test states, and the cell-by-cell comparison of
// a table with the data file it was generated from.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "csv_table.h"
#include "korvel/cp1251.h"

namespace korvel::test {

// Calls a table loader twice, into buffers prefilled with 0x00 and with 0xFF
// that are longer than the image: equal results mean it wrote every byte of
// the image, untouched tails that it wrote nothing past it.
template <class Row>
std::vector<Row> LoadTableRows(void (*loader)(unsigned char*), std::size_t rowCount)
{
    const std::size_t size = rowCount * sizeof(Row);
    constexpr std::size_t kTail = 64;
    std::vector<unsigned char> zeros(size + kTail, 0x00);
    std::vector<unsigned char> ones(size + kTail, 0xFF);
    loader(zeros.data());
    loader(ones.data());
    EXPECT_EQ(0, std::memcmp(zeros.data(), ones.data(), size)) << "the loader left bytes of the image unwritten";
    for (std::size_t i = size; i < size + kTail; ++i) {
        EXPECT_EQ(zeros[i], 0x00) << "written past the image at byte " << i;
        EXPECT_EQ(ones[i], 0xFF) << "written past the image at byte " << i;
    }
    std::vector<Row> rows(rowCount);
    std::memcpy(rows.data(), zeros.data(), size);
    return rows;
}

// The row with its Name and Formula set from UTF-8 texts, zero-filled.
template <class Row>
Row Named(Row row, std::string_view nameUtf8, std::string_view formula)
{
    SetFieldText(row.Name, Utf8ToCp1251(nameUtf8));
    SetFieldText(row.Formula, formula);
    return row;
}

// Offset of the first byte in [from, sizeof(Row)) where the rows differ; -1 when none.
template <class Row>
long FirstDifference(const Row& a, const Row& b, std::size_t from = 0)
{
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = from; i < sizeof(Row); ++i)
        if (pa[i] != pb[i]) return static_cast<long>(i);
    return -1;
}

// Where a data-file column lives in a row: a text, a double or a byte.
struct FieldLayout {
    const char* column;
    std::size_t offset;
    std::size_t size;
};
#define KORVEL_FIELD(Row, column, member) \
    ::korvel::test::FieldLayout { column, offsetof(Row, member), sizeof(Row::member) }

// Every cell of the data file against the bytes of the table row it names:
// texts in CP1251 and zero-filled, numbers as the doubles their text parses
// to, group codes and atom counts as bytes. Every column but "row" needs a layout.
template <class Row>
void ExpectTableMatchesDataFile(const std::vector<Row>& rows, const std::string& csvPath,
                                std::span<const FieldLayout> fields)
{
    const tools::CsvTable table = tools::ReadCsvFile(csvPath);
    ASSERT_EQ(table.rows.size(), rows.size());
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const std::string& column = table.header[c];
        if (column == "row") continue;
        const FieldLayout* layout = nullptr;
        for (const FieldLayout& field : fields)
            if (column == field.column) layout = &field;
        ASSERT_NE(layout, nullptr) << "no field for column " << column;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + column);
            const std::string& cell = table.rows[r][c];
            const char* bytes = reinterpret_cast<const char*>(&rows[r]) + layout->offset;
            if (layout->size == sizeof(double)) {
                double expected = 0;
                const auto parsed = std::from_chars(cell.data(), cell.data() + cell.size(), expected);
                ASSERT_EQ(parsed.ptr, cell.data() + cell.size()) << cell;
                double actual = 0;
                std::memcpy(&actual, bytes, sizeof actual);
                EXPECT_EQ(actual, expected) << cell;
            } else if (layout->size == 1) {
                EXPECT_EQ(static_cast<unsigned char>(*bytes), std::stoi(cell));
            } else {
                const std::string text = Utf8ToCp1251(cell);
                ASSERT_LT(text.size(), layout->size);
                EXPECT_EQ(std::string(bytes, text.size()), text);
                for (std::size_t i = text.size(); i < layout->size; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
            }
        }
    }
}

}  // namespace korvel::test
