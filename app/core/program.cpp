// Creation of the program-wide objects; the program's clock.
#include "core/program.h"

#include <ctime>

namespace korvel::core {

TDateTime CurrentDateTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)});
}

void CreateGlobalObjects(Program& program)
{
    program.SysState = std::make_unique<SYSSTATE_ALL>();  // value-initialised: all zero
}

}  // namespace korvel::core
