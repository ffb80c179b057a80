// The wire format of the exchange with the print program: the kinds of data
// (one named shared mapping each), their mapping base names, and the 380-byte
// configuration block that tells per kind how many bytes the data has and
// whether it waits to be taken.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace korvel::core {

enum TMMFFileType : std::uint8_t {
    mmf_NONE = 0,
    mmf_CHROM = 1,
    mmf_METHOD = 2,
    mmf_STATIST = 3,
    mmf_NOISE = 4,
    mmf_RTL = 5,
    mmf_GRAD = 6,
    mmf_PROTOCOL = 7,
    mmf_CONFIG = 8,
    mmf_BITMAP = 9,
    mmf_PRINTINFO = 10,
    mmf_BITMAPGRAD_COMPS = 11,
    mmf_BITMAPGRAD_GROUPS = 12,
    mmf_BITMAP_RTL = 13,
    mmf_PACKET = 14,
    mmf_SHOD = 15,
    mmf_PEAK = 16,
    mmf_GROUPPRINT = 17,
    mmf_CHROM_SINGLE = 18,
    mmf_PRINTER_DATA = 19,
    mmf_PASPORT_PROBE = 20,
};
inline constexpr int kMMFKindCount = 21;  // mmf_NONE .. mmf_PASPORT_PROBE

// Mapping base names; the mapping name is the base name followed by the
// owner handle in decimal. Two pairs of kinds share a name (and so a mapping).
inline constexpr const char* ChromFileName = "KorvelChrFile";
inline constexpr const char* MethodFileName = "KorvelMethodFile";
inline constexpr const char* StatistFileName = "KorvelStatistFile";
inline constexpr const char* NoiseFileName = "KorvelNoiseFile";
inline constexpr const char* RTLFileName = "KorvelRTLFile";
inline constexpr const char* GradFileName = "KorvelGradFile";
inline constexpr const char* ProtocolFileName = "KorvelProtocolFile";
inline constexpr const char* ConfigFileName = "KorvelConfigFile";
inline constexpr const char* BitmapFileName = "KorvelBitmapFile";
inline constexpr const char* PrintInfoFileName = "KorvelPrintInfoFile";
inline constexpr const char* GradBitmapsFileName = "KorvelGradBitmapFile";
inline constexpr const char* GradBitmapsFileName2 = "KorvelGradBitmapFile2";
inline constexpr const char* RTLBitmapsFileName = "KorvelBitmapRTL";
inline constexpr const char* PacketFileName = "KorvelProtocolFile";
inline constexpr const char* ShodFileName = "KorvelShodFile";
inline constexpr const char* PeakFileName = "KorvelPeakFile";
inline constexpr const char* GroupPrintFileName = "KorvelGroupPrintFile";
inline constexpr const char* ChromSingleFileName = "KorvelChrFile";
inline constexpr const char* PrinterDataFileName = "KorvelPrinterData";
inline constexpr const char* PasportProbeFileName = "KorvelPasportProbeFile";
// The one lock of the exchange, shared by every instance and the print program.
inline constexpr const char* KorvelPrintLockMutexName = "KorvelPrintLockMutex";

static_assert(std::endian::native == std::endian::little, "the block is little-endian");

