// MemoryStream: growth, reads that stop at the end, whole-record reads.
#include <gtest/gtest.h>

#include "korvel/memory_stream.h"

namespace korvel {
namespace {

TEST(MemoryStream, WritesGrowAndReadsStopAtTheEnd)
{
    MemoryStream stream;
    const char text[] = "abcdef";
    stream.Write(text, 6);
    EXPECT_EQ(stream.Size(), 6u);
    EXPECT_EQ(stream.Position(), 6u);

    stream.SetPosition(4);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ef");
    stream.SetPosition(100);
    EXPECT_EQ(stream.Read(buffer, 1), 0u);

    stream.WriteAt(10, "z", 1);  // a gap is zero-filled
    EXPECT_EQ(stream.Size(), 11u);
    EXPECT_EQ(stream.Data()[8], 0);
}

TEST(MemoryStream, RecordReadsNeedTheWholeRecord)
{
    MemoryStream stream;
    const double values[2] = {1.5, 2.5};
    stream.WriteRecord(0, values);
    double back[2] = {};
    EXPECT_TRUE(stream.ReadRecord(0, back));
    EXPECT_EQ(back[1], 2.5);
    EXPECT_FALSE(stream.ReadAt(8, back, 16));
    EXPECT_FALSE(stream.ReadAt(~std::size_t{0}, back, 1));  // no overflow in the check
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0u);
    EXPECT_EQ(stream.Position(), 0u);
}

}  // namespace
}  // namespace korvel
