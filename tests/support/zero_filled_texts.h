// Checks that report records are clean: every text field holds its text, its
// terminator and zeros up to the field's end (no tail of an older, longer
// text), and every byte that belongs to no field of the record is zero. The
// records are walked by their layouts in report_layouts.h.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "korvel/report_layouts.h"

namespace korvel::test {

// `count` records of one layout, one after another.
struct RecordRun {
    const ReportRecordLayout* layout;
    std::size_t count = 1;
};

// How many listed fields (text or binary) each byte of a record lies in.
inline std::vector<int> FieldCover(const ReportRecordLayout& layout)
{
    std::vector<int> cover(layout.size, 0);
    for (std::span<const FieldRun> fields : {layout.binaryFields, layout.textFields})
        for (const FieldRun& field : fields)
            for (std::size_t k = 0; k < field.count; ++k)
                for (std::size_t b = 0; b < field.width; ++b) ++cover[field.offset + k * field.stride + b];
    return cover;
}

// Checks the records from the start of `bytes`; returns where the last one ends.
inline std::size_t ExpectZeroFilledTexts(std::span<const std::uint8_t> bytes, const std::vector<RecordRun>& runs)
{
    std::size_t start = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const ReportRecordLayout& layout = *runs[r].layout;
        if (layout.textFields.empty()) {
            ADD_FAILURE() << "record run " << r << ": its layout lists no text fields";
            return start;
        }
        const std::vector<int> cover = FieldCover(layout);
        for (std::size_t n = 0; n < runs[r].count; start += layout.size, ++n) {
            if (start + layout.size > bytes.size()) {
                ADD_FAILURE() << "record run " << r << ", record " << n << " ends past the stream";
                return start;
            }
            const std::uint8_t* record = bytes.data() + start;
            for (const TextField& field : layout.textFields)
                for (std::size_t k = 0; k < field.count; ++k) {
                    const std::uint8_t* text = record + field.offset + k * field.stride;
                    std::size_t end = 0;
                    while (end < field.width && text[end] != 0) ++end;
                    for (std::size_t b = end; b < field.width; ++b)
                        if (text[b] != 0) {
                            ADD_FAILURE() << "record run " << r << ", record " << n << ": the text \""
                                          << std::string(text, text + end) << "\" at offset "
                                          << field.offset + k * field.stride << " has byte " << int(text[b])
                                          << " after its end, at field byte " << b;
                            break;
                        }
                }
            for (std::size_t b = 0; b < layout.size; ++b)
                if (cover[b] == 0 && record[b] != 0)
                    ADD_FAILURE() << "record run " << r << ", record " << n << ": byte " << b
                                  << " lies in no field and is " << int(record[b]);
        }
    }
    return start;
}

}  // namespace korvel::test