#pragma pack(push, 1)
// Sizes are int32 byte counts of a kind's data; ready flags are 1 while the
// data waits to be taken, 0 when free. Reserved bytes belong to the print
// program: the block is always read and written whole, so they survive.
struct TMMFConfig {
    std::int32_t SizeMethod;
    std::int32_t SizeChrom;
    std::int32_t SizeBitmap;
    std::int32_t SizeNoise;
    std::int32_t SizeStatist;
    std::int32_t SizePrintInfo;
    std::int32_t SizeRTL;
    std::int32_t SizeGrad;
    std::uint8_t ReadyNoise;
    std::uint8_t ReadyStatist;
    std::uint8_t ReadyMethod;
    std::uint8_t ReadyChrom;
    std::uint8_t ReadyBitmap;
    std::uint8_t ReadyRTL;
    std::uint8_t ReadyGrad;
    std::uint8_t Reserved39[1];
    std::int32_t SizeBitmapGradComps;
    std::uint8_t ReadyBitmapGradComps;
    std::uint8_t Reserved45[3];
    std::int32_t SizeProtocol;
    std::uint8_t ReadyProtocol;
    std::uint8_t Reserved53[7];
    std::int32_t SizeBitmapGradGroups;
    std::uint8_t ReadyBitmapGradGroups;
    std::uint8_t ReadyBitmapRTL;
    std::uint8_t Reserved66[2];
    std::int32_t SizeBitmapRTL;
    std::uint8_t ReadyPacket;
    std::uint8_t Reserved73[3];
    std::int32_t SizePacket;
    std::uint8_t ReadyShod;
    std::uint8_t Reserved81[3];
    std::int32_t SizeShod;
    std::uint8_t ReadyPeak;
    std::uint8_t Reserved89[3];
    std::int32_t SizePeak;
    std::uint8_t ReadyGroupPrint;
    std::uint8_t Reserved97[3];
    std::int32_t SizeGroupPrint;
    std::int32_t SizeChromSingle;
    std::uint8_t ReadyChromSingle;
    std::uint8_t Reserved109[259];
    std::int32_t SizePrinterData;
    std::uint8_t ReadyPrinterData;
    std::uint8_t ReadyPasportProbe;
    std::uint8_t Reserved374[2];
    std::int32_t SizePasportProbe;
};
#pragma pack(pop)

inline constexpr std::size_t kMMFConfigSize = 380;
static_assert(sizeof(TMMFConfig) == kMMFConfigSize);
static_assert(offsetof(TMMFConfig, ReadyNoise) == 32);
static_assert(offsetof(TMMFConfig, SizeBitmapGradComps) == 40);
static_assert(offsetof(TMMFConfig, SizeProtocol) == 48);
static_assert(offsetof(TMMFConfig, SizeBitmapGradGroups) == 60);
static_assert(offsetof(TMMFConfig, SizeBitmapRTL) == 68);
static_assert(offsetof(TMMFConfig, SizePacket) == 76);
static_assert(offsetof(TMMFConfig, SizeShod) == 84);
static_assert(offsetof(TMMFConfig, SizePeak) == 92);
static_assert(offsetof(TMMFConfig, SizeGroupPrint) == 100);
static_assert(offsetof(TMMFConfig, ReadyChromSingle) == 108);
static_assert(offsetof(TMMFConfig, SizePrinterData) == 368);
static_assert(offsetof(TMMFConfig, SizePasportProbe) == 376);

// One row per kind: its base name and where its size and ready flag sit in
// the block (kNoField where it has none).
struct MMFKindInfo {
    TMMFFileType Kind;
    const char* BaseName;
    int SizeOffset;
    int ReadyOffset;
};
inline constexpr int kNoField = -1;

