// The shorter header form of the methods A and B library build: the stretches
// of the full record that it holds, copied in both directions.
#include "composition_header_ab.h"

#include <cstddef>
#include <cstring>

#include "korvel/report_calc_2020_ab.h"

namespace korvel::composition2020 {
namespace {

using Full = INFORM_REPORT_CALC_2020;
using Short = INFORM_REPORT_CALC_2020_AB;

// A stretch of fields that both forms hold, in the same order.
struct SharedStretch {
    std::size_t full;   // offset in the full record
    std::size_t short_; // offset in the short form
    std::size_t size;
};

// Everything up to the first two calibration-gas files; the calibration
// chromatograms' count and the first ten names; their first ten dates; the
// remarks and counts up to the no-uncertainty remark (the gas count and the
// metrology remark stay behind); the flags, texts and remark slots up to the
// passport fields.
constexpr SharedStretch kStretches[] = {
    {0, 0, offsetof(Short, GradChromCount)},
    {offsetof(Full, GradChromCount), offsetof(Short, GradChromCount),
     offsetof(Short, GradChromDateTime) - offsetof(Short, GradChromCount)},
    {offsetof(Full, GradChromDateTime), offsetof(Short, GradChromDateTime), sizeof(Short::GradChromDateTime)},
    {offsetof(Full, RemarkDifferentGrad), offsetof(Short, RemarkDifferentGrad),
     offsetof(Short, GsoCount) - offsetof(Short, RemarkDifferentGrad)},
    {offsetof(Full, GsoCount), offsetof(Short, GsoCount), offsetof(Short, OutOfRange) - offsetof(Short, GsoCount)},
    {offsetof(Full, OutOfRange), offsetof(Short, OutOfRange), sizeof(Short) - offsetof(Short, OutOfRange)},
};

constexpr std::size_t SharedBytes()
{
    std::size_t bytes = 0;
    for (const SharedStretch& stretch : kStretches) bytes += stretch.size;
    return bytes;
}
static_assert(SharedBytes() == sizeof(Short), "every byte of the short form comes from the full record");
// Each stretch ends where the same field ends in the full record.
static_assert(offsetof(Short, GradChromCount) == offsetof(Full, GsoFileName) + 2 * sizeof(Full::GsoFileName[0]));
static_assert(offsetof(Full, RemarkDifferentGrad) == offsetof(Full, GradChromDateTime) + sizeof(Full::GradChromDateTime));
static_assert(offsetof(Full, GsoCount) == offsetof(Full, GasCount) + sizeof(Full::GasCount));
static_assert(offsetof(Short, OutOfRange) - offsetof(Short, GsoCount) ==
              offsetof(Full, RemarkMetrology) - offsetof(Full, GsoCount));
static_assert(sizeof(Short) - offsetof(Short, OutOfRange) == offsetof(Full, Passport) - offsetof(Full, OutOfRange));

void WriteShort(const Full& header, MemoryStream& stream)
{
    unsigned char image[sizeof(Short)];
    const auto* full = reinterpret_cast<const unsigned char*>(&header);
    for (const SharedStretch& stretch : kStretches) std::memcpy(image + stretch.short_, full + stretch.full, stretch.size);
    stream.WriteAt(0, image, sizeof image);
}

bool ReadShort(const MemoryStream& stream, Full& header)
{
    unsigned char image[sizeof(Short)];
    if (!stream.ReadAt(0, image, sizeof image)) return false;
    auto* full = reinterpret_cast<unsigned char*>(&header);
    for (const SharedStretch& stretch : kStretches) std::memcpy(full + stretch.full, image + stretch.short_, stretch.size);
    return true;
}

}  // namespace

const HeaderForm<INFORM_REPORT_CALC_2020> kShortHeaderForm{sizeof(Short), WriteShort, ReadShort};

}  // namespace korvel::composition2020
