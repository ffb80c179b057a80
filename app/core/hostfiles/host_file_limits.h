// The largest host file (method or mixture file) the program reads whole:
// far beyond any real one, it only keeps a stray huge file from being loaded.
#pragma once

#include <cstdint>

namespace korvel::core {

constexpr std::uint64_t kLargestHostFile = std::uint64_t{1} << 30;

}  // namespace korvel::core
