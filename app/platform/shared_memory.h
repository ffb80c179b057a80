// Named shared memory: the stand-in for named file mappings. An object
// "/<name>" of POSIX shared memory, created with mode 0600 and sized once,
// its pages reserved then; an opened one is checked (not empty, ours) before
// it is mapped, and every view covers exactly the object's size, so no copy
// can run past it.
//
// The process that creates an object holds a lock (flock) on the object
// itself for as long as it keeps it open. The lock is the object's, so every
// process that sees the object sees it too, whatever its pid namespace (a
// container sharing /dev/shm); the kernel lets it go when the maker dies.
// The object gets its name only once its maker holds that lock and has
// sized it. An object whose lock is free has lost its maker, and only such
// an object is ever removed by another process (RemoveAbandonedSharedMemory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace korvel::platform {

// A mapped view of a shared-memory object, unmapped when it goes.
class SharedView {
public:
    SharedView() = default;
    SharedView(std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    ~SharedView() { Unmap(); }
    SharedView(SharedView&& other) noexcept;
    SharedView& operator=(SharedView&& other) noexcept;
    SharedView(const SharedView&) = delete;
    SharedView& operator=(const SharedView&) = delete;

    bool IsMapped() const { return data_ != nullptr; }
    std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    void Unmap();

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// An open shared-memory object (the "handle"). The process that created the
// name holds the object's lock until it closes the object, and removes the
// name as it does; processes that opened it keep what they mapped.
class SharedMemory {
public:
    SharedMemory() = default;
    ~SharedMemory() { Close(); }
    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // A new object of `size` bytes (zero-filled), made without a name,
    // locked and sized, then given its name. Size 0 is refused, and so is a
    // size the memory has no room for (std::errc::no_space_on_device). So is
    // a name that exists (std::errc::file_exists), which is left as it is:
    // the object may be another live process's.
    static SharedMemory Create(const std::string& name, std::size_t size, std::error_code& error);
    // An existing object; refused when it belongs to another user. An empty
    // one opens (Size() 0, for its owner to tell) and gives no view.
    static SharedMemory Open(const std::string& name, std::error_code& error);

    bool IsOpen() const { return file_ >= 0; }
    const std::string& Name() const { return name_; }
    // The object's size as it was when created or opened.
    std::size_t Size() const { return size_; }
    // A read-write view of the whole object.
    SharedView Map(std::error_code& error) const;
    // Gives the pages of an opened object's first `bytes` (no more than it
    // holds now) their memory, without changing its size. tmpfs gives a page
    // its memory only on the first write into it, and a store through a view
    // into a page that none is left for ends the process (SIGBUS). False
    // when there is no room (std::errc::no_space_on_device) or the file
    // system reserves none (std::errc::operation_not_supported: ramfs).
    bool ReservePages(std::size_t bytes, std::error_code& error) const;
    // Reads or writes bytes of the object without a view: a read takes a
    // page without memory as zeros and gives it none, a write into one that
    // none is left for fails. False when not all bytes were read or written.
    bool ReadAt(std::size_t offset, void* data, std::size_t size, std::error_code& error) const;
    bool WriteAt(std::size_t offset, const void* data, std::size_t size, std::error_code& error) const;
    void Close();

private:
    std::string name_;
    int file_ = -1;
    std::size_t size_ = 0;
    bool created_ = false;
};

// Removes the name of an object; processes that hold it keep what they mapped.
bool RemoveSharedMemoryName(const std::string& name);

// The names of the objects there are, as Create and Open take them.
std::vector<std::string> SharedMemoryNames();

// What RemoveAbandonedSharedMemory found under a name.
enum class AbandonedObject {
    Removed,       // the name is gone: its object had lost its maker, or there was none
    Kept,          // a live process holds its lock (its maker, or a remover this instant), or it is no object
    AnotherUsers,  // it is another user's, which this user may not remove
};

// Removes the object `name` when it has lost its maker: its lock is free and
// it is this user's. An object has its name only once its maker holds its
// lock (Create), so a free one, empty or not, is never one being made.
AbandonedObject RemoveAbandonedSharedMemory(const std::string& name);

}  // namespace korvel::platform
