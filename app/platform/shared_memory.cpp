// POSIX shared memory behind SharedMemory and SharedView.
#include "platform/shared_memory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/regular_file.h"

namespace korvel::platform {
namespace {

// Where the system keeps the objects, each a file named as the object.
constexpr const char* kObjectFolder = "/dev/shm";

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

// The object's name in the shared-memory namespace; empty when `name` cannot
// be one (empty, too long, or containing "/").
std::string ObjectName(const std::string& name)
{
    if (name.empty() || name.size() >= NAME_MAX || name.find('/') != std::string::npos) return {};
    return "/" + name;
}

// Whether `objectName` still names the object open as `file` (not one that
// replaced it since).
bool NameStillMeans(const std::string& objectName, int file)
{
    const int named = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (named < 0) return false;
    struct stat ours {}, theirs {};
    const bool same = fstat(file, &ours) == 0 && fstat(named, &theirs) == 0 && ours.st_dev == theirs.st_dev &&
                      ours.st_ino == theirs.st_ino;
    close(named);
    return same;
}

// Makes a new object without a name, holding its maker's lock, with its
// `size` bytes reserved: tmpfs would otherwise only note the size, and the
// first copy into a page that no memory is left for would end the process
// (SIGBUS) instead of failing here. The descriptor; -1 with `error` set.
int MakeUnnamedObject(std::size_t size, std::error_code& error)
{
    const int file = open(kObjectFolder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file < 0) {
        error = LastError();
        return -1;
    }
    // Nobody else can reach the object yet: the lock is had at once.
    int reserved = flock(file, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (reserved == 0) {
        do reserved = posix_fallocate(file, 0, static_cast<off_t>(size));
        while (reserved == EINTR);
    }
    if (reserved != 0) {
        error = {reserved, std::generic_category()};
        close(file);  // the object goes with its only descriptor
        return -1;
    }
    return file;
}

// Gives the unnamed object open as `file` the name `objectName`, unless an
// object has that name already (std::errc::file_exists).
bool GiveName(int file, const std::string& objectName, std::error_code& error)
{
    const std::string path = kObjectFolder + objectName;
    const std::string descriptor = "/proc/self/fd/" + std::to_string(file);
    if (linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    // Without /proc the descriptor itself names the object (where the
    // system lets this process link it so).
    if (errno == ENOENT && linkat(file, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
    error = LastError();
    return false;
}

// Whether the object `objectName`, which this process cannot open, is
// another user's.
bool OwnedByAnotherUser(const std::string& objectName)
{
    struct stat status {};
    return stat((kObjectFolder + objectName).c_str(), &status) == 0 && status.st_uid != geteuid();
}

}  // namespace

SharedView::SharedView(SharedView&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

SharedView& SharedView::operator=(SharedView&& other) noexcept
{
    if (this != &other) {
        Unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void SharedView::Unmap()
{
    if (data_ != nullptr) munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
    : name_(std::move(other.name_)),
      file_(std::exchange(other.file_, -1)),
      size_(std::exchange(other.size_, 0)),
      created_(std::exchange(other.created_, false))
{
}

SharedMemory& SharedMemory::operator=(SharedMemory&& other) noexcept
{
    if (this != &other) {
        Close();
        name_ = std::move(other.name_);
        file_ = std::exchange(other.file_, -1);
        size_ = std::exchange(other.size_, 0);
        created_ = std::exchange(other.created_, false);
    }
    return *this;
}

SharedMemory SharedMemory::Create(const std::string& name, std::size_t size, std::error_code& error)
{
    SharedMemory memory;
    const std::string objectName = ObjectName(name);
    if (objectName.empty() || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return memory;
    }
    // Made whole before it has its name: nobody ever finds an object under
    // its name that its maker does not hold, or that is not sized yet, and a
    // maker killed before leaves nothing behind.
    const int file = MakeUnnamedObject(size, error);
    if (file < 0) return memory;
    if (!GiveName(file, objectName, error)) {
        close(file);
        return memory;
    }
    memory.name_ = name;
    memory.file_ = file;
    memory.size_ = size;
    memory.created_ = true;
    error.clear();
    return memory;
}

SharedMemory SharedMemory::Open(const std::string& name, std::error_code& error)
{
    SharedMemory memory;
    const std::string objectName = ObjectName(name);
    if (objectName.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return memory;
    }
    const int file = shm_open(objectName.c_str(), O_RDWR, 0);
    if (file < 0) {
        error = LastError();
        return memory;
    }
    struct stat status {};
    if (fstat(file, &status) != 0) {
        error = LastError();
        close(file);
        return memory;
    }
    if (status.st_uid != geteuid()) {
        error = std::make_error_code(std::errc::permission_denied);
        close(file);
        return memory;
    }
    memory.name_ = name;
    memory.file_ = file;
    memory.size_ = static_cast<std::size_t>(status.st_size);
    error.clear();
    return memory;
}

SharedView SharedMemory::Map(std::error_code& error) const
{
    // The view takes the object's size of this moment: should another process
    // of ours have shrunk it meanwhile, no access goes past its end.
    struct stat status {};
    if (file_ < 0 || fstat(file_, &status) != 0 || status.st_size <= 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return {};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file_, 0);
    if (data == MAP_FAILED) {
        error = LastError();
        return {};
    }
    error.clear();
    return {static_cast<std::uint8_t*>(data), size};
}

bool SharedMemory::ReservePages(std::size_t bytes, std::error_code& error) const
{
    struct stat status {};
    if (file_ < 0 || fstat(file_, &status) != 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    const auto length = static_cast<off_t>(std::min<std::uintmax_t>(bytes, size));
    // fallocate itself, not posix_fallocate: where the file system has no
    // fallocate, the C library would write a zero into every page it reads
    // as zero, and could so overwrite a field another process stores at the
    // same moment. Mode 0 within the present size leaves the size as it is.
    int reserved = 0;
    if (length > 0) {
        do reserved = fallocate(file_, 0, 0, length);
        while (reserved != 0 && errno == EINTR);
    }
    if (reserved != 0) {
        error = LastError();
        return false;
    }
    error.clear();
    return true;
}

bool SharedMemory::ReadAt(std::size_t offset, void* data, std::size_t size, std::error_code& error) const
{
    const ssize_t read = pread(file_, data, size, static_cast<off_t>(offset));
    if (read < 0) error = LastError();
    else if (static_cast<std::size_t>(read) < size) error = std::make_error_code(std::errc::invalid_argument);
    else error.clear();
    return !error;
}

bool SharedMemory::WriteAt(std::size_t offset, const void* data, std::size_t size, std::error_code& error) const
{
    const ssize_t written = pwrite(file_, data, size, static_cast<off_t>(offset));
    if (written < 0) error = LastError();
    else if (static_cast<std::size_t>(written) < size) error = std::make_error_code(std::errc::no_space_on_device);
    else error.clear();
    return !error;
}

void SharedMemory::Close()
{
    if (file_ < 0) return;
    // Removed while its lock is held: no clean-up can have put another object under the name meanwhile.
    if (created_ && NameStillMeans(ObjectName(name_), file_)) shm_unlink(ObjectName(name_).c_str());
    close(file_);
    file_ = -1;
    size_ = 0;
    created_ = false;
    name_.clear();
}

bool RemoveSharedMemoryName(const std::string& name)
{
    const std::string objectName = ObjectName(name);
    return !objectName.empty() && shm_unlink(objectName.c_str()) == 0;
}

std::vector<std::string> SharedMemoryNames()
{
    std::vector<std::string> names;
    DIR* folder = opendir(kObjectFolder);
    if (folder == nullptr) return names;
    while (const dirent* entry = readdir(folder))
        if (MayBeRegularFile(entry->d_type)) names.emplace_back(entry->d_name);
    closedir(folder);
    return names;
}

AbandonedObject RemoveAbandonedSharedMemory(const std::string& name)
{
    const std::string objectName = ObjectName(name);
    if (objectName.empty()) return AbandonedObject::Kept;
    const int file = shm_open(objectName.c_str(), O_RDWR, 0);
    if (file < 0) {
        if (errno == ENOENT) return AbandonedObject::Removed;
        return OwnedByAnotherUser(objectName) ? AbandonedObject::AnotherUsers : AbandonedObject::Kept;
    }
    // The lock taken here keeps the name meaning this object until it is
    // removed: every remover of an object holds its lock.
    AbandonedObject found = AbandonedObject::Kept;
    struct stat status {};
    if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &status) == 0) {
        if (status.st_uid != geteuid())
            found = AbandonedObject::AnotherUsers;
        else if (S_ISREG(status.st_mode) && NameStillMeans(objectName, file) && shm_unlink(objectName.c_str()) == 0)
            found = AbandonedObject::Removed;
    }
    close(file);
    return found;
}

}  // namespace korvel::platform
