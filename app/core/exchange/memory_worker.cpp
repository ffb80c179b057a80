// The shared-memory exchange: mapping names, the configuration block and the
// copies into and out of the mappings under the exchange's lock.
#include "core/exchange/memory_worker.h"

#include <chrono>
#include <cstring>

namespace korvel::core {
namespace {

constexpr auto kLockWait = std::chrono::milliseconds(1000);

const MMFKindInfo* DataKind(TMMFFileType kind)
{
    const MMFKindInfo* info = FindMMFKind(kind);
    return info != nullptr && kind != mmf_NONE ? info : nullptr;
}

}  // namespace

TMemoryWorker::TMemoryWorker(const std::string& lockFolder) : lock_(KorvelPrintLockMutexName, lockFolder) {}

// The mappings close with their slots; names this worker created go with them.
TMemoryWorker::~TMemoryWorker() = default;

void TMemoryWorker::ClearStream()
{
    DataStream.SetSize(0);
}

platform::SharedMemory* TMemoryWorker::GetCommonHandle(TMMFFileType kind)
{
    return DataKind(kind) != nullptr ? &mappings_[kind] : nullptr;
}

void TMemoryWorker::GetCommonFileName(TMMFFileType kind)
{
    const MMFKindInfo* info = DataKind(kind);
    if (info == nullptr) return;
    fileName_ = info->BaseName;
    if (OwnerHandle != 0) fileName_ += std::to_string(OwnerHandle);
}

void TMemoryWorker::CloseFile(TMMFFileType kind)
{
    if (platform::SharedMemory* mapping = GetCommonHandle(kind)) mapping->Close();
}

bool TMemoryWorker::LockMap()
{
    return lock_.Acquire(kLockWait) != platform::LockState::Failed;
}

void TMemoryWorker::UnlockMap()
{
    lock_.Release();
}

void TMemoryWorker::SetFileReady(TMMFFileType kind, bool ready)
{
    const MMFKindInfo* info = DataKind(kind);
    if (info == nullptr || info->ReadyOffset == kNoField) return;
    reinterpret_cast<std::uint8_t*>(&config_)[info->ReadyOffset] = ready ? 1 : 0;
}

std::int32_t TMemoryWorker::GetOpenStreamSize(TMMFFileType kind) const
{
    if (kind == mmf_CONFIG) return static_cast<std::int32_t>(kMMFConfigSize);
    const MMFKindInfo* info = DataKind(kind);
    if (info == nullptr || info->SizeOffset == kNoField) return 0;
    std::int32_t size = 0;
    std::memcpy(&size, reinterpret_cast<const std::uint8_t*>(&config_) + info->SizeOffset, sizeof size);
    return size;
}

void TMemoryWorker::SetCreateStreamSize(TMMFFileType kind)
{
    const MMFKindInfo* info = DataKind(kind);
    if (info == nullptr || info->SizeOffset == kNoField) return;
    const auto size = static_cast<std::int32_t>(DataStream.Size());
    std::memcpy(reinterpret_cast<std::uint8_t*>(&config_) + info->SizeOffset, &size, sizeof size);
}

void TMemoryWorker::WriteConfig()
{
    CopyConfig(ConfigCopy::ToMapping);
}

void TMemoryWorker::ReadConfig()
{
    CopyConfig(ConfigCopy::FromMapping);
}

void TMemoryWorker::CopyConfig(ConfigCopy direction)
{
    const platform::SharedMemory& mapping = mappings_[mmf_CONFIG];
    if (!mapping.IsOpen()) return;
    std::error_code error;
    const platform::SharedView view = mapping.Map(error);
    if (!view.IsMapped() || view.Size() < kMMFConfigSize) return;
    if (LockMap()) {
        if (direction == ConfigCopy::ToMapping)
            std::memcpy(view.Data(), &config_, kMMFConfigSize);
        else
            std::memcpy(&config_, view.Data(), kMMFConfigSize);
    }
    UnlockMap();
}

bool TMemoryWorker::CreateMappedFile(TMMFFileType kind)
{
    std::error_code error;
    return CreateMappedFile(kind, error);
}

bool TMemoryWorker::CreateMappedFile(TMMFFileType kind, std::error_code& error)
{
    error.clear();
    if (DataKind(kind) == nullptr) return false;
    CloseFile(kind);
    GetCommonFileName(kind);
    const std::size_t size = kind == mmf_CONFIG ? kMMFConfigSize : DataStream.Size();

    // A mapping of size 0 is refused, like one too large for the block's
    // sizes or for the memory left.
    platform::SharedMemory& mapping = mappings_[kind];
    mapping = platform::SharedMemory::Create(fileName_, size, error);
    if (!mapping.IsOpen()) return false;
    const platform::SharedView view = mapping.Map(error);
    if (!view.IsMapped() || view.Size() < size) return false;

    bool copied = false;
    if (LockMap()) {
        if (kind == mmf_CONFIG) {
            std::memcpy(view.Data(), &config_, size);
        } else {
            std::memcpy(view.Data(), DataStream.Data(), size);
            SetCreateStreamSize(kind);
            SetFileReady(kind, true);
        }
        copied = true;
    }
    UnlockMap();
    return copied;
}

bool TMemoryWorker::OpenMappedFile(TMMFFileType kind)
{
    if (DataKind(kind) == nullptr) return false;
    CloseFile(kind);
    GetCommonFileName(kind);

    std::error_code error;
    platform::SharedMemory& mapping = mappings_[kind];
    mapping = platform::SharedMemory::Open(fileName_, error);
    if (!mapping.IsOpen()) return false;
    const platform::SharedView view = mapping.Map(error);
    // The block's size is outside input: a negative size, or one larger than
    // the mapping found, is refused rather than copied past the mapping.
    const std::int32_t size = GetOpenStreamSize(kind);
    if (!view.IsMapped() || size < 0 || static_cast<std::size_t>(size) > view.Size()) {
        ClearStream();
        return false;
    }
    DataStream.SetSize(static_cast<std::size_t>(size));
    DataStream.SetPosition(0);

    bool copied = false;
    if (LockMap()) {
        if (kind == mmf_CONFIG) {
            std::memcpy(&config_, view.Data(), kMMFConfigSize);
        } else {
            if (size > 0) std::memcpy(DataStream.Data(), view.Data(), DataStream.Size());
            SetFileReady(kind, false);
        }
        copied = true;
    }
    UnlockMap();
    return copied;
}

}  // namespace korvel::core
