// What an engine reads and writes of the program besides its calculation
// record: the calculation settings record, the status words, the passport
// type and the 100 % option of the settings, the program's rules and the
// group mass concentrations. A run driver makes it from the program just
// before the call; a test makes it from values of its own.
#pragma once

#include <cstdint>

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"

namespace korvel::core { struct Program; }

namespace korvel::engines {

struct EngineContext {
    TYPE_OTHER_DLL& OtherData;      // the settings record of the calculation
    std::uint32_t& CalcFlags;       // status words of the program
    std::uint32_t& GradFlags;
    GroupMasses& GroupMassConc;     // kg/m³, set by the composition engines
    std::uint8_t Passport = 0;      // passport type of the report, 0..5
    bool Sum100Percent = false;     // molar fractions adjusted to add up to 100
    std::uint8_t TypeCalc = 0;      // the program's rules, 0..4

    // Warning bits are only ever added: the 2008 engines add theirs straight
    // into the status words, the 2020 engines into the settings record, from
    // which the run driver adds them to the status words after the call.
    void AddCalcFlags(std::uint32_t bits) const { CalcFlags |= bits; }
    void AddGradFlags(std::uint32_t bits) const { GradFlags |= bits; }
};

// The context of the program's current instrument and common settings.
// Throws std::logic_error before the program-wide objects exist.
EngineContext MakeEngineContext(core::Program& program);

}  // namespace korvel::engines
