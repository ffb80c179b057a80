// The work folders of the program folder and the method file a chromatogram names.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/hostfiles/work_folders.h"
#include "korvel/cp1251.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
namespace fs = std::filesystem;

// Every folder below `root`, relative to it.
std::vector<std::string> FoldersBelow(const fs::path& root)
{
    // Entries are gathered in whatever order the iterator yields them, and each is stored as a
    // path relative to `root`.
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory()) folders.push_back(fs::relative(entry.path(), root).string());
    // Sorting makes the list comparable with a fixed expected vector, because the order of
    // recursive_directory_iterator is unspecified.
    std::sort(folders.begin(), folders.end());
    return folders;
}

TEST(WorkFolders, AreMadeWithOneSubfolderPerInstrument)
{
    TempFolder folder;
    CreateWorkDirectories(folder.Dir(), 2);
    // A count of 2 gives subfolders numbered 1 and 2 under each of the four `_Gas` roots, plus a
    // single Print folder; no Methods folder appears.
    EXPECT_EQ(FoldersBelow(folder.Path()),
              (std::vector<std::string>{"Archives_Gas", "Archives_Gas/Archive1", "Archives_Gas/Archive2", "Data_Gas",
                                        "Data_Gas/Data1", "Data_Gas/Data2", "Journals_Gas", "Journals_Gas/Journal1",
                                        "Journals_Gas/Journal2", "Print", "Reports_Gas", "Reports_Gas/Report1",
                                        "Reports_Gas/Report2"}));
}

TEST(WorkFolders, AFolderThatCannotBeMadeIsSkippedAndExistingOnesKept)
{
    TempFolder folder;
    fs::create_directories(folder.Path() / "Reports_Gas" / "Report1");
    WriteText(folder.Path() / "Reports_Gas" / "Report1" / "kept.rtf", "report");
    // A regular file now holds the Journals_Gas name, so that folder cannot be made; the call must
    // carry on with the other folders and leave this file alone.
    WriteText(folder.Path() / "Journals_Gas", "a file where the folder belongs");
    CreateWorkDirectories(folder.Dir(), 1);
    EXPECT_TRUE(fs::exists(folder.Path() / "Reports_Gas" / "Report1" / "kept.rtf"));
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "Journals_Gas"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Archives_Gas" / "Archive1"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Data_Gas" / "Data1"));
    // Methods is not among the folders CreateWorkDirectories makes, even when nothing blocks it.
    EXPECT_FALSE(fs::exists(folder.Path() / "Methods"));
}

TEST(WorkFolders, AMethodNamedInAChromatogramStaysInTheInstrumentsMethodFolder)
{
    struct Case {
        const char* name;  // UTF-8; handed over in code page 1251
        std::optional<std::string> file;
    };
    // Only the last component of the name is kept, whether it is split by `/` or `\`, so any
    // leading path or `..` steps are dropped; a name whose last part is empty, `.` or `..` gives
    // no file.
    const Case cases[] = {
        {"natural_gas.mtd", "/prog/Methods/Method3/natural_gas.mtd"},
        {"Метод ГРС.mtd", "/prog/Methods/Method3/Метод ГРС.mtd"},
        {"C:\\Korvel\\Methods\\Method3\\natural_gas.mtd", "/prog/Methods/Method3/natural_gas.mtd"},
        {"../../../etc/passwd", "/prog/Methods/Method3/passwd"},
        {"..\\..\\stategas.dat", "/prog/Methods/Method3/stategas.dat"},
        {"", std::nullopt},
        {"..", std::nullopt},
        {"sub/..", std::nullopt},
        {"C:\\Methods\\", std::nullopt},
        {".", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 2 leads to the Method3 folder under `/prog/`; the name is converted to code page
        // 1251 first, as a chromatogram would carry it.
        EXPECT_EQ(MethodFileFor("/prog/", 2, Utf8ToCp1251(c.name)), c.file);
    }
}

}  // namespace
}  // namespace korvel::core
