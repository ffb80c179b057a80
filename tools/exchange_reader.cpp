// The print program's side of the shared-memory exchange, for tests and for
// trying a hand-over by hand: reads the configuration block published by the
// program with the given owner handle, takes every kind whose data is ready,
// and publishes the block with those ready flags cleared.
// Usage: korvel_exchange_reader <owner handle> <output folder> [--reserved <byte>]
//   <folder>/<kind number>.bin  the data of each kind taken
//   <folder>/config.bin         the block as published afterwards
// With --reserved every reserved byte of the block is set to <byte> before it
// is published, as a print program keeping its own things there would.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/memory_worker.h"

namespace {

using namespace korvel::core;

bool ParseNumber(const char* text, unsigned long maximum, unsigned long& number)
{
    char* end = nullptr;
    errno = 0;
    number = std::strtoul(text, &end, 10);
    return *text != '\0' && *end == '\0' && errno == 0 && number <= maximum;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

void FillReserved(TMMFConfig& config, std::uint8_t byte)
{
    for (auto* reserved : {config.Reserved45, config.Reserved73, config.Reserved81, config.Reserved89,
                           config.Reserved97})
        std::memset(reserved, byte, 3);
    config.Reserved39[0] = byte;
    std::memset(config.Reserved53, byte, sizeof config.Reserved53);
    std::memset(config.Reserved66, byte, sizeof config.Reserved66);
    std::memset(config.Reserved109, byte, sizeof config.Reserved109);
    std::memset(config.Reserved374, byte, sizeof config.Reserved374);
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long owner = 0;
    unsigned long reserved = 0;
    const bool withReserved = argc == 5 && std::strcmp(argv[3], "--reserved") == 0;
    if ((argc != 3 && !withReserved) || !ParseNumber(argv[1], 0xFFFFFFFFul, owner) ||
        (withReserved && !ParseNumber(argv[4], 255, reserved))) {
        std::fprintf(stderr, "usage: %s <owner handle> <output folder> [--reserved <byte>]\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[2];

    TMemoryWorker worker;
    worker.OwnerHandle = static_cast<std::uint32_t>(owner);
    if (!worker.OpenMappedFile(mmf_CONFIG)) {
        std::fprintf(stderr, "no configuration mapping for owner %lu\n", owner);
        return 2;
    }
    int result = 0;
    for (int kind = mmf_CHROM; kind < kMMFKindCount; ++kind) {
        const auto type = static_cast<TMMFFileType>(kind);
        if (ReadyFlag(worker.Config(), type) != 1) continue;
        if (!worker.OpenMappedFile(type)) {
            std::fprintf(stderr, "kind %d is ready but cannot be taken\n", kind);
            result = 3;
            continue;
        }
        if (!WriteFile(folder + "/" + std::to_string(kind) + ".bin", worker.DataStream.Data(),
                       worker.DataStream.Size()))
            return 4;
    }
    if (withReserved) FillReserved(worker.Config(), static_cast<std::uint8_t>(reserved));
    worker.WriteConfig();
    if (!WriteFile(folder + "/config.bin", &worker.Config(), sizeof(TMMFConfig))) return 4;
    return result;
}
