// The calibration write-back tests: method files made by the tools/ writer in
// the instrument's method folder, the calculation records of a run, and an
// independent picture of a method file (header, component entries with their
// calibration blocks and points, groups) in which a test makes the changes it
// expects, at the offsets of the method-file layout, to compare the whole
// file byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/hostfiles/method_file.h"
#include "core/tables/component_tables.h"
#include "core_operation_fixture.h"
#include "host_files/host_file_writers.h"
#include "korvel/calc_record.h"
#include "korvel/cp1251.h"

namespace korvel::test {

using Bytes = std::vector<std::uint8_t>;

template <typename T>
void PutAt(Bytes& bytes, std::size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// `text` (code page 1251) into a zero-filled field of `size` bytes.
inline void PutTextAt(Bytes& bytes, std::size_t offset, std::size_t size, const std::string& text)
{
    std::memset(bytes.data() + offset, 0, size);
    std::memcpy(bytes.data() + offset, text.data(), std::min(text.size(), size - 1));
}

template <typename T>
T GetAt(const Bytes& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A method file taken apart by the sizes of its header.
struct MethodImage {
    struct Entry {
        Bytes fixed, block;
        std::vector<Bytes> points;
    };

    explicit MethodImage(const Bytes& file)
    {
        const auto size = [&](std::size_t offset) {
            return static_cast<std::size_t>(GetAt<std::int32_t>(file, offset));
        };
        const std::size_t headerSize = size(15), fixedSize = size(19), groupFixedSize = size(23);
        const std::size_t blockSize = size(27), groupCountSize = size(31), groupItemSize = size(39);
        pointSize = size(35);
        std::size_t at = 0;
        const auto take = [&](std::size_t count) {
            Bytes part(file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at + count));
            at += count;
            return part;
        };
        header = take(headerSize);
        for (std::size_t i = 0; i < size(87); ++i) {
            Entry entry;
            entry.fixed = take(fixedSize);
            entry.block = take(blockSize);
            const std::int32_t points = GetAt<std::int32_t>(entry.block, 0);
            for (std::int32_t j = 0; j < points; ++j) entry.points.push_back(take(pointSize));
            entries.push_back(entry);
        }
        for (std::size_t g = 0; g < size(91); ++g) {
            const std::size_t start = at;
            at += groupFixedSize;
            const auto items = static_cast<std::size_t>(GetAt<std::int32_t>(file, at));
            at = start;
            groups.push_back(take(groupFixedSize + groupCountSize + items * groupItemSize));
        }
        rest = take(file.size() - at);
    }

    Bytes File() const
    {
        Bytes file = header;
        for (const Entry& entry : entries) {
            Bytes block = entry.block;
            PutAt<std::int32_t>(block, 0, static_cast<std::int32_t>(entry.points.size()));
            file.insert(file.end(), entry.fixed.begin(), entry.fixed.end());
            file.insert(file.end(), block.begin(), block.end());
            for (const Bytes& point : entry.points) file.insert(file.end(), point.begin(), point.end());
        }
        for (const Bytes& group : groups) file.insert(file.end(), group.begin(), group.end());
        file.insert(file.end(), rest.begin(), rest.end());
        return file;
    }

    // A point as the write-back makes it in slot h: zeros, the values, 1.0
    // at 168, the chromatogram name, the date and the time.
    Bytes NewPoint(int h, double response, double response2, double conc, const std::string& chromName,
                   const std::string& date, const std::string& time) const
    {
        Bytes point(pointSize, 0);
        PutAt(point, 8 * h, response);
        PutAt(point, 80 + 8 * h, response2);
        PutAt(point, 160, conc);
        PutAt(point, 168, 1.0);
        PutTextAt(point, 178, 21, chromName);
        PutTextAt(point, 199, 9, date);
        PutTextAt(point, 208, 9, time);
        return point;
    }

    // The calibration block of entry i set as the write-back sets it: model,
    // the mark 11, slot h calibrated, intercept and slope.
    void SetCalibration(std::size_t i, int h, std::uint8_t model, double intercept, double slope)
    {
        Bytes& block = entries[i].block;
        block[4] = model;
        block[5] = 11;
        block[207 + h] = 1;
        PutAt(block, 217 + 16 * h, intercept);
        PutAt(block, 377 + 16 * h, slope);
    }

    std::size_t pointSize = 0;
    Bytes header;
    std::vector<Entry> entries;
    std::vector<Bytes> groups;
    Bytes rest;
};

class WriteBackTest : public CoreOperationTest {
protected:
    static void SetUpTestSuite()
    {
        tables_ = std::make_unique<core::ComponentTables>();
        core::LoadLibraryComponentTables(*tables_);
        core::BuildMethodComponentTables(*tables_);
    }
    static void TearDownTestSuite() { tables_.reset(); }

    WriteBackTest() : d_(AllocateCalcRecord())
    {
        std::filesystem::create_directories(MethodPath("").parent_path());
        d_->LibraryCount = kComponentTable2021Rows;
        std::memset(synonyms_, 0, sizeof synonyms_);
        d_->SynonymTable = synonyms_;
    }
    ~WriteBackTest() override { ReleaseCalcRecord(d_); }

    std::filesystem::path MethodPath(const std::string& name) const
    {
        return folder_.Path() / "Methods" / "Method1" / name;
    }
    Bytes WriteMethod(const std::string& name, const tools::MethodDescription& description)
    {
        const Bytes bytes = tools::MethodFileBytes(description);
        EXPECT_TRUE(tools::WriteFileBytes(MethodPath(name), bytes));
        return bytes;
    }
    // The bytes of a method file; none when there is no such file.
    Bytes MethodBytes(const std::string& name) const
    {
        return std::filesystem::is_regular_file(MethodPath(name)) ? ReadBytes(MethodPath(name)) : Bytes();
    }

    void ExpectBoxes(const std::vector<std::string>& textsUtf8)
    {
        std::vector<std::string> texts;
        for (const platform::Message& box : Boxes()) texts.push_back(Cp1251ToUtf8(box.Text));
        EXPECT_EQ(texts, textsUtf8);
    }
    void ExpectJournal(const std::vector<std::string>& textsUtf8)
    {
        std::vector<std::string> texts;
        for (const core::TChromEvent& event : JournalEvents()) {
            EXPECT_EQ(event.Kind, core::jev_RESULT);
            texts.push_back(Cp1251ToUtf8(event.Text));
        }
        EXPECT_EQ(texts, textsUtf8);
    }

    static inline std::unique_ptr<core::ComponentTables> tables_;
    TYPE_DATA_ALL_DLL* d_;
    TYPE_OTHER_DLL other_{};
    char synonyms_[kComponentTable2021Rows][25];
    core::MethodFile method_;
};

}  // namespace korvel::test
