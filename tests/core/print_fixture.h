// A program ready to hand reports over: its own program folder holding the
// stand-in print program, its own lock folder, the configuration mapping,
// and a folder where the stand-in keeps what it received.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/constants.h"
#include "core/program/print_report.h"
#include "core/program/program.h"
#include "korvel/cp1251.h"
#include "platform/message_sink.h"
#include "temp_folder.h"

namespace korvel::test {

using Bytes = std::vector<unsigned char>;

class PrintFixture : public ::testing::Test {
protected:
    PrintFixture()
    {
        // The stand-in inherits these when the program starts it.
        ::setenv("XDG_RUNTIME_DIR", runtimeFolder_.Path().c_str(), 1);
        ::setenv("KORVEL_PRINT_DUMP_DIR", dumpFolder_.Path().c_str(), 1);
        for (const char* option : {"KORVEL_PRINT_FAIL", "KORVEL_PRINT_WAIT_FOR", "KORVEL_PRINT_HOLD_LOCK_MS"})
            ::unsetenv(option);

        program_.AppHandle = static_cast<std::uint32_t>(::getpid());
        program_.ProgramDir = programFolder_.Dir();
        core::CreateGlobalObjects(program_);
        program_.CurInstrument = &program_.SysState->Instr[0];
        program_.CurCommon = &program_.SysState->Common;
        program_.CurCommon->SimplePrint = 1;
        EXPECT_TRUE(program_.MemoryWorker->CreateMappedFile(core::mmf_CONFIG));
        platform::SetProgramMessageSink(&messages_);
        std::filesystem::copy_file(std::string(KORVEL_TOOLS_DIR) + "/" + core::PrintProgramName, PrintProgram());
    }
    ~PrintFixture() override
    {
        platform::SetProgramMessageSink(nullptr);
        core::FreeGlobalObjects(program_);
    }

    std::string PrintProgram() const { return programFolder_.Dir() + core::PrintProgramName; }

    // The block as the print program last published it.
    const core::TMMFConfig& PublishedConfig()
    {
        program_.MemoryWorker->ReadConfig();
        return program_.MemoryWorker->Config();
    }
    bool ReportWaiting()
    {
        const core::TMMFConfig& config = PublishedConfig();
        return config.ReadyPrinterData != 0 || config.ReadyProtocol != 0;
    }
    // Waits until the print program has taken the report (at most a minute).
    bool WaitUntilTaken()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (ReportWaiting()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // What the stand-in received: the printer record and the protocol.
    Bytes ReceivedPrinter() const { return ReadBytes(dumpFolder_.Path() / "19.bin"); }
    Bytes ReceivedProtocol() const { return ReadBytes(dumpFolder_.Path() / "7.bin"); }
    bool NothingReceived() const { return std::filesystem::is_empty(dumpFolder_.Path()); }

    // The texts of the message boxes shown, in UTF-8.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::Message& message : messages_.Messages()) {
            EXPECT_EQ(message.Caption, Utf8ToCp1251("Ошибка"));
            EXPECT_EQ(message.Icon, platform::MessageIcon::Error);
            texts.push_back(Cp1251ToUtf8(message.Text));
        }
        return texts;
    }

    TempFolder runtimeFolder_;
    TempFolder dumpFolder_;
    TempFolder programFolder_;
    core::Program program_;
    platform::RecordingMessageSink messages_;
};

// Records filled with a pattern of their own, so that a record out of place shows.
inline void AppendPatterned(Bytes& bytes, std::size_t size, int seed)
{
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(seed * 37 + i * 7 + 1));
}

inline void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline void SetStream(MemoryStream& stream, const Bytes& bytes)
{
    stream.Clear();
    stream.Write(bytes.data(), bytes.size());
}

inline Bytes Concat(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The print header as the print program reads it, byte by byte.
struct PrintHeaderFields {
    unsigned char code = 0;
    unsigned char print = 0, preview = 0, save = 0;
    unsigned char format = 0;
    std::string reportFile = {};
    unsigned char begProt = 0, endProt = 0;
    std::string fileBeg = {}, fileEnd = {};
};
inline Bytes ExpectedPrintHeader(const PrintHeaderFields& f)
{
    Bytes header(788, 0);
    header[0] = 12;
    header[1] = f.code;
    header[2] = f.print;
    header[3] = f.preview;
    header[4] = f.save;
    header[5] = f.format;
    std::memcpy(header.data() + 6, f.reportFile.data(), f.reportFile.size());
    header[266] = f.begProt;
    header[267] = f.endProt;
    std::memcpy(header.data() + 268, f.fileBeg.data(), f.fileBeg.size());
    std::memcpy(header.data() + 528, f.fileEnd.data(), f.fileEnd.size());
    return header;
}

}  // namespace korvel::test
