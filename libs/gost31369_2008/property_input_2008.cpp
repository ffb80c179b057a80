// Reading and checking the property worker's input.
#include "property_input_2008.h"

#include <iterator>
#include <utility>

#include "korvel/calc_input.h"
#include "korvel/cp1251.h"

namespace korvel::gost31369_2008 {

// Names come from the first record only.
std::string_view PropertyInput2008::Name(int i) const { return FieldText(Records[0].Name[i]); }

// Every index the worker will use is checked once, before the input is built.
std::optional<PropertyInput2008> ReadPropertyInput2008(const TYPE_DATA_ALL_DLL& data, RowlessComponent rowless)
{
    // The row is static, so the pointers to it stored in Rows stay valid after the return.
    static const ComponentTable2008Row kEmptyRow{};
    const std::optional<ReferenceConditions2008> conditions = ReferenceConditions2008::Of(data);
    std::vector<TYPE_DATACHROM_COMP> records = ReadChromRecords(data);
    const int tableRows = ComponentTableView::Of2008(data).RowCount();
    // Refusing an empty table here keeps &data.Library[0] below pointing at an existing row.
    if (!conditions || records.empty() || tableRows == 0) return std::nullopt;

    const TYPE_DATACHROM_COMP& first = records[0];
    // Additional components are those past the chromatographic ones. Checking their count against
    // AddUnc's size keeps reads of AddUnc within the array.
    const int additional = first.CompCount - first.ChromCompCount;
    if (first.CompCount != ComponentCount(first) || first.ChromCompCount != ChromComponentCount(first) ||
        additional > static_cast<int>(std::size(first.AddUnc)))
        return std::nullopt;

    PropertyInput2008 input{.Records = {},
                            .CompCount = first.CompCount,
                            .ChromCompCount = first.ChromCompCount,
                            .TableRow = {},
                            .Rows = {},
                            .MethaneRow = &data.Library[0],
                            .Conditions = *conditions,
                            .MethaneIndex = MethaneIndexOf(data.MethaneIndex, first.CompCount)};
    // TableRow and Rows are filled in step, with one entry per component in component order.
    for (int i = 0; i < input.CompCount; ++i) {
        const int row = data.LibraryIndex[i];
        // A rowless component gets -1 and the shared zero row only with EmptyRow.
        if (row < 0 && rowless == RowlessComponent::EmptyRow) {
            input.TableRow.push_back(-1);
            input.Rows.push_back(&kEmptyRow);
            continue;
        }
        // A negative index under Refused, or an index past the table under either mode, refuses
        // the whole input.
        if (row < 0 || row >= tableRows) return std::nullopt;
        input.TableRow.push_back(row);
        input.Rows.push_back(&data.Library[row]);
    }
    input.Records = std::move(records);
    return input;
}

}  // namespace korvel::gost31369_2008
