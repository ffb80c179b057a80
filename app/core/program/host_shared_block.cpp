// Opening the host's shared block.
#include "core/program/host_shared_block.h"

#include <system_error>

#include "core/program/user_settings.h"

namespace korvel::core {
namespace {

constexpr const char* kProgramKey = "Software\\KorvelGas";
constexpr const char* kHostBlockNameValue = "HostBlockName";

}  // namespace

std::string HostBlockName(const std::string& userConfigDir)
{
    if (!userConfigDir.empty()) {
        const UserSettings settings = UserSettings::Read(userConfigDir + kUserSettingsFileName);
        if (auto name = settings.Value(kProgramKey, kHostBlockNameValue)) return *name;
    }
    return kDefaultHostBlockName;
}

void OpenHostSharedBlock(Program& program)
{
    std::error_code error;
    platform::SharedMemory mapping = platform::SharedMemory::Open(HostBlockName(program.UserConfigDir), error);
    if (error) return;
    platform::SharedView view = mapping.Map(error);
    if (error || view.Size() < sizeof(HostBlock)) return;

    program.HostMappingHandle = std::move(mapping);
    program.HostView = std::move(view);
    program.HostSharedBlock = reinterpret_cast<HostBlock*>(program.HostView.Data());
    if (program.AutoMode) return;
    const std::int32_t hostInstrument = program.HostSharedBlock->CurrentInstrument;
    if (hostInstrument >= 0 && hostInstrument < kInstrumentCount) program.InstrumentIndex = hostInstrument;
}

}  // namespace korvel::core
