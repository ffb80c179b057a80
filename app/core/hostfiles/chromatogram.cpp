// Reading, replacing and releasing the host chromatogram in hand.
#include "core/hostfiles/chromatogram.h"

#include <limits>

#include "core/hostfiles/chrom_header.h"
#include "core/hostfiles/chrom_layout.h"
#include "core/state/atomic_file.h"
#include "korvel/cp1251.h"

namespace korvel::core {
namespace {

// Passed to HoldChromHeader as its first read. A file that does not yield at least this many bytes
// is refused before any size in its header is trusted.
constexpr std::size_t kFirstRead = 100;

// `bytes` bytes of the file at `at` into `block`; false on a short read.
bool ReadBlock(const platform::InPlaceFile& file, std::uint64_t at, std::uint64_t bytes,
               std::vector<std::uint8_t>& block)
{
    // The block gets exactly the length the layout gave it, even when the read comes up short.
    // WriteChromatogram later demands these same lengths back. A failed read needs no cleanup
    // here, because ReadChromatogram frees every block.
    block.assign(static_cast<std::size_t>(bytes), 0);
    return file.ReadAt(at, block.data(), block.size()) == block.size();
}

// Record `index` of `size` bytes in `block`, when the block holds it whole
// and it is at least `used` bytes long.
const std::uint8_t* RecordAt(const std::vector<std::uint8_t>& block, std::int64_t index, std::int32_t size,
                             std::size_t used)
{
    // A record shorter than the struct the caller casts to yields null. So Peak2 gives null for
    // 62-byte peak records while Peak still serves them. Every caller passes a nonzero `used`, so
    // this also keeps recordSize off zero for the division below.
    if (index < 0 || size < 0 || static_cast<std::size_t>(size) < used) return nullptr;
    const auto recordSize = static_cast<std::size_t>(size);
    // Only whole records count. For a 130-byte block of 62-byte records, 130 / 62 = 2, so indices
    // 0 and 1 give offsets 0 and 62. Index 2 is refused, since only 6 bytes remain.
    if (static_cast<std::uint64_t>(index) >= block.size() / recordSize) return nullptr;
    return block.data() + static_cast<std::size_t>(index) * recordSize;
}

}  // namespace

// Freeing first drops any chromatogram already in hand. Freeing again after a failure discards the
// partly filled header and blocks that ReadWhole left behind.
bool Chromatogram::ReadChromatogram(const std::string& path)
{
    FreeChromatogram();
    const bool read = ReadWhole(path);
    if (!read) FreeChromatogram();
    return read;
}

bool Chromatogram::ReadWhole(const std::string& path)
{
    // path_ is set only once the open succeeds; WriteChromatogram later replaces the file under
    // this path.
    if (!file_.Open(path)) return false;
    path_ = path;
    ChromHeader = std::make_unique<INFORM_CHROM>();
    INFORM_CHROM& header = *ChromHeader;
    const std::size_t got = ReadChromHeaderBytes(file_, header);
    if (header.Version > kChromVersion || !HoldChromHeader(header, got, kFirstRead)) return false;
    // Zero sizes of these records stand for their usual sizes, and are
    // written back so.
    if (header.ExtraSize == 0) header.ExtraSize = kDefaultExtraSize;
    if (header.TailSize == 0) header.TailSize = kDefaultTailSize;

    const auto fileSize = file_.Size();
    // The layout is bounded by the real file size, so header counts cannot make the blocks below
    // larger than the file. For example, HeaderSize 12209, SignalPoints 1000 and ChannelCount 2
    // put methodAt at 12209 + 1000 * 2 * 4 = 20209. A file whose size cannot be had is refused.
    const auto layout = fileSize ? ChromBlockLayout(header, *fileSize) : std::nullopt;
    if (!layout) return false;
    std::vector<std::uint8_t> method;
    // The method block is moved into method_. If AdoptBlock rejects it, the whole read fails.
    if (!ReadBlock(file_, layout->methodAt, layout->method, method) || !method_.AdoptBlock(std::move(method)))
        return false;
    std::uint64_t at = layout->methodAt + layout->method;
    // The blocks are read back to back in the same order ChromBlockLayout adds them. If one order
    // changes without the other, every later block is read from the wrong offset.
    for (auto [block, bytes] : {std::pair{&ChromReport, layout->report}, {&ChromPeaks, layout->peaks},
                                {&ChromIdentPeaks, layout->idents}, {&ChromGroups, layout->groups},
                                {&ChromExtras, layout->extras}, {&ChromTail, layout->tail}}) {
        if (!ReadBlock(file_, at, bytes, *block)) return false;
        at += bytes;
    }
    return true;
}

bool Chromatogram::WriteChromatogram(bool onlyWithReport)
{
    if (ChromHeader == nullptr || !file_.IsOpen()) return true;
    const INFORM_CHROM& header = *ChromHeader;
    if (onlyWithReport && header.ReportSize == 0) return true;

    // No size limit applies here, because the new file may be longer than the one read. The header
    // in memory alone fixes each block length, and each vector must match it exactly.
    const auto layout = ChromBlockLayout(header, std::numeric_limits<std::uint64_t>::max());
    const auto method = method_.MethodBlock();
    if (!layout || method.size() != layout->method || ChromReport.size() != layout->report ||
        ChromPeaks.size() != layout->peaks || ChromIdentPeaks.size() != layout->idents ||
        ChromGroups.size() != layout->groups || ChromExtras.size() != layout->extras ||
        ChromTail.size() != layout->tail)
        return false;

    // The whole new file: the header held, the rest of the stored header and
    // the raw signal as the file has them, then the blocks.
    const auto fileSize = file_.Size();
    // The stored-header remainder and the signal are taken from the old file, so it must reach
    // methodAt.
    if (!fileSize || layout->methodAt > *fileSize) return false;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(layout->methodAt + layout->BlocksSize()));
    // The held header is written only up to headerBytes. With HeaderSize 5000, only its first 5000
    // bytes go out. With HeaderSize 12300, bytes 12209 to 12299 come from the file in the read
    // below, at the same offset.
    bytes.append(reinterpret_cast<const char*>(&header), static_cast<std::size_t>(layout->headerBytes));
    bytes.resize(static_cast<std::size_t>(layout->methodAt));
    const std::size_t signal = bytes.size() - static_cast<std::size_t>(layout->headerBytes);
    // file_ stays open from the read and still holds the old content, so the region between
    // headerBytes and methodAt is copied unchanged.
    if (file_.ReadAt(layout->headerBytes, bytes.data() + layout->headerBytes, signal) != signal) return false;
    const std::initializer_list<std::span<const std::uint8_t>> blocks = {
        method, ChromReport, ChromPeaks, ChromIdentPeaks, ChromGroups, ChromExtras, ChromTail};
    for (const auto block : blocks) bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
    return TryWriteFileAtomically(path_, bytes, InPlaceRewrite::kNever);
}

