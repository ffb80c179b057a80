// A stand-in for the print program "KorvelPrintGas", for tests and for trying
// the report hand-over by hand. Started by the program with its handle as the
// only argument, it takes every ready kind of the exchange (the printer record
// and the print header with the report) into files, publishes the block with
// them no longer ready, and ends. It prints nothing.
// Usage: KorvelPrintGas <owner handle>
//   <dump folder>/<kind number>.bin  the data of each kind taken (19 the
//                                    printer record, 7 the print header and report)
//   <dump folder>/config.bin         the block as published afterwards
// Set in the environment:
//   KORVEL_PRINT_DUMP_DIR=<folder>   where the files go (default: the current folder)
//   KORVEL_PRINT_FAIL=<code>         end at once with that exit code, taking nothing
//   KORVEL_PRINT_WAIT_FOR=<file>     be slow: take nothing before <file> exists (at most a minute)
//   KORVEL_PRINT_HOLD_LOCK_MS=<ms>   hold the exchange's lock that long before taking anything
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/exchange/mmf_config.h"
#include "exchange_taking.h"
#include "platform/named_lock.h"

namespace {

using namespace std::chrono_literals;
using korvel::tools::ParseNumber;

constexpr auto kLongestWait = std::chrono::minutes(1);

// A number from the environment; nullopt when the variable is not set.
// A value that is not a number counts as 1.
std::optional<unsigned long> Setting(const char* name)
{
    const char* text = std::getenv(name);
    if (text == nullptr) return std::nullopt;
    unsigned long number = 0;
    return ParseNumber(text, 0xFFFFFFFFul, number) ? number : 1;
}

void WaitForFile(const char* file)
{
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    std::error_code error;
    while (!std::filesystem::exists(file, error) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(20ms);
}

void HoldLock(std::chrono::milliseconds duration)
{
    korvel::platform::NamedLock lock(korvel::core::KorvelPrintLockMutexName);
    if (lock.Acquire(kLongestWait) == korvel::platform::LockState::Held) std::this_thread::sleep_for(duration);
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long owner = 0;
    if (argc != 2 || !ParseNumber(argv[1], 0xFFFFFFFFul, owner)) {
        std::fprintf(stderr, "usage: %s <owner handle>\n", argv[0]);
        return 1;
    }
    if (const auto code = Setting("KORVEL_PRINT_FAIL")) return static_cast<int>(*code & 0xFF);
    if (const char* file = std::getenv("KORVEL_PRINT_WAIT_FOR")) WaitForFile(file);
    if (const auto holdMs = Setting("KORVEL_PRINT_HOLD_LOCK_MS")) HoldLock(std::chrono::milliseconds(*holdMs));

    const char* folder = std::getenv("KORVEL_PRINT_DUMP_DIR");
    return korvel::tools::TakeReport(static_cast<std::uint32_t>(owner), folder != nullptr ? folder : ".");
}
