// A program ready for the automatic processing inside the test: the run
// fixture with the exchange with the print program (the stand-in print
// program in the program folder, keeping every job it takes), its own lock
// and trash folders, and readers of the archive jobs handed over.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/exchange/archive_record.h"
#include "core/exchange/print_records.h"
#include "run_fixture.h"

namespace korvel::test {

class AutoProcessingTest : public RunTest {
protected:
    AutoProcessingTest()
    {
        // The stand-in inherits these when the program starts it.
        ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        ::setenv("KORVEL_PRINT_DUMP_DIR", dump_.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder_.Path() / "share").c_str(), 1);
        for (const char* option : {"KORVEL_PRINT_FAIL", "KORVEL_PRINT_WAIT_FOR", "KORVEL_PRINT_HOLD_LOCK_MS"})
            ::unsetenv(option);
        program_.AppHandle = static_cast<std::uint32_t>(::getpid());
        program_.MemoryWorker = std::make_unique<core::TMemoryWorker>();
        program_.MemoryWorker->OwnerHandle = program_.AppHandle;
        EXPECT_TRUE(program_.MemoryWorker->CreateMappedFile(core::mmf_CONFIG));
        program_.AppPrinter = std::make_unique<core::NoPrinters>();
        std::filesystem::copy_file(std::string(KORVEL_TOOLS_DIR) + "/" + core::PrintProgramName,
                                   folder_.Path() / core::PrintProgramName);
        program_.AutoMode = true;
    }

    // The archive jobs the print program took, in order.
    std::vector<INFORM_ARCHIVE> ArchiveJobs() const
    {
        std::vector<INFORM_ARCHIVE> jobs;
        for (int n = 1;; ++n) {
            const std::filesystem::path file = dump_.Path() / ("7-" + std::to_string(n) + ".bin");
            if (!std::filesystem::exists(file)) return jobs;
            const std::vector<unsigned char> bytes = ReadBytes(file);
            if (bytes.size() < sizeof(INFORM_PRINT) + sizeof(INFORM_ARCHIVE)) continue;
            INFORM_ARCHIVE job;
            std::memcpy(&job, bytes.data() + sizeof(INFORM_PRINT), sizeof job);
            jobs.push_back(job);
        }
    }

    // A target of an archive job as a path under the program folder.
    static std::string Target(const INFORM_ARCHIVE& job) { return Cp1251ToUtf8(FieldText(job.TargetPath)); }
    std::string ArchiveFolder() const { return folder_.Dir() + "Archives_Gas/Archive1"; }

    TempFolder runtime_;
    TempFolder dump_;
};

}  // namespace korvel::test
