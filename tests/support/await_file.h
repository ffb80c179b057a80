// Waiting for a file that another process makes: a sign that it has come
// as far as the test needs.
#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

namespace korvel::test {

// Waits until `file` exists, at most `limit`; whether it does.
inline bool AwaitFile(const std::filesystem::path& file, std::chrono::milliseconds limit = std::chrono::minutes(1))
{
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace korvel::test