void Chromatogram::FreeChromatogram()
{
    file_.Close();
    ChromHeader.reset();
    method_.ReleaseBlock();
    for (auto* block : {&ChromReport, &ChromPeaks, &ChromIdentPeaks, &ChromGroups, &ChromExtras, &ChromTail})
        *block = {};
}

const CHROM_PEAK* Chromatogram::Peak(std::int64_t index) const
{
    if (ChromHeader == nullptr) return nullptr;
    // The index runs over the peak tables of all detectors in use, laid end to end.
    // DetectorPeakIndex maps a detector's own index onto it.
    return reinterpret_cast<const CHROM_PEAK*>(RecordAt(ChromPeaks, index, ChromHeader->PeakSize, sizeof(CHROM_PEAK)));
}

const CHROM_PEAK2* Chromatogram::Peak2(std::int64_t index) const
{
    if (ChromHeader == nullptr) return nullptr;
    return reinterpret_cast<const CHROM_PEAK2*>(
        RecordAt(ChromPeaks, index, ChromHeader->PeakSize, sizeof(CHROM_PEAK2)));
}

const CHROM_IDENT_PEAK* Chromatogram::IdentPeak(std::int64_t index) const
{
    if (ChromHeader == nullptr) return nullptr;
    return reinterpret_cast<const CHROM_IDENT_PEAK*>(
        RecordAt(ChromIdentPeaks, index, ChromHeader->IdentSize, sizeof(CHROM_IDENT_PEAK)));
}

std::optional<std::int64_t> DetectorPeakIndex(const INFORM_CHROM& header, const CHROM_IDENT_PEAK& peak)
{
    const int detector = peak.Detector;
    const std::int32_t index = peak.PeakIndex;  // a copy: the record is packed
    // Detector is an unsigned byte, so only its upper bound needs checking.
    if (detector >= kDetectorCount || header.DetectorOn[detector] == 0 || index < 0 ||
        index > header.PeakLast[detector])
        return std::nullopt;
    std::int64_t offset = 0;
    // The offset is the total record count of the lower detectors in use, in the order
    // PeakRecordCount counts them. With detectors 0 and 2 on (PeakLast 4 and 9) and detector 1
    // off, peak 3 of detector 2 maps to 5 + 3 = 8.
    for (int e = 0; e < detector; ++e)
        if (header.DetectorOn[e] != 0 && header.PeakLast[e] >= 0) offset += std::int64_t{header.PeakLast[e]} + 1;
    return offset + index;
}

std::optional<std::string> MissingComponentRefusal(const Chromatogram& chrom, const MethodFile& method,
                                                   std::string_view fileName, int p)
{
    const CHROM_IDENT_PEAK* peak = chrom.IdentPeak(p);
    // A missing peak or method header gives no refusal; only a component the method does not count
    // does.
    if (peak == nullptr || method.MethodHeader == nullptr) return std::nullopt;
    const std::int32_t component = peak->ComponentId;  // a copy: the record is packed
    // The method counts its component entries from 0 in its header; an entry
    // it counts but cannot give is a damaged file.
    if (component >= 0 && component < method.MethodHeader->CompCount) return std::nullopt;
    // Peak and component are shown from 1. The component is widened first, so adding 1 to the
    // largest int32 cannot overflow.
    return Utf8ToCp1251("В хроматограмме ") + std::string(fileName) + Utf8ToCp1251(" идентифицированный пик ") +
           std::to_string(p + 1) + Utf8ToCp1251(" ссылается на компонент ") +
           std::to_string(std::int64_t{component} + 1) + Utf8ToCp1251(", которого нет в методе");
}

}  // namespace korvel::core
