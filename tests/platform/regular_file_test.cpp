// Opening a file that must be a regular file: a regular file opens and reads
// whole; a FIFO, a folder, a device and a missing file are refused at once,
// none of them waited on. The entries of a folder listing that may be files.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../core/temp_folder.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace korvel::platform {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest()
    {
        std::ofstream(File()) << "contents";
        fs::create_directory(Folder());
        ::mkfifo(Fifo().c_str(), 0666);
    }
    ~RegularFileTest() override
    {
        if (reader_ >= 0) ::close(reader_);
    }

    std::string File() const { return folder_.Dir() + "file"; }
    std::string Folder() const { return folder_.Dir() + "folder"; }
    std::string Fifo() const { return folder_.Dir() + "fifo"; }
    std::string Missing() const { return folder_.Dir() + "missing"; }
    // Opens the FIFO's reading end, so that an open for writing finds a reader.
    void ReadFifo() { reader_ = ::open(Fifo().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

    test::TempFolder folder_;
    int reader_ = -1;
};

TEST_F(RegularFileTest, OnlyARegularFileOpens)
{
    struct Case {
        const char* name;
        std::string path;
        int flags;
        bool fifoRead;  // the FIFO has a reader
        int error;      // 0: it opens
    };
    const Case cases[] = {
        {"a regular file for reading", File(), O_RDONLY, false, 0},
        {"a regular file for appending", File(), O_WRONLY | O_APPEND, false, 0},
        {"a new file", Missing(), O_WRONLY | O_CREAT | O_EXCL, false, 0},
        {"a missing file", Missing(), O_RDONLY, false, ENOENT},
        {"a folder", Folder(), O_RDONLY, false, EISDIR},
        {"a FIFO for reading", Fifo(), O_RDONLY, false, EINVAL},
        {"a FIFO for writing, nobody reading", Fifo(), O_WRONLY | O_APPEND | O_CREAT, false, EINVAL},
        {"a FIFO for writing with a reader", Fifo(), O_WRONLY | O_APPEND | O_CREAT, true, EINVAL},
        {"a FIFO for reading and writing", Fifo(), O_RDWR, false, EINVAL},
        {"a device for reading", "/dev/null", O_RDONLY, false, EINVAL},
        {"a device for writing", "/dev/null", O_WRONLY | O_APPEND, false, EINVAL},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove(Missing());
        if (test.fifoRead) ReadFifo();
        errno = 0;
        const FileDescriptor file(OpenRegularFile(test.path.c_str(), test.flags));
        const int error = errno;
        if (test.error != 0) {
            EXPECT_FALSE(file.IsOpen());
            EXPECT_EQ(error, test.error) << std::strerror(error);
            continue;
        }
        ASSERT_TRUE(file.IsOpen()) << std::strerror(error);
        // Not handed to programs started.
        EXPECT_NE(::fcntl(file.Get(), F_GETFD) & FD_CLOEXEC, 0);
        struct stat status {};
        ASSERT_EQ(::stat(test.path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
    }
    // Nothing went into the FIFO that was refused for writing.
    char byte = 0;
    EXPECT_LE(::read(reader_, &byte, 1), 0);
}

TEST_F(RegularFileTest, AWholeFileIsReadOnlyFromARegularFile)
{
    struct Case {
        const char* name;
        std::string path;
        int flags;
        int error;  // 0: it is read
    };
    const std::string link = folder_.Dir() + "link";
    fs::create_symlink(File(), link);
    const Case cases[] = {
        {"a regular file", File(), 0, 0},
        {"a link to one", link, 0, 0},
        {"a link, where none may be followed", link, O_NOFOLLOW, ELOOP},
        {"a missing file", Missing(), 0, ENOENT},
        {"a folder", Folder(), 0, EISDIR},
        {"a FIFO", Fifo(), 0, EINVAL},
        {"a device", "/dev/zero", 0, EINVAL},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string bytes;
        errno = 0;
        const bool read = ReadRegularFile(test.path.c_str(), bytes, test.flags);
        EXPECT_EQ(read, test.error == 0);
        if (test.error == 0) {
            EXPECT_EQ(bytes, "contents");
        } else {
            EXPECT_EQ(errno, test.error) << std::strerror(errno);
            EXPECT_EQ(bytes, "");
        }
    }
}

// A folder scan opens only the entries its listing does not already show to
// be something else; a link is followed by the open, and a file system that
// gives no types leaves every entry to it.
TEST(MayBeRegularFile, OnlyEntriesThatMayBeFilesAreOpened)
{
    struct Case {
        const char* name;
        unsigned char type;
        bool opened;
    };
    const Case cases[] = {
        {"a regular file", DT_REG, true},     {"a symbolic link", DT_LNK, true},
        {"a type not given", DT_UNKNOWN, true}, {"a folder", DT_DIR, false},
        {"a FIFO", DT_FIFO, false},           {"a character device", DT_CHR, false},
        {"a block device", DT_BLK, false},    {"a socket", DT_SOCK, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(MayBeRegularFile(test.type), test.opened);
    }
}

}  // namespace
}  // namespace korvel::platform
