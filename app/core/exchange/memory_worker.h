// core/exchange/: the shared-memory exchange with the print program: its
// records and configuration, the report's body, the printers and the
// archive job (the hand-over itself, PrintReport, works on the program
// object and lives with it).
//
// TMemoryWorker: both sides of the shared-memory exchange with the print
// program. The writer (this program) fills DataStream, creates the kind's
// mapping and publishes the configuration block; the reader (the print
// program's side) reads the block and opens each ready kind by name. Every
// copy into or out of a mapping is done under the lock "KorvelPrintLockMutex",
// waited for at most one second, after which the operation goes on anyway.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/exchange/mmf_config.h"
#include "korvel/memory_stream.h"
#include "platform/named_lock.h"
#include "platform/shared_memory.h"

namespace korvel::core {

class TMemoryWorker {
public:
    // The lock file lives in `lockFolder` (the runtime folder by default).
    explicit TMemoryWorker(const std::string& lockFolder = platform::RuntimeFolder());
    ~TMemoryWorker();
    TMemoryWorker(const TMemoryWorker&) = delete;
    TMemoryWorker& operator=(const TMemoryWorker&) = delete;

    // The data of whichever kind is being created or opened.
    MemoryStream DataStream;
    // The owner's handle (our process id); the decimal suffix of every
    // mapping name. 0 until the owner sets it.
    std::uint32_t OwnerHandle = 0;

    void ClearStream();
    // The worker's mapping of a kind; nullptr for mmf_NONE and values above 20.
    platform::SharedMemory* GetCommonHandle(TMMFFileType kind);
    // Sets the current mapping name of a kind (unchanged for mmf_NONE).
    void GetCommonFileName(TMMFFileType kind);
    const std::string& CurrentFileName() const { return fileName_; }
    void CloseFile(TMMFFileType kind);

    // Takes the exchange's lock, waiting at most 1000 ms. False only when the
    // lock cannot be taken at all; after a time-out the caller goes on.
    bool LockMap();
    void UnlockMap();

    void SetFileReady(TMMFFileType kind, bool ready);
    std::int32_t GetOpenStreamSize(TMMFFileType kind) const;
    void SetCreateStreamSize(TMMFFileType kind);
    // Publish the local block into the configuration mapping / replace the
    // local block by the mapping's contents. Nothing without that mapping.
    void WriteConfig();
    void ReadConfig();

    // Writer: a new mapping of the kind holding DataStream (the block for
    // mmf_CONFIG); the kind's size and ready flag are set in the local block.
    // False when the mapping cannot be made (`error` says why) or the lock
    // cannot be taken to fill it (`error` clear).
    bool CreateMappedFile(TMMFFileType kind);
    bool CreateMappedFile(TMMFFileType kind, std::error_code& error);
    // Reader: copies an existing mapping of the kind into DataStream (into
    // the local block for mmf_CONFIG) and clears its ready flag locally.
    bool OpenMappedFile(TMMFFileType kind);

    // The worker's local copy of the configuration block.
    TMMFConfig& Config() { return config_; }
    const TMMFConfig& Config() const { return config_; }

private:
    // Copies between the local block and the configuration mapping.
    enum class ConfigCopy { ToMapping, FromMapping };
    void CopyConfig(ConfigCopy direction);

    std::string fileName_;
    std::array<platform::SharedMemory, kMMFKindCount> mappings_;
    platform::NamedLock lock_;
    TMMFConfig config_{};
};

}  // namespace korvel::core
