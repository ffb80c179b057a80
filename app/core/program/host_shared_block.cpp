// Opening the host's shared block, and the answer of an automatic run in it.
#include "core/program/host_shared_block.h"

#include <atomic>
#include <system_error>

#include "core/program/user_settings.h"
#include "korvel/cp1251.h"

namespace korvel::core {
namespace {

constexpr std::size_t kHostErrorTextLength = 999;
constexpr const char* kProgramKey = "Software\\KorvelGas";
constexpr const char* kHostBlockNameValue = "HostBlockName";

std::atomic_ref<std::uint8_t> ResultReady(HostBlock& host, int instrument)
{
    return std::atomic_ref<std::uint8_t>(host.ResultReady[static_cast<std::size_t>(instrument)]);
}

}  // namespace

std::optional<std::string> HostBlockName(const std::string& userConfigDir, std::string& unread)
{
    unread.clear();
    if (userConfigDir.empty()) return kDefaultHostBlockName;
    const std::string file = userConfigDir + kUserSettingsFileName;
    std::error_code error;
    const UserSettings settings = UserSettings::Read(file, error);
    if (error) {
        unread = Utf8ToCp1251("Ошибка чтения файла настроек пользователя " + file + " (" + error.message() +
                              "), блок обмена с хостом не открыт");
        return std::nullopt;
    }
    return settings.Value(kProgramKey, kHostBlockNameValue).value_or(kDefaultHostBlockName);
}

void OpenHostSharedBlock(Program& program)
{
    const std::optional<std::string> name = HostBlockName(program.UserConfigDir, program.UserSettingsUnread);
    if (!name) return;
    std::error_code error;
    platform::SharedMemory mapping = platform::SharedMemory::Open(*name, error);
    if (error) return;
    platform::SharedView view = mapping.Map(error);
    if (error || view.Size() < sizeof(HostBlock)) return;

    program.HostMappingHandle = std::move(mapping);
    program.HostView = std::move(view);
    program.HostSharedBlock = reinterpret_cast<HostBlock*>(program.HostView.Data());
    if (program.AutoMode) {
        // No answer in the slot until this run has given its own: a run
        // killed while it answers must not leave the ready mark of the run
        // before it over fields that are partly its own. The fence keeps
        // every later store of this run from being seen before the cleared mark.
        ResultReady(*program.HostSharedBlock, program.InstrumentIndex).store(0, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        return;
    }
    const std::int32_t hostInstrument = program.HostSharedBlock->CurrentInstrument;
    if (hostInstrument >= 0 && hostInstrument < kInstrumentCount) program.InstrumentIndex = hostInstrument;
}

void WriteRunAnswer(HostBlock& host, int instrument, int result, std::string_view errorText)
{
    const auto i = static_cast<std::size_t>(instrument);
    host.RunResult[i] = result;
    SetFieldText(host.ErrorText[i], errorText.substr(0, kHostErrorTextLength));
}

void MarkResultReady(HostBlock& host, int instrument)
{
    ResultReady(host, instrument).store(1, std::memory_order_release);
}

}  // namespace korvel::core
