// The program folder of a test, a benchmark or the demo: the program's own
// files, copied from a folder where starts and the README's steps left
// their state, work folders, journals and a stand-in print program.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/constants.h"
#include "core/program/library_digests.h"
#include "program_files/program_files.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
namespace fs = std::filesystem;

TEST(ProgramFiles, OnlyTheProgramsOwnFilesAreCopied)
{
    TempFolder from, to;
    std::set<std::string> names;
    for (const char* name : tools::ProgramFileNames()) {
        WriteText(from.Path() / name, name);
        names.insert(name);
    }
    EXPECT_TRUE(names.contains("KorvelGas"));
    for (const char* library : LibraryFileNames) EXPECT_TRUE(names.contains(library)) << library;
    WriteText(from.Path() / StateFileName, "a state");
    WriteText(from.Path() / PrintProgramName, "a stand-in");
    fs::create_directories(from.Path() / DirJournals / "Journal1");
    WriteText(from.Path() / DirJournals / "Journal1" / "13-12-2026.g_log", "a journal");

    tools::CopyProgramFiles(from.Path(), to.Path() / "bin");
    std::set<std::string> copied;
    for (const fs::directory_entry& entry : fs::directory_iterator(to.Path() / "bin"))
        copied.insert(entry.path().filename().string());
    EXPECT_EQ(copied, names);
}

}  // namespace
}  // namespace korvel::core