#define KORVEL_MMF_FIELD(field) static_cast<int>(offsetof(TMMFConfig, field))
inline constexpr MMFKindInfo kMMFKinds[kMMFKindCount] = {
    {mmf_NONE, nullptr, kNoField, kNoField},
    {mmf_CHROM, ChromFileName, KORVEL_MMF_FIELD(SizeChrom), KORVEL_MMF_FIELD(ReadyChrom)},
    {mmf_METHOD, MethodFileName, KORVEL_MMF_FIELD(SizeMethod), KORVEL_MMF_FIELD(ReadyMethod)},
    {mmf_STATIST, StatistFileName, KORVEL_MMF_FIELD(SizeStatist), KORVEL_MMF_FIELD(ReadyStatist)},
    {mmf_NOISE, NoiseFileName, KORVEL_MMF_FIELD(SizeNoise), KORVEL_MMF_FIELD(ReadyNoise)},
    {mmf_RTL, RTLFileName, KORVEL_MMF_FIELD(SizeRTL), KORVEL_MMF_FIELD(ReadyRTL)},
    {mmf_GRAD, GradFileName, KORVEL_MMF_FIELD(SizeGrad), KORVEL_MMF_FIELD(ReadyGrad)},
    {mmf_PROTOCOL, ProtocolFileName, KORVEL_MMF_FIELD(SizeProtocol), KORVEL_MMF_FIELD(ReadyProtocol)},
    {mmf_CONFIG, ConfigFileName, kNoField, kNoField},
    {mmf_BITMAP, BitmapFileName, KORVEL_MMF_FIELD(SizeBitmap), KORVEL_MMF_FIELD(ReadyBitmap)},
    {mmf_PRINTINFO, PrintInfoFileName, KORVEL_MMF_FIELD(SizePrintInfo), kNoField},
    {mmf_BITMAPGRAD_COMPS, GradBitmapsFileName, KORVEL_MMF_FIELD(SizeBitmapGradComps),
     KORVEL_MMF_FIELD(ReadyBitmapGradComps)},
    {mmf_BITMAPGRAD_GROUPS, GradBitmapsFileName2, KORVEL_MMF_FIELD(SizeBitmapGradGroups),
     KORVEL_MMF_FIELD(ReadyBitmapGradGroups)},
    {mmf_BITMAP_RTL, RTLBitmapsFileName, KORVEL_MMF_FIELD(SizeBitmapRTL), KORVEL_MMF_FIELD(ReadyBitmapRTL)},
    {mmf_PACKET, PacketFileName, KORVEL_MMF_FIELD(SizePacket), KORVEL_MMF_FIELD(ReadyPacket)},
    {mmf_SHOD, ShodFileName, KORVEL_MMF_FIELD(SizeShod), KORVEL_MMF_FIELD(ReadyShod)},
    {mmf_PEAK, PeakFileName, KORVEL_MMF_FIELD(SizePeak), KORVEL_MMF_FIELD(ReadyPeak)},
    {mmf_GROUPPRINT, GroupPrintFileName, KORVEL_MMF_FIELD(SizeGroupPrint), KORVEL_MMF_FIELD(ReadyGroupPrint)},
    {mmf_CHROM_SINGLE, ChromSingleFileName, KORVEL_MMF_FIELD(SizeChromSingle), KORVEL_MMF_FIELD(ReadyChromSingle)},
    {mmf_PRINTER_DATA, PrinterDataFileName, KORVEL_MMF_FIELD(SizePrinterData), KORVEL_MMF_FIELD(ReadyPrinterData)},
    {mmf_PASPORT_PROBE, PasportProbeFileName, KORVEL_MMF_FIELD(SizePasportProbe),
     KORVEL_MMF_FIELD(ReadyPasportProbe)},
};
#undef KORVEL_MMF_FIELD

constexpr bool MMFKindsInOrder()
{
    for (int kind = 0; kind < kMMFKindCount; ++kind)
        if (kMMFKinds[kind].Kind != kind) return false;
    return true;
}
static_assert(MMFKindsInOrder());

// The row of a kind; nullptr for values outside 0..20.
inline const MMFKindInfo* FindMMFKind(int kind)
{
    return kind >= 0 && kind < kMMFKindCount ? &kMMFKinds[kind] : nullptr;
}

// The ready flag of a kind in a block; 0 for kinds without one.
inline std::uint8_t ReadyFlag(const TMMFConfig& config, TMMFFileType kind)
{
    const MMFKindInfo* info = FindMMFKind(kind);
    if (info == nullptr || info->ReadyOffset == kNoField) return 0;
    return reinterpret_cast<const std::uint8_t*>(&config)[info->ReadyOffset];
}

}  // namespace korvel::core
