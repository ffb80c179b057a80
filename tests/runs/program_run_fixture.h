// The program itself in a folder of its own, for the tests of whole
// automatic runs: the program's own files from build/bin (nothing else a
// start there may have left) with the stand-in print program, a state store written by the test, the host's folders
// ("Chroms", "Methods", "Grads/Grad1") filled by our host file writers, the
// stand-in host's block under a name of the test's own, and the journal and
// the archive jobs read back. A helper the fixtures hold, so that they can
// make their chromatograms as the in-process run tests do.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/child_process.h"
#include "../support/host_standin.h"
#include "core/constants.h"
#include "core/exchange/archive_record.h"
#include "core/exchange/print_records.h"
#include "core/journal/journal_reading.h"
#include "core/program/user_settings.h"
#include "core/state/state_record.h"
#include "host_files/host_file_writers.h"
#include "korvel/cp1251.h"
#include "program_files/program_files.h"
#include "state_image_helpers.h"
#include "temp_folder.h"

namespace korvel::test {

class ProgramFolderRun {
public:
    ProgramFolderRun()
    {
        namespace fs = std::filesystem;
        tools::CopyBuiltProgramFiles(Bin());
        fs::copy_file(std::string(KORVEL_TOOLS_DIR) + "/" + core::PrintProgramName, Bin() / core::PrintProgramName);
        for (const char* folder : {"Journals_Gas", "Chroms"}) fs::create_directory(Bin() / folder);
        fs::create_directories(Bin() / "Grads" / "Grad1");
        fs::create_directories(Bin() / "Methods" / "Method1");
        for (const char* folder : {"config/korvelgas", "runtime", "share", "print"})
            fs::create_directories(root_.Path() / folder);
        fs::permissions(root_.Path() / "runtime", fs::perms::owner_all);
        std::ofstream(root_.Path() / "config" / "korvelgas" / core::kUserSettingsFileName)
            << "[Software\\KorvelGas]\nHostBlockName=" << hostBlockName_ << "\n";
        std::memcpy(&state_, DefaultImage(kNow).data(), sizeof state_);
    }

    std::filesystem::path Bin() const { return root_.Path() / "bin"; }
    std::filesystem::path Chroms() const { return Bin() / "Chroms"; }
    std::filesystem::path Grads() const { return Bin() / "Grads" / "Grad1"; }
    InstrumentState& StateInstrument(int index = 0) { return state_.Instr[index]; }
    CommonState& StateCommon() { return state_.Common; }

    std::string WriteHostChrom(const std::string& name, const tools::ChromatogramDescription& chrom)
    {
        const std::string path = (Chroms() / name).string();
        EXPECT_TRUE(tools::WriteFileBytes(path, tools::ChromatogramBytes(chrom)));
        return path;
    }

    // Writes the state store and runs the program without any display; its exit status.
    int RunProgram(const std::vector<std::string>& arguments)
    {
        WriteStateFile();
        return RunAsItIs(arguments);
    }

    // Runs the program on the folder as the test left it (through `launcher`
    // when given, as StartProgram does); its exit status.
    int RunAsItIs(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher = {})
    {
        const std::unique_ptr<ChildProcess> program = StartProgram(arguments, launcher);
        output_ = program->ReadAll();
        return program->Wait();
    }

    // Runs the program as RunAsItIs does, but ends it when it has not ended
    // within a limit far beyond any run's time: a run that hangs (on a file
    // it waits for) fails its test with the status of SIGKILL, 137.
    int RunGuarded(const std::vector<std::string>& arguments)
    {
        const std::unique_ptr<ChildProcess> program = StartProgram(arguments);
        output_ = program->ReadAllWithin(std::chrono::seconds(30));
        return program->Wait();
    }

    // Starts the program without any display, in the test's environment and
    // with `environment_` on top; through `launcher` (a command and its
    // arguments, the program's path and arguments following them) when given.
    std::unique_ptr<ChildProcess> StartProgram(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& launcher = {})
    {
        std::map<std::string, std::string> environment = {
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""},
            {"QT_QPA_PLATFORM", ""},
            {"XDG_CONFIG_HOME", (root_.Path() / "config").string()},
            {"XDG_RUNTIME_DIR", (root_.Path() / "runtime").string()},
            {"XDG_DATA_HOME", (root_.Path() / "share").string()},
            {"KORVEL_PRINT_DUMP_DIR", (root_.Path() / "print").string()}};
        for (const auto& [name, value] : environment_) environment[name] = value;
        const std::string program = (Bin() / "KorvelGas").string();
        if (launcher.empty()) return std::make_unique<ChildProcess>(program, arguments, environment);
        std::vector<std::string> launched(launcher.begin() + 1, launcher.end());
        launched.push_back(program);
        launched.insert(launched.end(), arguments.begin(), arguments.end());
        return std::make_unique<ChildProcess>(launcher.front(), launched, environment);
    }

    void WriteStateFile() const
    {
        std::ofstream(Bin() / core::StateFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(&state_), sizeof state_);
    }

    // Every journal line of instrument index `instrument`: kind, blank, text in UTF-8.
    std::vector<std::string> Journal(int instrument = 0) const
    {
        std::vector<core::TChromEvent> events;
        const std::filesystem::path folder = Bin() / "Journals_Gas" / ("Journal" + std::to_string(instrument + 1));
        if (std::filesystem::exists(folder))
            for (const auto& file : std::filesystem::directory_iterator(folder))
                core::ReadJournalFile(file.path().string(), events);
        std::vector<std::string> lines;
        for (const core::TChromEvent& event : events)
            lines.push_back(std::to_string(event.Kind) + " " + Cp1251ToUtf8(event.Text));
        return lines;
    }

    // The archive jobs the stand-in print program took: kind and target, one line each.
    std::vector<std::string> ArchiveLog() const
    {
        std::vector<std::string> lines;
        std::ifstream log(root_.Path() / "print" / "archive.log");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    TempFolder root_;
    const std::string hostBlockName_ = UniqueHostBlockName();
    SYSSTATE_ALL state_{};
    std::string output_;  // what the program wrote on its output
    std::map<std::string, std::string> environment_;  // more for the program (and the print program)
};

}  // namespace korvel::test
