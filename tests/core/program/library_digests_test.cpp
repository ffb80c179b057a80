// The digests box of the calculation libraries: each digest equals what
// md5sum says of the library file in the program folder; a missing or
// unreadable file gives its error text and the others are still computed.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/child_process.h"
#include "core/program/library_digests.h"
#include "korvel/cp1251.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
namespace fs = std::filesystem;

// The digest md5sum prints for a file.
std::string Md5sum(const fs::path& file)
{
    ChildProcess md5sum("/usr/bin/md5sum", {file.string()});
    md5sum.CloseInput();
    const std::string line = md5sum.ReadLine();
    EXPECT_EQ(md5sum.Wait(), 0);
    return line.substr(0, line.find(' '));
}

// A program folder holding copies of the built libraries.
class LibraryDigests : public ::testing::Test {
protected:
    LibraryDigests()
    {
        for (const char* name : LibraryFileNames) fs::copy_file(fs::path(KORVEL_BIN_DIR) / name, folder_.Path() / name);
    }

    TempFolder folder_;
    LibraryDigestTexts digests_;
};

TEST_F(LibraryDigests, EachDigestIsThatOfMd5sum)
{
    ComputeLibraryDigests(folder_.Dir(), digests_);
    for (std::size_t i = 0; i < kCalcLibraryCount; ++i) {
        SCOPED_TRACE(LibraryFileNames[i]);
        EXPECT_EQ(digests_[i], Md5sum(folder_.Path() / LibraryFileNames[i]));
        EXPECT_EQ(digests_[i].size(), 32u);
    }
}

TEST_F(LibraryDigests, AFileThatCannotBeReadGivesItsErrorTextAlone)
{
    fs::remove(folder_.Path() / "libTarnwick2020B.so");
    fs::remove(folder_.Path() / "libTarnwick2020C.so");
    fs::create_directory(folder_.Path() / "libTarnwick2020C.so");  // no file: it does not open
    // A file that opens but cannot be read: the memory of this process from
    // address 0, which is never mapped.
    fs::remove(folder_.Path() / "libTarnwick31369.so");
    fs::create_symlink("/proc/self/mem", folder_.Path() / "libTarnwick31369.so");
    WriteText(folder_.Path() / "libTarnwick.so", "");  // RFC 1321: the digest of nothing
    ComputeLibraryDigests(folder_.Dir(), digests_);
    EXPECT_EQ(digests_[0], "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(digests_[1], Md5sum(folder_.Path() / "libTarnwick2020A.so"));
    EXPECT_EQ(Cp1251ToUtf8(digests_[2]), "Ошибка открытия файла libTarnwick2020B.so");
    EXPECT_EQ(Cp1251ToUtf8(digests_[3]), "Ошибка открытия файла libTarnwick2020C.so");
    EXPECT_EQ(Cp1251ToUtf8(digests_[4]), "Ошибка чтения файла libTarnwick31369.so");
}

TEST_F(LibraryDigests, ASecondComputationStartsAfresh)
{
    ComputeLibraryDigests(folder_.Dir(), digests_);
    WriteText(folder_.Path() / "libTarnwick2020C.so", "abc");
    fs::remove(folder_.Path() / "libTarnwick.so");
    ComputeLibraryDigests(folder_.Dir(), digests_);
    EXPECT_EQ(Cp1251ToUtf8(digests_[0]), "Ошибка открытия файла libTarnwick.so");
    EXPECT_EQ(digests_[3], "900150983cd24fb0d6963f7d28e17f72");
}

TEST(LibraryDigestsBox, OneLinePerLibraryWithAnEmptyLineBetween)
{
    const LibraryDigestTexts digests = {"0123456789abcdef0123456789abcdef", "a", "b",
                                        Utf8ToCp1251("Ошибка работы алгоритма MD5"), ""};
    const platform::Message box = LibraryDigestsMessage(digests);
    EXPECT_EQ(Cp1251ToUtf8(box.Caption), "Хэш-код по алгоритму MD5");
    EXPECT_EQ(box.Icon, platform::MessageIcon::Information);
    EXPECT_EQ(box.Buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(Cp1251ToUtf8(box.Text),
              "Модуль расчета libTarnwick.so         - 0123456789abcdef0123456789abcdef\r\n\r\n"
              "Модуль расчета libTarnwick2020A.so - a\r\n\r\n"
              "Модуль расчета libTarnwick2020B.so - b\r\n\r\n"
              "Модуль расчета libTarnwick2020C.so - Ошибка работы алгоритма MD5\r\n\r\n"
              "Модуль расчета libTarnwick31369.so - ");
}

}  // namespace
}  // namespace korvel::core
