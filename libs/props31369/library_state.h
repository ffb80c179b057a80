// What the gas properties library keeps between SetTypeMethod_31371DLL and
// FullStructGas_2021DLL: where the composition comes from, the correlation
// options, and its own copy of an entered composition record.
#pragma once

#include <cstdint>
#include <memory>

#include "korvel/sysstate_31369.h"

namespace korvel::props31369 {

// TypeMethod values from this one on take the composition from the record copy.
constexpr std::uint8_t kTypeMethodRecord = 4;

struct LibraryState {
    std::uint8_t TypeMethod = 0;
    bool Matrix = false;  // full correlation matrix from the copy's non-normalised columns
    bool Metan = false;   // with a copy: methane by analysis (true) or by difference
    std::unique_ptr<SYSSTATE_31369> SysState31369Copy;  // consumed by the next FullStructGas_2021DLL
};

}  // namespace korvel::props31369
